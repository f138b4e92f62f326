// The command line: what each form of it does, from reading the arguments to
// the game the program starts with.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "chesswin.h"
#include "commandline.h"
#include "pawnpost.h"
#include "platform.h"
#include "seam.h"

namespace {

CommandLine Read(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "pawnpost");
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::string Absolute(const char* name) { return QDir::current().absoluteFilePath(QString::fromLatin1(name)).toStdString(); }

TEST(CommandLineTest, EachFormOfTheCommandLine) {
  using Action = CommandLine::Action;
  const struct Row {
    std::vector<std::string> arguments;
    Action action;
    std::string file;     // the game to open, as an absolute path
    std::string printed;  // found in the printed answer
    int status;
    bool toStdout;
  } rows[] = {
      {{}, Action::Start, "", "", 0, true},
      {{"game.chs"}, Action::Start, Absolute("game.chs"), "", 0, true},
      {{"first.chs", "second.chs"}, Action::Start, Absolute("first.chs"), "", 0, true},
      {{"--", "-odd.chs"}, Action::Start, Absolute("-odd.chs"), "", 0, true},
      {{"/games/letter.chs"}, Action::Start, "/games/letter.chs", "", 0, true},
      {{"-platform", "offscreen", "game.chs"}, Action::Start, Absolute("game.chs"), "", 0, true},
      {{"-display", ":1", "-reverse"}, Action::Start, "", "", 0, true},
      {{"--version"}, Action::ShowVersion, "", "Pawnpost 2.0\n", 0, true},
      {{"-v", "game.chs"}, Action::ShowVersion, "", "Pawnpost 2.0\n", 0, true},
      {{"--help"}, Action::ShowHelp, "", "Usage: pawnpost [options] [FILE]\n", 0, true},
      {{"-h"}, Action::ShowHelp, "", "-v, --version", 0, true},
      {{"--bogus"}, Action::Refuse, "", "pawnpost: Unknown option 'bogus'.\nTry 'pawnpost --help'", kUsageError, false},
      {{"-x", "game.chs"}, Action::Refuse, "", "Unknown option 'x'.", kUsageError, false},
  };
  for (const Row& row : rows) {
    std::string shown;
    for (const std::string& a : row.arguments) shown += a + " ";
    SCOPED_TRACE("pawnpost " + shown);
    const CommandLine line = Read(row.arguments);
    EXPECT_EQ(line.action, row.action);
    EXPECT_EQ(line.file, row.file);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(line.Answer(), row.status);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string& printed = row.toStdout ? out : err;
    EXPECT_NE(printed.find(row.printed), std::string::npos) << printed;
    if (row.action == Action::Start) {
      EXPECT_EQ(out + err, "");
    }
    EXPECT_EQ((row.toStdout ? err : out), "");
  }
}

TEST(CommandLineTest, HelpNamesOnlyTheProgramsOwnOptions) {
  const std::string help = Read({"--help"}).text;
  EXPECT_EQ(help.find("--help-all"), std::string::npos);
  EXPECT_EQ(help.find("platform"), std::string::npos);
  EXPECT_NE(help.find("FILE"), std::string::npos);
}

// The program as started with a game file: the game it shows, what it said,
// and whether the Enter Moves dialog came up.
class StartFileTest : public ::testing::Test {
 protected:
  void StartWith(const std::string& file) {
    app.StartFile = file;
    app.Start();
  }
  ChessWindow& Window() { return *static_cast<ChessWindow*>(app.GetMainWindow()->GetClientWindow()); }

  int argc = 1;
  char name[9] = "pawnpost";
  char* argv[2] = {name, nullptr};
  ScriptedUser user;
  ChessApp app{argc, argv};
  QTemporaryDir dir;
};

TEST_F(StartFileTest, NoFileStartsWithANewGameAndNoDialog) {
  StartWith("");
  EXPECT_TRUE(user.messages.empty());
  EXPECT_EQ(Window().InEnter, 0);
  EXPECT_EQ(Window().IsNewGame, 1);
  EXPECT_EQ(Window().ptdEnterMoves, nullptr);
}

TEST_F(StartFileTest, AMissingFileIsReportedAndTheNewGameIsOpenForMoves) {
  const std::string missing = dir.filePath(QStringLiteral("no-such-game.chs")).toStdString();
  StartWith(missing);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Unable to open file");
  EXPECT_EQ(user.messages[0].caption, "File Error");
  EXPECT_EQ(user.messages[0].flags, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(Window().IsNewGame, 1);
  EXPECT_EQ(Window().IsSavedGame, 0);  // as after Enter Moves
  EXPECT_STREQ(Window().ThisGame.GetPlayerW(), "");
  EXPECT_EQ(Window().InEnter, 1);
  EXPECT_TRUE(user.unexpected.empty());
}

}  // namespace
