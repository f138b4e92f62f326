// A UCI chess engine in use: started, asked about one position after
// another, stopped. It is outside input, so every step has a time limit and
// every line it prints is read with the care of uci.h; what goes wrong ends
// the session with a sentence for the player. Nothing here waits: the
// engine's lines come through the platform's events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "childprocess.h"
#include "position.h"
#include "uci.h"

// The engine chosen in Options > Engine..., remembered in the settings.
struct EngineChoice {
  std::string program = "/usr/games/stockfish";
  int threads = 1;
  int hashMb = 16;
  int lines = 3;  // 1 to kMostLines
};
constexpr int kMostLines = 5;
constexpr int kMostThreads = 512;
constexpr int kMostHashMb = 65536;
EngineChoice ReadEngineChoice();
void WriteEngineChoice(const EngineChoice& choice);

// How long an engine may take to answer, in milliseconds.
struct EngineLimits {
  int uciOk = 5000;     // after "uci"
  int readyOk = 5000;   // after "isready"
  int bestMove = 5000;  // after "stop"
  int silence = 60000;  // between lines of a search with an end (go depth, go movetime)
};

class EngineSession {
 public:
  enum class State : std::uint8_t {
    kOff,       // no engine
    kStarting,  // "uci" sent, waiting for "uciok"
    kReadying,  // options sent, waiting for "readyok"
    kIdle,      // ready, no search
    kThinking,  // a search runs
    kStopping,  // "stop" sent, waiting for its "bestmove"
    kFailed,    // the engine went wrong and is gone; Failure says how
  };

  // changed: the state, the lines or the note changed. finished: a search
  // with an end gave its best move.
  EngineSession(std::function<void()> changed, std::function<void()> finished = nullptr);
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  // Starts the engine, unless one runs already.
  void Start(const EngineChoice& choice);
  // Asks about the position reached from startFen by moves: go with goArgs
  // ("infinite", "depth 20", "movetime 1000"). A search that runs stops
  // first. position is that position, which the engine's moves are checked on.
  void Analyse(const std::string& startFen, const std::vector<chess::Move>& moves, const chess::Position& position,
               const std::string& goArgs);
  // Stops the search; the engine stays, ready.
  void Stop();
  // "quit", and the process ended a second later if it is still there.
  void Quit();
  // The number of lines asked for the searches that follow (MultiPV).
  void SetLines(int lines);

  State GetState() const { return state_; }
  bool Running() const { return state_ != State::kOff && state_ != State::kFailed; }
  // The engine's name, as it gave it ("" before).
  const std::string& Name() const { return name_; }
  // What went wrong, when kFailed.
  const std::string& Failure() const { return failure_; }
  // A remark on what the engine did that did not end it: lines it printed
  // that are not UCI, an engine that gives one line only.
  const std::string& Note() const { return note_; }
  const uci::EngineLines& Lines() const { return lines_; }
  // The position the lines are of.
  const chess::Position& Board() const { return position_; }
  // The lines asked for and the lines the engine can give (1 without MultiPV).
  int LinesWanted() const;
  const std::string& BestMove() const { return bestMove_; }
  // The engine's process id while it runs (for tests), else 0.
  long long Pid() const { return process_.Pid(); }

  EngineLimits limits;

 private:
  void Heard(const std::string& line);
  void Gone(const std::string& why);
  void Fail(const std::string& why);
  void Timeout();
  void SendSearch();

  std::function<void()> changed_, finished_;
  ChildProcess process_;
  Alarm alarm_;
  State state_ = State::kOff;
  EngineChoice choice_;
  std::string name_, failure_, note_, bestMove_;
  bool hasMultiPv_ = false, hasThreads_ = false, hasHash_ = false;
  int lines_wanted_ = 1;
  int sentLines_ = 0;  // the MultiPV the engine was last told
  // The search asked for: sent when the engine is idle.
  bool wanted_ = false;
  std::string wantedPosition_, wantedGo_;
  chess::Position wantedBoard_;
  chess::Position position_;
  std::string go_;
  uci::EngineLines lines_;
  int unreadable_ = 0;
};

// One of the engine's lines as the pane and --analyse show it: the score
// from White's side, the depth, the moves numbered from the position's own
// move: "+0.35  d18  12. Nf3 Nc6 13. Bb5". A line whose moves stop early
// says why after them.
std::string LineText(const uci::Line& line, const chess::Position& position, uci::LineNotation notation);
