#include "application.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform.h"
#include "session.h"
#include "window.h"

int TApplication::nCmdShow = SW_SHOWNORMAL;

void InitResources() { Q_INIT_RESOURCE(pawnpost); }

TApplication::TApplication(int& argc, char** argv) {
  if (QApplication::instance() == nullptr) {
    const std::string missing = MissingDisplay(argc, argv);
    if (!missing.empty()) {
      std::fprintf(stderr, "pawnpost: %s; it needs a graphical session, or run it under Xvfb: xvfb-run -a tools/run\n",
                   missing.c_str());
      std::exit(1);
    }
    PrepareRuntimeDirectory();
    qtApp_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pawnpost"));
    QApplication::setApplicationVersion(QStringLiteral(PAWNPOST_VERSION));
    // Lets the desktop match the window to its launcher entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(PAWNPOST_APP_ID));
  }
  InitResources();
}

TApplication::~TApplication() { mainWindow_.reset(); }

void TApplication::SetMainWindow(TFrameWindow* frame) { mainWindow_.reset(frame); }

void TApplication::Start() {
  InitMainWindow();
  if (!mainWindow_) return;
  mainWindow_->Show(nCmdShow);
  // A platform that maximises by itself reports the new size as an event.
  QApplication::processEvents();
  MainWindowShown();
}

int TApplication::Run() {
  Start();
  if (!mainWindow_) return 1;
  return QApplication::exec();
}

bool IsAnotherInstanceRunning() {
  static int answer = -1;
  if (answer < 0) {
    static QLockFile lock(QDir(RuntimeDirectory()).filePath(QStringLiteral("pawnpost.lock")));
    lock.setStaleLockTime(0);
    bool locked = lock.tryLock(0);
    // A lock file that names no process (empty, or garbage left by a crash
    // or a full disk) is stale: no copy of the program holds it.
    qint64 pid = 0;
    QString host, app;
    if (!locked && lock.error() == QLockFile::LockFailedError && !lock.getLockInfo(&pid, &host, &app) &&
        lock.removeStaleLockFile())
      locked = lock.tryLock(0);
    answer = locked ? 0 : 1;
  }
  return answer == 1;
}
