/*
 * Runs a child program through QProcess, cuts its output into lines, and wraps the event loop's
 * timers so that callers see no Qt types. Start connects the process's signals to Impl; Read
 * passes each whole line to the line handler, and a failure or an end goes through Gone, which
 * stops the process before it tells the owner. Stop cuts those connections and, while an
 * application object exists, leaves the process to an Ending, so that the caller need not wait.
 * Runs without a window call StartEvents first, turn the loop with RunEventsUntil, and finish with
 * EndStoppedProcesses.
 */
#include "childprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {

// A process that was asked to end: killed when it has not done so within a
// second, and waited for (a second at most) when the program ends first.
class Ending : public QObject {
 public:
  // Takes the process over as its child, so that deleting the Ending frees the process too. The
  // destructor's body runs before QObject deletes the children, so process_ is still valid there.
  explicit Ending(QProcess* process) : QObject(QCoreApplication::instance()), process_(process) {
    process_->setParent(this);
    QObject::connect(process_, &QProcess::finished, this, [this] { deleteLater(); });
    // A process that never started sends no finished signal, so this is what ends the wait for it.
    // Errors while the process still runs, such as a failed write, must not delete the Ending.
    QObject::connect(process_, &QProcess::errorOccurred, this, [this] {
      if (process_->state() == QProcess::NotRunning) deleteLater();
    });
    QTimer::singleShot(1000, this, [this] {
      process_->kill();
    });
  }
  ~Ending() override {
    if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(1000)) {
      process_->kill();
      process_->waitForFinished(1000);
    }
  }

 private:
  QProcess* process_;
};

}  // namespace

struct ChildProcess::Impl {
  Events events;
  QProcess* process = nullptr;  // owned here until handed to an Ending
  std::string pending;          // the start of a line not yet ended
  bool running = false;
  // Set while a timer holds the next Read; the ready signal then leaves the reading to that timer,
  // which keeps the limit of one portion a turn.
  bool readQueued = false;
  QObject context;  // what queued reads belong to: they go with it

  static std::string TooLong() {
    return "It printed a line longer than " + std::to_string(kLongestLine) + " characters, and was stopped.";
  }

  ~Impl() { Stop(std::string()); }

  // The check of running lets one end be told once: a crash is reported both as an error and as a
  // finish, and whichever comes second does nothing.
  void Gone(const std::string& why) {
    if (!running) return;
    running = false;
    Stop(std::string());
    if (events.gone) events.gone(why);
  }

  void Read() {
    readQueued = false;
    if (process == nullptr || !running) return;
    const QByteArray bytes = process->read(static_cast<qint64>(kMostReadAtOnce));
    std::size_t start = 0;
    for (int i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\n') continue;
      pending.append(bytes.constData() + start, static_cast<std::size_t>(i) - start);
      start = static_cast<std::size_t>(i) + 1;
      // The CR is looked for in pending and not in bytes, because it may have come with an earlier
      // read: "readyok\r" and then "\n" still gives "readyok".
      if (!pending.empty() && pending.back() == '\r') pending.pop_back();
      const std::string line = std::move(pending);
      pending.clear();
      if (line.size() > kLongestLine) {
        Gone(TooLong());
        return;
      }
      if (events.line) events.line(line);
      if (!running) return;  // the line's handler stopped it
    }
    if (start < static_cast<std::size_t>(bytes.size()))
      pending.append(bytes.constData() + start, static_cast<std::size_t>(bytes.size()) - start);
    // Checks the unfinished line too, so that output without any line end cannot grow pending
    // without limit: it holds at most 16384 + 65536 characters when this stops it.
    if (pending.size() > kLongestLine) {
      Gone(TooLong());
      return;
    }
    // Bytes already buffered raise no new ready signal, so the rest needs a timer of its own. It
    // belongs to context and dies with Impl.
    if (process->bytesAvailable() > 0 && !readQueued) {
      readQueued = true;
      QTimer::singleShot(0, &context, [this] { Read(); });
    }
  }

  void Stop(const std::string& lastWord) {
    running = false;
    if (process == nullptr) return;
    QProcess* p = process;
    // Forgotten and disconnected before anything else is done to it, so no later signal of the old
    // process can reach the handlers.
    process = nullptr;
    QObject::disconnect(p, nullptr, nullptr, nullptr);
    if (p->state() == QProcess::NotRunning) {
      p->deleteLater();  // this may run inside one of its own signals
      return;
    }
    if (!lastWord.empty()) {
      const std::string text = lastWord + "\n";
      p->write(text.data(), static_cast<qint64>(text.size()));
    }
    // Closes once what was written has gone out, so lastWord still arrives before the program sees
    // the end of its input.
    p->closeWriteChannel();
    if (QCoreApplication::instance() != nullptr) {
      new Ending(p);
    } else {
      p->kill();
      p->waitForFinished(1000);
      delete p;
    }
  }
};

ChildProcess::ChildProcess(Events events) : impl_(std::make_unique<Impl>()) { impl_->events = std::move(events); }

ChildProcess::~ChildProcess() = default;

void ChildProcess::Start(const std::string& program) {
  impl_->Stop(std::string());
  impl_->pending.clear();
  auto* p = new QProcess;
  impl_->process = p;
  impl_->running = true;
  p->setProcessChannelMode(QProcess::SeparateChannels);
  p->setStandardErrorFile(QProcess::nullDevice());
  Impl* impl = impl_.get();
  QObject::connect(p, &QProcess::readyReadStandardOutput, p, [impl] {
    if (!impl->readQueued) impl->Read();
  });
  QObject::connect(p, &QProcess::errorOccurred, p, [impl, p](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      impl->Gone("It could not be started: " + p->errorString().toStdString() + ".");
    } else if (error == QProcess::Crashed) {
      impl->Gone("It crashed.");
    }
  });
  QObject::connect(p, &QProcess::finished, p, [impl, p](int code, QProcess::ExitStatus status) {
    if (p->bytesAvailable() > 0) impl->Read();
    if (status == QProcess::CrashExit) {
      impl->Gone("It crashed.");
    } else {
      impl->Gone("It ended (exit status " + std::to_string(code) + ").");
    }
  });
  p->setProgram(QString::fromLocal8Bit(program.c_str()));
  p->start(QIODevice::ReadWrite);
}

bool ChildProcess::Running() const { return impl_->running; }

void ChildProcess::Send(const std::string& line) {
  if (!impl_->running || impl_->process == nullptr) return;
  const std::string text = line + "\n";
  impl_->process->write(text.data(), static_cast<qint64>(text.size()));
}

void ChildProcess::Stop(const std::string& lastWord) { impl_->Stop(lastWord); }

long long ChildProcess::Pid() const {
  return impl_->process != nullptr ? static_cast<long long>(impl_->process->processId()) : 0;
}

void EndStoppedProcesses() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  const QObjectList children = app->children();  // a copy: the list shrinks below
  for (QObject* child : children) {
    // The waiting and the killing happen in Ending's destructor.
    if (auto* ending = dynamic_cast<Ending*>(child)) delete ending;
  }
}

struct Alarm::Impl {
  QTimer timer;
};

Alarm::Alarm(std::function<void()> ring) : impl_(std::make_unique<Impl>()) {
  impl_->timer.setSingleShot(true);
  QObject::connect(&impl_->timer, &QTimer::timeout, [ring = std::move(ring)] { ring(); });
}
Alarm::~Alarm() = default;
void Alarm::Start(int ms) { impl_->timer.start(ms); }
void Alarm::Cancel() { impl_->timer.stop(); }
bool Alarm::Pending() const { return impl_->timer.isActive(); }

struct Ticker::Impl {
  QTimer timer;
};

Ticker::Ticker(int ms, std::function<void()> tick) : impl_(std::make_unique<Impl>()) {
  QObject::connect(&impl_->timer, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
  impl_->timer.start(ms);
}
Ticker::~Ticker() = default;

void StartEvents() {
  static int argc = 1;
  static char name[] = "pawnpost";
  static char* argv[] = {name, nullptr};
  // Qt keeps referring to argc and argv as long as the application object lives, which is why they
  // are static.
  if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
}

// done is asked again at least every 50 ms even when no event comes; with 20 ms left, the last
// turn lasts 20 ms.
bool RunEventsUntil(const std::function<bool()>& done, int ms) {
  StartEvents();
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    const qint64 left = ms - clock.elapsed();
    if (left <= 0) break;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(std::min<qint64>(left, 50)), &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}
