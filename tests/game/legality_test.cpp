#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_support.h"

namespace {

using support::BoardOf;
using support::NewGame;
using support::Place;

const char kOffBoard[] = "The square you moved to is off the board.";
const char kSameSquare[] = "The piece already occupies that square.";
const char kNoPiece[] = "No Piece on Start Square";
const char kNotYours[] = "Must move a piece of your own color.";
const char kOwnColor[] = "Cannot capture the same color piece.";
const char kKing[] = "Illegal King move.";
const char kQueen[] = "Illegal Queen move.";
const char kRook[] = "Illegal Rook move.";
const char kBishop[] = "Illegal Bishop move.";
const char kKnight[] = "Illegal Knight move.";
const char kPawn[] = "Illegal Pawn move.";
const char kTheKing[] = "Cannot capture the king.";

struct Case {
  const char* pieces;  // nullptr: the starting position
  const char* move;
  char side;
  const char* reason;  // nullptr: legal
};

void Check(const Case& c, std::int16_t notation = kAbbreviated) {
  ChessGame g;
  NewGame(g, notation);
  if (c.pieces != nullptr) Place(g, c.pieces);
  CopyText(message, "untouched");
  SCOPED_TRACE(std::string(c.pieces ? c.pieces : "start") + " / " + c.move);
  if (c.reason == nullptr) {
    EXPECT_EQ(g.IsLegalMove(c.move, c.side), 1) << message;
    EXPECT_STREQ(message, "untouched");
  } else {
    EXPECT_EQ(g.IsLegalMove(c.move, c.side), 0);
    EXPECT_STREQ(message, c.reason);
  }
}

TEST(Legality, StepsInOrderFromTheStartingPosition) {
  const Case cases[] = {
      {nullptr, "e2-e4", 'W', nullptr},
      {nullptr, "e2-e3", 'W', nullptr},
      {nullptr, "g1-f3", 'W', nullptr},
      {nullptr, "b1-c3", 'W', nullptr},  // a knight jumps
      {nullptr, "e7-e5", 'B', nullptr},
      {nullptr, "e2-e5", 'W', kPawn},
      {nullptr, "g1-g3", 'W', kKnight},
      {nullptr, "f1-c4", 'W', kBishop},
      {nullptr, "e1-g1", 'W', kOwnColor},
      {nullptr, "a1-a2", 'W', kOwnColor},
      {nullptr, "e2-e4", 'B', kNotYours},
      {nullptr, "e4-e5", 'W', kNoPiece},
      {nullptr, "z9-e4", 'W', kNoPiece},  // the start square is not range-checked
      {nullptr, "e2-e2", 'W', kSameSquare},
      {nullptr, "e2-e9", 'W', kOffBoard},
      {nullptr, "e2-i4", 'W', kOffBoard},
      {nullptr, "draw", 'W', kOffBoard},
      {nullptr, "e4", 'W', kOffBoard},
      {nullptr, "Nf3", 'W', kOffBoard},
      {nullptr, "", 'W', kOffBoard},
      {"Ke1 Bf1 Rh1 ke8", "e1-g1", 'W', kKing},  // g1 free, f1 not
  };
  for (const Case& c : cases) Check(c);
}

TEST(Legality, PieceRules) {
  const Case cases[] = {
      // pawns: one step, first double step, forward captures only
      {"Ke1 Pe3 ke8", "e3-e5", 'W', kPawn},
      {"Ke1 Pe2 pe3 ke8", "e2-e3", 'W', kPawn},
      {"Ke1 Pe2 pe3 ke8", "e2-e4", 'W', kPawn},
      {"Ke1 Pe2 ke8", "e2-d3", 'W', kPawn},
      {"Ke1 Pe4 pd3 ke8", "e4xd3", 'W', kPawn},
      {"Ke1 Pe4 pd5 ke8", "e4xd5", 'W', nullptr},
      {"Ke1 Pe4 pd5 ke8", "e4-d5", 'W', nullptr},  // the position decides, not the 'x'
      {"Ke1 Pe4 pd5 ke8", "d5xe4", 'B', nullptr},
      {"Ke1 Pe4 pd5 ke8", "e4-e3", 'W', kPawn},
      {"Ke1 pd7 ke8", "d7-d5", 'B', nullptr},
      {"Ke1 pd7 ke8", "d7-d4", 'B', kPawn},
      {"Ke1 pd6 ke8", "d6-d4", 'B', kPawn},
      // lines
      {"Ke1 Ra1 Pa4 ke8", "a1-a3", 'W', nullptr},
      {"Ke1 Ra1 Pa4 ke8", "a1-a5", 'W', kRook},
      {"Ke1 Ra1 pa4 ke8", "a1xa4", 'W', nullptr},
      {"Ke1 Ra1 pa4 ke8", "a1-a5", 'W', kRook},
      {"Ke1 Ra1 ke8", "a1-b2", 'W', kRook},
      {"Ke1 Bc1 ke8", "c1-h6", 'W', nullptr},
      {"Ke1 Bc1 pe3 ke8", "c1xe3", 'W', nullptr},
      {"Ke1 Bc1 pe3 ke8", "c1-f4", 'W', kBishop},
      {"Ke1 Bc1 ke8", "c1-c2", 'W', kBishop},
      {"Ke1 Qd1 ke8", "d1-h5", 'W', nullptr},
      {"Ke1 Qd1 ke8", "d1-d7", 'W', nullptr},
      {"Ke1 Qd1 ke8", "d1-a1", 'W', nullptr},
      {"Ke1 Qd1 ke8", "d1-e3", 'W', kQueen},
      {"Ke1 Qd1 pf3 ke8", "d1-g4", 'W', kQueen},
      // knights and kings
      {"Ke1 Nb1 pc3 ke8", "b1xc3", 'W', nullptr},
      {"Ke1 Nb1 ke8", "b1-b3", 'W', kKnight},
      {"Ke1 ke8", "e1-e2", 'W', nullptr},
      {"Ke1 ke8", "e1-e3", 'W', kKing},
      // check is not looked at
      {"Ke1 Ne2 re8 kh8", "e2-c3", 'W', nullptr},
      {"Ke1 ke8 qe2", "e1-f1", 'W', nullptr},
      {"Ke1 Qd1 ke8", "d1-d8", 'W', nullptr},  // puts the king in check
      // but a king is never taken, whatever could reach it
      {"Ke1 ke8 bb4", "b4xe1", 'B', kTheKing},
      {"Ke1 Nf6 ke8", "f6xe8", 'W', kTheKing},
      {"Ke1 Qd1 ke8", "d1-e8", 'W', kTheKing},
      {"Ke1 ke2", "e1xe2", 'W', kTheKing},
      {"Ke1 Pd7 ke8", "d7xe8", 'W', kTheKing},
  };
  for (const Case& c : cases) Check(c);
}

struct Castling {
  const char* pieces;
  const char* move;
  char side;
  int rightsHeld;  // 0: the right for that side already given up
  int expect;
};

TEST(Legality, Castling) {
  const Castling cases[] = {
      {"Ke1 Ra1 Rh1 ke8", "e1-g1", 'W', 1, 1},
      {"Ke1 Ra1 Rh1 ke8", "e1-c1", 'W', 1, 1},
      {"Ke1 Ra1 Rh1 ke8", "e1-g1", 'W', 0, 0},
      {"Ke1 Ra1 Rh1 ke8", "e1-c1", 'W', 0, 0},
      {"Ke1 Ra1 Nb1 ke8", "e1-c1", 'W', 1, 1},  // b1 is not examined
      {"Ke1 Ra1 Qd1 ke8", "e1-c1", 'W', 1, 0},
      {"Ke1 Rh1 ng1 ke8", "e1-g1", 'W', 1, 0},
      {"Ke1 Rh1 ke8 re2", "e1-g1", 'W', 1, 1},  // castling out of check is accepted
      {"Ke1 ke8 ra8 rh8", "e8-g8", 'B', 1, 1},
      {"Ke1 ke8 ra8 rh8", "e8-c8", 'B', 1, 1},
      {"Ke1 ke8 ra8 rh8", "e8-g8", 'B', 0, 0},
      {"Ke1 ke8 ra8 rh8", "e8-c8", 'B', 0, 0},
      {"Ke1 ke8 ra8 qd8", "e8-c8", 'B', 1, 0},
      // a rook taken on its home square keeps its Origin, but cannot castle
      {"Ke1 Ra1 ke8 bh1", "e1-g1", 'W', 1, 0},
      {"Ke1 Ra1 ke8", "e1-g1", 'W', 1, 0},
      {"Ke1 Rh1 ke8", "e1-c1", 'W', 1, 0},
      {"Ke1 ke8 rh8 Na8", "e8-c8", 'B', 1, 0},
      {"Ke1 ke8 ra8", "e8-g8", 'B', 1, 0},
  };
  for (const Castling& c : cases) {
    ChessGame g;
    NewGame(g, kAbbreviated);
    Place(g, c.pieces);
    const bool kingSide = c.move[3] == 'g';
    if (c.side == 'W') {
      (kingSide ? g.WhiteCanCastleK : g.WhiteCanCastleQ) = static_cast<std::int16_t>(c.rightsHeld);
    } else {
      (kingSide ? g.BlackCanCastleK : g.BlackCanCastleQ) = static_cast<std::int16_t>(c.rightsHeld);
    }
    SCOPED_TRACE(std::string(c.pieces) + " / " + c.move);
    EXPECT_EQ(g.IsLegalMove(c.move, c.side), c.expect);
    if (c.expect == 0) {
      EXPECT_STREQ(message, kKing);
    }
    EXPECT_EQ(g.WhiteCanCastleK + g.WhiteCanCastleQ + g.BlackCanCastleK + g.BlackCanCastleQ,
              3 + c.rightsHeld);  // castling leaves the rights to the position update
  }
}

TEST(Legality, CastlingNeedsTheRookOnThatSideUnmoved) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  Place(g, "Ke1 Ra1 Rh1 ke8 ra8 rh8");
  g.PosArray[7].Origin = 0;   // White's h-rook has been away and back
  g.PosArray[16].Origin = 0;  // Black's a-rook likewise
  EXPECT_EQ(g.IsLegalMove("e1-g1", 'W'), 0);
  EXPECT_EQ(g.IsLegalMove("e1-c1", 'W'), 1);
  EXPECT_EQ(g.IsLegalMove("e8-c8", 'B'), 0);
  EXPECT_EQ(g.IsLegalMove("e8-g8", 'B'), 1);
}

// Whole games as entered: the rook taken at home, then castling on its side
// is refused; a king is not taken; nothing of a refused move is stored.
TEST(Legality, InPlayedGames) {
  const struct {
    std::vector<const char*> moves;
    const char* refused;
    const char* reason;
  } cases[] = {
      {{"g4", "b6", "Nh3", "Bb7", "Nf4", "Bxh1", "Bh3", "e6"}, "0-0", kKing},
      {{"g3", "b6", "Bg2", "Ba6", "Bxa8", "e6", "Nf3", "Qe7", "Nc3"}, "0-0-0", kKing},
      {{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "d3", "Bb4+", "h3"}, "Bxe1", kTheKing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    ChessGame g;
    NewGame(g, kAbbreviated);
    support::MoveEntry entry(g);
    for (const char* m : c.moves) ASSERT_EQ(entry.Add(m, SideToMove(g)), 1) << m;
    const std::string board = support::BoardOf(g);
    const int pairs = g.GetNumberOfMoves();
    EXPECT_EQ(entry.Add(c.refused, SideToMove(g)), 0);
    EXPECT_STREQ(message, c.reason);
    EXPECT_EQ(support::BoardOf(g), board);
    EXPECT_EQ(g.GetNumberOfMoves(), pairs);
  }
}

TEST(Legality, KingsFirstOrdinaryMoveGivesUpBothRights) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  Place(g, "Ke1 Ra1 Rh1 ke8 ra8 rh8");
  ASSERT_EQ(g.IsLegalMove("e1-f1", 'W'), 1);  // checked, not yet made
  EXPECT_EQ(g.WhiteCanCastleK, 0);
  EXPECT_EQ(g.WhiteCanCastleQ, 0);
  EXPECT_EQ(g.BlackCanCastleK, 1);
  EXPECT_EQ(g.BlackCanCastleQ, 1);

  // Out and back: Origin 0 and no rights, so no castling.
  g.UpdatePosition("e1-f1");
  ASSERT_EQ(g.IsLegalMove("f1-e1", 'W'), 1);
  g.UpdatePosition("f1-e1");
  g.WhiteCanCastleK = 1;  // even with the right restored, the king has moved
  EXPECT_EQ(g.IsLegalMove("e1-g1", 'W'), 0);
  EXPECT_STREQ(message, kKing);

  // A refused king move gives up nothing; the translation's search does.
  ChessGame h;
  NewGame(h, kAbbreviated);
  Place(h, "Ke1 ke8 ra8 rh8");
  EXPECT_EQ(h.IsLegalMove("e8-e6", 'B'), 0);
  EXPECT_EQ(h.BlackCanCastleK, 1);
  char text[kMoveTextSize] = "Kd8";
  h.TranslateMove(text, 'B');
  EXPECT_STREQ(text, "e8-d8");
  EXPECT_EQ(h.BlackCanCastleK, 0);
  EXPECT_EQ(h.BlackCanCastleQ, 0);
}

// En passant, in real games through the road of an entry: only right after
// the two-square step of the pawn beside the capturer.
TEST(Legality, EnPassant) {
  const struct {
    std::int16_t notation;
    std::vector<const char*> moves;
    const char* capture;
    const char* victim;  // the square emptied when the capture is legal, else ""
  } cases[] = {
      {kAbbreviated, {"e4", "a6", "e5", "d5"}, "exd6 ep", "d5"},
      {kAbbreviated, {"e4", "a6", "e5", "f5"}, "exf6 ep", "f5"},
      {kLongAlgebraic, {"e2-e4", "a7-a6", "e4-e5", "d7-d5"}, "e5xd6 ep", "d5"},
      {kAbbreviated, {"a3", "e5", "a4", "e4", "d4"}, "exd3 ep", "d4"},
      {kLongAlgebraic, {"a2-a3", "e7-e5", "a3-a4", "e5-e4", "f2-f4"}, "e4xf3 ep", "f4"},
      {kAbbreviated, {"e4", "d6", "e5", "d5"}, "exd6 ep", ""},  // a step of one square, twice
      {kLongAlgebraic, {"e2-e4", "d7-d6", "e4-e5", "d6-d5"}, "e5xd6 ep", ""},
      {kAbbreviated, {"e4", "d5", "e5", "a6", "Nf3", "a5"}, "exd6 ep", ""},  // not the last move
      {kAbbreviated, {"e4", "c5", "e5", "d5"}, "exc6 ep", ""},
      {kAbbreviated, {"a3", "e5", "a4", "e4", "d3", "a6", "d4"}, "exd3 ep", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capture);
    ChessGame g;
    NewGame(g, c.notation);
    support::MoveEntry entry(g);
    for (const char* m : c.moves) ASSERT_EQ(entry.Add(m, SideToMove(g)), 1) << m;
    const std::string before = BoardOf(g);
    const int legal = c.victim[0] != '\0' ? 1 : 0;
    EXPECT_EQ(entry.Add(c.capture, SideToMove(g)), legal);
    EXPECT_EQ(g.IsEnPassant(), 0);
    if (legal == 1) {
      EXPECT_EQ(g.PieceAt(c.victim[0], c.victim[1]), -1);
    } else {
      EXPECT_STREQ(message, kPawn);
      EXPECT_EQ(BoardOf(g), before);
    }
  }
}

TEST(Legality, OnlyAPawnCanCaptureEnPassant) {
  ChessGame g;
  NewGame(g, kLongAlgebraic);
  g.SetEnPassant(1);  // "g1-f3 ep" typed in long notation
  EXPECT_EQ(g.IsLegalMove("g1-f3 ep", 'W'), 0);
  EXPECT_STREQ(message, kKnight);
  g.SetEnPassant(0);
  EXPECT_EQ(g.IsLegalMove("g1-f3", 'W'), 1);
}

TEST(Legality, PathTests) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  Place(g, "Ke1 Ra1 Pc1 pa5 ke8");
  EXPECT_EQ(g.IsClear('a', '1', 'a', '4'), 1);
  EXPECT_EQ(g.IsClear('a', '1', 'a', '5'), 0);         // the target counts
  EXPECT_EQ(g.IsClear2Capture('a', '1', 'a', '5'), 1);  // it does not here
  EXPECT_EQ(g.IsClear2Capture('a', '1', 'a', '6'), 0);
  EXPECT_EQ(g.ValidCapture('a', '1', 'a', '5'), 1);
  EXPECT_EQ(g.ValidCapture('a', '1', 'a', '4'), 0);     // nothing to take
  EXPECT_EQ(g.ValidCapture('a', '1', 'c', '1'), 0);     // own colour
  EXPECT_EQ(g.IsClear('a', '1', 'd', '1'), 0);          // along a rank
  EXPECT_EQ(g.IsClear('c', '1', 'f', '4'), 1);          // a diagonal
  EXPECT_EQ(g.IsClear('e', '1', 'a', '5'), 0);          // the diagonal ends on a5
  EXPECT_EQ(g.ValidCapture2('a', '1', 'h', '8'), 1);    // no path is examined
  EXPECT_EQ(g.ValidCapture2('a', '1', 'c', '1'), 0);
  EXPECT_EQ(g.ValidCapture2('b', '1', 'c', '3'), 0);    // nothing on the start
}

}  // namespace
