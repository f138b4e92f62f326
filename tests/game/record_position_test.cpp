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
#include "numeric.h"
#include "position.h"
#include "position_text.h"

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

// The long form and the numbers the position writes for each move of
// random games are the model's, and read back to the same move; the
// numeric score's writer gives the same numbers from the long form.
TEST(RecordPosition, LongFormAndNumbersOfEveryMoveRoundTrip) {
  int moves = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const support::ModelGame game = support::RandomGame(seed, 200);
    chess::Position real;
    for (const support::ModelMove& m : game.moves) {
      const std::string where = "seed " + std::to_string(seed) + ", " + m.lng;
      chess::Move move;
      ASSERT_TRUE(real.FindMove(m.from, m.to, KindOf(m.promote), move)) << where;
      const std::string unmarked = m.lng.back() == '+' ? m.lng.substr(0, m.lng.size() - 1) : m.lng;
      ASSERT_EQ(chess::LongForm(real, move), unmarked) << where;  // the model marks a check
      chess::Move back;
      ASSERT_TRUE(chess::ReadLongForm(real, m.lng, KindOf(m.promote), back)) << where;
      ASSERT_EQ(back, move) << where;
      const std::string numbers = chess::NumericForm(move);
      std::string reason;
      ASSERT_TRUE(chess::ReadNumericForm(numbers, back, reason)) << where << ": " << reason;
      ASSERT_EQ(back, move) << where;
      char shown[kMoveTextSize];
      numeric::NumericOfLong(m.lng.c_str(), m.promote, shown);
      ASSERT_EQ(numbers, shown) << where;
      chess::Undo undo;
      real.Play(move, undo);
      ++moves;
    }
  }
  EXPECT_GT(moves, 3000);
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
