// The PGN board's move generation and legality: move counts to a depth
// from well-known positions, and every position of random games held to
// the tests' own model of chess and to the slow test that plays each move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game_support.h"
#include "pgn_board.h"

namespace {

// The leaves of the tree of legal moves to the depth.
std::uint64_t Perft(const pgn::Position& pos, int depth) {
  pgn::MoveList legal;
  pos.LegalMoves(legal);
  if (depth == 1) return static_cast<std::uint64_t>(legal.count);
  std::uint64_t leaves = 0;
  for (int i = 0; i < legal.count; ++i) {
    pgn::Position next = pos;
    next.Play(legal.moves[i]);
    leaves += Perft(next, depth - 1);
  }
  return leaves;
}

struct PerftCase {
  const char* name;
  const char* pieces;  // empty for the starting position
  char side;
  int depth;
  std::uint64_t leaves;
};

// The counts every move generator is checked against. The castling rights
// come from the kings and rooks on their home squares.
TEST(PgnBoard, CountsTheMovesOfKnownPositions) {
  const PerftCase cases[] = {
      {"start", "", 'W', 4, 197281},
      // r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -
      {"kiwipete",
       "ra8 ke8 rh8 pa7 pc7 pd7 qe7 pf7 bg7 ba6 nb6 pe6 nf6 pg6 Pd5 Ne5 pb4 Pe4 Nc3 Qf3 ph3 "
       "Pa2 Pb2 Pc2 Bd2 Be2 Pf2 Pg2 Ph2 Ra1 Ke1 Rh1",
       'W', 3, 97862},
      // 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -: en passant and pins along ranks.
      {"rank pins", "pc7 pd6 Ka5 Pb5 rh5 Rb4 pf4 kh4 Pe2 Pg2", 'W', 4, 43238},
      // r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -: promotions, castling, checks.
      {"promotions",
       "ra8 ke8 rh8 Pa7 pb7 pc7 pd7 pf7 pg7 ph7 bb6 nf6 bg6 Nh6 na5 Pb5 Ba4 Bb4 Pc4 Pe4 qa3 Nf3 "
       "Pa2 pb2 Pd2 Pg2 Ph2 Ra1 Qd1 Rf1 Kg1",
       'W', 3, 9467},
      // rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -
      {"discovered checks",
       "ra8 nb8 bc8 qd8 kf8 rh8 pa7 pb7 Pd7 be7 pf7 pg7 ph7 pc6 Bc4 Pa2 Pb2 Pc2 Ne2 nf2 Pg2 Ph2 "
       "Ra1 Nb1 Bc1 Qd1 Ke1 Rh1",
       'W', 3, 62379},
  };
  for (const PerftCase& c : cases) {
    SCOPED_TRACE(c.name);
    pgn::Position pos;
    if (c.pieces[0] != '\0') {
      ChessGame g;
      support::NewGame(g, kAbbreviated);
      support::Place(g, c.pieces);
      pos = pgn::Position::FromGame(g, c.side);
    }
    EXPECT_EQ(Perft(pos, c.depth), c.leaves);
  }
}

using Listed = std::tuple<int, int, char>;  // from, to, promotion

// Along random games: the legal moves are those of the tests' model, the
// quick legality test, and the one that looks at the board in full, agree
// with playing each move on a copy for every move by the movement rules,
// and so does the check.
TEST(PgnBoard, LegalityAgreesWithTheModelAndTheReplay) {
  int positions = 0, refused = 0, checks = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const support::ModelGame game = support::RandomGame(seed, 200);
    support::ChessModel model;
    pgn::Position pos;
    for (const support::ModelMove& played : game.moves) {
      std::vector<Listed> expected;
      for (const support::ModelMove& m : model.LegalMoves()) expected.emplace_back(m.from, m.to, m.promote);
      pgn::MoveList legal;
      pos.LegalMoves(legal);
      std::vector<Listed> got;
      for (int i = 0; i < legal.count; ++i) {
        got.emplace_back(legal.moves[i].from, legal.moves[i].to, legal.moves[i].promotion);
      }
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, expected) << "seed " << seed << ", ply " << positions;

      pgn::MoveList pseudo;
      pos.PseudoMoves(pseudo);
      for (int i = 0; i < pseudo.count; ++i) {
        const pgn::Move& m = pseudo.moves[i];
        ASSERT_EQ(pos.IsLegal(m), pos.IsLegalByReplay(m)) << "seed " << seed << ", " << m.from << "-" << m.to;
        ASSERT_EQ(pos.IsLegalInFull(m), pos.IsLegalByReplay(m)) << "seed " << seed << ", " << m.from << "-" << m.to;
        refused += pos.IsLegal(m) ? 0 : 1;
      }
      EXPECT_EQ(pos.HasLegalMove(), legal.count > 0);
      checks += pos.InCheck() ? 1 : 0;

      pgn::Move next;
      for (int i = 0; i < legal.count; ++i) {
        const pgn::Move& m = legal.moves[i];
        if (m.from == played.from && m.to == played.to && m.promotion == played.promote) next = m;
      }
      pos.Play(next);
      model.Play(played);
      ++positions;
    }
  }
  // The games hold enough of what the quick test passes over.
  EXPECT_GT(positions, 5000);
  EXPECT_GT(refused, 1000);
  EXPECT_GT(checks, 100);
}

// Along random games: the moves found back from each square, for every
// kind of piece, are those of the movement rules that end there.
TEST(PgnBoard, MovesToASquareAreThoseThatEndThere) {
  using Found = std::tuple<int, int, char, bool>;  // from, to, promotion, en passant
  int positions = 0, found = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    const support::ModelGame game = support::RandomGame(seed, 200);
    pgn::Position pos;
    for (const support::ModelMove& played : game.moves) {
      for (const char kind : {'K', 'Q', 'R', 'B', 'N', 'P'}) {
        pgn::MoveList all;
        pos.PseudoMoves(all, kind);
        for (int to = 0; to < 64; ++to) {
          std::vector<Found> expected, got;
          for (int i = 0; i < all.count; ++i) {
            const pgn::Move& m = all.moves[i];
            if (m.to == to && !m.castling) expected.emplace_back(m.from, m.to, m.promotion, m.enPassant);
          }
          pgn::MoveList back;
          pos.PseudoMovesTo(to, kind, back);
          for (int i = 0; i < back.count; ++i) {
            const pgn::Move& m = back.moves[i];
            got.emplace_back(m.from, m.to, m.promotion, m.enPassant);
          }
          std::sort(expected.begin(), expected.end());
          std::sort(got.begin(), got.end());
          ASSERT_EQ(got, expected) << "seed " << seed << ", ply " << positions << ", " << kind << " to " << to;
          found += static_cast<int>(got.size());
        }
      }
      pgn::MoveList legal;
      pos.LegalMoves(legal);
      for (int i = 0; i < legal.count; ++i) {
        const pgn::Move& m = legal.moves[i];
        if (m.from == played.from && m.to == played.to && m.promotion == played.promote) {
          pos.Play(m);
          break;
        }
      }
      ++positions;
    }
  }
  EXPECT_GT(positions, 2000);
  EXPECT_GT(found, 50000);
}

}  // namespace
