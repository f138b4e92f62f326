// Work that would keep the window from answering (reading thousands of files)
// done on a thread of its own. Jobs run one at a time, in the order started;
// a job hands its results back with Post, and they run on the window's
// thread between its events, in the order posted. The job itself must touch
// nothing that the window's thread uses: it works on what it was given.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

class BackgroundWork {
 public:
  // What a running job may ask.
  class Job {
   public:
    // True once the work was cancelled or is being destroyed: the job should
    // end at once; what it posts is dropped.
    bool Stopped() const;
    // Runs f on the window's thread, unless the job was stopped by then.
    void Post(std::function<void()> f) const;

   private:
    friend class BackgroundWork;
    Job(BackgroundWork& work, int generation) : work_(work), generation_(generation) {}
    BackgroundWork& work_;
    int generation_;
  };

  BackgroundWork();
  // Stops the running job at its next look at Stopped() and waits for it.
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  void Start(std::function<void(const Job&)> job);
  // Stops every job started so far, and drops what they posted that has not run.
  void Cancel();
  // True while a job runs or waits, or something it posted has not run yet.
  bool Busy() const { return pending_.load() > 0; }

 private:
  struct Impl;
  std::atomic<int> generation_{0};
  std::atomic<int> pending_{0};
  std::unique_ptr<Impl> impl_;
};
