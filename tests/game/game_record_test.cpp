/*
 * Checks the game record on its own, without entering or judging a move: the table of 32 pieces,
 * the queue of move pairs and the text fields. Two helpers build a move pair and compare the whole
 * table with the starting position. Reading a pair takes it off the front of the queue and putting
 * one appends it, so the tests that read pairs consume the list as they go.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chessgam.h"

namespace {

ChessMove Pair(std::int16_t num, const char* w, const char* b) {
  ChessMove m;
  m.MoveNum = num;
  CopyText(m.MoveW, w);
  CopyText(m.MoveB, b);
  return m;
}

// Table order is White's back rank, White's pawns, Black's back rank, Black's pawns, each from
// file a to h. For f = 4 the four rows are indexes 4, 12, 20 and 28: e1, e2, e8, e7.
void ExpectStartingPosition(const ChessGame& g) {
  const char* back = "RNBQKBNR";
  for (int f = 0; f < 8; ++f) {
    const struct { int index; char piece, color, rank; } rows[] = {
        {f, back[f], 'W', '1'}, {8 + f, 'P', 'W', '2'},
        {16 + f, back[f], 'B', '8'}, {24 + f, 'P', 'B', '7'}};
    for (const auto& r : rows) {
      ChessPos p = g.GetPosition(r.index);
      SCOPED_TRACE(r.index);
      EXPECT_EQ(p.Piece, r.piece);
      EXPECT_EQ(p.Color, r.color);
      EXPECT_EQ(p.File, 'a' + f);
      EXPECT_EQ(p.Rank, r.rank);
      EXPECT_EQ(p.Alive, 1);
      EXPECT_EQ(p.Origin, 1);
    }
  }
  EXPECT_EQ(g.GetPosition(4).Piece, 'K');
  EXPECT_EQ(g.GetPosition(20).Piece, 'K');
}

TEST(GameRecord, FreshGameHoldsPlaceholderPairAndStartingPosition) {
  ChessGame g;
  ASSERT_EQ(g.GetNumberOfMoves(), 1);
  ChessMove only = g.GetMove();
  EXPECT_EQ(only.MoveNum, 1);
  EXPECT_STREQ(only.MoveW, "");
  EXPECT_STREQ(only.MoveB, "");
  // The read above removed the placeholder, so the list is now empty.
  EXPECT_EQ(g.GetNumberOfMoves(), 0);
  ExpectStartingPosition(g);
}

TEST(GameRecord, InitPositionRestoresPiecesAndNothingElse) {
  ChessGame g;
  ChessPos pawn = g.GetPosition(12);  // e2 pawn, promoted and captured
  pawn.Piece = 'N';
  pawn.Rank = '8';
  pawn.Alive = 0;
  pawn.Origin = 0;
  g.PutPosition(12, pawn);
  ChessPos king = g.GetPosition(20);
  king.File = 'g';
  king.Origin = 0;
  g.PutPosition(20, king);
  g.SetWhiteCanCastleK(0);
  g.SetBlackCanCastleQ(0);
  g.SetEnPassant(1);
  // Drops the placeholder pair first; otherwise the count below would be 3, not 2.
  g.FlMoves();
  g.PutMove(Pair(1, "e4", "e5"));
  g.PutMove(Pair(2, "Nf3", ""));

  g.InitPosition();

  ExpectStartingPosition(g);
  EXPECT_EQ(g.CanWhiteCastleK(), 0);
  EXPECT_EQ(g.CanBlackCastleQ(), 0);
  EXPECT_EQ(g.IsEnPassant(), 1);
  ASSERT_EQ(g.GetNumberOfMoves(), 2);
  EXPECT_TRUE(g.GetMove() == Pair(1, "e4", "e5"));
  EXPECT_TRUE(g.GetMove() == Pair(2, "Nf3", ""));
}

TEST(GameRecord, InitMovesLeavesOneEmptyPairAndKeepsPosition) {
  ChessGame g;
  g.FlMoves();
  for (std::int16_t n = 1; n <= 40; ++n) g.PutMove(Pair(n, "Nf3", "Nf6"));
  // Index 6 is White's g1 knight; moving it to f3 shows that clearing the moves leaves the board
  // alone.
  ChessPos moved = g.GetPosition(6);
  moved.File = 'f';
  moved.Rank = '3';
  g.PutPosition(6, moved);

  g.InitMoves();

  ASSERT_EQ(g.GetNumberOfMoves(), 1);
  EXPECT_TRUE(g.GetMove() == Pair(1, "", ""));
  EXPECT_EQ(g.GetPosition(6).File, 'f');
}

TEST(GameRecord, FullRotationKeepsOrderAndContents) {
  ChessGame g;
  g.FlMoves();
  for (std::int16_t n = 1; n <= 12; ++n) g.PutMove(Pair(n, "e4", n == 12 ? "" : "e5"));
  EXPECT_EQ(g.GetNumberOfMoves(), 12);  // a pair waiting for Black counts once

  const int n = g.GetNumberOfMoves();
  // Each pair goes from the front to the back, so after n steps the first pair is in front again.
  for (int i = 0; i < n; ++i) g.PutMove(g.GetMove());

  for (std::int16_t k = 1; k <= 12; ++k) {
    EXPECT_TRUE(g.GetMove() == Pair(k, "e4", k == 12 ? "" : "e5")) << k;
  }
}

// Number and both texts must match, and case counts: "nf3" differs from "Nf3".
TEST(GameRecord, ChessMoveEquality) {
  const struct { ChessMove a, b; int equal; } cases[] = {
      {Pair(3, "Nf3", "Nc6"), Pair(3, "Nf3", "Nc6"), 1},
      {Pair(3, "Nf3", "Nc6"), Pair(4, "Nf3", "Nc6"), 0},
      {Pair(3, "Nf3", "Nc6"), Pair(3, "Nf3", "Nc5"), 0},
      {Pair(3, "Nf3", "Nc6"), Pair(3, "nf3", "Nc6"), 0},
      {Pair(1, "", ""), Pair(1, "", ""), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal);
}

TEST(GameRecord, PutTextsAreCutToTheirFields) {
  ChessGame g;
  const std::string longName(200, 'x');
  const std::string longComment(3000, 'c');
  g.PutPlayerW(longName.c_str());
  g.PutEvent(longName.c_str());
  g.PutComment(longComment.c_str());
  EXPECT_EQ(std::strlen(g.GetPlayerW()), 79u);
  EXPECT_EQ(std::strlen(g.GetEvent()), 79u);
  EXPECT_EQ(std::strlen(g.GetComment()), 1199u);
  // A shorter text must leave no tail of the 79 characters stored before it.
  g.PutPlayerW("Smith");
  EXPECT_STREQ(g.GetPlayerW(), "Smith");
  g.PutPlayerW(nullptr);
  EXPECT_STREQ(g.GetPlayerW(), "");
}

TEST(GameRecord, PositionAccessOutsideTheTableIsHarmless) {
  ChessGame g;
  EXPECT_EQ(g.GetPosition(32).Piece, 0);
  EXPECT_EQ(g.GetPosition(-1).Piece, 0);
  // Valid indexes are 0 to 31, so this write must change no entry.
  g.PutPosition(32, ChessPos{'Q', 'W', 'a', '1', 1, 1});
  ExpectStartingPosition(g);
}

}  // namespace
