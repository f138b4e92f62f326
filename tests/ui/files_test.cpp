// Game files and the exported score through the real window and the scripted
// user: the command flow, a recorded game saved and continued, and failures
// of opening, saving and exporting that must cost the player nothing.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "chessdia.h"
#include "chessfile.h"
#include "chesswin.h"
#include "files.h"
#include "ids.h"
#include "pawnpost.h"
#include "platform.h"
#include "seam.h"

namespace {

std::string Read(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

void Write(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// A small file system of its own, for a full disk or a read-only folder.
// Mounting needs the right to mount; without it the test is skipped.
class SmallMount {
 public:
  explicit SmallMount(const std::string& dir) : dir_(dir) {
    QDir().mkpath(QString::fromStdString(dir));
    mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallMount() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() { return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0; }
  // Fills the file system until a write fails.
  void Fill() {
    QFile filler(QString::fromStdString(dir_ + "/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {
    }
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() : app(argc, argv) {
    app.Start();
    W().Widget()->grab();
  }
  ~FilesTest() override {
    ClearWriteFaults();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  ChessWindow& W() { return *static_cast<ChessWindow*>(app.GetMainWindow()->GetClientWindow()); }
  ChessGame& G() { return W().ThisGame; }
  std::string Path(const char* name) { return dir.path().toStdString() + "/" + name; }

  void OpenEnterMoves() {
    W().Command(CM_GAMEMOVES);
    ASSERT_NE(W().ptdEnterMoves, nullptr);
    ASSERT_TRUE(W().ptdEnterMoves->IsWindow());
  }
  void Enter(const std::vector<std::string>& moves) {
    for (const std::string& m : moves) {
      DialogDriver d(*W().ptdEnterMoves);
      d.Type(IDC_EDITMOVE, m);
      d.Type(IDC_EDITTIME, "2");
      d.Press(IDC_ADDMOVE);
    }
  }
  std::vector<std::string> Score() {
    std::vector<std::string> score;
    const int n = G().GetNumberOfMoves();
    for (int i = 0; i < n; ++i) {
      const ChessMove m = G().GetMove();
      score.push_back(std::to_string(m.MoveNum) + " " + m.MoveW + " " + m.MoveB);
      G().PutMove(m);
    }
    return score;
  }
  struct Flags {
    std::int16_t dirty, newGame, firstMove, saved, flipped;
    bool operator==(const Flags& o) const {
      return dirty == o.dirty && newGame == o.newGame && firstMove == o.firstMove && saved == o.saved &&
             flipped == o.flipped;
    }
  };
  Flags FlagsNow() { return {W().IsDirty, W().IsNewGame, W().FirstMove, W().IsSavedGame, W().IsFlipped}; }
  // Saves the game in hand once, so that File > Save needs no dialog.
  void SaveAs(const std::string& path) {
    user.AnswerFileDialog(path);
    ASSERT_EQ(W().CmFileSaveas(), 1);
  }
  void ExpectFileError(const char* text) {
    ASSERT_FALSE(user.messages.empty());
    EXPECT_EQ(user.messages.back().text, text);
    EXPECT_EQ(user.messages.back().caption, "File Error");
    EXPECT_EQ(user.messages.back().flags, MB_OK | MB_ICONEXCLAMATION);
  }

  int argc = 1;
  char name[9] = "pawnpost";
  char* argv[2] = {name, nullptr};
  QTemporaryDir dir;
  ScriptedUser user;
  ChessApp app;
};

TEST_F(FilesTest, SaveOnANewGameAsksForANameThenSavesWithoutADialog) {
  OpenEnterMoves();
  Enter({"e4"});
  user.AnswerFileDialog(Path("first"));  // typed without an extension
  W().Command(CM_FILESAVE);
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_TRUE(user.fileDialogs[0].save);
  EXPECT_EQ(user.fileDialogs[0].startName, "*.chs");
  EXPECT_EQ(user.fileDialogs[0].filter, "Game Files (*.chs)|*.chs|");
  EXPECT_EQ(user.fileDialogs[0].defaultExt, "chs");
  EXPECT_EQ(W().FileData->FileName, Path("first.chs"));
  EXPECT_EQ(Read(Path("first.chs")), GameFileBytes(G()));
  EXPECT_EQ(FlagsNow(), (Flags{0, 0, 0, 1, 0}));

  Enter({"e5"});
  EXPECT_EQ(W().IsDirty, 1);
  W().Command(CM_FILESAVE);
  EXPECT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_NE(Read(Path("first.chs")).find("1 e4 e5 \r\r\n"), std::string::npos);
  EXPECT_EQ(W().IsDirty, 0);

  // Save As on a saved game starts from its name.
  user.AnswerFileDialog(Path("second.chs"));
  W().Command(CM_FILESAVEAS);
  ASSERT_EQ(user.fileDialogs.size(), 2u);
  EXPECT_EQ(user.fileDialogs[1].startName, Path("first.chs"));
  EXPECT_EQ(Read(Path("second.chs")), Read(Path("first.chs")));
  EXPECT_TRUE(user.messages.empty());
  EXPECT_TRUE(user.unexpected.empty());
}

TEST_F(FilesTest, ARecordedGameIsSavedReopenedAndContinued) {
  OpenEnterMoves();
  Enter({"e4", "d5", "e5", "f5", "exf6 ep", "Nc6"});
  W().CmBoardFlip();
  SaveAs(Path("game.chs"));
  const std::vector<std::string> saved = Score();
  const std::string savedBytes = GameFileBytes(G());

  W().Command(CM_GAMEMOVES);
  Enter({"fxg7", "Bf5"});  // changes that are then given up
  user.AnswerMessageBox(IDNO);
  user.AnswerFileDialog(Path("game.chs"));
  W().Command(CM_FILEOPEN);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Do you want to save the previous game?");
  EXPECT_FALSE(user.fileDialogs.back().save);
  EXPECT_EQ(user.fileDialogs.back().flags, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  EXPECT_EQ(user.fileDialogs.back().startName, Path("game.chs"));
  EXPECT_EQ(Score(), saved);
  EXPECT_EQ(GameFileBytes(G()), savedBytes);
  EXPECT_EQ(W().IsFlipped, 1);
  EXPECT_EQ(W().IsNewGame, 0);
  EXPECT_EQ(W().IsDirty, 0);
  EXPECT_EQ(W().FirstMove, 0);

  // The Enter Moves dialog is there again for the game read, and play goes on.
  ASSERT_NE(W().ptdEnterMoves, nullptr);
  ASSERT_TRUE(W().ptdEnterMoves->IsWindow());
  EXPECT_EQ(W().InEnter, 1);
  Enter({"fxg7", "Bf5"});
  EXPECT_EQ(Score().back(), "4 fxg7 Bf5");
  EXPECT_TRUE(user.unexpected.empty());
}

// A comment of several lines, typed in the real comment editor, and a move
// text with a blank come back whole.
TEST_F(FilesTest, CommentLinesAndBlanksInMovesSurviveASave) {
  user.AnswerDialog(IDD_COMMENT, [](DialogDriver& d) {
    d.Type(IDC_EDITCOMMENT, "Sent by post.\nReply due in May.\n\nSealed move kept.");
    d.Press(IDOK);
  });
  W().Command(CM_GAMECOMMENT);
  const std::string comment = G().GetComment();
  ASSERT_NE(comment.find('\n'), std::string::npos);
  OpenEnterMoves();
  Enter({"e4", "d5", "e5", "f5", "exf6 ep"});
  SaveAs(Path("lines.chs"));
  EXPECT_NE(Read(Path("lines.chs")).find("\nSent by post.\x14Reply due in May.\x14\x14Sealed move kept. \r\r\n"),
            std::string::npos);

  G().PutComment("");
  user.AnswerFileDialog(Path("lines.chs"));
  W().Command(CM_FILEOPEN);
  EXPECT_EQ(std::string(G().GetComment()), comment);
  EXPECT_EQ(Score().back(), "3 exf6 ep ");
}

TEST_F(FilesTest, AGameSavedBeforeItsFirstMoveStartsAtMoveOne) {
  SaveAs(Path("empty.chs"));
  user.AnswerFileDialog(Path("empty.chs"));
  W().Command(CM_FILEOPEN);
  EXPECT_EQ(W().FirstMove, 1);
  Enter({"d4"});
  EXPECT_EQ(Score(), (std::vector<std::string>{"1 d4 "}));
}

TEST_F(FilesTest, TheCloseQuestionsSaveReallySaves) {
  OpenEnterMoves();
  Enter({"Nf3"});
  user.AnswerMessageBox(IDYES);
  user.AnswerFileDialog(Path("closing.chs"));
  const std::string expected = GameFileBytes(G());
  W().Command(CM_FILEEXIT);
  EXPECT_EQ(Read(Path("closing.chs")), expected);
  EXPECT_FALSE(app.GetMainWindow()->Widget()->isVisible());
}

// Moves added after a save, in the Enter Moves dialog that stayed open, are
// not lost on closing: the close question comes, and its save keeps them.
TEST_F(FilesTest, MovesAddedAfterASaveAreOfferedForSaving) {
  OpenEnterMoves();
  Enter({"e4", "e5"});
  SaveAs(Path("kept.chs"));
  Enter({"Nf3", "Nc6"});
  user.AnswerMessageBox(IDYES);
  const std::string expected = GameFileBytes(G());
  W().Command(CM_FILEEXIT);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Do you want to save the previous game?");
  EXPECT_EQ(Read(Path("kept.chs")), expected);
  EXPECT_FALSE(app.GetMainWindow()->Widget()->isVisible());
}

// Cancel in the close question stops whatever asked it: nothing is saved,
// the game stays in hand and the window stays open.
TEST_F(FilesTest, CancelInTheCloseQuestionStopsWhatAsked) {
  for (const int command : {CM_FILEEXIT, CM_FILEOPEN, CM_GAMENEW, CM_FILEIMPORTPGN, 0}) {
    SCOPED_TRACE(command);
    W().Command(CM_GAMEMOVES);
    Enter({"e4", "e5"});
    SaveAs(Path("kept.chs"));
    const std::string saved = Read(Path("kept.chs"));
    Enter({"Nf3"});
    const std::vector<std::string> score = Score();
    user.AnswerMessageBox(IDCANCEL);
    if (command == 0) {
      app.GetMainWindow()->Widget()->close();  // the window's close box
    } else {
      W().Command(command);
    }
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "Do you want to save the previous game?");
    EXPECT_EQ(Read(Path("kept.chs")), saved);
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(W().IsDirty, 1);
    EXPECT_TRUE(app.GetMainWindow()->Widget()->isVisible());
    EXPECT_TRUE(user.unexpected.empty());
    user.messages.clear();
    W().IsDirty = 0;
    user.AnswerDialog(IDD_GAMEINFO, [](DialogDriver& d) { d.Press(IDC_OK); });
    W().Command(CM_GAMENEW);
  }
}

// A take-back or a notation switch after a save makes the game differ from
// its file, so closing offers to save it.
TEST_F(FilesTest, ATakeBackOrANotationSwitchAfterASaveIsOfferedForSaving) {
  OpenEnterMoves();
  Enter({"e4", "e5", "Nf3"});
  SaveAs(Path("kept.chs"));
  W().ptdEnterMoves->CallTakeBack();
  EXPECT_EQ(W().IsDirty, 1);
  ASSERT_EQ(W().CmFileSave(), 1);
  EXPECT_EQ(W().IsDirty, 0);
  user.AnswerDialog(IDD_NOTATION, [](DialogDriver& d) {
    d.Check(IDC_ALGEBRAIC);
    d.Press(IDC_OK);
  });
  W().Command(CM_NOTATION);
  EXPECT_EQ(W().IsDirty, 1);
  user.AnswerMessageBox(IDYES);
  const std::string expected = GameFileBytes(G());
  W().Command(CM_FILEEXIT);
  EXPECT_EQ(Read(Path("kept.chs")), expected);
}

TEST_F(FilesTest, OpeningWithEnterMovesOpenBringsUpTheRightDialog) {
  ChessGame finished;
  finished.InitPosition();
  finished.InitMoves();
  finished.PutNotation(kAbbreviated);
  finished.PutResolution(kDrawn);
  Write(Path("drawn.chs"), GameFileBytes(finished));
  finished.PutResolution(kInProgress);
  Write(Path("going.chs"), GameFileBytes(finished));

  OpenEnterMoves();
  Enter({"e4", "e5", "d4"});
  W().IsDirty = 0;  // nothing to ask
  user.AnswerFileDialog(Path("going.chs"));
  W().Command(CM_FILEOPEN);
  ASSERT_NE(W().ptdEnterMoves, nullptr);
  EXPECT_TRUE(W().ptdEnterMoves->IsWindow());
  EXPECT_EQ(DialogDriver(*W().ptdEnterMoves).Strings(IDC_MOVELISTBOXW), std::vector<std::string>{"1. "});
  EXPECT_EQ(W().InEnter, 1);
  EXPECT_EQ(W().IsMouseActive, 1);

  user.AnswerFileDialog(Path("drawn.chs"));
  W().Command(CM_FILEOPEN);
  EXPECT_EQ(W().InEnter, 0);
  EXPECT_EQ(W().IsMouseActive, 0);
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.back().text, "This game has been drawn.");
}

TEST_F(FilesTest, CancellingTheOpenDialogChangesNothing) {
  OpenEnterMoves();
  Enter({"e4"});
  W().IsDirty = 0;  // nothing to ask
  const std::string before = GameFileBytes(G());
  const Flags flags = FlagsNow();
  const TEnterMovesDialog* dialog = W().ptdEnterMoves.get();
  user.CancelFileDialog();
  W().Command(CM_FILEOPEN);
  EXPECT_EQ(GameFileBytes(G()), before);
  EXPECT_EQ(FlagsNow(), flags);
  EXPECT_EQ(W().ptdEnterMoves.get(), dialog);
  EXPECT_TRUE(dialog->IsWindow());
  EXPECT_TRUE(user.messages.empty());
}

// A file that is missing or damaged is refused; the game in hand and the flags
// stay, and the move-entry dialog still comes up.
TEST_F(FilesTest, FilesThatCannotBeReadAreRefused) {
  OpenEnterMoves();
  Enter({"e4", "e5"});
  SaveAs(Path("good.chs"));
  const std::string good = Read(Path("good.chs"));
  Write(Path("cut.chs"), good.substr(0, good.size() - 10));
  Write(Path("foreign.chs"), "[Event \"?\"]\n1. e4 e5 *\n");
  Write(Path("huge.chs"), good + std::string(kGameFileLimit, ' '));
  Enter({"Nf3"});
  W().IsSavedGame = 1;
  W().IsDirty = 0;  // nothing to ask
  const std::string before = GameFileBytes(G());
  const Flags flags = FlagsNow();

  const struct { const char* file; const char* message; } cases[] = {
      {"missing.chs", "Unable to open file"},
      {"cut.chs", "The file is damaged or is not a game file."},
      {"foreign.chs", "The file is damaged or is not a game file."},
      {"huge.chs", "The file is too large to be a game file."},
  };
  for (const auto& c : cases) {
    user.AnswerFileDialog(Path(c.file));
    W().Command(CM_FILEOPEN);
    ExpectFileError(c.message);
    EXPECT_EQ(GameFileBytes(G()), before) << c.file;
    W().IsSavedGame = 1;  // the Enter Moves command clears it
    EXPECT_EQ(FlagsNow(), flags) << c.file;
    ASSERT_NE(W().ptdEnterMoves, nullptr);
    EXPECT_TRUE(W().ptdEnterMoves->IsWindow()) << c.file;
    // File > Save still writes the game in hand to its own file.
    const std::string refused = Read(Path(c.file));
    ASSERT_EQ(W().CmFileSave(), 1) << c.file;
    EXPECT_EQ(Read(Path("good.chs")), before) << c.file;
    EXPECT_EQ(Read(Path(c.file)), refused) << c.file;
    W().IsDirty = flags.dirty;
  }
  EXPECT_EQ(user.messages.size(), 4u);
}

// Every way a save can fail: a message, the old file byte for byte, the flags
// as they were, and File > Save reporting 0 so the close question still holds.
// A save, an open and an export touch regular files only: a pipe, a device
// node of the test's own, a link that loops and a link to nothing are each
// refused with the reason and stay as they were.
TEST_F(FilesTest, OnlyRegularFilesAreWrittenOrRead) {
  OpenEnterMoves();
  Enter({"e4", "e5"});
  SaveAs(Path("game.chs"));
  const std::string game = Read(Path("game.chs"));
  ASSERT_EQ(::mkfifo(Path("pipe.chs").c_str(), 0600), 0);
  const bool device = ::mknod(Path("device.chs").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // as /dev/null
  ASSERT_EQ(::symlink("loop-b.chs", Path("loop-a.chs").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a.chs", Path("loop-b.chs").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere/none.chs", Path("dangling.chs").c_str()), 0);
  auto kind = [](const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0u;
  };
  const char kReason[] =
      "The name is not a regular file but a device, a pipe, a folder or a link that leads nowhere. "
      "It is left as it is.";
  std::vector<const char*> names = {"pipe.chs", "loop-a.chs", "dangling.chs"};
  if (device) names.push_back("device.chs");
  Enter({"Nf3"});
  const Flags flags = FlagsNow();
  for (const char* name : names) {
    const unsigned before = kind(Path(name));
    user.AnswerFileDialog(Path(name));
    EXPECT_EQ(W().CmFileSaveas(), 0) << name;
    ExpectFileError(kReason);
    EXPECT_EQ(kind(Path(name)), before) << name;
    EXPECT_EQ(FlagsNow(), flags) << name;
    EXPECT_EQ(W().FileData->FileName, Path("game.chs")) << name << ": the game keeps its file";

    user.AnswerFileDialog(Path(name));
    W().Command(CM_FILEEXPORTPGN);
    ExpectFileError(kReason);
    EXPECT_EQ(kind(Path(name)), before) << name;

    W().IsDirty = 0;
    user.AnswerFileDialog(Path(name));
    W().Command(CM_FILEOPEN);
    ExpectFileError(kReason);
    EXPECT_EQ(kind(Path(name)), before) << name;
    W().IsDirty = flags.dirty;
    W().Command(CM_GAMEMOVES);
    W().IsSavedGame = flags.saved;  // the Enter Moves command clears it
  }
  // A link to a regular file is written through, and stays a link.
  ASSERT_EQ(::symlink("game.chs", Path("link.chs").c_str()), 0);
  user.AnswerFileDialog(Path("link.chs"));
  ASSERT_EQ(W().CmFileSaveas(), 1);
  EXPECT_EQ(kind(Path("link.chs")), static_cast<unsigned>(S_IFLNK));
  EXPECT_NE(Read(Path("game.chs")), game);
}

// A read-only file is refused by Save, Save As, Export PGN (before the
// question whether to add to it) and Print to File, and stays as it was:
// a rename over it would be the folder's right, not the file's. As root the
// mode alone binds, as for an ordinary user; one that may be written is.
TEST_F(FilesTest, ReadOnlyFilesAreLeftAsTheyAre) {
  OpenEnterMoves();
  Enter({"e4"});
  SaveAs(Path("game.chs"));
  Enter({"e5"});
  const char kReadOnly[] = "The file is read-only; it is left as it is.";
  auto protect = [&](const char* name, mode_t mode) {
    if (!QFile::exists(QString::fromStdString(Path(name)))) Write(Path(name), "kept");
    ASSERT_EQ(::chmod(Path(name).c_str(), mode), 0);
  };
  auto expectRefused = [&](const char* name, const std::string& before) {
    ExpectFileError(kReadOnly);
    EXPECT_EQ(user.messages.back().detail, Path(name));
    EXPECT_EQ(Read(Path(name)), before) << name;
    EXPECT_TRUE(user.unexpected.empty());
  };
  for (const mode_t mode : {0444, 0400, 0555}) {
    SCOPED_TRACE(mode);
    const std::string old = Read(Path("game.chs"));
    protect("game.chs", mode);
    const Flags flags = FlagsNow();
    EXPECT_EQ(W().CmFileSave(), 0);
    expectRefused("game.chs", old);
    EXPECT_EQ(FlagsNow(), flags);

    protect("other.chs", mode);
    user.AnswerFileDialog(Path("other.chs"));
    EXPECT_EQ(W().CmFileSaveas(), 0);
    expectRefused("other.chs", "kept");
    EXPECT_EQ(W().FileData->FileName, Path("game.chs"));

    protect("game.pgn", mode);
    const std::size_t asked = user.messages.size();
    user.AnswerFileDialog(Path("game.pgn"));
    W().Command(CM_FILEEXPORTPGN);
    EXPECT_EQ(user.messages.size(), asked + 1) << "asked whether to add to a read-only file";
    expectRefused("game.pgn", "kept");

    protect("score.prt", mode);
    W().PrintFileData->FileName = Path("score.prt");
    EXPECT_EQ(W().PrintGame(), 0);
    expectRefused("score.prt", "kept");
  }
  // Given back the right to write, by the owner's bit alone: written.
  protect("game.chs", 0200);
  EXPECT_EQ(W().CmFileSave(), 1);
  EXPECT_EQ(W().IsDirty, 0);
  ASSERT_EQ(::chmod(Path("game.chs").c_str(), 0600), 0);
  EXPECT_EQ(Read(Path("game.chs")), GameFileBytes(G()));
}

// Whether a file may be replaced is the right of the user who runs the
// program to write it: for an ordinary user as the system judges it (a
// file of another owner that only they may write is read-only), for root
// by whether the mode lets anyone write it. Run as root, the ordinary
// user's column is seen in a child that becomes "nobody".
TEST(ReadOnlyTargetTest, TheRightToWriteTheFileDecides) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);  // the folder lets anyone rename
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  // For us as root, for us as an ordinary user, and for nobody.
  const struct {
    const char* name;
    mode_t mode;
    bool nobodys;  // owned by nobody (when run as root), else by us
    char asRoot, asOwner, asNobody;
  } rows[] = {
      {"a.chs", 0444, false, 'R', 'R', 'R'}, {"b.chs", 0400, false, 'R', 'R', 'R'},
      {"c.chs", 0644, false, 'W', 'W', 'R'}, {"d.chs", 0666, false, 'W', 'W', 'W'},
      {"e.chs", 0644, true, 'W', 'W', 'W'},  {"f.chs", 0444, true, 'R', 'R', 'R'},
      {"g.chs", 0200, true, 'W', 'W', 'W'},  {"h.chs", 0464, false, 'W', 'R', 'R'},
  };
  auto lay = [&] {
    for (const auto& r : rows) {
      const std::string path = folder + "/" + r.name;
      ::unlink(path.c_str());
      Write(path, "kept");
      ASSERT_EQ(::chmod(path.c_str(), r.mode), 0);
      if (r.nobodys && root) ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
  };
  // What each way of writing says of each row, and whether the file kept
  // its bytes: "R" refused and kept, "W" written, "?" anything else.
  auto judge = [&] {
    std::string seen;
    for (const auto& r : rows) {
      const std::string path = folder + "/" + r.name;
      const FileStatus checked = CheckTarget(path);
      AtomicWrites saves;
      const FileStatus added = saves.Add(path, "new");
      const bool pending = saves.Pending() == 1;
      const FileStatus written = WriteFileAtomically(path, "new");
      // (What nobody may not read is looked at again by the parent.)
      const std::string now = Read(path);
      if (checked == FileStatus::ReadOnly && added == FileStatus::ReadOnly && !pending &&
          written == FileStatus::ReadOnly && now != "new") {
        seen += 'R';
      } else if (checked == FileStatus::Ok && added == FileStatus::Ok && written == FileStatus::Ok && now != "kept") {
        seen += 'W';
      } else {
        seen += '?';
      }
    }
    return seen;
  };
  std::string forUs, forNobody;
  for (const auto& r : rows) {
    forUs += root ? r.asRoot : r.asOwner;
    forNobody += r.asNobody;
  }
  lay();
  EXPECT_EQ(judge(), forUs);
  if (!root) GTEST_SKIP() << "not root: the ordinary user's column is the one above";

  lay();
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
      ::_exit(2);
    const std::string seen = judge();
    ::_exit(::write(report[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 1);
  }
  ::close(report[1]);
  char buffer[64] = {};
  const ssize_t got = ::read(report[0], buffer, sizeof buffer - 1);
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not become nobody";
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), forNobody);
  for (const auto& r : rows)
    EXPECT_EQ(Read(folder + "/" + r.name), r.asNobody == 'R' ? "kept" : "new") << r.name;
}

// A save's temporary file is named as ours; one left by a save that was
// killed before its rename is removed by the next save of the same file,
// and nothing else is.
TEST_F(FilesTest, StraysOfAKilledSaveAreRemovedByTheNextSave) {
  OpenEnterMoves();
  Enter({"e4"});
  SaveAs(Path("game.chs"));
  Write(Path(".game.chs.pawnpost-AbC123"), "a complete copy left by a kill");
  Write(Path(".other.chs.pawnpost-AbC123"), "another file's");
  Write(Path("game.chs.rLVCEk"), "not of our pattern");
  Enter({"e5"});
  ASSERT_EQ(W().CmFileSave(), 1);
  QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  left.sort();
  EXPECT_EQ(left, (QStringList{".other.chs.pawnpost-AbC123", "game.chs", "game.chs.rLVCEk"}));
}

// Two copies with the same file open: a save over a file that has changed
// on disk since it was opened or saved asks first, naming the file.
TEST_F(FilesTest, SaveAsksBeforeReplacingAFileChangedOnDisk) {
  OpenEnterMoves();
  Enter({"e4"});
  SaveAs(Path("shared.chs"));
  Enter({"e5"});
  const std::string theirs = "what the other copy saved";
  Write(Path("shared.chs"), theirs);

  user.AnswerMessageBox(IDNO);
  EXPECT_EQ(W().CmFileSave(), 0);
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.back().caption, "File Changed");
  EXPECT_NE(user.messages.back().text.find(Path("shared.chs")), std::string::npos);
  EXPECT_EQ(Read(Path("shared.chs")), theirs);
  EXPECT_EQ(W().IsDirty, 1);

  user.AnswerMessageBox(IDYES);
  EXPECT_EQ(W().CmFileSave(), 1);
  EXPECT_EQ(Read(Path("shared.chs")), GameFileBytes(G()));
  // Saved by us, unchanged since: no question.
  const std::size_t asked = user.messages.size();
  Enter({"Nf3"});
  EXPECT_EQ(W().CmFileSave(), 1);
  EXPECT_EQ(user.messages.size(), asked);
}

// A Save As that fails keeps the game's previous file: File > Save then
// writes there, not to the path that could not be written.
TEST_F(FilesTest, AFailedSaveAsKeepsThePreviousName) {
  OpenEnterMoves();
  Enter({"e4"});
  SaveAs(Path("first.chs"));
  Enter({"e5"});
  user.AnswerFileDialog(Path("gone/second.chs"));
  EXPECT_EQ(W().CmFileSaveas(), 0);
  ExpectFileError("Unable to open file");
  EXPECT_EQ(W().FileData->FileName, Path("first.chs"));
  EXPECT_EQ(W().CmFileSave(), 1);
  EXPECT_EQ(Read(Path("first.chs")), GameFileBytes(G()));
}

TEST_F(FilesTest, AFailedSaveKeepsTheOldFileAndTheFlags) {
  OpenEnterMoves();
  Enter({"e4"});
  SaveAs(Path("kept.chs"));
  W().Command(CM_GAMEMOVES);
  Enter({"e5", "Nf3", "Nc6"});
  const std::string old = Read(Path("kept.chs"));
  const Flags flags = FlagsNow();
  ASSERT_EQ(flags.dirty, 1);
  ASSERT_EQ(flags.saved, 0);

  const struct { const char* what; std::function<void()> arrange; const char* message; } cases[] = {
      {"a write fails", [] { FailNextWrite(WriteStep::Write, 1); }, "Unable to write file"},
      {"the flush fails", [] { FailNextWrite(WriteStep::Flush); }, "Unable to write file"},
      {"the sync fails", [] { FailNextWrite(WriteStep::Sync); }, "Unable to write file"},
      {"the rename fails", [] { FailNextWrite(WriteStep::Rename); }, "Unable to write file"},
  };
  for (const auto& c : cases) {
    c.arrange();
    EXPECT_EQ(W().CmFileSave(), 0) << c.what;
    ExpectFileError(c.message);
    EXPECT_EQ(Read(Path("kept.chs")), old) << c.what;
    EXPECT_EQ(FlagsNow(), flags) << c.what;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.chs"}) << c.what;
  }

  // The folder is gone.
  W().FileData->FileName = Path("gone/kept.chs");
  EXPECT_EQ(W().CmFileSave(), 0);
  ExpectFileError("Unable to open file");
  EXPECT_EQ(FlagsNow(), flags);

  // The close question: the failed save keeps the window and the game.
  W().FileData->FileName = Path("kept.chs");
  FailNextWrite(WriteStep::Flush);
  user.AnswerMessageBox(IDYES);
  W().Command(CM_FILEEXIT);
  EXPECT_TRUE(app.GetMainWindow()->Widget()->isVisible());
  EXPECT_EQ(Read(Path("kept.chs")), old);
  EXPECT_EQ(FlagsNow(), flags);
}

TEST_F(FilesTest, AFullDiskOrAReadOnlyFolderKeepsTheOldFile) {
  SmallMount disk(Path("disk"));
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a file system here";
  OpenEnterMoves();
  Enter({"e4"});
  SaveAs(Path("disk/game.chs"));
  const std::string old = Read(Path("disk/game.chs"));
  G().PutComment(std::string(1199, 'c').c_str());  // more than the disk has room for
  Enter({"e5"});
  const Flags flags = FlagsNow();

  disk.Fill();
  EXPECT_EQ(W().CmFileSave(), 0);
  ExpectFileError("Unable to write file");
  // The box names the file and the system's reason.
  EXPECT_EQ(user.messages.back().detail, Path("disk/game.chs") + ": No space left on device");
  EXPECT_EQ(Read(Path("disk/game.chs")), old);
  EXPECT_EQ(FlagsNow(), flags);

  W().PrintFileData->FileName = Path("disk/score.prt");
  EXPECT_EQ(W().PrintGame(), 0);
  ExpectFileError("Unable to write file");

  ASSERT_TRUE(disk.MakeReadOnly());
  EXPECT_EQ(W().CmFileSave(), 0);
  ExpectFileError("Unable to open file");
  EXPECT_EQ(user.messages.back().detail, Path("disk/game.chs") + ": Read-only file system");
  EXPECT_EQ(Read(Path("disk/game.chs")), old);
  EXPECT_EQ(FlagsNow(), flags);
}

TEST_F(FilesTest, PrintToFileWritesTheScoreAndChangesNoFlag) {
  OpenEnterMoves();
  Enter({"e4", "c5", "Nf3"});
  G().PutPlayerW("A");
  G().PutPlayerWRating(1850);
  G().PutComment("two\r\nlines");
  const Flags flags = FlagsNow();

  for (int round = 0; round < 2; ++round) {
    user.AnswerFileDialog(Path("score"));
    W().Command(CM_FILEPRINT);
    ASSERT_EQ(user.fileDialogs.size(), static_cast<std::size_t>(round + 1));
    EXPECT_TRUE(user.fileDialogs.back().save);
    EXPECT_EQ(user.fileDialogs.back().startName, "*.prt");  // every time
    EXPECT_EQ(user.fileDialogs.back().filter, "Print Files (*.prt)|*.prt|");
  }
  EXPECT_EQ(Read(Path("score.prt")), "A   1850 \r\r\n 0 \r\r\n \r\r\n \r\r\n \r\r\ntwo\r\nlines \r\r\n"
                                     "1 e4 c5 \r\r\n2 Nf3 BB \r\r\n");
  EXPECT_EQ(FlagsNow(), flags);

  const std::string old = Read(Path("score.prt"));
  G().PutPlayerB("B");
  for (WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
    FailNextWrite(step);
    EXPECT_EQ(W().PrintGame(), 0);
    ExpectFileError("Unable to write file");
    EXPECT_EQ(Read(Path("score.prt")), old);
  }
  W().PrintFileData->FileName = Path("gone/score.prt");
  EXPECT_EQ(W().PrintGame(), 0);
  ExpectFileError("Unable to open file");
  EXPECT_EQ(FlagsNow(), flags);
}

// While analysis mode is on, a save keeps the real game; the export shows the
// board's game.
TEST_F(FilesTest, InAnalysisModeTheHeldGameIsSaved) {
  CopyGameRecord(W().HoldGame, G());
  W().HoldGame.PutPlayerW("Real");
  G().PutPlayerW("Analysis");
  W().AnalysisMode = 1;
  SaveAs(Path("real.chs"));
  EXPECT_EQ(Read(Path("real.chs")).substr(0, 8), "Real \r\r\n");
  W().PrintFileData->FileName = Path("board.prt");
  ASSERT_EQ(W().PrintGame(), 1);
  EXPECT_EQ(Read(Path("board.prt")).substr(0, 10), "Analysis  ");
}

// A run of saves that share their syncs: no target is touched before the
// commit, a failure at any step costs that file alone and leaves nothing of
// it, and a run killed before its commit leaves only temporary files, which
// the next save of the same name removes.
TEST(AtomicWritesTest, NoFileIsInPlaceBeforeTheCommitAndAFailureCostsOneFile) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  auto path = [&](const char* name) { return folder + "/" + name; };
  auto entries = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
  {
    QFile old(QString::fromStdString(path("b.chs")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }

  const struct {
    const char* what;
    WriteStep step;
    bool addFails;  // refused at once, else at the commit
  } cases[] = {
      {"a write fails", WriteStep::Write, true},
      {"the flush fails", WriteStep::Flush, true},
      {"the sync fails", WriteStep::Sync, false},
      {"the rename fails", WriteStep::Rename, false},
  };
  for (const auto& c : cases) {
    AtomicWrites saves;
    ASSERT_EQ(saves.Add(path("a.chs"), "first"), FileStatus::Ok) << c.what;
    FailNextWrite(c.step);
    EXPECT_EQ(saves.Add(path("b.chs"), "second"), c.addFails ? FileStatus::CannotWrite : FileStatus::Ok) << c.what;
    ASSERT_EQ(saves.Add(path("c.chs"), "third"), FileStatus::Ok) << c.what;
    // Written, not yet in place: the old file as it was, no new name.
    EXPECT_EQ(Read(path("b.chs")), "old") << c.what;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("a.chs")))) << c.what;
    const std::vector<FileStatus> done = saves.Commit();
    const std::vector<FileStatus> expected =
        c.addFails ? std::vector<FileStatus>{FileStatus::Ok, FileStatus::Ok}
                   : std::vector<FileStatus>{FileStatus::Ok, FileStatus::CannotWrite, FileStatus::Ok};
    EXPECT_EQ(done, expected) << c.what;
    EXPECT_EQ(Read(path("a.chs")), "first") << c.what;
    EXPECT_EQ(Read(path("b.chs")), "old") << c.what;
    EXPECT_EQ(Read(path("c.chs")), "third") << c.what;
    EXPECT_EQ(entries(), (QStringList{"a.chs", "b.chs", "c.chs"})) << c.what;
    QFile::remove(QString::fromStdString(path("a.chs")));
    QFile::remove(QString::fromStdString(path("c.chs")));
  }

  // Ended without a commit, the run takes its temporary files with it.
  {
    AtomicWrites saves;
    ASSERT_EQ(saves.Add(path("d.chs"), "fourth"), FileStatus::Ok);
    EXPECT_EQ(saves.Pending(), 1u);
  }
  EXPECT_EQ(entries(), (QStringList{"b.chs"}));

  // Killed before its commit: no target in place, temporary files only.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicWrites saves;
    const bool ok = saves.Add(path("e.chs"), "fifth") == FileStatus::Ok &&
                    saves.Add(path("b.chs"), "new") == FileStatus::Ok;
    ::_exit(ok ? 0 : 1);  // as a kill: no destructor runs
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Read(path("b.chs")), "old");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path("e.chs"))));
  EXPECT_EQ(entries().size(), 3);
  // The next run of the same names clears what the killed one left.
  AtomicWrites saves;
  ASSERT_EQ(saves.Add(path("e.chs"), "fifth"), FileStatus::Ok);
  ASSERT_EQ(saves.Add(path("b.chs"), "new"), FileStatus::Ok);
  EXPECT_EQ(saves.Commit(), (std::vector<FileStatus>{FileStatus::Ok, FileStatus::Ok}));
  EXPECT_EQ(entries(), (QStringList{"b.chs", "e.chs"}));
  EXPECT_EQ(Read(path("b.chs")), "new");
}

// A run that writes into a folder first clears what killed runs left there
// for any name: our temporary files and our hidden build folders, and
// nothing else, in that folder alone.
TEST(StraysTest, OnlyOurOwnAreRemovedAndOnlyInTheFolderWritten) {
  QTemporaryDir dir;
  const QString top = dir.path();
  ASSERT_TRUE(QDir(top).mkpath("in/.box.pawnpost-Qw3rTy") && QDir(top).mkpath("in/.deep.pawnpost-Zx81Ab/sub") &&
              QDir(top).mkpath("beside"));
  const std::string in = (top + "/in").toStdString();
  const char* ours[] = {".0001.chs.pawnpost-AbC123", ".notes.txt.pawnpost-zZ9y8X", ".a.pawnpost-000000",
                        ".box.pawnpost-Qw3rTy/1.chs", ".deep.pawnpost-Zx81Ab/1.chs"};
  const char* theirs[] = {".0001.chs.pawnpost-kept", ".0001.chs.pawnpost-AbC1234", ".pawnpost-AbC123",
                          "0001.chs.pawnpost-AbC123", "0001.chs", ".0001.chs.tmp-AbC123"};
  for (const char* name : ours) Write(in + "/" + name, "ours");
  for (const char* name : theirs) Write(in + "/" + name, "theirs");
  ASSERT_EQ(::symlink("0001.chs", (in + "/.link.chs.pawnpost-AbC123").c_str()), 0);  // no regular file
  Write((top + "/beside/.0001.chs.pawnpost-AbC123").toStdString(), "another folder's");

  RemoveStraysIn(in);
  QStringList left = QDir(top + "/in").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
  left.sort();
  EXPECT_EQ(left, (QStringList{".0001.chs.pawnpost-AbC1234", ".0001.chs.pawnpost-kept", ".0001.chs.tmp-AbC123",
                               ".deep.pawnpost-Zx81Ab", ".link.chs.pawnpost-AbC123", ".pawnpost-AbC123", "0001.chs",
                               "0001.chs.pawnpost-AbC123"}));
  // A build folder's files are ours; a folder in it is not, and keeps it.
  EXPECT_EQ(Read(in + "/.deep.pawnpost-Zx81Ab/1.chs"), "<missing>");
  EXPECT_TRUE(QDir(top + "/in/.deep.pawnpost-Zx81Ab/sub").exists());
  EXPECT_EQ(Read((top + "/beside/.0001.chs.pawnpost-AbC123").toStdString()), "another folder's");
}

// A new folder is seen only whole: nothing stands under its name before the
// commit, a failed or abandoned build leaves nothing, a killed one leaves a
// hidden folder that the next build of the name removes, and a folder made
// by someone else meanwhile is never replaced.
TEST(NewFolderTest, TheFolderIsSeenOnlyWhole) {
  QTemporaryDir dir;
  const QString parent = dir.path();
  const std::string folder = (parent + "/games").toStdString();
  auto entries = [&] { return QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
  auto build = [&](NewFolder& made) {
    return made.Begin(folder) && made.Add("1.chs", "first") == FileStatus::Ok &&
           made.Add("2.chs", "second") == FileStatus::Ok;
  };

  {
    NewFolder made;
    ASSERT_TRUE(build(made));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));
    EXPECT_EQ(made.Add("1.chs", "again"), FileStatus::CannotOpen);  // a name is written once
  }
  EXPECT_TRUE(entries().isEmpty()) << "abandoned";

  const struct { const char* what; WriteStep step; FileStatus status; } faults[] = {
      {"the sync fails", WriteStep::Sync, FileStatus::CannotWrite},
      {"the rename fails", WriteStep::Rename, FileStatus::CannotWrite},
  };
  for (const auto& c : faults) {
    NewFolder made;
    ASSERT_TRUE(build(made)) << c.what;
    FailNextWrite(c.step);
    EXPECT_EQ(made.Commit(), c.status) << c.what;
    EXPECT_TRUE(entries().isEmpty()) << c.what;
  }

  // Killed before its commit: only a hidden folder, which the next build
  // of the name clears; a folder of another name is left alone.
  ASSERT_TRUE(QDir(parent).mkdir(".other.pawnpost-abcdef"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    NewFolder made;
    ::_exit(build(made) ? 0 : 1);  // as a kill: no destructor runs
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(entries().size(), 2);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));

  {
    NewFolder made;
    ASSERT_TRUE(build(made));
    EXPECT_EQ(made.Commit(), FileStatus::Ok);
  }
  EXPECT_EQ(entries(), (QStringList{".other.pawnpost-abcdef", "games"}));
  EXPECT_EQ(Read(folder + "/1.chs"), "first");
  EXPECT_EQ(Read(folder + "/2.chs"), "second");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0777 & ~mask);
  ASSERT_EQ(::stat((folder + "/1.chs").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);

  // No name, or a name that is no folder of its own, is refused at once.
  for (const char* name : {"", ".", "..", "/"}) {
    NewFolder none;
    EXPECT_FALSE(none.Begin(name)) << name;
  }
  EXPECT_EQ(Read(folder + "/1.chs"), "first");

  // The name taken meanwhile, even by an empty folder: left as it is.
  const std::string taken = (parent + "/taken").toStdString();
  NewFolder made;
  ASSERT_TRUE(made.Begin(taken));
  ASSERT_EQ(made.Add("1.chs", "first"), FileStatus::Ok);
  ASSERT_TRUE(QDir(parent).mkdir("taken"));
  EXPECT_EQ(made.Commit(), FileStatus::NotRegular);
  EXPECT_TRUE(QDir(QString::fromStdString(taken)).isEmpty());
  EXPECT_EQ(entries(), (QStringList{".other.pawnpost-abcdef", "games", "taken"}));
}

}  // namespace
