#include "session.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A real folder (not a link), owned by this user, closed to everyone else.
bool IsPrivateFolder(const QString& path) {
  struct stat st {};
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return false;
  if (lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 0777) == 0700;
}

QString runtimeDirectory;

}  // namespace

// Qt's own options name the platform or the X display on the command line.
std::string MissingDisplay(int argc, char** argv) {
  std::string display = Env("DISPLAY");
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) return "";
    if (std::strcmp(argv[i], "-display") == 0 && i + 1 < argc) display = argv[i + 1];
  }
  const std::string platform = Env("QT_QPA_PLATFORM");
  if (!platform.empty() && platform.compare(0, 3, "xcb") != 0) return "";
  if (platform.empty() && !Env("WAYLAND_DISPLAY").empty()) return "";
  if (display.empty()) return "no display to show its window on (DISPLAY is not set)";
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return "cannot open the display " + display;
  return "";
}

QString ChooseRuntimeDirectory(const QString& xdg, const QString& tempDir) {
  if (IsPrivateFolder(xdg)) return xdg;
  const QString own = QDir(tempDir).filePath(QStringLiteral("pawnpost-%1").arg(geteuid()));
  const QByteArray ownName = QFile::encodeName(own);
  mkdir(ownName.constData(), 0700);  // fails harmlessly when it is there already
  // A folder of ours, but with its mode left by the umask or by hand.
  struct stat st {};
  if (lstat(ownName.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid())
    chmod(ownName.constData(), 0700);
  return IsPrivateFolder(own) ? own : QString();
}

void PrepareRuntimeDirectory() {
  if (!runtimeDirectory.isEmpty()) return;
  runtimeDirectory = ChooseRuntimeDirectory(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
  if (runtimeDirectory.isEmpty()) {
    // Someone else holds the program's name: no lock can be shared with
    // another copy, but the lock and Qt still get a proper folder.
    static QTemporaryDir fresh(QDir(QDir::tempPath()).filePath(QStringLiteral("pawnpost-XXXXXX")));
    if (fresh.isValid()) runtimeDirectory = fresh.path();
  }
  if (!runtimeDirectory.isEmpty()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDirectory));
}

QString RuntimeDirectory() {
  PrepareRuntimeDirectory();
  return runtimeDirectory;
}
