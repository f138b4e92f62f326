// Runs the window tests on the offscreen platform, with a private runtime
// folder so that no other running copy of the program is seen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QTemporaryDir runtime;  // outlives the lock taken inside it
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  // Settings written by the tests stay in the run's own folder.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runtime.path());
  QApplication app(argc, argv);
  InitResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
