// The drawn board: pieces on their squares in both orientations, the labels,
// the header lines and the score column, checked on the painted window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>

#include "chesswin.h"
#include "dc.h"
#include "ids.h"
#include "pawnpost.h"
#include "platform.h"
#include "seam.h"

namespace {

class BoardTest : public ::testing::Test {
 protected:
  // A second copy of the program shows its window as it was started, which
  // is not maximised.
  explicit BoardTest(int cmdShow = SW_SHOWMAXIMIZED) : app(argc, argv) {
    if (cmdShow == SW_SHOWMAXIMIZED) {
      app.Start();
    } else {
      app.InitMainWindow();
      app.GetMainWindow()->Show(cmdShow);
      QApplication::processEvents();
    }
  }
  ChessWindow& W() { return *static_cast<ChessWindow*>(app.GetMainWindow()->GetClientWindow()); }

  QImage Grab() { return W().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // Paints and returns the texts drawn, in order.
  std::vector<ScriptedUser::DrawnText> DrawnTexts() {
    user.drawnTexts.clear();
    W().Widget()->grab();
    return user.drawnTexts;
  }
  int LineHeight() {
    const QFontMetrics fm(W().Widget()->font());
    return fm.height() + std::max(fm.leading(), 0);
  }
  int LineWidth() { return 2 * QFontMetrics(W().Widget()->font()).averageCharWidth(); }
  static bool Has(const std::vector<ScriptedUser::DrawnText>& texts, int x, int y, const std::string& text) {
    for (const auto& t : texts)
      if (t.x == x && t.y == y && t.text == text) return true;
    return false;
  }
  static bool HasText(const std::vector<ScriptedUser::DrawnText>& texts, const std::string& text) {
    for (const auto& t : texts)
      if (t.text == text) return true;
    return false;
  }
  void SetPairs(int count) {
    W().ThisGame.FlMoves();
    for (int n = 1; n <= count; ++n) {
      ChessMove m;
      m.MoveNum = static_cast<std::int16_t>(n);
      CopyText(m.MoveW, ("w" + std::to_string(n)).c_str());
      CopyText(m.MoveB, ("b" + std::to_string(n)).c_str());
      W().ThisGame.PutMove(m);
    }
  }

  int argc = 1;
  char name[9] = "pawnpost";
  char* argv[2] = {name, nullptr};
  ScriptedUser user;
  ChessApp app;
};

QImage Picture(int id) { return QImage(QStringLiteral(":/bitmaps/%1.png").arg(id)).convertToFormat(QImage::Format_RGB32); }

// Everything drawn lies inside the client area: the board, and each text
// from its start to its end.
void ExpectWholeInside(const QWidget& client, const std::vector<ScriptedUser::DrawnText>& texts, int lineH,
                       const std::string& what) {
  const ChessWindow& w = *self;
  EXPECT_GE(w.rBoardArea.left, 0) << what;
  EXPECT_GE(w.rBoardArea.top, 0) << what;
  EXPECT_LE(w.rBoardArea.right, client.width()) << what;
  EXPECT_LE(w.rBoardArea.bottom, client.height()) << what;
  const QFontMetrics fm(client.font());
  for (const auto& t : texts) {
    if (t.text.empty()) continue;
    EXPECT_TRUE(t.x >= 0 && t.y >= 0 && t.x + fm.horizontalAdvance(QString::fromStdString(t.text)) <= client.width() &&
                t.y + lineH <= client.height())
        << what << ": \"" << t.text << "\" at " << t.x << "," << t.y << " in " << client.width() << "x"
        << client.height();
  }
}

// The board keeps the middle of the screen whenever the whole picture fits
// in the window there; in a smaller window the picture is centred in it, and
// in one smaller than the picture it starts at the top-left corner. The
// second copy, which opens restored, has its own test below; both run on
// the default screen and on 1280 x 1024 and 1920 x 1080 screens.
TEST_F(BoardTest, PictureStaysWholeInTheWindow) {
  W().AnalysisMode = 1;  // the highest line
  SetPairs(20);          // the longest score column
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const int screenX = screen.width() / 2 - 128;
  const int screenY = screen.height() / 2 - 128;
  // A restored window of three quarters of the screen holds the picture at
  // the screen's middle from 1280 x 1024 on.
  const bool restoredHoldsIt = screen.width() >= 1280;
  QMainWindow& frame = *app.GetMainWindow()->Widget();

  const struct { const char* what; bool maximised; QSize size; } rows[] = {
      {"maximised", true, {}},
      {"restored", false, {}},
      {"small", false, {560, 500}},
  };
  for (const auto& row : rows) {
    if (!row.maximised) frame.showNormal();
    if (row.size.isValid()) frame.resize(row.size);
    QTest::qWait(20);  // the platform reports the new size as an event
    ASSERT_EQ(frame.isMaximized(), row.maximised) << row.what;
    const auto texts = DrawnTexts();
    ExpectWholeInside(*W().Widget(), texts, LineHeight(), row.what);
    const bool screenPlace = W().nBoardX == screenX && W().nBoardY == screenY;
    EXPECT_EQ(screenPlace, row.maximised || (restoredHoldsIt && !row.size.isValid())) << row.what;
  }

  // Smaller than the picture: it starts at the corner, the board beside its
  // labels and below the header lines.
  frame.resize(300, 200);
  QTest::qWait(20);
  Grab();
  EXPECT_EQ(W().nBoardX, std::max(LineWidth(), (kEventLineSize - 1) / 2));
  EXPECT_EQ(W().nBoardY, 7 * LineHeight());

  // A click goes to the square painted last.
  W().IsMouseActive = 1;
  QTest::mouseClick(W().Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(W().nBoardX + 4 * 32 + 16, W().nBoardY + 6 * 32 + 16));
  EXPECT_EQ(W().IsMouseMove, 1);
  EXPECT_EQ(std::string(W().MouseMove, 2), "e2");
  W().IsMouseMove = 0;
  W().IsMouseActive = 0;
}

// A real header reaches further right than the score column: in a restored
// window of a 1280 x 1024 screen, where the board keeps the middle of the
// screen, the opening ran past the window's right edge.
TEST_F(BoardTest, LongHeaderStaysWholeInARestoredWindow) {
  ChessGame& g = W().ThisGame;
  g.PutPlayerW("Tigran Vartanian");
  g.PutPlayerWRating(2455);
  g.PutPlayerB("Lev Polugaev-Smirnovsky");
  g.PutPlayerBRating(2510);
  g.PutEvent("3rd ICCF Olympiad Final, board 2");
  g.PutDate("1983-04-17");
  g.PutOpening("Kings Indian Attack (A07)");
  QMainWindow& frame = *app.GetMainWindow()->Widget();
  frame.showNormal();
  QTest::qWait(20);
  ASSERT_FALSE(frame.isMaximized());
  const auto texts = DrawnTexts();
  ASSERT_TRUE(HasText(texts, "3rd ICCF Olympiad Final, board 2  1983-04-17  Kings Indian Attack (A07)"));
  ExpectWholeInside(*W().Widget(), texts, LineHeight(), "restored, long header");

  // In a window too narrow for the header, the board stands where it would
  // without it.
  const QFontMetrics fm(W().Widget()->font());
  const PictureFrame bare = MeasurePicture(LineHeight(), LineWidth(), fm.averageCharWidth(), 256, 256);
  frame.resize(bare.right - bare.left + 10, 500);
  QTest::qWait(20);
  Grab();
  const std::int16_t withHeader = W().nBoardX;
  g.PutEvent("");
  g.PutDate("");
  g.PutOpening("");
  g.PutPlayerW("");
  g.PutPlayerB("");
  Grab();
  EXPECT_EQ(withHeader, W().nBoardX);
}

class SecondCopyBoardTest : public BoardTest {
 protected:
  SecondCopyBoardTest() : BoardTest(SW_SHOWNORMAL) {}
};

TEST_F(SecondCopyBoardTest, PictureStaysWholeInASecondCopy) {
  EXPECT_FALSE(app.GetMainWindow()->Widget()->isMaximized());
  W().AnalysisMode = 1;
  SetPairs(20);
  ExpectWholeInside(*W().Widget(), DrawnTexts(), LineHeight(), "second copy");
}

// The place for the board, on a 1024 x 768 screen, for windows around the
// size the picture needs there.
TEST(BoardPlace, ScreenMiddleWhileThePictureFitsThereElseCentred) {
  const PictureFrame picture = MeasurePicture(16, 14, 7, 256, 256);
  ASSERT_EQ(picture.left, -43);
  ASSERT_EQ(picture.top, -112);
  const int x = 1024 / 2 - 128;
  const int y = 768 / 2 - 128;
  const std::int16_t needW = static_cast<std::int16_t>(x + picture.right);
  const std::int16_t needH = static_cast<std::int16_t>(y + picture.bottom);
  const int width = picture.right - picture.left;
  const int height = picture.bottom - picture.top;
  const struct { const char* what; TRect client; int x, y; } rows[] = {
      {"just fits", {0, 0, needW, needH}, x, y},
      {"larger", {0, 0, 2000, 2000}, x, y},
      {"a pixel narrow", {0, 0, static_cast<std::int16_t>(needW - 1), needH},
       (needW - 1 - width) / 2 + 43, (needH - height) / 2 + 112},
      {"a pixel short", {0, 0, needW, static_cast<std::int16_t>(needH - 1)},
       (needW - width) / 2 + 43, (needH - 1 - height) / 2 + 112},
      {"smaller than the picture", {0, 0, 200, 100}, 43, 112},
  };
  for (const auto& row : rows) {
    const TPoint p = PlaceBoard(1024, 768, 256, 256, picture, row.client);
    EXPECT_EQ(p.x, row.x) << row.what;
    EXPECT_EQ(p.y, row.y) << row.what;
  }
}

// A position from the middle of a game, painted and kept as a picture for
// people to look at.
TEST_F(BoardTest, PaintsAMiddleGamePosition) {
  ChessGame& g = W().ThisGame;
  g.PutPlayerW("A. Karlsson");
  g.PutPlayerWRating(2205);
  g.PutPlayerB("M. Okafor");
  g.PutPlayerBRating(2140);
  g.PutEvent("Postal Olympiad, board 3");
  g.PutDate("1993-1995");
  g.PutOpening("Queen's Gambit Declined");
  // 1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 5. e3 0-0 6. Nf3 Nbd7 7. Rc1 c6 8. Bd3 dxc4 9. Bxc4 Nd5
  struct Move { int index; char file, rank; };
  const Move moves[] = {{11, 'd', '4'}, {27, 'd', '5'}, {10, 'c', '4'}, {28, 'e', '6'}, {1, 'c', '3'},
                        {22, 'f', '6'}, {2, 'g', '5'}, {21, 'e', '7'}, {12, 'e', '3'}, {20, 'g', '8'},
                        {23, 'f', '8'}, {6, 'f', '3'}, {17, 'd', '7'}, {0, 'c', '1'}, {26, 'c', '6'},
                        {5, 'd', '3'}, {27, 'c', '4'}, {5, 'c', '4'}, {22, 'd', '5'}};
  for (const Move& m : moves) {
    ChessPos p = g.GetPosition(m.index);
    for (int i = 0; i < kPieceCount; ++i) {
      ChessPos other = g.GetPosition(i);
      if (i != m.index && other.Alive == 1 && other.File == m.file && other.Rank == m.rank) {
        other.Alive = 0;
        g.PutPosition(i, other);
      }
    }
    p.File = m.file;
    p.Rank = m.rank;
    p.Origin = 0;
    g.PutPosition(m.index, p);
  }
  const char* score[][2] = {{"d4", "d5"}, {"c4", "e6"}, {"Nc3", "Nf6"}, {"Bg5", "Be7"}, {"e3", "0-0"},
                            {"Nf3", "Nbd7"}, {"Rc1", "c6"}, {"Bd3", "dxc4"}, {"Bxc4", "Nd5"}};
  g.FlMoves();
  std::int16_t n = 1;
  for (const auto& pair : score) {
    ChessMove m;
    m.MoveNum = n++;
    std::strcpy(m.MoveW, pair[0]);
    std::strcpy(m.MoveB, pair[1]);
    g.PutMove(m);
  }
  const QImage shot = Grab();
  const ChessPos knight = g.GetPosition(22);  // on d5, a light square
  EXPECT_EQ(shot.copy(W().nBoardX + 32 * 3, W().nBoardY + 32 * 3, 32, 32), Picture(116));
  QDir().mkpath(QStringLiteral(PAWNPOST_SHOTS));
  EXPECT_TRUE(shot.save(QDir(QStringLiteral(PAWNPOST_SHOTS)).filePath(QStringLiteral("board-midgame.png"))));
  EXPECT_EQ(knight.File, 'd');
}

TEST_F(BoardTest, PiecesLandOnTheirSquaresInBothOrientations) {
  // A few pieces of each kind and colour, on light and dark squares.
  const int indices[] = {0, 1, 2, 3, 4, 7, 12, 16, 19, 20, 23, 27, 30};
  for (int flipped = 0; flipped <= 1; ++flipped) {
    if (flipped == 1) W().CmBoardFlip();
    const QImage shot = Grab();
    for (int i : indices) {
      const ChessPos p = W().ThisGame.GetPosition(i);
      const int f = p.File - 'a';
      const int r = p.Rank - '1';
      const int x = W().nBoardX + 32 * (flipped == 1 ? 7 - f : f);
      const int y = W().nBoardY + 32 * (flipped == 1 ? r : 7 - r);
      const bool light = ((f + 1) + (r + 1)) % 2 == 1;
      const int id = PieceBitmapId(p.Color, p.Piece, light);
      EXPECT_EQ(shot.copy(x, y, 32, 32), Picture(id)) << "piece " << i << " flipped " << flipped;
    }
  }
  EXPECT_EQ(W().IsFlipped, 1);
  EXPECT_EQ(W().ThisGame.IsBoardFlipped(), 1);
}

TEST_F(BoardTest, CapturedPiecesAreNotDrawnAndEmptySquaresShowTheBoard) {
  ChessPos pawn = W().ThisGame.GetPosition(12);  // e2
  pawn.Alive = 0;
  W().ThisGame.PutPosition(12, pawn);
  const QImage shot = Grab();
  const int x = W().nBoardX + 32 * 4;
  const int y = W().nBoardY + 32 * 6;
  EXPECT_EQ(shot.copy(x, y, 32, 32), Picture(IDB_BOARD).copy(32 * 4, 32 * 6, 32, 32));
}

TEST_F(BoardTest, FlipTwiceRestoresThePicture) {
  const QImage before = Grab();
  W().CmBoardFlip();
  const QImage flipped = Grab();
  W().CmBoardFlip();
  EXPECT_NE(before, flipped);
  EXPECT_EQ(before, Grab());
  EXPECT_EQ(W().IsFlipped, 0);
  EXPECT_EQ(W().ThisGame.IsBoardFlipped(), 0);
}

TEST_F(BoardTest, LabelsComeAndGoAndNothingElseMoves) {
  const QImage with = Grab();
  const auto withTexts = user.drawnTexts;
  W().CmBoardShowAlg();
  EXPECT_EQ(W().ShowAlg, 0);
  const QImage without = Grab();
  const int bx = W().nBoardX;
  const int by = W().nBoardY;
  const int labelRow = by + 224 + 2 * LineHeight();
  int changed = 0;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++changed;
      const bool rankLabel = x >= bx - LineWidth() && x < bx && y >= by && y < by + 256;
      const bool fileLabel = y >= labelRow && y < labelRow + LineHeight() && x >= bx && x < bx + 256;
      ASSERT_TRUE(rankLabel || fileLabel) << x << "," << y;
    }
  }
  EXPECT_GT(changed, 0);
  W().CmBoardShowAlg();
  EXPECT_EQ(Grab(), with);

  // The labels and where they stand, in both orientations.
  auto texts = DrawnTexts();
  EXPECT_TRUE(Has(texts, bx - LineWidth(), by + 16, "8"));
  EXPECT_TRUE(Has(texts, bx - LineWidth(), by + 16 + 32 * 7, "1"));
  EXPECT_TRUE(Has(texts, bx + 8, labelRow, "a"));
  EXPECT_TRUE(Has(texts, bx + 8 + 32 * 7, labelRow, "h"));
  W().CmBoardFlip();
  texts = DrawnTexts();
  EXPECT_TRUE(Has(texts, bx - LineWidth(), by + 16, "1"));
  EXPECT_TRUE(Has(texts, bx + 8, labelRow, "h"));
}

TEST_F(BoardTest, HeaderLinesAboveAndBelowByOrientation) {
  ChessGame& g = W().ThisGame;
  g.PutPlayerW("Smith");
  g.PutPlayerWRating(1850);
  g.PutPlayerB("Jones");
  g.PutEvent("Open");
  g.PutDate("1990");
  g.PutOpening("Ruy Lopez");
  auto texts = DrawnTexts();
  const int bx = W().nBoardX;
  const int by = W().nBoardY;
  const int h = LineHeight();
  const std::string event = "Open  1990  Ruy Lopez";
  EXPECT_TRUE(Has(texts, bx - static_cast<int>(event.size()) / 2, by - 5 * h, event));
  EXPECT_TRUE(Has(texts, bx, by - 3 * h, "Jones     Black"));
  EXPECT_TRUE(Has(texts, bx, by + 224 + 4 * h, "Smith  1850   White"));
  EXPECT_FALSE(HasText(texts, "Analysis Mode"));

  W().CmBoardFlip();
  W().AnalysisMode = 1;
  texts = DrawnTexts();
  EXPECT_TRUE(Has(texts, bx, by - 3 * h, "Smith  1850   White"));
  EXPECT_TRUE(Has(texts, bx, by + 224 + 4 * h, "Jones     Black"));
  EXPECT_TRUE(Has(texts, bx, by - 7 * h, "Analysis Mode"));
}

TEST_F(BoardTest, ScoreColumnShowsTheLastFifteenPairs) {
  auto texts = DrawnTexts();  // a new game: the empty first pair
  const int moveX = W().nBoardX + 256 + 2 * LineWidth();
  const int by = W().nBoardY;
  const int h = LineHeight();

  EXPECT_TRUE(Has(texts, moveX + 43, by, "Moves"));
  EXPECT_TRUE(Has(texts, moveX, by + h, "1. "));
  EXPECT_TRUE(Has(texts, moveX + 86, by + h, ""));

  SetPairs(20);
  texts = DrawnTexts();
  for (int n = 6; n <= 20; ++n) {
    const int y = by + (n - 5) * h;
    EXPECT_TRUE(Has(texts, moveX, y, std::to_string(n) + ". w" + std::to_string(n))) << n;
    EXPECT_TRUE(Has(texts, moveX + 86, y, "b" + std::to_string(n))) << n;
  }
  EXPECT_FALSE(HasText(texts, "5. w5"));

  ChessMove last = W().ThisGame.GetMove();  // "BB" in Black's half is drawn empty
  for (int i = 1; i < 20; ++i) {
    W().ThisGame.PutMove(last);
    last = W().ThisGame.GetMove();
  }
  std::strcpy(last.MoveB, "BB");
  W().ThisGame.PutMove(last);
  texts = DrawnTexts();
  EXPECT_TRUE(Has(texts, moveX + 86, by + 15 * h, ""));
  EXPECT_FALSE(HasText(texts, "BB"));
  EXPECT_EQ(W().ThisGame.GetNumberOfMoves(), 20);  // drawing leaves the list as it was
}

// The pictures follow the screen's density: the double-size ones on a
// high-density screen (its own test entry runs with QT_SCALE_FACTOR=2), at
// the same logical places either way.
TEST_F(BoardTest, DrawsThePicturesOfTheScreensDensity) {
  const int ratio = BitmapPixelRatio() > 1.0 ? 2 : 1;
  const QPixmap grabbed = W().Widget()->grab();
  ASSERT_EQ(grabbed.devicePixelRatio(), ratio);
  const QImage shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
  const ChessPos king = W().ThisGame.GetPosition(4);  // e1, a dark square
  const int x = W().nBoardX + 32 * (king.File - 'a');
  const int y = W().nBoardY + 32 * 7;
  const QString name = ratio == 2 ? QStringLiteral(":/bitmaps/%1@2x.png") : QStringLiteral(":/bitmaps/%1.png");
  const QImage picture = QImage(name.arg(PieceBitmapId('W', 'K', false))).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.copy(ratio * x, ratio * y, 32 * ratio, 32 * ratio), picture) << x << "," << y << " in " << shot.width() << "x" << shot.height() << " line " << LineHeight();
  EXPECT_EQ(W().rBoardArea.right - W().rBoardArea.left, 256);
}

TEST(BoardTexts, ComposedLinesAreCutToTheirBuffers) {
  char line[kWhiteLineSize];
  const struct { const char* name; std::int16_t rating; const char* side; const char* expected; } players[] = {
      {"", 0, "White", "     White"},
      {"Smith", 1850, "White", "Smith  1850   White"},
      {"Jones", -5, "Black", "Jones  -5   Black"},
      {"Kim", -32768, "Black", "Kim  -32768   Black"},
  };
  for (const auto& p : players) {
    ComposePlayerLine(line, kWhiteLineSize, p.name, p.rating, p.side);
    EXPECT_STREQ(line, p.expected);
  }
  const std::string longName(79, 'n');
  ComposePlayerLine(line, kWhiteLineSize, longName.c_str(), 12345, "White");
  EXPECT_EQ(std::string(line), (longName + "  12345   White").substr(0, 90));
  char black[kBlackLineSize];
  ComposePlayerLine(black, kBlackLineSize, longName.c_str(), 12345, "Black");
  EXPECT_EQ(std::strlen(black), 86u);

  char ev[kEventLineSize];
  ComposeEventLine(ev, kEventLineSize, "Open", "1990", "Ruy Lopez");
  EXPECT_STREQ(ev, "Open  1990  Ruy Lopez");
  ComposeEventLine(ev, kEventLineSize, longName.c_str(), "1990", longName.c_str());
  EXPECT_EQ(std::string(ev), (longName + "  1990  " + longName).substr(0, 86));

  char row[kMoveRowSize];
  const struct { std::int16_t num; const char* move; const char* expected; } rows[] = {
      {1, "", "1. "}, {12, "Nf3", "12. Nf3"}, {999, "e8", "999. e8"}, {1234, "exd6 ep", "1234. exd6 ep"},
      {-32768, "123456789", "-32768. 123456789"}};
  for (const auto& r : rows) {
    ComposeMoveRow(row, kMoveRowSize, r.num, r.move);
    EXPECT_STREQ(row, r.expected);
  }
}

TEST(BoardTexts, PicturesByColourPieceAndSquare) {
  const char* pieces = "PNBRQK";
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(PieceBitmapId('W', pieces[k], false), 101 + 2 * k);
    EXPECT_EQ(PieceBitmapId('W', pieces[k], true), 102 + 2 * k);
    EXPECT_EQ(PieceBitmapId('B', pieces[k], false), 113 + 2 * k);
    EXPECT_EQ(PieceBitmapId('B', pieces[k], true), 114 + 2 * k);
  }
  EXPECT_EQ(PieceBitmapId('W', 'X', true), 0);
  EXPECT_EQ(PieceBitmapId('G', 'K', true), 0);
  EXPECT_EQ(PieceBitmapId('W', '\0', true), 0);
}

TEST_F(BoardTest, LightSquaresAreTheOddOnes) {
  EXPECT_EQ(WhiteSquares.Count(), 32);
  for (char f = 'a'; f <= 'h'; ++f)
    for (char r = '1'; r <= '8'; ++r)
      EXPECT_EQ(WhiteSquares.Contains(WhiteSquare{f, r}), ((f - 'a' + 1) + (r - '0')) % 2 == 1) << f << r;
  WhiteSquares.Add(WhiteSquare{'a', '2'});
  EXPECT_EQ(WhiteSquares.Count(), 32);
}

TEST(BoardPictures, EveryPictureExistsInBothResolutions) {
  for (int id = IDB_BOARD; id <= IDB_LASTPIECE; ++id) {
    const int size = id == IDB_BOARD ? 256 : 32;
    const QImage normal(QStringLiteral(":/bitmaps/%1.png").arg(id));
    const QImage dense(QStringLiteral(":/bitmaps/%1@2x.png").arg(id));
    EXPECT_EQ(normal.size(), QSize(size, size)) << id;
    EXPECT_EQ(dense.size(), QSize(2 * size, 2 * size)) << id;
  }
  const QImage board = Picture(IDB_BOARD);
  EXPECT_GT(qGray(board.pixel(16, 16)), qGray(board.pixel(48, 16)));  // the top-left square is light
}

}  // namespace
