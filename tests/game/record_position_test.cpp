// The record's position (ChessGame::PositionFor) against chess::Position
// playing the same games: random legal games typed through the road in both
// notations, compared square by square, with the castling rights and the en
// passant square, after every half-move; and the en passant square of a
// game read whole, which its score must tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chessgam.h"
#include "game_support.h"
#include "position.h"

namespace {

void ExpectSamePosition(const ChessGame& g, const chess::Position& real, const std::string& where) {
  const chess::Position record = g.PositionFor(SideToMove(g));
  for (int sq = 0; sq < 64; ++sq) ASSERT_EQ(record.At(sq), real.At(sq)) << where << ", square " << sq;
  ASSERT_EQ(record.SideToMove(), real.SideToMove()) << where;
  ASSERT_EQ(record.Castling(), real.Castling()) << where;
  ASSERT_EQ(record.EnPassant(), real.EnPassant()) << where;
  ASSERT_TRUE(record.IsOk()) << where;
}

chess::Kind KindOf(char promote) { return promote == 0 ? chess::kNoKind : chess::PromotionKind(promote); }

TEST(RecordPosition, AgreesWithThePositionThroughRandomGames) {
  int positions = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const support::ModelGame game = support::RandomGame(seed, 160);
    for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
      ChessGame g;
      support::NewGame(g, notation);
      support::MoveEntry entry(g);
      chess::Position real;
      char side = 'W';
      for (const support::ModelMove& m : game.moves) {
        const std::string where = "seed " + std::to_string(seed) + " after " + m.lng;
        ASSERT_EQ(entry.Add((notation == kAbbreviated ? m.abv : m.lng).c_str(), side, m.promote), 1) << where;
        chess::Move move;
        ASSERT_TRUE(real.FindMove(m.from, m.to, KindOf(m.promote), move)) << where;
        chess::Undo undo;
        real.Play(move, undo);
        ExpectSamePosition(g, real, where);
        side = side == 'W' ? 'B' : 'W';
        ++positions;
      }
    }
  }
  EXPECT_GT(positions, 5000);
}

// A game read or copied keeps only its table and score: the en passant
// square after every prefix of the game is found again from the score.
TEST(RecordPosition, TheScoreOfACopiedGameTellsItsEnPassantSquare) {
  int steps = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    const support::ModelGame game = support::RandomGame(seed, 120);
    for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
      ChessGame g;
      support::NewGame(g, notation);
      support::MoveEntry entry(g);
      char side = 'W';
      for (const support::ModelMove& m : game.moves) {
        ASSERT_EQ(entry.Add((notation == kAbbreviated ? m.abv : m.lng).c_str(), side, m.promote), 1);
        side = side == 'W' ? 'B' : 'W';
        ChessGame copy;
        CopyGameRecord(copy, g);
        ASSERT_EQ(copy.PassedSquare(), g.PassedSquare()) << "seed " << seed << " after " << m.lng;
        steps += g.PassedSquare() != chess::kNoSquare ? 1 : 0;
      }
    }
  }
  EXPECT_GT(steps, 20);  // two-square steps were among them
}

}  // namespace
