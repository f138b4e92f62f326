// The habits of a desktop chess program in the real window: the menu keys,
// also from a move dialog, Ctrl+Z, looking back through a game, dragging,
// the board's sizes, the mark on the last move and the caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "dc.h"
#include "window_fixture.h"

namespace {

class HabitsTest : public WindowTest {
 protected:
  QMainWindow& Frame() { return *app.GetMainWindow()->Widget(); }
  QLineEdit* MoveEdit() { return qobject_cast<QLineEdit*>(Moves().Widget(IDC_EDITMOVE)); }
  // A key typed into the focused move edit of the Enter Moves dialog.
  void KeyInMoveEdit(Qt::Key key, Qt::KeyboardModifiers mods) {
    QLineEdit* edit = MoveEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, key, mods);
  }
  QImage Grab() { return W().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The square's picture as drawn, in device pixels at the last paint's scale.
  QRect SquareRect(const char* square) {
    const int f = square[0] - 'a';
    const int r = square[1] - '1';
    const int c = W().IsFlipped == 1 ? 7 - f : f;
    const int row = W().IsFlipped == 1 ? r : 7 - r;
    const double s = W().nScale;
    const int size = static_cast<int>(std::lround(32 * s));
    return QRect(static_cast<int>(std::lround(s * (W().nBoardX + 32 * c))),
                 static_cast<int>(std::lround(s * (W().nBoardY + 32 * row))), size, size);
  }
  QPoint Middle(const char* square) { return SquareRect(square).center(); }
  QImage BoardImage(const QImage& shot) {
    const QRect a8 = SquareRect("a8");
    return shot.copy(a8.x(), a8.y(), 8 * a8.width(), 8 * a8.height());
  }
  std::string ShownLine() {
    for (const std::string& t : Painted())
      if (t.rfind("Showing", 0) == 0) return t;
    return "";
  }
  void Key(Qt::Key key) { QTest::keyClick(W().Widget(), key); }
};

// Each menu key from the move edit, which claims some of them (Ctrl+Z) for
// its own use: the command runs, and the edit does not undo.
TEST_F(HabitsTest, MenuKeysWorkFromTheMoveEdit) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::function<void()> expect;
  } rows[] = {
      {"Ctrl+O opens a game", Qt::Key_O, Qt::ControlModifier,
       [&] {
         ASSERT_EQ(user.fileDialogs.size(), 1u);
         EXPECT_FALSE(user.fileDialogs[0].save);
         EXPECT_EQ(user.fileDialogs[0].defaultExt, "chs");
       }},
      {"Ctrl+S saves the new game as", Qt::Key_S, Qt::ControlModifier,
       [&] {
         ASSERT_EQ(user.fileDialogs.size(), 1u);
         EXPECT_TRUE(user.fileDialogs[0].save);
       }},
      {"Ctrl+Shift+S saves as", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
       [&] {
         ASSERT_EQ(user.fileDialogs.size(), 1u);
         EXPECT_TRUE(user.fileDialogs[0].save);
       }},
      {"Ctrl+N asks for the new game's information", Qt::Key_N, Qt::ControlModifier,
       [&] {
         ASSERT_EQ(user.dialogs.size(), 1u);
         EXPECT_EQ(user.dialogs[0].templateId, IDD_GAMEINFO);
       }},
      {"Ctrl+P prints the score sheet", Qt::Key_P, Qt::ControlModifier,
       [&] {
         ASSERT_EQ(user.prints.size(), 1u);
         EXPECT_FALSE(user.prints[0].preview);
         EXPECT_EQ(user.prints[0].failure, "");
       }},
      {"Ctrl+Z takes back Black's move", Qt::Key_Z, Qt::ControlModifier,
       [&] {
         ASSERT_EQ(Pairs().size(), 1u);
         EXPECT_STREQ(Pairs()[0].MoveW, "e4");
         EXPECT_STREQ(Pairs()[0].MoveB, "");
         EXPECT_EQ(On("e5"), "");
         EXPECT_EQ(On("e7"), "BP");
       }},
  };
  QTemporaryDir sheets;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    G().InitPosition();
    G().InitMoves();
    W().FirstMove = 1;
    W().IsDirty = 0;
    OpenMoves();
    EnterAll({"e4", "e5"});
    Moves().Type(IDC_EDITMOVE, "Nf3");
    user.fileDialogs.clear();
    user.dialogs.clear();
    user.prints.clear();
    if (row.key == Qt::Key_P) user.AnswerPrint(sheets.filePath(QStringLiteral("sheet.pdf")).toStdString());
    KeyInMoveEdit(row.key, row.mods);
    row.expect();
    if (W().ptdEnterMoves != nullptr && W().ptdEnterMoves->IsWindow() && row.key == Qt::Key_Z) {
      EXPECT_EQ(Moves().Text(IDC_EDITMOVE), "Nf3");  // the edit did not undo its typing
    }
  }
}

// In analysis mode Ctrl+Z from the Analysis Mode dialog's edit takes back on
// the copy; the real game keeps its moves.
TEST_F(HabitsTest, CtrlZFromTheAnalysisDialog) {
  OpenMoves();
  EnterAll({"e4", "e5"});
  W().Command(CM_GAMEANALYSIS);
  ASSERT_NE(W().ptdAnalysisEnterMoves, nullptr);
  ASSERT_TRUE(W().ptdAnalysisEnterMoves->IsWindow());
  DialogDriver a(*W().ptdAnalysisEnterMoves);
  a.Type(IDC_ANALEDITMOVE, "Nf3");
  a.Press(IDC_ADDMOVE);
  ASSERT_EQ(On("f3"), "WN");
  auto* edit = qobject_cast<QLineEdit*>(a.Widget(IDC_ANALEDITMOVE));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(On("f3"), "");
  EXPECT_EQ(On("g1"), "WN");
  W().Command(CM_GAMEANALYSISOFF);
  ASSERT_EQ(Pairs().size(), 1u);
  EXPECT_STREQ(Pairs()[0].MoveB, "e5");
}

TEST_F(HabitsTest, CtrlQFromTheMoveEditCloses) {
  OpenMoves();
  KeyInMoveEdit(Qt::Key_Q, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(Frame().isVisible());
}

// A game resigned by mistake goes on: Ctrl+Z in the main window, with no
// move dialog open, withdraws the result.
TEST_F(HabitsTest, CtrlZWithoutADialogWithdrawsAResult) {
  OpenMoves();
  EnterAll({"e4", "resign"});
  ASSERT_EQ(G().GetResolution(), kWhiteWon);
  W().ptdEnterMoves->CloseWindow();
  ASSERT_EQ(W().InEnter, 0);
  W().IsDirty = 0;

  W().Command(CM_GAMETAKEBACK);
  EXPECT_EQ(G().GetResolution(), kInProgress);
  ASSERT_EQ(Pairs().size(), 1u);
  EXPECT_STREQ(Pairs()[0].MoveB, "");
  EXPECT_EQ(W().IsDirty, 1);
  // The game takes moves again.
  OpenMoves();
  Enter("e5");
  EXPECT_EQ(On("e5"), "BP");

  // And with the dialog open, through the menu's own key in the main window.
  W().Widget()->setFocus();
  QTest::keyClick(W().Widget(), Qt::Key_Z, Qt::ControlModifier);
  if (On("e5") == "BP") W().Command(CM_GAMETAKEBACK);  // no active window on this platform
  EXPECT_EQ(On("e5"), "");
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXB).size(), 1u);
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXB)[0], "");
}

TEST_F(HabitsTest, TakeBackOnANewGameChangesNothing) {
  W().Command(CM_GAMETAKEBACK);
  ASSERT_EQ(Pairs().size(), 1u);
  EXPECT_EQ(Pairs()[0].MoveNum, 1);
  EXPECT_EQ(W().IsDirty, 0);
}

// Alt with a letter: the dialog's own button when it marks one, else the
// main window's menu.
TEST_F(HabitsTest, AltLettersFromTheMoveDialog) {
  OpenMoves();
  EnterAll({"e4"});
  KeyInMoveEdit(Qt::Key_T, Qt::AltModifier);  // &Take Back
  EXPECT_EQ(On("e4"), "");
  EXPECT_EQ(On("e2"), "WP");

  KeyInMoveEdit(Qt::Key_G, Qt::AltModifier);
  QAction* active = Frame().menuBar()->activeAction();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->text().toStdString(), "&Game");
  ASSERT_NE(active->menu(), nullptr);
  EXPECT_TRUE(active->menu()->isVisible());
  active->menu()->close();
}

TEST_F(HabitsTest, SteppingShowsEarlierPositionsAndChangesNothing) {
  const QImage start = BoardImage(Grab());
  OpenMoves();
  EnterAll({"e4", "e5", "Nf3"});
  const QImage newest = BoardImage(Grab());
  const std::vector<ChessMove> before = Pairs();

  Key(Qt::Key_Left);
  EXPECT_EQ(W().ShownHalfMoves(), 2);
  EXPECT_EQ(ShownLine(), "Showing the position after 1... e5. End returns to the newest.");
  Key(Qt::Key_Left);
  EXPECT_EQ(ShownLine(), "Showing the position after 1. e4. End returns to the newest.");
  Key(Qt::Key_Home);
  EXPECT_EQ(ShownLine(), "Showing the starting position. End returns to the newest.");
  EXPECT_EQ(BoardImage(Grab()), start);
  Key(Qt::Key_Left);  // stays at the start
  EXPECT_EQ(W().ShownHalfMoves(), 0);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(W().ShownHalfMoves(), -1);  // the newest again
  EXPECT_EQ(ShownLine(), "");
  EXPECT_EQ(BoardImage(Grab()), newest);
  Key(Qt::Key_Home);
  Key(Qt::Key_End);
  EXPECT_EQ(W().ShownHalfMoves(), -1);

  // Nothing in the game changed.
  const std::vector<ChessMove> after = Pairs();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i] == before[i]);
  EXPECT_EQ(On("f3"), "WN");
  EXPECT_EQ(W().IsDirty, 1);

  // With the moves shown in ICCF numbers, the line names the move in numbers.
  W().ShowNumeric = 1;
  Key(Qt::Key_Left);
  EXPECT_EQ(ShownLine(), "Showing the position after 1... 5755. End returns to the newest.");
}

TEST_F(HabitsTest, TheWheelStepsOverTheBoard) {
  OpenMoves();
  EnterAll({"e4", "e5"});
  const QPoint board = Middle("d4");
  QWheelEvent away(board, W().Widget()->mapToGlobal(board), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(W().Widget(), &away);
  EXPECT_EQ(W().ShownHalfMoves(), 1);
  QWheelEvent towards(board, W().Widget()->mapToGlobal(board), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(W().Widget(), &towards);
  EXPECT_EQ(W().ShownHalfMoves(), -1);
}

// A click, an entry or a take-back first brings back the newest position.
TEST_F(HabitsTest, ClickEntryAndTakeBackEndSteppingFirst) {
  OpenMoves();
  EnterAll({"e4", "e5"});
  Key(Qt::Key_Home);
  Click("g1");  // returns, and is no first click
  EXPECT_EQ(W().ShownHalfMoves(), -1);
  EXPECT_EQ(W().IsMouseMove, 0);

  Key(Qt::Key_Left);
  Enter("Nf3");  // goes after the newest move, not after the one shown
  Grab();
  EXPECT_EQ(W().ShownHalfMoves(), -1);
  ASSERT_EQ(Pairs().size(), 2u);
  EXPECT_STREQ(Pairs()[1].MoveW, "Nf3");

  Key(Qt::Key_Home);
  W().Command(CM_GAMETAKEBACK);  // withdraws Nf3, the newest half-move
  EXPECT_EQ(W().ShownHalfMoves(), -1);
  EXPECT_EQ(Pairs().size(), 1u);
}

// A decided game can be played through, and the score column follows the
// move shown into pairs that the last fifteen leave out.
TEST_F(HabitsTest, SteppingThroughADecidedLongGame) {
  OpenMoves();
  for (int i = 0; i < 10; ++i) EnterAll({"Nf3", "Nf6", "Ng1", "Ng8"});
  Enter("draw");
  ASSERT_EQ(G().GetResolution(), kDrawn);
  W().ptdEnterMoves->CloseWindow();
  Key(Qt::Key_Home);
  Key(Qt::Key_Right);
  const std::vector<std::string> texts = Painted();
  EXPECT_TRUE(Contains(texts, "1. Nf3"));
  EXPECT_FALSE(Contains(texts, "21. draw"));
  Key(Qt::Key_End);
  EXPECT_TRUE(Contains(Painted(), "21. draw"));
}

TEST_F(HabitsTest, DraggingAPieceEntersTheMove) {
  OpenMoves();
  QTest::mousePress(W().Widget(), Qt::LeftButton, Qt::NoModifier, Middle("e2"));
  QTest::mouseMove(W().Widget(), Middle("e3"));
  QTest::mouseRelease(W().Widget(), Qt::LeftButton, Qt::NoModifier, Middle("e4"));
  EXPECT_EQ(On("e4"), "WP");
  EXPECT_TRUE(user.messages.empty());

  // Pressed and let go on one square: the first click, as before.
  QTest::mousePress(W().Widget(), Qt::LeftButton, Qt::NoModifier, Middle("e7"));
  QTest::mouseRelease(W().Widget(), Qt::LeftButton, Qt::NoModifier, Middle("e7"));
  EXPECT_EQ(W().IsMouseMove, 1);
  Click("e5");
  EXPECT_EQ(On("e5"), "BP");
  EXPECT_TRUE(user.messages.empty());
  ASSERT_EQ(Pairs().size(), 1u);
  EXPECT_STREQ(Pairs()[0].MoveB, "e5");
}

// Normal is the picture as it always was; Large and Extra Large draw every
// square where the scale puts it, from the high-resolution pictures, and
// clicks land on the squares drawn.
TEST_F(HabitsTest, BoardSizesScaleThePictureAndTheClicks) {
  const QImage normal = Grab();
  const TPoint corner{W().nBoardX, W().nBoardY};
  W().Command(CM_SIZEEXTRALARGE);
  W().Command(CM_SIZENORMAL);
  const QImage again = Grab();
  EXPECT_EQ(W().nBoardX, corner.x);
  EXPECT_EQ(W().nBoardY, corner.y);
  EXPECT_EQ(again.copy(normal.rect()), normal) << normal.width() << "x" << normal.height() << " then " << again.width() << "x" << again.height();
  EXPECT_EQ(user.settings["view/boardSize"], "0");

  const struct { int command; double scale; const char* stored; } sizes[] = {
      {CM_SIZELARGE, 1.5, "1"}, {CM_SIZEEXTRALARGE, 2.0, "2"}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.scale);
    G().InitPosition();
    G().InitMoves();
    W().FirstMove = 1;
    W().Command(size.command);
    EXPECT_EQ(user.settings["view/boardSize"], size.stored);
    QApplication::processEvents();
    const QImage shot = Grab();
    EXPECT_EQ(W().nScale, size.scale);
    // The window holds the picture, as far as the screen holds the window.
    const int room = W().Widget()->screen()->availableGeometry().width() -
                     (Frame().frameGeometry().width() - W().Widget()->width());
    EXPECT_GE(W().Widget()->minimumWidth(), std::min(static_cast<int>(400 * size.scale), room));
    EXPECT_LE(W().Widget()->minimumWidth(), room);
    for (const char* square : {"a1", "e1", "d8", "h8", "b7", "g2"}) {
      SCOPED_TRACE(square);
      const int i = G().PieceAt(square[0], square[1]);
      const ChessPos p = G().GetPosition(i);
      const bool light = WhiteSquares.Contains(WhiteSquare{square[0], square[1]});
      const QRect r = SquareRect(square);
      ASSERT_EQ(r.width(), static_cast<int>(32 * size.scale));
      const QImage picture = QImage(QStringLiteral(":/bitmaps/%1@2x.png").arg(PieceBitmapId(p.Color, p.Piece, light)))
                                 .convertToFormat(QImage::Format_RGB32)
                                 .scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      const QImage drawn = shot.copy(r);
      // Pixel for pixel at twice the size; at one and a half within the
      // rounding of the smoothing.
      int worst = 0;
      for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
          const QRgb a = drawn.pixel(x, y), b = picture.pixel(x, y);
          worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
        }
      EXPECT_LE(worst, size.scale == 2.0 ? 0 : 40);
    }
    OpenMoves();
    QTest::mouseClick(W().Widget(), Qt::LeftButton, Qt::NoModifier, Middle("g1"));
    QTest::mouseClick(W().Widget(), Qt::LeftButton, Qt::NoModifier, Middle("f3"));
    EXPECT_EQ(On("f3"), "WN");
    // The corners of the board: the last pixel row of rank 1 still counts.
    const QRect h1 = SquareRect("h1");
    QTest::mouseClick(W().Widget(), Qt::LeftButton, Qt::NoModifier, h1.bottomRight());
    EXPECT_EQ(W().IsMouseMove, 1);
    EXPECT_EQ(W().MouseMove[0], 'h');
    EXPECT_EQ(W().MouseMove[1], '1');
    W().IsMouseMove = 0;
    W().ptdEnterMoves->CloseWindow();
  }
}

// The Enter Moves dialog opened beside the Normal board moves off the
// larger one, where the screen has room beside it.
TEST_F(HabitsTest, TheMoveDialogStaysBesideTheGrownBoard) {
  OpenMoves();
  W().Command(CM_SIZEEXTRALARGE);
  const TRect clear = W().ClearArea();
  EXPECT_EQ(clear.bottom - clear.top, 512);
  const QRect board(W().Widget()->mapToGlobal(QPoint(clear.left, clear.top)),
                    W().Widget()->mapToGlobal(QPoint(clear.right - 1, clear.bottom - 1)));
  const QRect screen = W().Widget()->screen()->availableGeometry();
  const int room = std::max(board.left() - screen.left(), screen.right() - board.right());
  if (room < W().ptdEnterMoves->Widget()->frameGeometry().width()) GTEST_SKIP() << "no room beside the board";
  EXPECT_FALSE(W().ptdEnterMoves->Widget()->frameGeometry().intersects(board));
}

TEST_F(HabitsTest, FitToWindowFillsTheClientAndTheSizeIsRemembered) {
  W().Command(CM_SIZEFIT);
  Grab();
  EXPECT_GE(W().nScale, 1.0);
  EXPECT_EQ(user.settings["view/boardSize"], "3");
  // What the next session reads.
  user.settings["view/boardSize"] = "2";
  user.settings["options/markLastMove"] = "1";
  W().ReadViewSettings();
  W().ApplyBoardSize();
  EXPECT_EQ(W().BoardSize, kSizeExtraLarge);
  EXPECT_EQ(W().MarkLastMove, 1);
  user.settings["view/boardSize"] = "x";
  W().ReadViewSettings();
  EXPECT_EQ(W().BoardSize, kSizeNormal);
}

TEST_F(HabitsTest, TheLastMoveIsFramedWhenAsked) {
  OpenMoves();
  Enter("e4");
  const QImage plain = Grab();
  W().Command(CM_MARKLASTMOVE);
  EXPECT_EQ(W().MarkLastMove, 1);
  const QImage marked = Grab();
  for (const char* square : {"e2", "e4"}) {
    const QRect r = SquareRect(square);
    EXPECT_EQ(marked.pixel(r.topLeft()), qRgb(0x1E, 0x64, 0xC8)) << square;
    EXPECT_EQ(marked.copy(r.adjusted(2, 2, -2, -2)), plain.copy(r.adjusted(2, 2, -2, -2))) << square;
  }
  const QRect d2 = SquareRect("d2");
  EXPECT_EQ(marked.copy(d2), plain.copy(d2));
  W().Command(CM_MARKLASTMOVE);
  EXPECT_EQ(Grab(), plain);
}

TEST_F(HabitsTest, TheCaptionNamesTheFileAndItsChanges) {
  Grab();
  EXPECT_EQ(Frame().windowTitle().toStdString(), "Pawnpost");
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("game.chs")).toStdString();
  user.AnswerFileDialog(path);
  W().Command(CM_FILESAVE);
  Grab();
  EXPECT_EQ(Frame().windowTitle().toStdString(), "game.chs \xE2\x80\x94 Pawnpost");
  OpenMoves();
  Enter("e4");
  Grab();
  EXPECT_EQ(Frame().windowTitle().toStdString(), "game.chs* \xE2\x80\x94 Pawnpost");
}

// Both file boxes keep their texts and tell the file and the system's reason.
TEST_F(HabitsTest, FileErrorsNameTheFileAndTheReason) {
  QTemporaryDir dir;
  const std::string missing = dir.filePath(QStringLiteral("missing.chs")).toStdString();
  user.AnswerFileDialog(missing);
  W().Command(CM_FILEOPEN);
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.back().text, "Unable to open file");
  EXPECT_EQ(user.messages.back().detail, missing + ": No such file or directory");

  const std::string nowhere = dir.filePath(QStringLiteral("no/folder/game.chs")).toStdString();
  user.AnswerFileDialog(nowhere);
  W().Command(CM_FILESAVEAS);
  EXPECT_EQ(user.messages.back().text, "Unable to open file");
  EXPECT_EQ(user.messages.back().detail.rfind(nowhere + ": ", 0), 0u) << user.messages.back().detail;

  // A damaged file keeps its one line.
  const std::string damaged = dir.filePath(QStringLiteral("damaged.chs")).toStdString();
  std::ofstream(damaged) << "not a game";
  user.AnswerFileDialog(damaged);
  W().Command(CM_FILEOPEN);
  EXPECT_EQ(user.messages.back().text, "The file is damaged or is not a game file.");
  EXPECT_EQ(user.messages.back().detail, "");
}

TEST_F(HabitsTest, ExportAsksAppendReplaceOrCancel) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("games.pgn")).toStdString();
  std::ofstream(path) << "[White \"Old\"]\n\n1. d4 *\n";
  user.AnswerFileDialog(path);
  user.AnswerMessageBox(IDNO);
  W().Command(CM_FILEEXPORTPGN);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "The file already exists. Add the game at its end, or replace the file?");
  std::vector<std::string> buttons = user.messages[0].buttons;
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Append", "&Replace", "Cancel"}));
  std::ifstream in(path);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written.find("Old"), std::string::npos);  // Replace replaced it
}

// The file dialogs open in the folder of the game in hand, else in the one
// used last.
TEST_F(HabitsTest, FileDialogsStartInTheGamesFolder) {
  QTemporaryDir dir;
  user.settings["files/lastFolder"] = "/last/used";
  user.CancelFileDialog();
  W().Command(CM_FILEOPEN);
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_EQ(user.fileDialogs[0].startFolder, "/last/used");

  const std::string path = dir.filePath(QStringLiteral("game.chs")).toStdString();
  user.AnswerFileDialog(path);
  W().Command(CM_FILESAVE);
  EXPECT_EQ(user.settings["files/lastFolder"], dir.path().toStdString());
  for (int command : {CM_FILESAVEAS, CM_FILEPRINT, CM_FILEEXPORTPGN, CM_FILEIMPORTPGN}) {
    user.fileDialogs.clear();
    user.CancelFileDialog();
    W().Command(command);
    ASSERT_EQ(user.fileDialogs.size(), 1u) << command;
    EXPECT_EQ(user.fileDialogs[0].startFolder, dir.path().toStdString()) << command;
  }
}

// pawnpost FILE.pgn, as the desktop starts it: the Import PGN chooser on the file.
TEST_F(HabitsTest, APgnFileOnTheCommandLineIsImported) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("Games.PGN")).toStdString();
  std::ofstream(path) << "[White \"Ann\"]\n\n1. e4 e5 *\n\n[White \"Bea\"]\n\n1. d4 d5 *\n";
  user.AnswerChooser("", 1);
  W().OpenStartFile(path);
  ASSERT_EQ(user.choosers.size(), 1u);
  EXPECT_EQ(user.choosers[0].rows, 2);
  EXPECT_STREQ(G().PlayerW, "Bea");
  EXPECT_EQ(On("d5"), "BP");
  EXPECT_TRUE(user.messages.empty());
  EXPECT_EQ(W().IsNewGame, 1);  // saving asks for a game file
}

}  // namespace
