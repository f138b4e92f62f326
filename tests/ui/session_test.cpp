// The session the program starts in: the display check made before Qt
// starts, and the private folder of the single-instance lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <string>

#include "session.h"

namespace {

// Sets or unsets environment variables for one scope.
class Environment {
 public:
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value.isNull()) {
        qunsetenv(name.c_str());
      } else {
        qputenv(name.c_str(), value);
      }
    }
  }
  void Set(const char* name, const char* value) {
    if (saved_.count(name) == 0) saved_[name] = qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
    if (value == nullptr) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }

 private:
  std::map<std::string, QByteArray> saved_;
};

TEST(SessionTest, MissingDisplayIsToldBeforeQtStarts) {
  const struct {
    const char* platform;
    const char* display;
    const char* wayland;
    const char* argument;
    const char* expected;  // a part of the reason; "" for none
  } rows[] = {
      {nullptr, nullptr, nullptr, nullptr, "no display to show its window on (DISPLAY is not set)"},
      {"xcb", nullptr, nullptr, nullptr, "DISPLAY is not set"},
      {nullptr, ":4711", nullptr, nullptr, "cannot open the display :4711"},
      {"offscreen", nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "wayland-0", nullptr, ""},
      {nullptr, nullptr, nullptr, "-platform", ""},
      {nullptr, nullptr, nullptr, "-display", "cannot open the display :4712"},
  };
  for (const auto& row : rows) {
    Environment env;
    env.Set("QT_QPA_PLATFORM", row.platform);
    env.Set("DISPLAY", row.display);
    env.Set("WAYLAND_DISPLAY", row.wayland);
    char program[] = "pawnpost";
    std::string argument = row.argument != nullptr ? row.argument : "";
    std::string value = argument == "-display" ? ":4712" : "offscreen";
    char* argv[] = {program, argument.data(), value.data(), nullptr};
    const int argc = row.argument != nullptr ? 3 : 1;
    const std::string reason = MissingDisplay(argc, argv);
    if (*row.expected == '\0') {
      EXPECT_EQ(reason, "") << (row.platform ? row.platform : "-");
    } else {
      EXPECT_NE(reason.find(row.expected), std::string::npos) << reason;
    }
  }
}

bool IsPrivate(const QString& path) {
  struct stat st {};
  return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 0777) == 0700;
}

// XDG_RUNTIME_DIR is taken only when it is a private folder of this user's;
// else the program's own folder in the temporary folder, made private; and
// none when someone else has taken that name.
TEST(SessionTest, TheLockFindsAPrivateFolder) {
  const bool root = geteuid() == 0;  // only root can give a folder to someone else
  enum Expect { kXdg, kOwn, kNone };
  const struct {
    const char* what;
    const char* xdg;  // made in the temporary folder as: "private", "open", "file", "link", "other", or as given
    const char* own;  // the program's folder made beforehand: "open", "other", "link", or nothing
    Expect expected;
    bool needsRoot;
  } rows[] = {
      {"unset", nullptr, nullptr, kOwn, false},
      {"private", "private", nullptr, kXdg, false},
      {"open to others", "open", nullptr, kOwn, false},
      {"a file", "file", nullptr, kOwn, false},
      {"a link to a private folder", "link", nullptr, kOwn, false},
      {"relative", "relative/run", nullptr, kOwn, false},
      {"someone else's", "other", nullptr, kOwn, true},
      {"own folder left open", nullptr, "open", kOwn, false},
      {"own folder a link", nullptr, "link", kNone, false},
      {"own folder someone else's", nullptr, "other", kNone, true},
  };
  for (const auto& row : rows) {
    if (row.needsRoot && !root) continue;
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString base = temp.path();
    const QString own = QDir(base).filePath(QStringLiteral("pawnpost-%1").arg(geteuid()));
    const QString target = QDir(base).filePath(QStringLiteral("target"));
    mkdir(QFile::encodeName(target).constData(), 0700);
    auto make = [&](const QString& path, const std::string& kind) {
      const QByteArray name = QFile::encodeName(path);
      if (kind == "private" || kind == "open" || kind == "other") {
        ASSERT_EQ(mkdir(name.constData(), 0700), 0);
        if (kind == "open") chmod(name.constData(), 0755);
        if (kind == "other") {
          ASSERT_EQ(chown(name.constData(), 65534, 65534), 0);
        }
      } else if (kind == "file") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      } else if (kind == "link") {
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(), name.constData()), 0);
      }
    };
    QString xdg;
    if (row.xdg != nullptr) {
      const std::string kind = row.xdg;
      xdg = kind.find('/') != std::string::npos ? QString::fromLatin1(row.xdg) : QDir(base).filePath("xdg");
      make(xdg, kind);
    }
    if (row.own != nullptr) make(own, row.own);

    const QString chosen = ChooseRuntimeDirectory(xdg, base);
    switch (row.expected) {
      case kXdg: EXPECT_EQ(chosen, xdg) << row.what; break;
      case kOwn: EXPECT_EQ(chosen, own) << row.what; break;
      case kNone: EXPECT_EQ(chosen, QString()) << row.what; break;
    }
    EXPECT_TRUE(chosen.isEmpty() || IsPrivate(chosen)) << row.what << ": " << chosen.toStdString();
  }
}

}  // namespace
