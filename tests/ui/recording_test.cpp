// Recording a game through the real Enter Moves dialog: typed and clicked
// moves, refusals, results, times, take-back and promotion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <functional>

#include <cstring>
#include <string>
#include <vector>

#include <QScreen>

#include "chessdia.h"
#include "chesswin.h"
#include "helpviewer.h"
#include "ids.h"
#include "layout.h"
#include "pawnpost.h"
#include "printfacts.h"
#include "platform.h"
#include "seam.h"
#include "window_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The shared window fixture, with the Enter Moves dialog at hand.
class RecordingTest : public WindowTest {
 protected:
  TEnterMovesDialog& D() { return *W().ptdEnterMoves; }
  DialogDriver Driver() { return Moves(); }
  void Open(std::int16_t notation = kAbbreviated) { OpenMoves(notation); }
  void ClickAt(int x, int y) { QTest::mouseClick(W().Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y)); }
  // The board as drawn, on the screen.
  QRect BoardOnScreen() {
    return QRect(W().Widget()->mapToGlobal(QPoint(W().nBoardX, W().nBoardY)), QSize(256, 256));
  }
  QLineEdit* MoveEdit() { return qobject_cast<QLineEdit*>(D().Control(IDC_EDITMOVE)); }
  // The main window takes the activation, as it does when a box closes or
  // the board is clicked.
  void ActivateMainWindow() {
    QWidget* frame = W().Widget()->window();
    frame->activateWindow();
    ASSERT_TRUE(BecomesActive(frame));
  }
  // Strictly this window, not one it stands over.
  static bool BecomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }
  bool WhiteToMove() { return Driver().IsChecked(IDC_WHITETOMOVE) && !Driver().IsChecked(IDC_BLACKTOMOVE); }
  bool BlackToMove() { return !Driver().IsChecked(IDC_WHITETOMOVE) && Driver().IsChecked(IDC_BLACKTOMOVE); }
};

TEST_F(RecordingTest, TypedMovesInLongNotation) {
  Open(kLongAlgebraic);
  EXPECT_EQ(W().InEnter, 1);
  EXPECT_EQ(W().IsMouseActive, 1);
  EXPECT_EQ(W().IsSavedGame, 0);
  EXPECT_TRUE(WhiteToMove());
  EXPECT_EQ(Driver().Strings(IDC_MOVELISTBOXW), Lines{"1. "});
  EXPECT_EQ(Driver().Text(IDC_EDITTIME), "0");

  Enter("e2-e4", "3");
  auto pairs = Pairs();
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].MoveNum, 1);
  EXPECT_STREQ(pairs[0].MoveW, "e2-e4");
  EXPECT_STREQ(pairs[0].MoveB, "");
  EXPECT_EQ(Driver().Strings(IDC_MOVELISTBOXW), Lines{"1. e2-e4"});
  EXPECT_EQ(Driver().Strings(IDC_MOVELISTBOXB), Lines{""});
  EXPECT_TRUE(BlackToMove());
  EXPECT_EQ(Driver().Text(IDC_TIMEWHITE), "3");
  EXPECT_EQ(Driver().Text(IDC_EDITMOVE), "");
  EXPECT_EQ(Driver().Text(IDC_EDITTIME), "0");
  EXPECT_EQ(On("e4"), "WP");
  EXPECT_EQ(W().FirstMove, 0);
  EXPECT_EQ(W().IsDirty, 1);

  Enter("e7 e5", "4");
  pairs = Pairs();
  EXPECT_STREQ(pairs[0].MoveB, "e7-e5");
  EXPECT_EQ(On("e5"), "BP");
  EXPECT_TRUE(WhiteToMove());
  EXPECT_EQ(Driver().Text(IDC_TIMEBLACK), "4");
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(RecordingTest, TypedMovesInAbbreviatedNotationAreStoredAsTyped) {
  Open();
  EnterAll({"Nf3", "d5", "g3", "Nc6", "Bg2", "Bg4", "0-0"});
  const auto pairs = Pairs();
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_STREQ(pairs[0].MoveW, "Nf3");
  EXPECT_STREQ(pairs[3].MoveW, "0-0");
  EXPECT_EQ(On("f3"), "WN");
  EXPECT_EQ(On("g1"), "WK");
  EXPECT_EQ(On("f1"), "WR");
  EXPECT_EQ(Driver().Strings(IDC_MOVELISTBOXW), (Lines{"1. Nf3", "2. g3", "3. Bg2", "4. 0-0"}));
  EXPECT_EQ(Driver().Strings(IDC_MOVELISTBOXB), (Lines{"d5", "Nc6", "Bg4", ""}));
  EXPECT_TRUE(user.messages.empty());

  Enter("Nfd4");  // Black's knights stand on c6 and g8
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "No Knight on that file.");
  EXPECT_EQ(user.messages[0].caption, "Illegal Move!");
  EXPECT_EQ(Driver().Text(IDC_EDITMOVE), "Nfd4");
  EXPECT_EQ(Pairs().size(), 4u);
  EXPECT_EQ(On("c6"), "BN");
}

TEST_F(RecordingTest, RefusedMoveStoresNothingAndKeepsTheText) {
  Open(kLongAlgebraic);
  Enter("e2-e5", "7");
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Illegal Pawn move.");
  EXPECT_EQ(user.messages[0].caption, "Illegal Move!");
  EXPECT_EQ(user.messages[0].flags, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(Driver().Text(IDC_EDITMOVE), "e2-e5");
  EXPECT_EQ(G().GetTimeW(), 0);
  EXPECT_EQ(W().FirstMove, 1);
  EXPECT_EQ(W().IsDirty, 0);
  EXPECT_EQ(G().GetNumberOfMoves(), 1);
  EXPECT_EQ(On("e2"), "WP");

  Enter("e2xd3 ep");  // marked en passant, refused: the mark does not stay behind
  EXPECT_EQ(user.messages.back().text, "Illegal Pawn move.");
  EXPECT_EQ(G().IsEnPassant(), 0);
  Enter("dRaw");  // not a keyword
  EXPECT_EQ(user.messages.back().text,
            "\u201cdRaw\u201d is not a move: type a move such as Nf3, exd5, 0-0 or e8, or draw or resigns.");
  EXPECT_EQ(G().GetResolution(), kInProgress);
}

TEST_F(RecordingTest, ResultKeywordsAreExactAndEndTheGame) {
  const struct { const char* word; bool white; std::int16_t result; } cases[] = {
      {"draw", true, kDrawn},     {"drawn", false, kDrawn},     {"Draw", true, kDrawn},
      {"Drawn", false, kDrawn},   {"DRAW", true, kDrawn},       {"DRAWN", false, kDrawn},
      {"resign", true, kBlackWon}, {"resigns", false, kWhiteWon}, {"Resign", false, kWhiteWon},
      {"Resigns", true, kBlackWon}, {"RESIGN", true, kBlackWon},  {"RESIGNS", false, kWhiteWon},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    if (!c.white) Enter("e4");
    ASSERT_EQ(G().GetResolution(), kInProgress);
    Enter(c.word, "5");
    EXPECT_EQ(G().GetResolution(), c.result);
    const ChessMove last = Pairs().back();
    EXPECT_STREQ(c.white ? last.MoveW : last.MoveB, c.word);
    EXPECT_EQ(Driver().Text(IDC_EDITMOVE), "");  // the result shows in its place
    EXPECT_EQ(c.white ? Driver().Strings(IDC_MOVELISTBOXW).back() : Driver().Strings(IDC_MOVELISTBOXB).back(),
              c.white ? "1. " + std::string(c.word) : std::string(c.word));
    EXPECT_EQ(Driver().Text(c.white ? IDC_TIMEWHITE : IDC_TIMEBLACK),
              std::to_string(c.white ? G().GetTimeW() : G().GetTimeB()));  // the time counted shows
    // No side is to move, and the status line tells the result.
    EXPECT_FALSE(Driver().IsChecked(IDC_WHITETOMOVE));
    EXPECT_FALSE(Driver().IsChecked(IDC_BLACKTOMOVE));
    EXPECT_EQ(StatusLine(), c.result == kDrawn      ? "This game has been drawn."
                            : c.result == kWhiteWon ? "This game has been won by White."
                                                    : "This game has been won by Black.");

    // The game is decided: further entries are refused and nothing is stored.
    const std::size_t pairs = Pairs().size();
    const std::size_t shown = user.messages.size();
    Enter("Nf3");
    EXPECT_EQ(Pairs().size(), pairs);
    ASSERT_EQ(user.messages.size(), shown + 1);
    EXPECT_EQ(user.messages.back().caption, "Cannot enter more moves");

    D().CallTakeBack();  // the result goes; the game goes on
    EXPECT_EQ(G().GetResolution(), kInProgress);
    EXPECT_TRUE(Driver().IsChecked(c.white ? IDC_WHITETOMOVE : IDC_BLACKTOMOVE));
    EXPECT_EQ(StatusLine(), "(hidden)");
    if (!c.white) D().CallTakeBack();
    ASSERT_EQ(G().GetNumberOfMoves(), 0);
    W().FirstMove = 1;
    G().InitMoves();
    W().Command(CM_GAMEMOVES);
  }
  G().PutResolution(kBlackWon);
  W().Command(CM_GAMEMOVES);
  EXPECT_EQ(user.messages.back().text, "This game has been won by Black.");
  EXPECT_FALSE(D().IsWindow());
  EXPECT_EQ(W().InEnter, 0);
}

// The mirror: White's move starts a pair once Black has answered, though
// White may still resign after its own move.
TEST_F(RecordingTest, WhiteNeedsBlacksReplyInThePairBefore) {
  Open();
  Enter("e4");
  Driver().Check(IDC_WHITETOMOVE);
  Driver().Uncheck(IDC_BLACKTOMOVE);
  Enter("d4");
  EXPECT_EQ(user.messages.back().text, "Black has not moved yet.");
  EXPECT_EQ(user.messages.back().caption, "Illegal Move!");
  EXPECT_EQ(G().GetNumberOfMoves(), 1);
  EXPECT_EQ(On("d2"), "WP");
  EXPECT_EQ(Driver().Text(IDC_EDITMOVE), "d4");
  Enter("resigns");
  EXPECT_EQ(G().GetResolution(), kBlackWon);
  EXPECT_STREQ(Pairs().back().MoveW, "resigns");
}

// A move that leaves the mover's own king in check is recorded, as the
// rules of the record say, with a note under the lists; with the option on
// it is refused instead.
TEST_F(RecordingTest, AMoveIntoCheckIsNotedOrRefused) {
  Open();
  EnterAll({"e4", "f5", "Qh5+"});
  Enter("Nf6");  // does not cover e8
  EXPECT_EQ(Driver().Text(IDC_CHECKNOTE), "Note: this leaves Black's king in check.");
  EXPECT_EQ(On("f6"), "BN");
  Enter("d3");
  EXPECT_EQ(Driver().Text(IDC_CHECKNOTE), "");
  D().CallTakeBack();
  D().CallTakeBack();
  ASSERT_EQ(W().RefuseSelfCheck, 0);
  W().Command(CM_REFUSESELFCHECK);
  EXPECT_EQ(W().RefuseSelfCheck, 1);
  Enter("Nf6");
  EXPECT_EQ(user.messages.back().text, "This leaves Black's king in check.");
  EXPECT_EQ(On("g8"), "BN");
  Enter("g6");
  EXPECT_EQ(On("g6"), "BP");
  EXPECT_EQ(Driver().Text(IDC_CHECKNOTE), "");
  W().Command(CM_REFUSESELFCHECK);
  EXPECT_EQ(W().RefuseSelfCheck, 0);
}

TEST_F(RecordingTest, BlackNeedsWhitesMoveInTheNewestPair) {
  Open();
  Driver().Check(IDC_BLACKTOMOVE);  // the boxes tell one side
  EXPECT_TRUE(BlackToMove());
  Driver().Uncheck(IDC_BLACKTOMOVE);
  EXPECT_TRUE(BlackToMove());
  Enter("e5");  // before White's first move
  EXPECT_EQ(user.messages.back().text, "It is White's move.");
  EXPECT_EQ(user.messages.back().caption, "Illegal Move!");
  EXPECT_EQ(On("e7"), "BP");
  EXPECT_EQ(W().FirstMove, 1);

  Driver().Check(IDC_WHITETOMOVE);
  Driver().Uncheck(IDC_BLACKTOMOVE);
  EnterAll({"e4", "e5"});
  Driver().Check(IDC_BLACKTOMOVE);
  Driver().Uncheck(IDC_WHITETOMOVE);
  Enter("Nc6");  // the pair already holds Black's move
  EXPECT_EQ(user.messages.size(), 2u);
  EXPECT_STREQ(Pairs().back().MoveB, "e5");

  D().CallTakeBack();
  D().CallTakeBack();
  EXPECT_EQ(G().GetNumberOfMoves(), 0);
  EXPECT_TRUE(WhiteToMove());
  Driver().Check(IDC_BLACKTOMOVE);
  Driver().Uncheck(IDC_WHITETOMOVE);
  Enter("e5");  // the list is empty
  EXPECT_EQ(user.messages.size(), 3u);
  EXPECT_EQ(G().GetNumberOfMoves(), 0);
}

TEST_F(RecordingTest, ListsShowTheNewestTenPairs) {
  Open();
  EnterAll({"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6",
            "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8", "Nc3"});
  const Lines white = Driver().Strings(IDC_MOVELISTBOXW);
  ASSERT_EQ(white.size(), 10u);
  EXPECT_EQ(white.front(), "2. Ng1");
  EXPECT_EQ(white.back(), "11. Nc3");
  EXPECT_EQ(Driver().Strings(IDC_MOVELISTBOXB).back(), "");
  EXPECT_TRUE(BlackToMove());
}

TEST_F(RecordingTest, TimeTotalsAddLeadingNumbersAndHoldAtTheLimits) {
  Open();
  Enter("e4", " 12x");
  Enter("e5", "abc");
  EXPECT_EQ(G().GetTimeW(), 12);
  EXPECT_EQ(G().GetTimeB(), 0);
  Enter("Nf3", "-5");
  EXPECT_EQ(G().GetTimeW(), 7);
  G().PutTimeB(32760);
  Enter("Nc6", "9999");
  EXPECT_EQ(G().GetTimeB(), 32767);
  EXPECT_EQ(Driver().Text(IDC_TIMEBLACK), "32767");
  G().PutTimeW(-32760);
  Enter("Bb5", "-999");
  EXPECT_EQ(G().GetTimeW(), -32768);
}

TEST_F(RecordingTest, TakeBackWithdrawsHalfMovesAndReplays) {
  Open();
  EnterAll({"e4", "d5", "exd5", "Qxd5"});
  Enter("Nc3", "9");
  const std::int16_t timeW = G().GetTimeW();
  D().CallTakeBack();  // after White's move: the pair goes
  EXPECT_EQ(G().GetNumberOfMoves(), 2);
  EXPECT_EQ(On("b1"), "WN");
  EXPECT_EQ(On("d5"), "BQ");
  EXPECT_TRUE(WhiteToMove());
  EXPECT_EQ(G().GetTimeW(), timeW - 9) << "the time of the withdrawn move leaves the total";
  EXPECT_EQ(Driver().Text(IDC_TIMEWHITE), std::to_string(timeW - 9));
  D().CallTakeBack();  // after Black's move: Black's half goes
  EXPECT_EQ(G().GetNumberOfMoves(), 2);
  EXPECT_STREQ(Pairs().back().MoveB, "");
  EXPECT_STREQ(Pairs().back().MoveW, "exd5");
  EXPECT_EQ(On("d5"), "WP");
  EXPECT_EQ(On("d8"), "BQ");
  EXPECT_TRUE(BlackToMove());
  EXPECT_EQ(Driver().Strings(IDC_MOVELISTBOXW), (Lines{"1. e4", "2. exd5"}));
  for (int i = 0; i < 3; ++i) D().CallTakeBack();
  EXPECT_EQ(G().GetNumberOfMoves(), 0);
  D().CallTakeBack();  // an empty list stays empty
  EXPECT_EQ(G().GetNumberOfMoves(), 0);
  EXPECT_EQ(On("e2"), "WP");
  EXPECT_EQ(G().CanWhiteCastleK(), 1);
}

// A pawn runs to the last rank: 1. h4 g5 2. hxg5 Nf6 3. gxf6 Rg8 4. fxe7 h5
// 5. exd8. Cancel in the promotion dialog withdraws the move: nothing is
// recorded and the text stays in the edit.
TEST_F(RecordingTest, PromotionByOkByChoiceAndByCancel) {
  const struct { const char* choose; char piece; bool ok; } cases[] = {
      {nullptr, 'Q', true}, {"knight", 'N', true}, {"rook", 'R', true}, {nullptr, 'P', false}};
  for (const auto& c : cases) {
    G().InitPosition();
    G().InitMoves();
    G().PutTimeW(0);
    W().FirstMove = 1;
    Open();
    EnterAll({"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8", "fxe7", "h5"});
    user.AnswerDialog(IDD_PROMOTEPAWN, [&](DialogDriver& d) {
      EXPECT_TRUE(d.IsChecked(IDC_QUEEN));
      if (c.choose != nullptr) d.Check(std::strcmp(c.choose, "knight") == 0 ? IDC_KNIGHT : IDC_ROOK);
      d.Press(c.ok ? IDC_OK : IDC_CANCEL);
    });
    Enter("exd8", "5");
    const ChessPos pawn = G().GetPosition(15);  // White's h-pawn
    EXPECT_EQ(pawn.Piece, c.piece);
    EXPECT_EQ(pawn.Color, 'W');
    EXPECT_EQ(W().Promotion, 0);
    if (!c.ok) {
      EXPECT_EQ(On("e7"), "WP");
      EXPECT_EQ(On("d8"), "BQ");
      EXPECT_EQ(G().GetNumberOfMoves(), 4);
      EXPECT_STREQ(Pairs().back().MoveB, "h5");
      EXPECT_EQ(G().GetTimeW(), 0);
      EXPECT_EQ(Driver().Text(IDC_EDITMOVE), "exd8");
      EXPECT_TRUE(WhiteToMove());
      continue;
    }
    EXPECT_EQ(pawn.File, 'd');
    EXPECT_EQ(pawn.Rank, '8');
    EXPECT_EQ(G().GetTimeW(), 5);
    EXPECT_STREQ(Pairs().back().MoveW, "exd8");
    if (c.piece == 'N') {
      Enter("h4");
      D().CallTakeBack();  // an unrelated take-back keeps the knight
      EXPECT_EQ(G().GetPosition(15).Piece, c.piece);
    }
  }
  EXPECT_TRUE(user.unexpected.empty());
}

// The promotion to a knight, typed and chosen: wherever the score is read it
// carries its piece, while the score itself keeps the pawn's move.
TEST_F(RecordingTest, APromotionIsShownWithItsPieceWhereverTheScoreIsRead) {
  Open();
  EnterAll({"e4", "d5", "exd5", "c6", "dxc6", "Nf6", "cxb7", "Nbd7"});
  user.AnswerDialog(IDD_PROMOTEPAWN, [](DialogDriver& d) {
    d.Check(IDC_KNIGHT);
    d.Press(IDC_OK);
  });
  Enter("bxa8");
  EXPECT_EQ(On("a8"), "WN");
  EXPECT_STREQ(Pairs().back().MoveW, "bxa8");  // the game file's bytes stay as they were
  EXPECT_EQ(Driver().Strings(IDC_MOVELISTBOXW).back(), "5. bxa8=N");
  bool column = false;
  for (const std::string& t : Painted()) column = column || t.find("bxa8=N") != std::string::npos;
  EXPECT_TRUE(column) << "the score column";
  EXPECT_EQ(GatherCard(G(), 'W', PrintNotation::AsRecorded).reply, "5. bxa8=N");
  EXPECT_EQ(GatherSheet(G(), false, PrintNotation::AsRecorded).pairs[4].white, "bxa8=N");
  EXPECT_EQ(GatherSheet(G(), false, PrintNotation::Long).pairs[4].white, "b7xa8=N");
  EXPECT_EQ(GatherCard(G(), 'W', PrintNotation::Numeric).reply, "5. 27184");
  Enter("e5");
  EXPECT_EQ(GatherCard(G(), 'B', PrintNotation::AsRecorded).theirMove, "5. bxa8=N");
  EXPECT_TRUE(user.unexpected.empty());
}

// A text two knights can play is refused with the texts that decide it;
// either of them is then taken.
TEST_F(RecordingTest, AMoveTwoPiecesCanPlayIsRefusedNotGuessed) {
  const struct {
    std::vector<std::string> moves;
    const char* typed;
    const char* refusal;
    const char* decided;
    const char* from;
    const char* stays;
  } rows[] = {
      {{"e4", "Nf6", "e5", "Nd5", "d4", "d6", "exd6", "cxd6", "Nf3", "Nb6", "Bd3", "N8d7", "0-0", "Nf6", "Bb5+",
        "Bd7", "Bxd7+"},
       "Nxd7", "Two knights can go to d7: type Nbxd7 or Nfxd7.", "Nfxd7", "f6", "b6"},
      {{"d4", "Nf6", "c4", "d6", "Nc3"}, "Nd7", "Two knights can go to d7: type Nbd7 or Nfd7.", "Nbd7", "b8", "f6"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    G().InitPosition();
    G().InitMoves();
    W().FirstMove = 1;
    user.messages.clear();
    Open();
    EnterAll(r.moves);
    ASSERT_TRUE(user.messages.empty()) << user.messages[0].text;
    const std::size_t pairs = Pairs().size();
    Enter(r.typed);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, r.refusal);
    EXPECT_EQ(user.messages[0].caption, "Illegal Move!");
    EXPECT_EQ(Driver().Text(IDC_EDITMOVE), r.typed);
    EXPECT_EQ(Pairs().size(), pairs);
    EXPECT_STREQ(Pairs().back().MoveB, "");
    EXPECT_EQ(On(r.from), "BN");
    EXPECT_EQ(On(r.stays), "BN");
    Enter(r.decided);
    EXPECT_EQ(user.messages.size(), 1u);
    EXPECT_STREQ(Pairs().back().MoveB, r.decided);
    EXPECT_EQ(On(r.from), "");
    EXPECT_EQ(On(r.stays), "BN");
    EXPECT_EQ(On("d7"), "BN");
  }
}

TEST_F(RecordingTest, ClickedMovesInBothOrientations) {
  Open(kLongAlgebraic);
  Click("e2");
  EXPECT_EQ(W().IsMouseMove, 1);
  EXPECT_STREQ(W().MouseMove, "e2       ");
  Click("e4");
  EXPECT_STREQ(Pairs()[0].MoveW, "e2-e4");  // the clicked text, without trailing blanks
  EXPECT_EQ(On("e4"), "WP");
  W().CmBoardFlip();
  W().Widget()->grab();
  Click("d7");
  Click("d5");
  EXPECT_EQ(On("d5"), "BP");
  Click("e4");
  Click("d5");  // a capture gets its 'x'
  EXPECT_STREQ(Pairs()[1].MoveW, "e4xd5");
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(RecordingTest, ClickedEnPassantInBothNotations) {
  const struct { std::int16_t notation; const char* first; const char* capture; } cases[] = {
      {kAbbreviated, "e4", "exd6 ep"}, {kLongAlgebraic, "e2-e4", "e5xd6 ep"}};
  for (const auto& c : cases) {
    G().InitPosition();
    G().InitMoves();
    W().FirstMove = 1;
    Open(c.notation);
    const char* clicks[][2] = {{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}, {"d7", "d5"}, {"e5", "d6"}};
    for (const auto& move : clicks) {
      Click(move[0]);
      Click(move[1]);
    }
    const auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_STREQ(pairs[0].MoveW, c.first);
    EXPECT_STREQ(pairs[2].MoveW, c.capture);
    EXPECT_EQ(On("d6"), "WP");
    EXPECT_EQ(On("d5"), "");
    EXPECT_EQ(G().IsEnPassant(), 0);
  }
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(RecordingTest, ClicksOutsideTheBoardOrWithoutADialogDoNothing) {
  ClickAt(W().nBoardX + 16, W().nBoardY + 16);  // no dialog open
  EXPECT_EQ(W().IsMouseMove, 0);
  Open(kLongAlgebraic);
  ClickAt(W().nBoardX + 4 * 32, W().nBoardY + 255);  // the last pixel row is rank 1
  EXPECT_STREQ(W().MouseMove, "e1       ");
  ClickAt(W().nBoardX + 4 * 32, W().nBoardY + 256);  // one below is outside
  ClickAt(W().nBoardX - 1, W().nBoardY);
  EXPECT_EQ(W().IsMouseMove, 1);

  // A first click is remembered across closing and opening the dialog.
  D().CloseWindow();
  EXPECT_EQ(W().IsMouseActive, 0);
  W().Widget()->grab();
  Click("e2");  // ignored: no dialog
  W().Command(CM_GAMEMOVES);
  Click("g3");
  ASSERT_EQ(user.messages.size(), 1u);  // e1-g3 is refused
  EXPECT_EQ(user.messages[0].text, "Illegal King move.");
  EXPECT_EQ(W().IsMouseMove, 0);
  EXPECT_STREQ(W().MouseMove, "         ");
}

// One game, partly typed and partly clicked, with the board checked after
// every half-move: castling both ways, en passant, a capture and a promotion.
TEST_F(RecordingTest, ACompleteGameTypedAndClicked) {
  Open();
  struct Step {
    const char* typed;  // nullptr: clicked from `from` to `to`
    const char* from;
    const char* to;
    std::vector<std::pair<const char*, const char*>> board;  // square, piece after the move
  };
  const std::vector<Step> steps = {
      {"e4", nullptr, nullptr, {{"e4", "WP"}, {"e2", ""}}},
      {nullptr, "d7", "d5", {{"d5", "BP"}}},
      {nullptr, "e4", "e5", {{"e5", "WP"}}},
      {"f5", nullptr, nullptr, {{"f5", "BP"}}},
      {nullptr, "e5", "f6", {{"f6", "WP"}, {"f5", ""}}},
      {"Nxf6", nullptr, nullptr, {{"f6", "BN"}, {"g8", ""}}},
      {"Nf3", nullptr, nullptr, {{"f3", "WN"}}},
      {nullptr, "c8", "g4", {{"g4", "BB"}}},
      {"Be2", nullptr, nullptr, {{"e2", "WB"}}},
      {"Nc6", nullptr, nullptr, {{"c6", "BN"}}},
      {nullptr, "e1", "g1", {{"g1", "WK"}, {"f1", "WR"}, {"h1", ""}}},
      {"Qd7", nullptr, nullptr, {{"d7", "BQ"}}},
      {"d4", nullptr, nullptr, {{"d4", "WP"}}},
      {"0-0-0", nullptr, nullptr, {{"c8", "BK"}, {"d8", "BR"}, {"a8", ""}}},
  };
  for (const Step& s : steps) {
    if (s.typed != nullptr) {
      Enter(s.typed);
    } else {
      Click(s.from);
      Click(s.to);
    }
    for (const auto& [square, piece] : s.board) EXPECT_EQ(On(square), piece) << (s.typed ? s.typed : s.to);
  }
  EXPECT_TRUE(user.messages.empty());
  const auto pairs = Pairs();
  ASSERT_EQ(pairs.size(), 7u);
  EXPECT_STREQ(pairs[2].MoveW, "exf6 ep");
  EXPECT_STREQ(pairs[5].MoveW, "0-0");
  EXPECT_STREQ(pairs[6].MoveB, "0-0-0");
  const QImage shot = W().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const bool light = WhiteSquares.Contains(WhiteSquare{'g', '1'});
  const QImage king = QImage(QStringLiteral(":/bitmaps/%1.png").arg(PieceBitmapId('W', 'K', light)))
                          .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.copy(W().nBoardX + 6 * 32, W().nBoardY + 7 * 32, 32, 32), king);  // on g1
}

// Wherever the focus was and whatever interrupted, the next move is typed
// into the move edit of the active Enter Moves dialog, its text selected.
TEST_F(RecordingTest, TypingAlwaysGoesBackToTheMoveEdit) {
  Open();
  ASSERT_TRUE(BecomesActive(D().Widget()));
  EXPECT_EQ(QApplication::focusWidget(), MoveEdit());
  const struct {
    const char* what;
    std::function<void()> act;
    const char* left;  // the move edit's text afterwards
  } cases[] = {
      {"Enter in the time edit", [&] {
         Driver().Type(IDC_EDITMOVE, "e4");
         Driver().Type(IDC_EDITTIME, "2");
         QTest::keyClick(D().Control(IDC_EDITTIME), Qt::Key_Return);
       }, ""},
      {"Add Move clicked", [&] {
         Driver().Type(IDC_EDITMOVE, "e5");
         Driver().Widget(IDC_EDITTIME)->setFocus();
         QTest::mouseClick(D().Control(IDC_ADDMOVE), Qt::LeftButton);
       }, ""},
      {"the Illegal Move! box", [&] { Enter("Ke3"); }, "Ke3"},
      {"a board click", [&] {
         Click("g1");
         ActivateMainWindow();
         Click("f3");
       }, ""},
      {"Take Back", [&] { D().CallTakeBack(); }, ""},
      {"the promotion dialog", [&] {
         EnterAll({"Nf3", "d5", "Ne5", "d4", "Nc6", "d3", "Nxb8", "dxc2", "Nc6"});
         user.AnswerDialog(IDD_PROMOTEPAWN, [](DialogDriver& d) { d.Press(IDC_OK); });
         Enter("cxb1");
       }, ""},
      {"the message of a decided game", [&] {
         Enter("resigns");
         Enter("Nf3");
       }, "Nf3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ActivateMainWindow();
    c.act();
    ASSERT_TRUE(BecomesActive(D().Widget()));
    EXPECT_EQ(QApplication::focusWidget(), MoveEdit());
    EXPECT_EQ(MoveEdit()->text().toStdString(), c.left);
    EXPECT_EQ(MoveEdit()->selectedText(), MoveEdit()->text());
  }
  EXPECT_EQ(user.messages.size(), 2u);
  EXPECT_TRUE(user.unexpected.empty());
}

// The lists show whole lines, ten of them, and the dialog is wide enough for
// its caption; the totals are shown, never typed.
TEST_F(RecordingTest, EnterMovesShowsWhatItHolds) {
  Open();
  QDialog& dialog = *D().Widget();
  EXPECT_GE(dialog.width(), CaptionWidth(dialog, dialog.windowTitle()));
  const struct { int id; std::vector<std::string> lines; } lists[] = {
      {IDC_MOVELISTBOXW, {"118. Qxe8+!?", "118. e5xd6 ep", "100. 0-0-0+", "9. Nf3"}},
      {IDC_MOVELISTBOXB, {"exd6 ep", "e5xd6 ep", "Qxe8+!?", "0-0-0", "", "Nc6", "Bb5", "a6", "Ba4", "Nf6"}},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.id);
    auto* list = qobject_cast<QListWidget*>(D().Control(l.id));
    ASSERT_NE(list, nullptr);
    list->clear();
    for (const std::string& line : l.lines) list->addItem(QString::fromStdString(line));
    while (list->count() < 10) list->addItem(QStringLiteral("8. h4"));
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int i = 0; i < list->count(); ++i) {
      const int needed = list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 2 * margin;
      EXPECT_LE(needed, list->viewport()->width()) << list->item(i)->text().toStdString();
    }
    EXPECT_LE(list->visualItemRect(list->item(9)).bottom(), list->viewport()->height() - 1);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
  }
  for (int id : {IDC_TIMEWHITE, IDC_TIMEBLACK}) {
    auto* total = qobject_cast<QLineEdit*>(D().Control(id));
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->isReadOnly());
    EXPECT_LE(total->fontMetrics().horizontalAdvance(QStringLiteral("-32768")), total->width() - 8);
  }
}

// The dialogs open beside the board, not over it: Enter Moves to its left,
// level with it; the promotion dialog elsewhere off it, with the focus on the
// checked piece.
TEST_F(RecordingTest, DialogsOpenBesideTheBoard) {
  Open();
  const QRect board = BoardOnScreen();
  const QRect moves = D().Widget()->frameGeometry();
  EXPECT_LT(moves.right(), board.left());
  // Level with the board, unless the screen ends first: then it is lifted
  // just enough to end above the screen's bottom edge, with room for a
  // title bar.
  const QRect screen = D().Widget()->screen()->availableGeometry();
  const int lowest = screen.bottom() + 1 - 32 - D().Widget()->height();
  EXPECT_EQ(moves.top(), std::max(screen.top(), std::min(board.top(), lowest)));

  EnterAll({"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8", "fxe7", "h5"});
  QRect promotion;
  bool queenFocused = false;
  user.AnswerDialog(IDD_PROMOTEPAWN, [&](DialogDriver& d) {
    promotion = d.Dialog().Widget()->frameGeometry();
    queenFocused = d.Dialog().Widget()->focusWidget() == d.Widget(IDC_QUEEN);
    d.Press(IDC_OK);
  });
  Enter("exd8");
  EXPECT_FALSE(promotion.isEmpty());
  EXPECT_FALSE(promotion.intersects(board));
  EXPECT_TRUE(queenFocused);
}

// F1 in Enter Moves brings the help up in front on the board's free side,
// over neither the board with its score nor the dialog it was asked from.
TEST_F(RecordingTest, HelpFromEnterMovesCoversNeitherBoardNorDialog) {
  Open();
  if (W().Widget()->screen()->availableGeometry().width() < 1280) GTEST_SKIP() << "no room beside the board";
  QWidget* dialog = D().Widget();
  ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
  const TRect clear = W().ClearArea();
  const QRect picture(W().Widget()->mapToGlobal(QPoint(clear.left, clear.top)),
                      W().Widget()->mapToGlobal(QPoint(clear.right, clear.bottom)));
  QTest::keyClick(MoveEdit(), Qt::Key_F1);
  HelpViewer* viewer = HelpViewer::Existing();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([viewer] { return QApplication::activeWindow() == viewer; }));
  const QRect help = viewer->frameGeometry();
  EXPECT_GT(help.left(), picture.right()) << "the free side is right of the board";
  EXPECT_FALSE(help.intersects(picture));
  EXPECT_FALSE(help.intersects(dialog->frameGeometry()));
  EXPECT_TRUE(viewer->screen()->availableGeometry().contains(viewer->geometry()));
  viewer->close();
}

}  // namespace
