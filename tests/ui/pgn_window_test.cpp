// The PGN commands of the File menu, driven as a person would: the save and
// open dialogs, the add-or-replace question, the game list and its filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chesswin.h"
#include "commandline.h"
#include "files.h"
#include "game_support.h"
#include "gamelist.h"
#include "ids.h"
#include "pawnpost.h"
#include "pgn.h"
#include "platform.h"
#include "runners.h"
#include "seam.h"

namespace {

// The tests rely on who plays where: "open" matches the second and third game, "ann" the first and
// third, "eve" the third alone. The third game cannot be imported, because after 1. c4 e5 the king
// on e1 cannot reach e3 in one move.
const char kGames[] =
    "[Event \"Cup\"]\n[White \"Ann\"]\n[Black \"Bob\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
    "[Event \"Open\"]\n[White \"Cid\"]\n[Black \"Dan\"]\n\n{Quiet.} 1. d4 d5 2. c4 *\n\n"
    "[Event \"Open\"]\n[White \"Eve\"]\n[Black \"Ann\"]\n\n1. c4 e5 2. Ke3 *\n";

// Drives the PGN commands of a running ChessApp. A test fills the game in hand with Load() or
// writes a PGN file into a temporary folder, queues the answers, sends the command, and then
// compares file bytes, the game or what ScriptedUser recorded. Pgn() turns the game into text, so
// that two states of it can be compared as a whole.
class PgnWindowTest : public ::testing::Test {
 protected:
  PgnWindowTest() : app(argc, argv) { app.Start(); }
  // Widgets given to deleteLater() are deleted here, while app still exists: the body of a
  // destructor runs before the members are destroyed.
  ~PgnWindowTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ChessWindow& W() { return *static_cast<ChessWindow*>(app.GetMainWindow()->GetClientWindow()); }
  std::string Path(const char* name) { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
  static std::string Contents(const std::string& path) {
    // Binary mode keeps line ends as they are, so exports can be compared byte for byte. A file
    // that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // The game in hand, written as PGN.
  std::string Pgn() {
    std::string out, reason;
    // EXPECT is used because the fatal ASSERT macros need a function that returns void.
    EXPECT_EQ(pgn::WriteGame(W().ThisGame, out, reason), 1) << reason;
    return out;
  }
  void Load(const char* text) {
    std::string reason;
    ASSERT_EQ(pgn::ReadGame(text, W().ThisGame, reason), 1) << reason;
  }

  int argc = 1;
  char name[9] = "pawnpost";
  char* argv[2] = {name, nullptr};
  // Declared before app, so the folder is removed only after the application is gone.
  QTemporaryDir dir;
  ScriptedUser user;
  ChessApp app;
};

TEST_F(PgnWindowTest, ExportWritesAddsOrReplaces) {
  Load("[White \"Ann\"]\n1. e4 e5 2. Nf3 *");
  const std::string first = Pgn();
  const std::string path = Path("all.pgn");
  user.AnswerFileDialog(path);
  W().Command(CM_FILEEXPORTPGN);
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_TRUE(user.fileDialogs[0].save);
  EXPECT_EQ(user.fileDialogs[0].filter, "PGN Files (*.pgn)|*.pgn|");
  // The file did not exist yet, so the game is written without the add-or-replace question.
  EXPECT_EQ(Contents(path), first);
  EXPECT_TRUE(user.messages.empty());

  // The file exists: Yes adds the game at its end.
  Load("[White \"Bea\"]\n1. d4 *");
  const std::string second = Pgn();
  user.AnswerFileDialog(path);
  user.AnswerMessageBox(IDYES);
  W().Command(CM_FILEEXPORTPGN);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "Export PGN");
  EXPECT_EQ(Contents(path), first + second);
  // Reading the file back shows that the two games joined end to end are still told apart.
  EXPECT_EQ(pgn::ListGames(Contents(path)).size(), 2u);

  // Cancel writes nothing; No replaces the file.
  user.AnswerFileDialog(path);
  user.AnswerMessageBox(IDCANCEL);
  W().Command(CM_FILEEXPORTPGN);
  EXPECT_EQ(Contents(path), first + second);
  user.AnswerFileDialog(path);
  user.AnswerMessageBox(IDNO);
  W().Command(CM_FILEEXPORTPGN);
  EXPECT_EQ(Contents(path), second);

  // A file that cannot be written: the message, and no file.
  const std::string nowhere = Path("missing/folder/x.pgn");
  user.AnswerFileDialog(nowhere);
  W().Command(CM_FILEEXPORTPGN);
  EXPECT_EQ(user.messages.back().text, "Unable to open file");
  EXPECT_EQ(user.messages.back().caption, "File Error");
  EXPECT_FALSE(std::ifstream(nowhere).good());
  EXPECT_TRUE(user.unexpected.empty());
}

TEST_F(PgnWindowTest, ExportRefusesAScoreThatIsNotLegalChessBeforeAskingForAFile) {
  // The program's own check lets a king step into check.
  ChessGame& g = W().ThisGame;
  // The score is built by hand, without pgn::ReadGame. After 1. e4 f5 2. Qh5 the queen gives check
  // along h5-g6-f7-e8, and Kf7 stays on that diagonal, so the king is still in check.
  ChessMove pair;
  pair.MoveNum = 1;
  CopyText(pair.MoveW, "e4");
  CopyText(pair.MoveB, "f5");
  // A new game already holds a placeholder pair numbered 1, so this has to come before the first
  // PutMove().
  g.FlMoves();
  g.PutMove(pair);
  pair.MoveNum = 2;
  CopyText(pair.MoveW, "Qh5");
  CopyText(pair.MoveB, "Kf7");
  g.PutMove(pair);
  W().Command(CM_FILEEXPORTPGN);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Move 2 for Black, Kf7, is not a legal move of chess.");
  EXPECT_EQ(user.messages[0].caption, "Export PGN");
  EXPECT_TRUE(user.fileDialogs.empty());
}

TEST_F(PgnWindowTest, ImportListsFiltersAndBringsInTheChosenGame) {
  const std::string path = Path("games.pgn");
  Write(path, kGames);
  // A changed game in hand is offered for saving first.
  W().IsDirty = 1;
  W().IsSavedGame = 0;
  user.AnswerMessageBox(IDNO);
  user.AnswerFileDialog(path);
  // Row 0 counts among the rows the filter leaves. "open" keeps games 1 and 2 of the file, counted
  // from 0, so the row chosen is game 1, Cid against Dan.
  user.AnswerChooser("open", 0);
  W().Command(CM_FILEIMPORTPGN);
  ASSERT_GE(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Do you want to save the previous game?");
  ASSERT_EQ(user.choosers.size(), 1u);
  EXPECT_EQ(user.choosers[0].rows, 3);
  EXPECT_EQ(user.choosers[0].shown, 2);
  EXPECT_EQ(user.choosers[0].chosen, 1);
  ASSERT_FALSE(user.progressSteps.empty());
  EXPECT_EQ(user.progressSteps.back(), 1000);

  ChessGame& g = W().ThisGame;
  EXPECT_STREQ(g.PlayerW, "Cid");
  EXPECT_STREQ(g.Comment, "Quiet.");
  // A pair still waiting for Black counts: 1. d4 d5 2. c4 makes two.
  EXPECT_EQ(g.GetNumberOfMoves(), 2);
  EXPECT_EQ(W().IsNewGame, 1);
  EXPECT_EQ(W().IsDirty, 1);
  EXPECT_EQ(W().FirstMove, 0);
  EXPECT_EQ(W().InEnter, 1);  // the Enter Moves dialog is open for it
  EXPECT_EQ(user.messages.size(), 1u);
  EXPECT_TRUE(user.unexpected.empty());
}

// A long file, the list scrolled far down to a clicked row, then a filter
// typed: the first matching row is selected and shown, and Enter brings in
// that game, not the one clicked before.
TEST_F(PgnWindowTest, EnterAfterAFilterImportsTheRowShown) {
  std::string file;
  // The numbers 1, 4, 7 and so on up to 397 become Murey, which makes (397 - 1) / 3 + 1 = 133
  // rows. 391 is one of them, so the clicked row survives the filter and could be taken by mistake
  // for the first match, number 1.
  for (int i = 0; i < 400; ++i) {
    const std::string white = i % 3 == 1 ? "Murey " + std::to_string(i) : "Player " + std::to_string(i);
    file += "[White \"" + white + "\"]\n[Black \"Other\"]\n\n1. e4 e5 *\n\n";
  }
  const std::string path = Path("many.pgn");
  Write(path, file);
  user.AnswerFileDialog(path);
  user.AnswerChooserWithEnter(391, "Murey");  // a row that the filter keeps
  W().Command(CM_FILEIMPORTPGN);
  ASSERT_EQ(user.choosers.size(), 1u);
  EXPECT_EQ(user.choosers[0].shown, 133);
  EXPECT_EQ(user.choosers[0].chosen, 1);
  EXPECT_TRUE(user.choosers[0].chosenInView);
  EXPECT_STREQ(W().ThisGame.PlayerW, "Murey 1");
  EXPECT_TRUE(user.unexpected.empty());
}

TEST_F(PgnWindowTest, ImportRefusesAndChangesNothing) {
  // Load() fills the game without touching the window's flags. IsDirty stays 0, so the import does
  // not ask about saving and the refusal is the first message.
  Load("[White \"Kept\"]\n1. e4 *");
  const std::string before = Pgn();
  const std::string path = Path("games.pgn");
  Write(path, kGames);
  user.AnswerFileDialog(path);
  user.AnswerChooser("eve", 0);
  W().Command(CM_FILEIMPORTPGN);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Move 2 for White, Ke3, cannot be played.");
  EXPECT_EQ(user.messages[0].caption, "Import PGN");
  EXPECT_EQ(Pgn(), before);

  const std::string empty = Path("empty.pgn");
  // In PGN a line that starts with a percent sign is skipped, so this file has content but no
  // game.
  Write(empty, "% nothing here\n");
  user.AnswerFileDialog(empty);
  W().Command(CM_FILEIMPORTPGN);
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[1].text, "The file holds no game.");

  // Cancelling the list changes nothing either.
  user.AnswerFileDialog(path);
  user.AnswerChooser("", -1);
  W().Command(CM_FILEIMPORTPGN);
  EXPECT_EQ(Pgn(), before);
  EXPECT_TRUE(user.unexpected.empty());
}

// A file of a million tags (26 MB): Cancel in the reading box stops the
// reading and leaves the game in hand, and so does Cancel in the box of the
// game's own read; read to its end, the game comes in
// with its first thousand tags and one word of what was passed over. A file
// over the limit is refused as too large.
TEST_F(PgnWindowTest, ReadingAFileCanBeCancelledAndTellsWhatItPassedOver) {
  Load("[White \"Kept\"]\n1. e4 *");
  const std::string before = Pgn();
  std::string file = "[White \"Ann\"]\n";
  char tag[40];
  for (int i = 1; i < 1000000; ++i) {
    std::snprintf(tag, sizeof tag, "[Tag%07d \"v\"]\n", i);
    file += tag;
  }
  file += "\n1. d4 *\n";
  const std::string path = Path("tags.pgn");
  Write(path, file);

  user.cancelProgressAt = 0;  // Cancel as soon as the box is set
  user.AnswerFileDialog(path);
  W().Command(CM_FILEIMPORTPGN);
  ASSERT_FALSE(user.progressSteps.empty());
  EXPECT_LT(user.progressSteps.back(), 1000);
  EXPECT_TRUE(user.choosers.empty());
  EXPECT_TRUE(user.messages.empty());
  EXPECT_EQ(Pgn(), before);

  // Cancel in the box of the game's own read, once the file is listed.
  user.cancelProgressOf = "Reading the game...";
  user.AnswerFileDialog(path);
  W().Command(CM_FILEIMPORTPGN);
  EXPECT_TRUE(user.messages.empty());
  EXPECT_EQ(Pgn(), before);

  user.cancelProgressAt = -1;
  user.progressSteps.clear();
  user.AnswerFileDialog(path);
  W().Command(CM_FILEIMPORTPGN);
  ASSERT_FALSE(user.progressSteps.empty());
  EXPECT_EQ(user.progressSteps.back(), 1000);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "The game has 1000000 tags; those after the first 1000 were passed over.");
  EXPECT_EQ(user.messages[0].caption, "Import PGN");
  EXPECT_EQ(user.messages[0].flags & 0x00F0u, MB_ICONINFORMATION);
  EXPECT_STREQ(W().ThisGame.PlayerW, "Ann");
  EXPECT_EQ(W().ThisGame.GetNumberOfMoves(), 1);

  // A sparse file, a byte over 512 MiB.
  const std::string huge = Path("huge.pgn");
  Write(huge, "");
  std::filesystem::resize_file(huge, pgn::kMostFileBytes + 1);
  user.AnswerMessageBox(IDNO);  // the game brought in is not saved
  user.AnswerFileDialog(huge);
  W().Command(CM_FILEIMPORTPGN);
  ASSERT_EQ(user.messages.size(), 3u);
  EXPECT_EQ(user.messages[2].text, "The file is too large to be a PGN file.");
  EXPECT_EQ(user.messages[2].detail, huge);
  EXPECT_STREQ(W().ThisGame.PlayerW, "Ann");
  EXPECT_TRUE(user.unexpected.empty());
}

// The real list, typed into: the filter narrows the rows, the arrow keys in
// the filter box move through those left, and Enter takes the one reached.
TEST(PgnGameList, ArrowKeysInTheFilterBoxMoveThroughTheRowsShown) {
  const std::vector<pgn::GameListing> games = pgn::ListGames(kGames);
  ASSERT_EQ(games.size(), 3u);
  struct Keys {
    const char* filter;
    std::vector<Qt::Key> keys;
    int chosen;
  };
  // The number expected is the place in the full list, not among the rows shown. For "ann" games 0
  // and 2 are left: Down goes to 2, a second Down stays there, and Up returns to 0. If the
  // selection wrapped round, the same keys would end on 2.
  const Keys cases[] = {
      {"ann", {}, 0},
      {"ann", {Qt::Key_Down}, 2},  // Ann's games are the first and the third
      {"ann", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 0},
      {"", {Qt::Key_PageDown}, 2},
  };
  for (const Keys& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " " + std::to_string(c.keys.size()));
    // ChooseGame() does not return until the dialog is closed, so the typing is scheduled
    // beforehand and runs in the dialog's own event loop. Capturing c by reference is sound
    // because the call ends within the same round of the loop.
    QTimer::singleShot(0, [&c] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("filter"));
      // The dialog is closed before the fatal check, which would leave only this lambda and keep
      // ChooseGame() waiting for ever.
      if (filter == nullptr) dialog->close();
      ASSERT_NE(filter, nullptr);
      QTest::keyClicks(filter, c.filter);
      for (Qt::Key key : c.keys) QTest::keyClick(filter, key);
      EXPECT_EQ(filter->text(), QString::fromLatin1(c.filter));
      QTest::keyClick(filter, Qt::Key_Return);
    });
    EXPECT_EQ(ChooseGame(nullptr, games, std::string_view(kGames)), c.chosen);
  }
}

}  // namespace

namespace {

CommandLine Read(std::vector<std::string> arguments) {
  // The program name goes in first, as argv[0]. The pointers are collected only afterwards,
  // because inserting can move the strings and leave earlier c_str() pointers dangling.
  arguments.insert(arguments.begin(), "pawnpost");
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(PgnCommandLine, ReadsTheBatchConversions) {
  using Action = CommandLine::Action;
  CommandLine line = Read({"--export-pgn", "all.pgn", "a.chs", "b.chs"});
  EXPECT_EQ(line.action, Action::ExportPgn);
  EXPECT_EQ(line.pgn, "all.pgn");
  EXPECT_EQ(line.games, (std::vector<std::string>{"a.chs", "b.chs"}));
  // A lone dash is accepted as the value of the option and is not read as another option.
  line = Read({"--export-pgn", "-", "a.chs"});
  EXPECT_EQ(line.action, Action::ExportPgn);
  EXPECT_EQ(line.pgn, "-");
  line = Read({"--import-pgn", "all.pgn", "--output", "games"});
  EXPECT_EQ(line.action, Action::ImportPgn);
  EXPECT_EQ(line.pgn, "all.pgn");
  EXPECT_EQ(line.folder, "games");
  EXPECT_FALSE(line.overwrite);
  line = Read({"--import-pgn", "all.pgn", "--output", "games", "--overwrite"});
  EXPECT_EQ(line.action, Action::ImportPgn);
  EXPECT_TRUE(line.overwrite);

  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--export-pgn", "all.pgn"}, "--export-pgn needs at least one game file."},
      {{"--export-pgn"}, "Missing value after '--export-pgn'."},
      {{"--import-pgn", "all.pgn"}, "--import-pgn needs --output DIR."},
      {{"--import-pgn", "all.pgn", "--output", "d", "x.chs"}, "--import-pgn takes no game files."},
      {{"--output", "d"}, "--output belongs to --import-pgn."},
      {{"--overwrite"}, "--overwrite belongs to --import-pgn."},
      {{"--export-pgn", "o.pgn", "a.chs", "--overwrite"}, "--overwrite belongs to --import-pgn."},
      {{"--export-pgn", "o.pgn", "--import-pgn", "i.pgn", "a.chs"},
       "--export-pgn and --import-pgn cannot be used together."},
  };
  for (const auto& r : refused) {
    line = Read(r.first);
    EXPECT_EQ(line.action, Action::Refuse) << r.second;
    EXPECT_EQ(line.text, r.second);
  }
  EXPECT_NE(Read({"--help"}).text.find("--import-pgn IN.pgn --output DIR [--overwrite]"), std::string::npos);
  // The two blanks pick out the line that explains the option; in the usage line --overwrite is
  // followed by a bracket.
  EXPECT_NE(Read({"--help"}).text.find("--overwrite  "), std::string::npos);
}

// The commands read and write on several threads and through a mapped file:
// what they write is what the golden check of the game road holds, game file
// for game file and byte for byte, into a new folder and over an old one.
TEST(PgnCommandLine, ImportAndExportWriteTheGoldenOutputs) {
  std::ifstream golden(std::string(PAWNPOST_TEST_DATA) + "/../game/data/pgn_golden.txt");
  std::string name, imported, exported;
  std::size_t games = 0;
  // The body is empty because the condition does the work: it reads row after row until the wanted
  // name is in hand, with its count and hashes. The check below catches a table without that row.
  while (golden >> name >> games >> imported >> exported && name != "varied-2000") {
  }
  ASSERT_EQ(name, "varied-2000");
  QTemporaryDir dir;
  const std::string in = dir.filePath("in.pgn").toStdString();
  // The arguments must stay those the golden row was made with, or the hashes no longer match. The
  // temporary stream is closed at the end of this statement, so the file is complete before the
  // import reads it.
  std::ofstream(in, std::ios::binary) << support::GeneratedPgn(2000, 11, true);
  // Neither folder exists yet, so the first import has to create both levels.
  const std::string folder = dir.filePath("deep/games").toStdString();
  auto files = [&] {
    std::vector<std::string> paths;
    // Sorting by name fixes the order, on which both the hash and the exported file depend.
    for (const QString& f : QDir(QString::fromStdString(folder)).entryList(QDir::Files, QDir::Name))
      paths.push_back(folder + "/" + f.toStdString());
    return paths;
  };
  auto hash = [](const std::vector<std::string>& paths) {
    support::OutputHash h;
    for (const std::string& p : paths) {
      std::ifstream f(p, std::ios::binary);
      std::stringstream bytes;
      bytes << f.rdbuf();
      h.Add(bytes.str());
    }
    return h.Hex();
  };
  // The second round writes over the files of the first. The same count and hash show that nothing
  // was added beside them and no old bytes were left behind.
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "over the old folder" : "into a new folder");
    std::vector<std::string> args = {"--import-pgn", in, "--output", folder};
    if (again) args.push_back("--overwrite");
    ASSERT_EQ(RunBatch(Read(args)), 0);
    ASSERT_EQ(files().size(), games);
    EXPECT_EQ(hash(files()), imported);
  }
  const std::string out = dir.filePath("out.pgn").toStdString();
  std::vector<std::string> args = {"--export-pgn", out};
  for (const std::string& f : files()) args.push_back(f);
  ASSERT_EQ(RunBatch(Read(args)), 0);
  EXPECT_EQ(hash({out}), exported);
}

// An import into a new folder stands whole or not at all: when one game file
// cannot be written (as on a full disk), nothing is put in place, nothing is
// left beside it, and one line says what was written where; a run that
// then succeeds makes the folder whole.
TEST(PgnCommandLine, ANewFolderThatCannotBeWrittenWholeIsNotMade) {
  QTemporaryDir dir;
  const std::string in = dir.filePath("in.pgn").toStdString();
  std::ofstream(in, std::ios::binary) << support::GeneratedPgn(1000, 5);
  const std::string folder = dir.filePath("games").toStdString();
  auto entries = [&] { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
  for (const WriteStep step : {WriteStep::Write, WriteStep::Flush}) {
    FailNextWrite(step);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunBatch(Read({"--import-pgn", in, "--output", folder})), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(entries(), QStringList{"in.pgn"});
    const std::string failed = "pawnpost: game [0-9]+: Unable to write file \\(No space left on device\\); "
                               "nothing is put in place: the hidden folder beside " + folder +
                               ", which held [0-9]+ game files?, is removed, and " + folder + " is not made\n";
    EXPECT_TRUE(std::regex_match(said, std::regex(failed + "pawnpost: imported 0 of 1000 games into " + folder + "\\.\n")))
        << said;
  }
  ClearWriteFaults();
  ASSERT_EQ(RunBatch(Read({"--import-pgn", in, "--output", folder})), 0);
  EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size(), 1000);
}

}  // namespace
