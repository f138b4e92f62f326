// The main window as the user meets it: its start state, the menu, About,
// help and the question asked before the game in hand is closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "application.h"
#include "chesswin.h"
#include "helpviewer.h"
#include "ids.h"
#include "pawnpost.h"
#include "platform.h"
#include "seam.h"

namespace {

// Starts a ChessApp, drives its main window with commands, menu actions and key presses, and
// checks the start state, the menu, help and closing. The fixture builds and starts a fresh
// application for each of its tests, so changes to one test's flags do not reach the next.
// ScriptedUser supplies the answers to message boxes and file dialogs and records what was shown,
// so an answer is queued before the command that asks for it and the records are read afterwards.
// The second copy test builds its own application, because it must show the window without Start.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() : app(argc, argv) { app.Start(); }
  // The cast is unchecked, so it holds only while the frame's client window is a ChessWindow.
  ChessWindow& Window() { return *static_cast<ChessWindow*>(app.GetMainWindow()->GetClientWindow()); }
  QMainWindow& Frame() { return *app.GetMainWindow()->Widget(); }

  // A game that has been changed since it was last saved.
  void MakeDirty() {
    // Both flags are set because IsSavedGame at 0 is not enough: with IsDirty at 0 the window
    // closes without a question.
    Window().IsSavedGame = 0;
    Window().IsDirty = 1;
  }

  // Members are initialised in the order they are declared, whatever the constructor's list says,
  // so argc, name and argv must stay above app, which takes them. The nine bytes of name hold
  // eight letters and the terminator.
  int argc = 1;
  char name[9] = "pawnpost";
  char* argv[2] = {name, nullptr};
  // Declared before app so that it exists when Start runs and is destroyed only after the
  // application is gone.
  ScriptedUser user;
  ChessApp app;
};

TEST_F(MainWindowTest, StartsWithANewGameAndItsFlags) {
  ChessWindow& w = Window();
  EXPECT_EQ(self, &w);
  // The cast gives the address of the MoveReport base within the window, which need not equal the
  // address of the window itself.
  EXPECT_EQ(report, static_cast<MoveReport*>(&w));
  // Each flag carries its name, so a failure in the loop below says which one was wrong.
  const struct { const char* name; std::int16_t value, expected; } flags[] = {
      {"IsDirty", w.IsDirty, 0},         {"IsNewGame", w.IsNewGame, 1},
      {"FirstMove", w.FirstMove, 1},     {"ChangeInfo", w.ChangeInfo, 0},
      {"ShowAlg", w.ShowAlg, 1},         {"Promotion", w.Promotion, 0},
      {"IsSavedGame", w.IsSavedGame, 1}, {"IsFlipped", w.IsFlipped, 0},
      {"AnalysisMode", w.AnalysisMode, 0}, {"IsMouseActive", w.IsMouseActive, 0},
      {"IsMouseMove", w.IsMouseMove, 0}, {"InEnter", w.InEnter, 0},
      {"InAnalEnter", w.InAnalEnter, 0}, {"CurrentPos", w.CurrentPos, 0},
  };
  for (const auto& f : flags) EXPECT_EQ(f.value, f.expected) << f.name;
  EXPECT_EQ(w.ptdEnterMoves, nullptr);
  EXPECT_EQ(w.ptdAnalysisEnterMoves, nullptr);

  ChessGame& g = w.ThisGame;
  for (const char* text : {g.GetPlayerW(), g.GetPlayerB(), g.GetOpening(), g.GetDate(), g.GetEvent(), g.GetComment()})
    EXPECT_STREQ(text, "");
  EXPECT_EQ(g.GetPlayerWRating(), 0);
  EXPECT_EQ(g.GetPlayerBRating(), 0);
  EXPECT_EQ(g.GetNotation(), 3);
  EXPECT_EQ(g.GetResolution(), 4);
  EXPECT_EQ(g.GetTimeW(), 0);
  EXPECT_EQ(g.GetTimeB(), 0);
  // With each getter returning 0 or 1, a sum of 4 means that all four castling rights are present.
  EXPECT_EQ(g.CanWhiteCastleK() + g.CanWhiteCastleQ() + g.CanBlackCastleK() + g.CanBlackCastleQ(), 4);
  EXPECT_EQ(g.IsEnPassant(), 0);
  EXPECT_EQ(g.IsBoardFlipped(), 0);
  // A new game counts one move, not zero: a placeholder numbered 1 whose White text is empty.
  ASSERT_EQ(g.GetNumberOfMoves(), 1);
  const ChessMove placeholder = g.GetMove();
  g.PutMove(placeholder);
  EXPECT_EQ(placeholder.MoveNum, 1);
  EXPECT_STREQ(placeholder.MoveW, "");
  EXPECT_EQ(g.GetPosition(4).Piece, 'K');
  EXPECT_EQ(g.GetPosition(20).Rank, '8');

  EXPECT_EQ(w.FileData->Flags, 0x1004u);
  EXPECT_EQ(w.FileData->Filter, "Game Files (*.chs)|*.chs|");
  EXPECT_EQ(w.FileData->DefExt, "chs");
  EXPECT_EQ(w.FileData->InitialDir, "");
  EXPECT_EQ(w.PrintFileData->Flags, 0x1004u);
  EXPECT_EQ(w.PrintFileData->Filter, "Print Files (*.prt)|*.prt|");
  EXPECT_EQ(w.PrintFileData->DefExt, "prt");
}

TEST_F(MainWindowTest, OpensMaximisedWithCaptionAndIcon) {
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Pawnpost"));
  EXPECT_FALSE(Frame().windowIcon().isNull());
  EXPECT_EQ(TApplication::nCmdShow, SW_SHOWMAXIMIZED);  // no other copy runs here
  EXPECT_TRUE(Frame().isMaximized());
  EXPECT_EQ(Frame().centralWidget(), Window().Widget());
}

// A frame that is not maximised takes about three quarters of the available
// screen, centred, with its title bar on the screen. Checked on the default
// screen and on 1280 x 1024 and 1920 x 1080 screens.
void ExpectNormalFrame(const QMainWindow& frame, const char* what) {
  // A failed ASSERT leaves only this helper, not the test that called it; the label in what tells
  // which call failed.
  ASSERT_FALSE(frame.isMaximized()) << what;
  const QRect available = frame.screen()->availableGeometry();
  // The frame geometry includes the title bar and borders, so the containment check below also
  // proves that the title bar is on the screen.
  const QRect outer = frame.frameGeometry();
  EXPECT_TRUE(available.contains(outer)) << what;
  // Multiplying before dividing matters in integers, since 3 / 4 alone would be 0. An available
  // width of 1280 gives 960, and 952 to 968 passes.
  EXPECT_NEAR(outer.width(), available.width() * 3 / 4, 8) << what;
  EXPECT_NEAR(outer.height(), available.height() * 3 / 4, 40) << what;
  // Equal margins mean centred: a 960 wide frame in 1280 leaves 160 on each side. QRect's right()
  // is one less than left plus width, but that offset is in both rectangles and cancels out.
  EXPECT_NEAR(outer.left() - available.left(), available.right() - outer.right(), 8) << what;
  EXPECT_NEAR(outer.top() - available.top(), available.bottom() - outer.bottom(), 40) << what;
}

TEST_F(MainWindowTest, RestoredFrameTakesThreeQuartersOfTheScreenCentred) {
  const QRect available = Frame().screen()->availableGeometry();
  EXPECT_GE(Frame().width(), available.width() - 8);  // maximised first
  Frame().showNormal();
  QTest::qWait(20);  // the platform reports the new size as an event
  ExpectNormalFrame(Frame(), "restored");
  // The second round shows that maximising again does not lose the normal size and place.
  Frame().showMaximized();
  QTest::qWait(20);
  Frame().showNormal();
  QTest::qWait(20);
  ExpectNormalFrame(Frame(), "restored again");
}

// A second copy shows its window as it was started, not maximised.
TEST(SecondCopyTest, OpensInTheNormalPlace) {
  int argc = 1;
  char name[9] = "pawnpost";
  char* argv[2] = {name, nullptr};
  ScriptedUser user;
  ChessApp app(argc, argv);
  // InitMainWindow and Show are called directly in place of Start, so that the show mode can be
  // chosen here. The window must exist before Show is called on it.
  app.InitMainWindow();
  app.GetMainWindow()->Show(SW_SHOWNORMAL);
  QTest::qWait(20);
  ExpectNormalFrame(*app.GetMainWindow()->Widget(), "second copy");
}

// Lists the menu as indented lines: "text id", a separator as "-".
// Each item of a menu has a letter of its own.
void Describe(const QMenu* menu, const std::string& indent, std::vector<std::string>& out) {
  // The set is local to the call, so a submenu, described by its own recursive call, may reuse
  // letters of its parent. Letters are compared in lower case: "Save &As..." takes "a".
  std::set<QChar> letters;
  for (const QAction* a : menu->actions()) {
    const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
    // Skips texts without an ampersand, such as a separator's, and one ending in an ampersand,
    // where reading the next character would run past the end.
    if (amp >= 0 && amp + 1 < a->text().size())
      EXPECT_TRUE(letters.insert(a->text()[amp + 1].toLower()).second) << "shared letter: " << a->text().toStdString();
  }
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      out.push_back(indent + "-");
    } else if (a->menu() != nullptr) {
      // A submenu's title is listed without an id, and its items follow two blanks deeper in the
      // same list.
      out.push_back(indent + a->text().toStdString());
      Describe(a->menu(), indent + "  ", out);
    } else {
      // The key shown beside the item, and whether it carries a tick.
      std::string line = indent + a->text().toStdString() + " " + std::to_string(a->data().toInt());
      // PortableText spells keys the same way on every platform, so "Ctrl+O" in the expected list
      // does not depend on where the test runs.
      if (!a->shortcut().isEmpty()) line += " " + a->shortcut().toString(QKeySequence::PortableText).toStdString();
      if (a->isCheckable()) line += a->isChecked() ? " [x]" : " [ ]";
      out.push_back(line);
      EXPECT_TRUE(a->isEnabled());
    }
  }
}

TEST_F(MainWindowTest, MenuHoldsEveryCommandInItsPlace) {
  std::vector<std::string> menu;
  for (const QAction* a : Frame().menuBar()->actions()) {
    menu.push_back(a->text().toStdString());
    Describe(a->menu(), "  ", menu);
  }
  // The comparison is exact and in order, so any change to an item's text, id, key, tick or place
  // must be made here too. The ticks are those at the start: only the Normal board size is marked.
  const std::vector<std::string> expected = {
      "&File", "  &Open... 150 Ctrl+O", "  &Save 151 Ctrl+S", "  Save &As... 152 Ctrl+Shift+S", "  -",
      "  &Print to File 153", "  Print Score S&heet... 190 Ctrl+P", "  Pre&view Score Sheet... 191",
      "  Print Move &Card... 192", "  Previe&w Move Card... 193", "  -", "  Games &Desk... 195 Ctrl+D",
      "  Server &Games", "    &Fetch 1300 F5", "    &Send to Server... 1301", "  -",
      "  Send Move by E-&mail... 1501", "  Cop&y Move Message 1502", "  &Repeat Move... 1500", "  -",
      "  &Export PGN... 156",
      "  &Import PGN... 157", "  E&xit 155 Ctrl+Q",
      "&Game", "  Enter &Moves... 171", "  &Take Back 177 Ctrl+Z", "  Add &Comments... 173",
      "  &Analysis mode... 174", "  Analysis mode &off... 175", "  -", "  &New... 170 Ctrl+N",
      "  &Update game info... 172", "  &View game score 176", "  C&lock... 179", "  Con&ditional Moves... 1400",
      "  -", "  &Paste Opponent's Move... 1503",
      "&View", "  Board &Size", "    &Normal 180 [x]", "    &Large 181 [ ]", "    &Extra Large 182 [ ]",
      "    &Fit to Window 183 [ ]", "  &Engine 1240 Ctrl+E",
      "&Options", "  &Board...", "    &Flip Board 163", "    -", "    &Show Algebraic Notation 161",
      "  Mark the &Last Move 164 [ ]",
      "  &Refuse moves that leave the king in check 165 [ ]", "  -", "  &Notation choice... 162", "  &My Name... 194",
      "  &Servers... 1302", "  &Engine... 1241",
      "&Help", "  &Index... 501", "  &Overview... 502", "  -", "  &About... 500",
  };
  EXPECT_EQ(menu, expected);
}

TEST_F(MainWindowTest, EveryMenuCommandReachesAHandler) {
  // CM_FILEEXIT stands last because it closes the window that the other commands need.
  for (int id : {CM_FILEOPEN, CM_FILESAVE, CM_FILESAVEAS, CM_FILEPRINT, CM_GAMEMOVES, CM_GAMECOMMENT,
                 CM_GAMEANALYSIS, CM_GAMEANALYSISOFF, CM_GAMENEW, CM_GAMECHANGE, CM_GAMEVIEW, CM_GAMECLOCK, CM_GAMECONDITIONAL, CM_BOARDFLIP,
                 CM_BOARDSHOWALG, CM_NOTATION, CM_HELPINDEX, CM_HELPOVERVIEW, CM_HELPABOUT, CM_FILEEXPORTPGN,
                 CM_FILEIMPORTPGN, CM_GAMETAKEBACK, CM_MARKLASTMOVE, CM_SIZENORMAL, CM_SIZELARGE,
                 CM_SIZEEXTRALARGE, CM_SIZEFIT, CM_FILEDESK, CM_FILEEXIT}) {
    // Queued afresh for each command, so that one which opens a file dialog gets a cancel and goes
    // on without a file.
    user.CancelFileDialog();
    EXPECT_TRUE(Window().Command(id)) << id;
  }
  // An id that nothing handles returns false, which gives the true results above their meaning.
  EXPECT_FALSE(Window().Command(9999));
}

TEST_F(MainWindowTest, AboutShowsTheTwoLineText) {
  // Through the menu, as a person would choose it.
  QAction* about = nullptr;
  // The search goes through all descendants of the menu bar and matches the stored id, so About is
  // found even if its text or menu changes.
  for (QAction* a : Frame().menuBar()->findChildren<QAction*>())
    if (a->data().toInt() == CM_HELPABOUT) about = a;
  ASSERT_NE(about, nullptr);
  about->trigger();
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "The Electronic correspondence\nchess record keeper.");
  EXPECT_EQ(user.messages[0].caption, "Pawnpost  2.0");
  EXPECT_EQ(user.messages[0].flags, MB_OK);
}

TEST_F(MainWindowTest, HelpRequestsGoToTheHelpFile) {
  QWidget* client = Window().Widget();
  QTest::keyClick(client, Qt::Key_F1);
  QTest::keyClick(client, Qt::Key_A);
  QTest::keyClick(client, Qt::Key_F2);
  Window().Command(CM_HELPINDEX);
  Window().Command(CM_HELPOVERVIEW);

  // Five inputs, three keys and two commands, must leave exactly three requests, so some of the
  // keys ask for nothing. The count is asserted first because the loop indexes the records.
  ASSERT_EQ(user.help.size(), 3u);
  const struct { unsigned command; unsigned long data; } expected[] = {
      {HELP_INDEX, 0}, {HELP_INDEX, 0}, {HELP_CONTEXT, 9}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(user.help[i].file, "CHESSHLP.HLP");
    EXPECT_EQ(user.help[i].command, expected[i].command);
    EXPECT_EQ(user.help[i].data, expected[i].data);
  }
  HelpViewer* viewer = HelpViewer::Existing();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  // The viewer shows the page of the last request: context 9 becomes the anchor "context-9".
  EXPECT_EQ(viewer->CurrentAnchor(), QStringLiteral("context-9"));
  viewer->close();
}

TEST_F(MainWindowTest, ClosingAnUnchangedGameAsksNothing) {
  // IsDirty is 0 in both cases, so the second shows that an unsaved but unchanged game raises no
  // question.
  const struct { std::int16_t saved, dirty; } cases[] = {{1, 0}, {0, 0}};
  for (const auto& c : cases) {
    Window().IsSavedGame = c.saved;
    Window().IsDirty = c.dirty;
    EXPECT_EQ(Window().CanClose(), 1);
  }
  // The exit runs with the flags of the last case still set, both 0.
  Window().Command(CM_FILEEXIT);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(MainWindowTest, ClosingAChangedGameAsksAndNoCloses) {
  MakeDirty();
  user.AnswerMessageBox(IDNO);
  Window().Command(CM_FILEEXIT);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Do you want to save the previous game?");
  EXPECT_EQ(user.messages[0].caption, "A game is in progress.");
  EXPECT_EQ(user.messages[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION);
  // No is an answer to close without saving, so no file dialog may appear.
  EXPECT_TRUE(user.fileDialogs.empty());
  EXPECT_FALSE(Frame().isVisible());
}

// Yes and Cancel both ask for a save; a save that does not happen keeps the
// window open and the game in hand.
TEST_F(MainWindowTest, ASaveThatDoesNotHappenKeepsTheGame) {
  // Both answers can be tried in one window because the cancelled save leaves it open; the flags
  // are set again for each round.
  for (int answer : {IDYES, IDCANCEL}) {
    MakeDirty();
    user.AnswerMessageBox(answer);
    user.CancelFileDialog();
    Window().Command(CM_FILEEXIT);
    EXPECT_TRUE(Frame().isVisible()) << answer;
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(user.fileDialogs.empty());
    EXPECT_TRUE(user.fileDialogs.back().save);
    EXPECT_EQ(user.fileDialogs.back().startName, "*.chs");
  }
  // Two rounds give one question each; cancelling the file dialog must not bring up a second
  // message.
  EXPECT_EQ(user.messages.size(), 2u);
  EXPECT_TRUE(user.unexpected.empty());
}

}  // namespace
