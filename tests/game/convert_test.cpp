/*
 * Checks that a game's moves can be turned from abbreviated to long notation and back without
 * disturbing the position. A row of typed texts goes into the move list, is replayed to build the
 * board, is converted each way, and is read back against the texts expected. The board, as one
 * string, is noted before the first conversion and compared after each. Further tests cover marks
 * and results carried over as typed, castling rights after a castling, and which texts count as a
 * long en passant capture.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game_support.h"

namespace {

using support::BoardOf;
using support::MoveEntry;
using support::NewGame;

using Pairs = std::vector<std::pair<std::string, std::string>>;

void Store(ChessGame& g, const Pairs& pairs) {
  g.FlMoves();
  std::int16_t num = 1;
  for (const auto& p : pairs) {
    ChessMove m;
    m.MoveNum = num++;
    CopyText(m.MoveW, p.first.c_str());
    CopyText(m.MoveB, p.second.c_str());
    g.PutMove(m);
  }
}

// Takes the front pair and puts it back at the end, so after n steps the pairs stand in their
// first order and the game can be converted or read again. The numbers must run 1, 2, 3 from the
// front.
Pairs Stored(ChessGame& g) {
  Pairs pairs;
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove m = g.GetMove();
    EXPECT_EQ(m.MoveNum, i + 1);
    pairs.emplace_back(m.MoveW, m.MoveB);
    g.PutMove(m);
  }
  return pairs;
}

struct Conversion {
  const char* name;
  Pairs abv;        // as typed
  Pairs lng;        // after ABVtoALGEBRAIC
  Pairs abvAgain;   // after ALGEBRAICtoABV of lng; empty: abv
};

// Ngf3 shows both outcomes of the way back: with the other knight still on b1 it returns as Nf3,
// but with that knight on d2, which also reaches f3, the g stays.
const Conversion kConversions[] = {
    {"placeholder", {{"", ""}}, {{"", ""}}, {}},
    {"annotations, castling, en passant, a result",
     {{"e4", "e5"}, {"Nf3!?", "Nc6"}, {"Bc4", "Bc5"}, {"0-0", "Nf6"}, {"d4", "exd4"},
      {"e5", "d5"}, {"exd6 ep", "Qxd6"}, {"Re1+", "Kf8"}, {"Nbd2", "draw"}},
     {{"e2-e4", "e7-e5"}, {"g1-f3!?", "b8-c6"}, {"f1-c4", "f8-c5"}, {"e1-g1", "g8-f6"},
      {"d2-d4", "e5xd4"}, {"e4-e5", "d7-d5"}, {"e5xd6 ep", "d8xd6"}, {"f1-e1+", "e8-f8"},
      {"b1-d2", "draw"}},
     {{"e4", "e5"}, {"Nf3!?", "Nc6"}, {"Bc4", "Bc5"}, {"0-0", "Nf6"}, {"d4", "exd4"},
      {"e5", "d5"}, {"exd6 ep", "Qxd6"}, {"Rfe1+", "Kf8"}, {"Nbd2", "draw"}}},
    {"Black castles long",
     {{"d4", "d5"}, {"c4", "Nc6"}, {"Nc3", "Bf5"}, {"Nf3", "Qd7"}, {"e3", "0-0-0"}},
     {{"d2-d4", "d7-d5"}, {"c2-c4", "b8-c6"}, {"b1-c3", "c8-f5"}, {"g1-f3", "d8-d7"},
      {"e2-e3", "e8-c8"}},
     {}},
    {"disambiguation follows the position",
     {{"e2-e4!?", "e5"}, {"Ngf3", "Nc6"}, {"Bfc4", "Nf6"}, {"d3", "resign"}},
     {{"e2-e4!?", "e7-e5"}, {"g1-f3", "b8-c6"}, {"f1-c4", "g8-f6"}, {"d2-d3", "resign"}},
     {{"e4!?", "e5"}, {"Nf3", "Nc6"}, {"Bc4", "Nf6"}, {"d3", "resign"}}},
    {"fianchetto: Ngf3 with Nd2 and Bg2",
     {{"d4", "Nf6"}, {"Nd2", "g6"}, {"g3", "Bg7"}, {"Bg2", "0-0"}, {"Ngf3", "d6"}},
     {{"d2-d4", "g8-f6"}, {"b1-d2", "g7-g6"}, {"g2-g3", "f8-g7"}, {"f1-g2", "e8-g8"},
      {"g1-f3", "d7-d6"}},
     {}},
    {"an en passant capture with a check mark keeps its ep mark",
     {{"e4", "Nf6"}, {"e5", "d5"}, {"exd6 ep+", "Qxd6"}},
     {{"e2-e4", "g8-f6"}, {"e4-e5", "d7-d5"}, {"e5xd6 ep", "d8xd6"}},
     {{"e4", "Nf6"}, {"e5", "d5"}, {"exd6 ep", "Qxd6"}}},
    {"a result as White's text, check marks typed in long form",
     {{"e4", "d5"}, {"Bb5+", "c6"}, {"resign", ""}},
     {{"e2-e4", "d7-d5"}, {"f1-b5+", "c7-c6"}, {"resign", ""}},
     {}},
};

TEST(Conversion, BothDirections) {
  for (const Conversion& c : kConversions) {
    SCOPED_TRACE(c.name);
    ChessGame g;
    NewGame(g, kAbbreviated);
    Store(g, c.abv);
    g.ReplayMoves();
    const std::string board = BoardOf(g);

    g.ABVtoALGEBRAIC();
    g.PutNotation(kLongAlgebraic);
    EXPECT_EQ(Stored(g), c.lng);
    EXPECT_EQ(BoardOf(g), board);
    EXPECT_EQ(g.EnPassant, 0);

    g.ALGEBRAICtoABV();
    g.PutNotation(kAbbreviated);
    EXPECT_EQ(Stored(g), c.abvAgain.empty() ? c.abv : c.abvAgain);
    EXPECT_EQ(BoardOf(g), board);
  }
}

// White's e2-e4+ gives no check, yet its plus sign survives: marks are carried over from the text,
// not worked out from the position.
TEST(Conversion, LongChecksAndTailsCarryOver) {
  ChessGame g;
  NewGame(g, kLongAlgebraic);
  Store(g, {{"e2-e4+", "e7-e5??"}, {"g1-f3!", "draw"}});
  g.ALGEBRAICtoABV();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Stored(g), (Pairs{{"e4+", "e5??"}, {"Nf3!", "draw"}}));
}

TEST(Conversion, KeepsCastlingInThePosition) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  MoveEntry entry(g);
  for (const char* m : {"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5", "0-0"}) {
    ASSERT_EQ(entry.Add(m, SideToMove(g)), 1) << m;
  }
  const std::string board = BoardOf(g);
  // The last eight of the 64 squares are White's first rank from a to h: rook on f1, king on g1,
  // e1 and h1 empty.
  EXPECT_EQ(board.substr(56), "RNBQ.RK.");
  g.ABVtoALGEBRAIC();
  EXPECT_EQ(BoardOf(g), board);
  EXPECT_EQ(g.WhiteCanCastleK, 0);
  // Black keeps the right with the knight still on g8, so the flag does not say that castling is
  // possible at this moment.
  EXPECT_EQ(g.BlackCanCastleK, 1);
  g.ALGEBRAICtoABV();
  EXPECT_EQ(BoardOf(g), board);
  EXPECT_EQ(Stored(g).back().first, "0-0");
}

}  // namespace

namespace {

// The mark must be "ep" after one blank or underscore and must end the text; a plus sign behind it
// is enough to fail.
TEST(Conversion, LongEnPassantTexts) {
  const struct { const char* text; int expected; } cases[] = {
      {"e5xd6 ep", 1}, {"e4xd3_ep", 1}, {"e5xd6ep", 0}, {"e5xd6 ep+", 0}, {"e5xd6 ex", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(IsLongEnPassant(c.text), c.expected) << c.text;
}

}  // namespace
