// The index of the squares a game keeps for its lookups: while it is held,
// PieceAt and LivingOf must answer as the search through the 32 entries
// does, in the positions of real games and in damaged tables (two living
// entries on a square, entries off the board, odd Alive values), and after
// the position update has changed the index with the entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "chessgam.h"
#include "game_support.h"

namespace {

// Every answer of the held index against the search, which the same game
// gives once the hold has ended.
void ExpectHeldAnswersAsSearched(ChessGame& g, const std::string& where) {
  static const char kFiles[] = "abcdefghz`";
  static const char kRanks[] = "123456780";
  static const char kLetters[] = "KQRBNPx";
  static const char kColors[] = "WBx";
  int searched[10][9];
  std::uint32_t living[7][3];
  for (int f = 0; f < 10; ++f) {
    for (int r = 0; r < 9; ++r) searched[f][r] = g.PieceAt(kFiles[f], kRanks[r]);
  }
  for (int k = 0; k < 7; ++k) {
    for (int c = 0; c < 3; ++c) {
      living[k][c] = g.LivingOf(kLetters[k], kColors[c]);
      std::uint32_t plain = 0;
      for (int i = 0; i < kPieceCount; ++i) {
        const ChessPos& p = g.PosArray[i];
        if (p.Piece == kLetters[k] && p.Color == kColors[c] && p.Alive == 1) plain |= std::uint32_t{1} << i;
      }
      ASSERT_EQ(living[k][c], plain) << where << ": " << kLetters[k] << kColors[c];
    }
  }
  const SquareIndexHold held(g);
  ASSERT_TRUE(g.SquaresHeld());
  for (int f = 0; f < 10; ++f) {
    for (int r = 0; r < 9; ++r) {
      ASSERT_EQ(g.PieceAt(kFiles[f], kRanks[r]), searched[f][r]) << where << ": " << kFiles[f] << kRanks[r];
    }
  }
  for (int k = 0; k < 7; ++k) {
    for (int c = 0; c < 3; ++c) ASSERT_EQ(g.LivingOf(kLetters[k], kColors[c]), living[k][c]) << where;
  }
}

// The games of the model typed through the road, the index held and
// changed by the position update at every move.
TEST(SquareIndexCache, AgreeWithTheSearchThroughRandomGames) {
  int positions = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const support::ModelGame game = support::RandomGame(seed, 160);
    for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
      ChessGame g;
      support::NewGame(g, notation);
      support::MoveEntry entry(g);
      char side = 'W';
      for (const support::ModelMove& m : game.moves) {
        {
          // Half the games are entered with the squares held round each
          // entry, as the PGN reader holds them: a promotion then changes
          // the index under that hold.
          std::optional<SquareIndexHold> around;
          if (seed % 2 == 0) around.emplace(g);
          ASSERT_EQ(entry.Add((notation == kAbbreviated ? m.abv : m.lng).c_str(), side, m.promote), 1)
              << "seed " << seed << ", " << m.lng;
        }
        ExpectHeldAnswersAsSearched(g, "seed " + std::to_string(seed) + " after " + m.lng);
        side = side == 'W' ? 'B' : 'W';
        ++positions;
      }
    }
  }
  EXPECT_GT(positions, 5000);
}

// Damaged tables, and updates that move, take and castle onto squares that
// hold more than one entry: the index the update changes stays exact.
TEST(SquareIndexCache, StayExactThroughUpdatesOfDamagedTables) {
  std::mt19937 random(11);
  auto pick = [&random](const char* from) {
    const std::string s(from);
    return s[std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(random)];
  };
  for (int round = 0; round < 300; ++round) {
    ChessGame g;
    for (int i = 0; i < kPieceCount; ++i) {
      ChessPos& p = g.PosArray[i];
      if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
        p.File = pick("abcdefghabcdz");
        p.Rank = pick("1234567812340");
        p.Alive = static_cast<std::int16_t>(pick("0112") - '0');
      }
    }
    for (int step = 0; step < 30; ++step) {
      const std::string where = "round " + std::to_string(round) + " step " + std::to_string(step);
      ExpectHeldAnswersAsSearched(g, where);
      const char move[] = {pick("abcdefghe"), pick("12345678181"), '-', pick("abcdefghgc"), pick("1234567818"), '\0'};
      g.EnPassant = std::uniform_int_distribution<int>(0, 5)(random) == 0 ? 1 : 0;
      g.WhiteCanCastleK = g.WhiteCanCastleQ = g.BlackCanCastleK = g.BlackCanCastleQ = 1;
      if (step % 2 == 0) {
        const SquareIndexHold held(g);  // the update under a hold, as the road makes it
        g.UpdatePosition(move);
      } else {
        g.UpdatePosition(move);
      }
    }
  }
}

}  // namespace
