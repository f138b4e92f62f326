// The position: move counts to a depth from the well-known positions, FEN
// both ways, SAN both ways along random games, and the position held to the
// record, its PGN writer and its numeric texts along the record's own games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "chessgam.h"
#include "game_support.h"
#include "numeric.h"
#include "pgn.h"
#include "position.h"

namespace {

using chess::Move;
using chess::MoveList;
using chess::Position;
using chess::Undo;

Position FromFen(const std::string& fen) {
  Position pos;
  std::string reason;
  EXPECT_TRUE(pos.ReadFen(fen, reason)) << fen << ": " << reason;
  return pos;
}

// The leaves of the tree of legal moves to the depth, every move played and
// unplayed on the one position.
std::uint64_t Perft(Position& pos, int depth) {
  MoveList legal;
  pos.LegalMoves(legal);
  if (depth == 1) return static_cast<std::uint64_t>(legal.count);
  std::uint64_t leaves = 0;
  for (const Move& m : legal) {
    Undo undo;
    pos.Play(m, undo);
    leaves += Perft(pos, depth - 1);
    pos.Unplay(m, undo);
  }
  return leaves;
}

// The debug builds check every position on the way and go slower: they
// count the trees up to this many leaves, the optimised ones all of them.
// The random games below are fewer there too.
#ifdef NDEBUG
constexpr std::uint64_t kMostLeaves = 6000000;
constexpr int kSlower = 1;
#else
constexpr std::uint64_t kMostLeaves = 500000;
constexpr int kSlower = 4;
#endif

struct PerftCase {
  const char* name;
  const char* fen;
  std::vector<std::uint64_t> leaves;  // to depth 1, 2, ...
};

TEST(Position, CountsTheMovesOfKnownPositions) {
  const PerftCase cases[] = {
      {"start", chess::kStartFen, {20, 400, 8902, 197281, 4865609}},
      {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
       {48, 2039, 97862, 4085603}},
      // En passant and pins along ranks.
      {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238, 674624}},
      // Promotions, castling, checks; and the same with the colours exchanged.
      {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
       {6, 264, 9467, 422333}},
      {"position 4 mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
       {6, 264, 9467, 422333}},
      {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379, 2103487}},
      {"position 6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
       {46, 2079, 89890, 3894594}},
  };
  for (const PerftCase& c : cases) {
    SCOPED_TRACE(c.name);
    Position pos = FromFen(c.fen);
    for (std::size_t depth = 1; depth <= c.leaves.size() && c.leaves[depth - 1] <= kMostLeaves; ++depth) {
      EXPECT_EQ(Perft(pos, static_cast<int>(depth)), c.leaves[depth - 1]) << "depth " << depth;
    }
    EXPECT_EQ(pos.Fen(), c.fen) << "every move was unplayed";
  }
}

TEST(Position, WritesTheFenItRead) {
  for (const char* fen : {
           chess::kStartFen,
           "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
           "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2",
           "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 17 40",
           "8/8/8/8/8/8/8/K6k b - - 99 9999",
           "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30",
       }) {
    EXPECT_EQ(FromFen(fen).Fen(), fen);
  }
  // Without the clocks, they are 0 and 1.
  EXPECT_EQ(FromFen("4k3/8/8/8/8/8/8/4K3 w - -").Fen(), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
}

TEST(Position, RefusesABadFenWithItsReason) {
  const struct {
    const char* fen;
    const char* reason;
  } cases[] = {
      {"", "six fields"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0", "this one has 5"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 x", "more"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1", "eight ranks"},
      {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "no '9'"},
      {"rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "two digits in a row"},
      {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "eight ranks"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1", "no 'X'"},
      {"rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", "one king of each colour"},
      {"4k3/8/8/8/8/8/8/4KK2 w - - 0 1", "one king of each colour"},
      {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "first or the last rank"},
      {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "w or b"},
      {"4k3/8/8/8/8/8/8/4K3 w KK - 0 1", "KQkq, each once"},
      {"4k3/8/8/8/8/8/8/4K2R w Q - 0 1", "king and that rook"},
      {"4k3/8/8/8/8/8/8/4K3 w - e3 0 1", "sixth rank"},
      {"4k3/8/8/8/8/8/8/4K3 w - e6 0 1", "just passed over"},
      {"4k3/8/8/8/8/8/8/4K3 w - - x 1", "half-move clock"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", "move number"},
      {"R3k3/8/8/8/8/8/8/4K3 w - - 0 1", "cannot be in check"},
  };
  for (const auto& c : cases) {
    Position pos;
    std::string reason;
    EXPECT_FALSE(pos.ReadFen(c.fen, reason)) << c.fen;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.fen << ": " << reason;
    EXPECT_EQ(pos.Fen(), chess::kStartFen) << "a refused FEN leaves the position as it was";
  }
}

// The SAN of one move in a position, and the move read back from it.
TEST(Position, WritesAndReadsSan) {
  const struct {
    const char* fen;
    const char* from;
    const char* to;
    chess::Kind promotion;
    const char* san;
  } cases[] = {
      {chess::kStartFen, "g1", "f3", chess::kNoKind, "Nf3"},
      {chess::kStartFen, "e2", "e4", chess::kNoKind, "e4"},
      // Two knights reach d2: the file tells them apart; on one file, the rank.
      {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1", "d2", chess::kNoKind, "Nbd2"},
      {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", "a1", "a2", chess::kNoKind, "R1a2"},
      // Three queens: file and rank both.
      {"7k/8/8/8/Q1Q5/8/Q7/4K3 w - - 0 1", "a4", "b3", chess::kNoKind, "Qa4b3"},
      // The twin is pinned to its king: no coordinate.
      {"4k3/8/2b5/8/8/5N2/8/1N5K w - - 0 1", "b1", "d2", chess::kNoKind, "Nd2"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", chess::kNoKind, "exd6"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", chess::kNoKind, "O-O"},
      {"r3k3/8/8/8/8/8/8/3K4 b q - 0 1", "e8", "c8", chess::kNoKind, "O-O-O+"},
      {"3k4/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8", chess::kQueen, "b8=Q+"},
      {"2rk4/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "c8", chess::kKnight, "bxc8=N"},
      {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "d8", "h4", chess::kNoKind, "Qh4#"},
  };
  const auto squareOf = [](const char* s) { return chess::SquareAt(s[0] - 'a', s[1] - '1'); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.san);
    const Position pos = FromFen(c.fen);
    Move m;
    ASSERT_TRUE(pos.FindMove(squareOf(c.from), squareOf(c.to), c.promotion, m));
    EXPECT_EQ(pos.San(m), c.san);
    Move read;
    std::string reason;
    ASSERT_TRUE(pos.ReadSan(c.san, read, reason)) << reason;
    EXPECT_EQ(read, m);
  }
}

// What PGN files hold beside the SAN the program writes, and what is
// refused and why.
TEST(Position, ReadsSanAsPgnFilesHoldIt) {
  const struct {
    const char* fen;
    const char* text;
    const char* san;     // the move read, written again; null for a refusal
    const char* reason;  // part of the refusal
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", "O-O-O", nullptr},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O!?", "O-O", nullptr},
      {chess::kStartFen, "Ng1f3", "Nf3", nullptr},
      {chess::kStartFen, "Ngf3", "Nf3", nullptr},
      {chess::kStartFen, "g1-f3", nullptr, "not a move"},
      {chess::kStartFen, "e4!", "e4", nullptr},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6 e.p.", "exd6", nullptr},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6ep", "exd6", nullptr},
      {"3k4/1P6/8/8/8/8/8/4K3 w - - 0 1", "b8Q", "b8=Q+", nullptr},
      {"3k4/1P6/8/8/8/8/8/4K3 w - - 0 1", "b8=R+", "b8=R+", nullptr},
      {"2rk4/1P6/8/8/8/8/8/4K3 w - - 0 1", "bxc8=B", "bxc8=B", nullptr},
      {"3k4/1P6/8/8/8/8/8/4K3 w - - 0 1", "b8=n", "b8=N", nullptr},
      {"3k4/1P6/8/8/8/8/8/4K3 w - - 0 1", "b8", nullptr, "without naming the piece"},
      {"3k4/1P6/8/8/8/8/8/4K3 w - - 0 1", "b8=K", nullptr, "names no piece a pawn can become"},
      {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "Ra1a8+", "Ra8+", nullptr},
      {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "Nd2", nullptr, "ambiguous: it could be Nbd2 or Nfd2"},
      {"4k3/8/2b5/8/8/5N2/8/1N5K w - - 0 1", "Nfd2", nullptr, "not a legal move"},
      {chess::kStartFen, "O-O", nullptr, "king-side is not legal"},
      {chess::kStartFen, "Nf4", nullptr, "not a legal move"},
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", "d5", nullptr, "not a legal move"},
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", "ed5", "exd5", nullptr},
      {chess::kStartFen, "Zf3", nullptr, "not a move in SAN"},
      {chess::kStartFen, "+", nullptr, "names no move"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Position pos = FromFen(c.fen);
    Move m;
    std::string reason;
    const bool read = pos.ReadSan(c.text, m, reason);
    ASSERT_EQ(read, c.san != nullptr) << reason;
    if (read) {
      EXPECT_EQ(pos.San(m), c.san);
    } else {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
  }
}

TEST(Position, TellsCheckMateAndStalemate) {
  const struct {
    const char* fen;
    bool check, mate, stalemate;
  } cases[] = {
      {chess::kStartFen, false, false, false},
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", true, true, false},
      {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", true, false, false},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false, false, true},
      // Only the en passant capture takes the checking pawn.
      {"8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", true, false, false},
  };
  for (const auto& c : cases) {
    const Position pos = FromFen(c.fen);
    EXPECT_EQ(pos.InCheck(), c.check) << c.fen;
    EXPECT_EQ(pos.IsMate(), c.mate) << c.fen;
    EXPECT_EQ(pos.IsStalemate(), c.stalemate) << c.fen;
  }
}

// A game of the most pairs a record keeps, knights going back and forth:
// the half-move clock and the move number stop at the most they hold, and
// a move unplayed there gives the counts before it back.
TEST(Position, CountsStopAtTheMostTheyHold) {
  Position pos;
  const Move out[2] = {{6, 21, chess::kNoKind}, {62, 45, chess::kNoKind}};  // Nf3, Nf6
  const Move back[2] = {{21, 6, chess::kNoKind}, {45, 62, chess::kNoKind}};
  Undo undo;
  for (int half = 0; half < 2 * 32767; ++half) {
    const Move& m = (half / 2) % 2 == 0 ? out[half % 2] : back[half % 2];
    ASSERT_TRUE(pos.IsLegal(m)) << half;
    pos.Play(m, undo);
  }
  EXPECT_EQ(pos.HalfMoveClock(), 32767);
  EXPECT_EQ(pos.MoveNumber(), 32767);
  EXPECT_TRUE(pos.IsOk());
  const Move last = back[0];
  ASSERT_TRUE(pos.IsLegal(last));
  pos.Play(last, undo);
  pos.Unplay(last, undo);
  EXPECT_EQ(pos.HalfMoveClock(), 32767);
  EXPECT_EQ(pos.MoveNumber(), 32767);
}

// Random games of random legal moves: at every half-move each legal move's
// SAN reads back as that move, the FEN reads back as the position, and
// unplaying the move gives the position before it again.
TEST(Position, RandomGamesComeBackThroughSanAndFen) {
  // The first games read back every legal move's SAN; the others, the
  // many, the one played.
  const int kGamesReadInFull = 32 / kSlower;
  std::mt19937 random(20270104);
  int halves = 0, captures = 0, promotions = 0, castlings = 0, enPassants = 0;
  for (int game = 0; game < 300 / kSlower; ++game) {
    Position pos;
    for (int ply = 0; ply < 300; ++ply) {
      MoveList legal;
      pos.LegalMoves(legal);
      if (legal.count == 0) break;
      for (const Move& m : legal) {
        if (game >= kGamesReadInFull) break;
        const std::string san = pos.San(m);
        Move read;
        std::string reason;
        ASSERT_TRUE(pos.ReadSan(san, read, reason)) << san << " in " << pos.Fen() << ": " << reason;
        ASSERT_EQ(read, m) << san << " in " << pos.Fen();
      }
      // Castling and en passant, rare in random play, are taken half the
      // times they are there.
      Move m = legal.moves[random() % static_cast<unsigned>(legal.count)];
      for (const Move& l : legal) {
        const chess::Kind kind = chess::KindOf(pos.At(l.from));
        const bool rare = (kind == chess::kKing && std::abs(l.to - l.from) == 2) ||
                          (kind == chess::kPawn && l.to == pos.EnPassant());
        if (rare && random() % 2 == 0) m = l;
      }
      const std::string san = pos.San(m);
      Move read;
      std::string reason;
      ASSERT_TRUE(pos.ReadSan(san, read, reason)) << san << " in " << pos.Fen() << ": " << reason;
      ASSERT_EQ(read, m) << san << " in " << pos.Fen();
      captures += san.find('x') != std::string::npos;
      promotions += san.find('=') != std::string::npos;
      castlings += san[0] == 'O';
      enPassants += m.to == pos.EnPassant() && chess::KindOf(pos.At(m.from)) == chess::kPawn &&
                    chess::FileOf(m.from) != chess::FileOf(m.to);

      const Position before = pos.Copy();
      Undo undo;
      pos.Play(m, undo);
      Position again;
      ASSERT_TRUE(again.ReadFen(pos.Fen(), reason)) << pos.Fen() << ": " << reason;
      ASSERT_EQ(again, pos) << pos.Fen();
      pos.Unplay(m, undo);
      ASSERT_EQ(pos, before) << "after unplaying " << san << " in " << before.Fen();
      pos.Play(m, undo);
      ++halves;
    }
  }
  // The games hold enough of each kind of move.
  EXPECT_GT(halves, 60000 / kSlower);
  EXPECT_GT(captures, 6000 / kSlower);
  EXPECT_GT(promotions, 200 / kSlower);
  EXPECT_GT(castlings, 120 / kSlower);
  EXPECT_GT(enPassants, 60 / kSlower);
}

// Along random games, castling and en passant taken where they are there:
// the moves found back from every square, for every kind, and the answer
// of IsLegal for every move of a piece to another square, are those of the
// legal moves, and there is a legal move when there are some; so are they
// in the perft positions and in a mate and a stalemate.
TEST(Position, FindsTheMovesToASquareFromIt) {
  std::mt19937 random(31);
  int positions = 0, found = 0;
  const auto check = [&](const Position& pos) {
    MoveList legal;
    pos.LegalMoves(legal);
    ASSERT_EQ(pos.HasLegalMove(), legal.count > 0) << pos.Fen();
    for (int to = 0; to < 64; ++to) {
      for (int k = chess::kPawn; k < chess::kKinds; ++k) {
        std::vector<std::tuple<int, int, int>> expected, got;
        for (const Move& m : legal) {
          if (m.to == to && chess::KindOf(pos.At(m.from)) == k) expected.emplace_back(m.from, m.to, m.promotion);
        }
        MoveList back;
        pos.MovesTo(to, static_cast<chess::Kind>(k), back);
        for (const Move& m : back) got.emplace_back(m.from, m.to, m.promotion);
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "kind " << k << " to " << chess::SquareName(to) << " in " << pos.Fen();
        found += static_cast<int>(got.size());
      }
      for (int from = 0; from < 64; ++from) {
        if (pos.At(from) == chess::kNoPiece) continue;
        bool listed = false;
        for (const Move& m : legal) listed = listed || (m.from == from && m.to == to && m.promotion == chess::kNoKind);
        ASSERT_EQ(pos.IsLegal({static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), chess::kNoKind}), listed)
            << chess::SquareName(from) << chess::SquareName(to) << " in " << pos.Fen();
      }
    }
    ++positions;
  };
  for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
                          "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                          "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",
                          "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"}) {
    check(FromFen(fen));
  }
  for (int game = 0; game < 40 / kSlower; ++game) {
    Position pos;
    for (int ply = 0; ply < 200; ++ply) {
      check(pos);
      MoveList legal;
      pos.LegalMoves(legal);
      if (legal.count == 0) break;
      Move m = legal.moves[random() % static_cast<unsigned>(legal.count)];
      for (const Move& l : legal) {
        const chess::Kind kind = chess::KindOf(pos.At(l.from));
        if ((kind == chess::kKing && std::abs(l.to - l.from) == 2) || (kind == chess::kPawn && l.to == pos.EnPassant()))
          m = l;
      }
      Undo undo;
      pos.Play(m, undo);
    }
  }
  EXPECT_GT(positions, 3000 / kSlower);
  EXPECT_GT(found, 90000 / kSlower);
}

// The board in the layout of support::BoardOf: a8 to h8 first.
std::string BoardOf(const Position& pos) {
  std::string out;
  const char letters[] = ".PNBRQK..pnbrqk";
  for (int rank = 7; rank >= 0; --rank)
    for (int file = 0; file < 8; ++file) out += letters[pos.At(chess::SquareAt(file, rank))];
  return out;
}

// The SAN texts of a PGN game's movetext, in order.
std::vector<std::string> SanOfPgn(const std::string& pgn) {
  std::vector<std::string> out;
  std::istringstream lines(pgn);
  std::string line;
  bool tags = true;
  while (std::getline(lines, line)) {
    if (tags) {
      tags = line.empty() || line[0] == '[';
      if (tags) continue;
    }
    std::istringstream words(line);
    std::string w;
    while (words >> w) {
      if (w.back() == '.' || w == "*" || w == "1-0" || w == "0-1" || w == "1/2-1/2") continue;
      out.push_back(w);
    }
  }
  return out;
}

// Random legal games entered through the record's own road: at every
// half-move the position's legal moves are the tests' model's, and the ones
// the record's rules accept in their long form (castling aside: those rules
// accept castling out of check); its board is the record's; its SAN is what
// the PGN writer wrote, and the numeric texts the record gives name the
// moves the position played.
TEST(Position, AgreesWithTheRecordAlongItsGames) {
  int halves = 0;
  for (unsigned seed = 1; seed <= 40 / kSlower; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const support::ModelGame game = support::RandomGame(seed, 160);
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    support::MoveEntry entry(g);
    support::ChessModel model;
    Position pos;
    std::vector<std::string> sans;
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
      const support::ModelMove& played = game.moves[i];
      std::vector<std::tuple<int, int, int>> expected, got;
      for (const support::ModelMove& m : model.LegalMoves()) {
        expected.emplace_back(m.from, m.to, chess::PromotionKind(m.promote));
      }
      MoveList legal;
      pos.LegalMoves(legal);
      for (const Move& m : legal) got.emplace_back(m.from, m.to, m.promotion);
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, expected) << "ply " << i << " in " << pos.Fen();

      // The record's rules accept each legal move, written in its long form,
      // and, castling aside, no other move of the mover's pieces.
      const char side = i % 2 == 0 ? 'W' : 'B';
      for (int from = 0; from < 64; ++from) {
        if (pos.At(from) == chess::kNoPiece || chess::ColourOf(pos.At(from)) != pos.SideToMove()) continue;
        const chess::Kind kind = chess::KindOf(pos.At(from));
        for (int to = 0; to < 64; ++to) {
          if (to == from) continue;
          const bool enPassant = kind == chess::kPawn && to == pos.EnPassant() && chess::FileOf(from) != chess::FileOf(to);
          const bool capture = pos.At(to) != chess::kNoPiece || enPassant;
          const std::string text =
              chess::SquareName(from) + (capture ? "x" : "-") + chess::SquareName(to) + (enPassant ? " ep" : "");
          // The check clears the rights of a king it lets step: they are
          // put back after each question.
          const CastlingRights rights = CastlingRights::Of(g);
          g.SetEnPassant(enPassant ? 1 : 0);
          const bool accepted =
              g.IsLegalMove(text.c_str(), side) == 1 && (enPassant || g.LeavesKingAttacked(text.c_str()) == 0);
          g.SetEnPassant(0);
          rights.RestoreTo(g);
          bool isLegal = false;
          for (const Move& l : legal) isLegal = isLegal || (l.from == from && l.to == to);
          const bool castling = kind == chess::kKing && std::abs(to - from) == 2;
          if (isLegal || !castling) ASSERT_EQ(accepted, isLegal) << text << " in " << pos.Fen() << ": " << message;
        }
      }

      Move m;
      ASSERT_TRUE(pos.FindMove(played.from, played.to, chess::PromotionKind(played.promote), m));
      sans.push_back(pos.San(m));
      Undo undo;
      pos.Play(m, undo);
      model.Play(played);
      ASSERT_EQ(entry.Add(played.abv.c_str(), i % 2 == 0 ? 'W' : 'B', played.promote ? played.promote : 'Q'), 1)
          << played.abv;
      ASSERT_EQ(BoardOf(pos), support::BoardOf(g)) << "ply " << i;
      ++halves;
    }

    std::string pgn, reason;
    ASSERT_EQ(pgn::WriteGame(g, pgn, reason), 1) << reason;
    EXPECT_EQ(SanOfPgn(pgn), sans);

    // The numeric texts of the record name the same moves from the start.
    Position replay;
    std::size_t next = 0;
    for (const numeric::NumericPair& pair : numeric::NumericPairs(g)) {
      for (const std::string* half : {&pair.White, &pair.Black}) {
        if (half->empty()) continue;
        numeric::NumericText text;
        ASSERT_EQ(numeric::ParseNumericText(half->c_str(), text), 1) << *half;
        Move m;
        ASSERT_TRUE(replay.FindMove(chess::SquareAt(text.stf - 'a', text.str - '1'),
                                    chess::SquareAt(text.fif - 'a', text.fir - '1'),
                                    chess::PromotionKind(text.promotion), m))
            << *half;
        ASSERT_LT(next, sans.size());
        EXPECT_EQ(replay.San(m), sans[next++]);
        Undo undo;
        replay.Play(m, undo);
      }
    }
    EXPECT_EQ(next, sans.size());
    EXPECT_EQ(replay, pos);
  }
  EXPECT_GT(halves, 3000 / kSlower);
}

}  // namespace
