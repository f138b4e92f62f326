#include "background.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

struct BackgroundWork::Impl {
  QThread thread;
  QObject* worker = new QObject;  // lives on the thread: what jobs are queued to
  QObject window;                 // lives on the window's thread: what posts are queued to
};

BackgroundWork::BackgroundWork() : impl_(std::make_unique<Impl>()) {
  impl_->thread.setObjectName(QStringLiteral("background work"));
  impl_->worker->moveToThread(&impl_->thread);
  impl_->thread.start();
}

BackgroundWork::~BackgroundWork() {
  Cancel();
  impl_->thread.quit();
  impl_->thread.wait();
  // The thread has ended: jobs still queued to the worker are dropped with it,
  // and posts still queued to the window's object with that.
  delete impl_->worker;
}

bool BackgroundWork::Job::Stopped() const { return work_.generation_.load() != generation_; }

void BackgroundWork::Job::Post(std::function<void()> f) const {
  if (Stopped()) return;
  BackgroundWork& work = work_;
  const int generation = generation_;
  ++work.pending_;
  QMetaObject::invokeMethod(
      &work.impl_->window,
      [&work, generation, f = std::move(f)] {
        --work.pending_;
        if (work.generation_.load() == generation) f();
      },
      Qt::QueuedConnection);
}

void BackgroundWork::Start(std::function<void(const Job&)> job) {
  const int generation = generation_.load();
  ++pending_;
  QMetaObject::invokeMethod(
      impl_->worker,
      [this, generation, job = std::move(job)] {
        const Job running(*this, generation);
        if (!running.Stopped()) job(running);
        --pending_;
      },
      Qt::QueuedConnection);
}

void BackgroundWork::Cancel() { ++generation_; }
