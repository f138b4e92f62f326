// A program run as a process of its own and talked to a line at a time, as
// a chess engine is, and the timers and the event loop that go with it.
// Nothing here waits for the program: what it prints comes back as events
// while the window goes on answering.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class ChildProcess {
 public:
  // Lines longer than this end the process: no program this one talks to
  // prints one.
  static constexpr std::size_t kLongestLine = 16384;
  // The most read at one time; the rest waits for the next turn of the
  // events, so a program that floods its output cannot hold the window.
  static constexpr std::size_t kMostReadAtOnce = 65536;

  struct Events {
    // A line the program printed, without its end (LF, or CR LF).
    std::function<void(const std::string& line)> line;
    // The program could not start, ended, or printed a line too long (and
    // was ended): why says which, for the player. No event follows.
    std::function<void(const std::string& why)> gone;
  };
  explicit ChildProcess(Events events);
  // As Stop, with no event after.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts program (a path, or a name looked up on PATH) with no arguments;
  // a failure comes back through gone.
  void Start(const std::string& program);
  // Whether the program was started and is not known to be gone.
  bool Running() const;
  // Sends one line; the line's end is added.
  void Send(const std::string& line);
  // Sends lastWord (when not empty) and leaves the program a second to end
  // before it is killed. No event comes after Stop.
  void Stop(const std::string& lastWord);
  // The process id while it runs, else 0.
  long long Pid() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Waits, a second at most, for the programs stopped so far to end, and
// kills those that have not: for a run of the command line that is about to
// end, which leaves no process behind.
void EndStoppedProcesses();

// A one-shot timer of the event loop: calls back once, ms after Start;
// Start again starts it afresh.
class Alarm {
 public:
  explicit Alarm(std::function<void()> ring);
  ~Alarm();
  Alarm(const Alarm&) = delete;
  Alarm& operator=(const Alarm&) = delete;
  void Start(int ms);
  void Cancel();
  bool Pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A repeating timer of the event loop, every ms.
class Ticker {
 public:
  Ticker(int ms, std::function<void()> tick);
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// For the command line, without a window: makes the application object
// that the events (a child's output, the alarms) need, unless there is one.
// Call it before making a ChildProcess or an Alarm.
void StartEvents();
// Runs the events until done() holds or ms have passed. Returns done().
bool RunEventsUntil(const std::function<bool()>& done, int ms);
