#include <gtest/gtest.h>

#include <string>

#include "game_support.h"

namespace {

using support::BoardOf;
using support::NewGame;
using support::OneLivingPiecePerSquare;
using support::Place;

struct Translation {
  const char* pieces;  // nullptr: the starting position
  const char* text;
  char color;
  const char* expected;
};

std::string Translated(ChessGame& g, const char* text, char color) {
  char s[kMoveTextSize];
  CopyText(s, text);
  EXPECT_EQ(g.TranslateMove(s, color), s);
  return s;
}

TEST(TranslateMove, AbbreviatedToLong) {
  const Translation cases[] = {
      {nullptr, "e4", 'W', "e2-e4"},
      {nullptr, "e5", 'B', "e7-e5"},
      {"Ke1 Pe3 ke8", "e4", 'W', "e3-e4"},
      {"Ke1 Pe2 Pe5 ke8", "e6", 'W', "e5-e6"},  // doubled pawns, either index order
      {"Ke1 Pe5 Pe2 ke8", "e6", 'W', "e5-e6"},
      {"Ke1 Pe6 ke8", "e4", 'W', "e2-e4"},      // a pawn ahead of the target counts from home
      {"Ke1 Re2 ke8", "e4", 'W', "e0-e4"},      // no pawn on the file
      {nullptr, "Nf3", 'W', "g1-f3"},           // b1 tried and refused, g1 accepted
      {nullptr, "Nc6", 'B', "b8-c6"},
      {nullptr, "Nf3+", 'W', "g1-f3"},
      {nullptr, "Nf3!?", 'W', "g1-f3"},
      {nullptr, "Nf3??", 'W', "g1-f3"},
      {nullptr, "Nd4", 'W', "g1-d4"},           // none accepted: the last tried
      {nullptr, "Qd4", 'W', "d1-d4"},
      {"Ke1 ke8", "Qd4", 'W', "Qd4"},           // no such piece
      {nullptr, "0-0", 'W', "e1-g1"},
      {nullptr, "0-0", 'B', "e8-g8"},
      {nullptr, "0-0+", 'W', "e1-g1"},
      {nullptr, "0-0-0", 'W', "e1-c1"},
      {nullptr, "0-0-0", 'B', "e8-c8"},
      {"Ke1 Rh1 ke8", "Kg1", 'W', "e1-g1"},
      {nullptr, "exd5", 'W', "e4xd5"},
      {nullptr, "exd4", 'B', "e5xd4"},
      {"Ke1 ke8 pa7", "exd5", 'W', "exd5"},     // White has no pawn
      {"Ke1 Nb1 Nf3 ke8", "Nbd2", 'W', "b1-d2"},
      {"Ke1 Nb1 Nf3 ke8", "Nfd2", 'W', "f3-d2"},
      {"Ke1 Nb1 Nf3 pd2 ke8", "Nbxd2", 'W', "b1xd2"},
      {"Kh2 Ra1 Ra5 ke8", "R1a3", 'W', "a1-a3"},
      {"Kh2 Ra1 Ra5 ke8", "R5a3", 'W', "a5-a3"},
      {"Kg1 Ra1 Rf1 ne1 kg8", "Raxe1", 'W', "a1xe1"},
      // The piece of the letter on the typed file or rank moves, never the
      // piece on the square an earlier piece's other coordinate builds.
      {"Ke1 Nd2 Ng1 Bg2 ke8", "Ngf3", 'W', "g1-f3"},  // d2 builds g2, the fianchettoed bishop
      {"Kg1 Rc2 Re1 Qe2 kg8", "Red1", 'W', "e1-d1"},  // c2 builds e2, the queen
      {"Kh2 Rg5 Re1 Ng1 kh8", "R1e2", 'W', "e1-e2"},  // g5 builds g1, a knight
      {"Ke1 Nf4 Nb3 Bb4 pd2 ke8", "Nbxd2", 'W', "b3xd2"},  // f4 builds b4, a bishop
      {"Ke1 kg8 rc6 rf8 bf6", "Rfd8", 'B', "f8-d8"},  // c6 builds f6, a bishop
      {"Ke1 Nb1 Nf3 Nb3 ke8", "N1d2", 'W', "b1-d2"},  // three knights
      {"Ke1 Nb1 Nf3 Nb3 ke8", "Nfd2", 'W', "f3-d2"},
      {"Ke1 Nb1 Nf3 Nb3 ke8", "Nb3d2", 'W', "b3-d2"},
      {"Ke1 Nb1 Nf3 Nb3 pd2 ke8", "Nb3xd2", 'W', "b3xd2"},
      {"Kg1 Qa5 Qe1 Qa1 kg8", "Qa1e5", 'W', "a1-e5"},
      {"Kg1 Qa5 Qe1 Qa1 kg8", "Qae5", 'W', "a5-e5"},  // two on the file: the first
      {"Ke1 Bc1 Bf1 Bd5 ke8", "Bdc4", 'W', "d5-c4"},  // two light-squared bishops
      {"Ke1 ke8", "Nbd2", 'W', "Nbd2"},               // no knight at all
      {nullptr, "Bfc4", 'W', "f1-c4"},
      {nullptr, "e2-e4", 'W', "e2-e4"},
      {nullptr, "e2-e4+", 'W', "e2-e4+"},
      {nullptr, "e4xd5", 'W', "e4xd5"},
      {nullptr, "O-O", 'W', "O-O"},
      {nullptr, "O-O-O", 'W', "O-O-O"},
      {nullptr, "draw", 'W', "draw"},
      {nullptr, "Resign", 'B', "Resign"},
      {nullptr, "resigns", 'W', "resigns"},
      {nullptr, "", 'W', ""},
      {nullptr, "e", 'W', "e"},
      {nullptr, "Nf3xx1", 'W', "Nf3xx1"},
      {nullptr, "abcdefgh", 'W', "abcdefgh"},
      {nullptr, "+", 'W', "+"},
  };
  for (const Translation& c : cases) {
    ChessGame g;
    NewGame(g, kAbbreviated);
    if (c.pieces != nullptr) Place(g, c.pieces);
    SCOPED_TRACE(std::string(c.pieces ? c.pieces : "start") + " / " + c.text);
    EXPECT_EQ(Translated(g, c.text, c.color), c.expected);
    EXPECT_EQ(g.EnPassant, 0);
    EXPECT_EQ(g.IsTranslationRefused(), 0);
  }
}

// With pieces of the letter on the board but none on the typed file, rank or
// square, the text is refused, comes back unchanged and moves nothing.
TEST(TranslateMove, NoPieceOfTheLetterWhereTypedIsRefused) {
  const Translation cases[] = {
      {"Ke1 Nb1 Ng1 ke8", "Ncd2", 'W', "No Knight on that file."},
      {"Ke1 Ng3 Re3 ke8", "Nee4", 'W', "No Knight on that file."},  // the rook on e3 stays
      {"Ke1 Ng3 Re3 pe4 ke8", "Nexe4+", 'W', "No Knight on that file."},
      {"Kh2 Ra5 Rh3 kh8", "R1a3", 'W', "No Rook on that rank."},
      {"Kg1 Qa5 Qe1 kg8", "Qa1e5", 'W', "No Queen on that square."},
      {"Ke1 ke8 bf8 bc8", "Bag7", 'B', "No Bishop on that file."},
  };
  for (const Translation& c : cases) {
    ChessGame g;
    NewGame(g, kAbbreviated);
    Place(g, c.pieces);
    const std::string board = BoardOf(g);
    SCOPED_TRACE(std::string(c.pieces) + " / " + c.text);
    EXPECT_EQ(Translated(g, c.text, c.color), c.text);
    EXPECT_EQ(g.IsTranslationRefused(), 1);
    EXPECT_STREQ(message, c.expected);
    EXPECT_EQ(BoardOf(g), board);
    char ok[kMoveTextSize] = "Ke2";
    g.TranslateMove(ok, 'W');
    EXPECT_EQ(g.IsTranslationRefused(), 0);  // until the next translation
  }
}

TEST(TranslateMove, NoneAcceptedLeavesTheLastRefusalInMessage) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  EXPECT_EQ(Translated(g, "Qd4", 'W'), "d1-d4");
  EXPECT_STREQ(message, "Illegal Queen move.");
}

TEST(TranslateMove, EnPassantSetsTheMark) {
  const Translation cases[] = {
      {"Ke1 Pe5 ke8 pd5", "exd6 ep", 'W', "e5xd6"},
      {"Ke1 Pe5 ke8 pd5", "exd6 ep+", 'W', "e5xd6"},
      {"Ke1 Pd4 ke8 pe4", "exd3 ep", 'B', "e4xd3"},
      {"Ke1 Pd4 ke8 pe4", "exd3.ep", 'B', "e4xd3"},  // the 5th character is not read
  };
  for (const Translation& c : cases) {
    ChessGame g;
    NewGame(g, kAbbreviated);
    Place(g, c.pieces);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Translated(g, c.text, c.color), c.expected);
    EXPECT_EQ(g.EnPassant, 1);
  }
  ChessGame none;
  NewGame(none, kAbbreviated);
  Place(none, "Ke1 ke8 pd5");
  EXPECT_EQ(Translated(none, "exd6 ep", 'W'), "exd6 ep");
  EXPECT_EQ(none.EnPassant, 0);
  EXPECT_EQ(Translated(none, "exd6 xx", 'W'), "exd6 xx");
}

TEST(TranslateMove, APinnedPieceStaysWhenItsTwinCanMove) {
  const Translation cases[] = {
      // c3 (tried first) is pinned by b4; g1 goes.
      {"Ke1 Nc3 Ng1 bb4 ke8", "Ne2", 'W', "g1-e2"},
      {"Ke1 Nc3 Ng1 bb4 pe2 ke8", "Nxe2", 'W', "g1xe2"},
      // Black: d7 (tried first) pinned on the a4-e8 diagonal; g4 goes.
      {"Ke1 Qa4 ke8 nd7 ng4", "Ne5", 'B', "g4-e5"},
      // Both pinned: the first accepted.
      {"Ke1 Nd2 Nf2 bb4 bh4 ke8", "Ne4", 'W', "d2-e4"},
      // Only the pinned one can go: it goes.
      {"Ke1 Nc3 Nh1 bb4 ke8", "Ne2", 'W', "c3-e2"},
      // Unpinned twin first in index order: unchanged behaviour.
      {"Ke1 Nb1 Nf3 ke8", "Nd2", 'W', "b1-d2"},
  };
  for (const Translation& c : cases) {
    ChessGame g;
    NewGame(g, kAbbreviated);
    Place(g, c.pieces);
    CopyText(message, "before");
    SCOPED_TRACE(std::string(c.pieces) + " / " + c.text);
    EXPECT_EQ(Translated(g, c.text, c.color), c.expected);
    EXPECT_EQ(g.IsLegalMove(c.expected, c.color), 1);
  }
}

// A text a player enters that more than one piece can play is refused, the
// reason naming the texts that tell them apart; a pinned twin, a pawn's
// capture and a text that names one piece are taken. The score's own texts
// are still read as they always were (above: the first piece moves).
TEST(TranslateEnteredMove, AMoveMoreThanOnePieceCanPlayIsRefused) {
  const struct {
    const char* pieces;
    const char* text;
    char color;
    const char* expected;  // the translation, or the refusal (a sentence)
  } cases[] = {
      {"Ke1 Nb1 Nf3 ke8", "Nd2", 'W', "Two knights can go to d2: type Nbd2 or Nfd2."},
      {"Ke1 Nb1 Nf3 ke8", "Nd2+", 'W', "Two knights can go to d2: type Nbd2 or Nfd2."},
      {"Ke1 Nb1 Nf3 ke8 pd2", "Nxd2", 'W', "Two knights can go to d2: type Nbxd2 or Nfxd2."},
      {"Ke1 Nb1 Nf3 ke8", "Nbd2", 'W', "b1-d2"},
      {"Ke1 Nb1 Nf3 ke8", "Nfd2", 'W', "f3-d2"},
      {"Ke1 Nb1 Nf3 ke8", "Nf3d2", 'W', "f3-d2"},
      {"Kh2 Rd1 Rd3 ke8", "Rd2", 'W', "Two rooks can go to d2: type R1d2 or R3d2."},
      {"Kh2 Rd1 Rd3 ke8", "Rdd2", 'W', "Two rooks can go to d2: type R1d2 or R3d2."},  // both on the d-file
      {"Kh2 Rd1 Rd3 ke8", "R3d2", 'W', "d3-d2"},
      {"Kh2 Ra1 Rf1 ke8", "Rd1", 'W', "Two rooks can go to d1: type Rad1 or Rfd1."},
      {"Kh2 Ra1 Rf1 Bc1 ke8", "Rd1", 'W', "f1-d1"},  // the bishop stands in the a1 rook's way
      {"Kg1 Qa1 Qa7 Qh8 kc2", "Qd4", 'W', "Three queens can go to d4: type Q1d4, Q7d4 or Qhd4."},
      {"Kg1 Qa1 Qa7 Qh8 kc2", "Qad4", 'W', "Two queens can go to d4: type Q1d4 or Q7d4."},
      {"Kg1 Qa1 Qa7 Qh8 kc2", "Qhd4", 'W', "h8-d4"},
      {"Kh2 Qa1 Qa7 Qg1 kc8", "Qd4", 'W', "Three queens can go to d4: type Qa1d4, Q7d4 or Qgd4."},
      // Too many to name: the square of one.
      {"Kh1 Nb3 Nb5 Nc2 Nc6 Ne2 Ne6 Nf3 ke8 pd4", "Nxd4", 'W',
       "Seven knights can go to d4: add the square, as Nb3xd4."},
      // Black, and a pinned twin: c3 (pinned by b4) cannot go, g1 can.
      {"Ke1 Qa4 ke8 nd7 ng4", "Ne5", 'B', "g4-e5"},
      {"Ke1 Nc3 Ng1 bb4 ke8", "Ne2", 'W', "g1-e2"},
      {"Ke1 Nd2 Nf2 bb4 bh4 ke8", "Ne4", 'W', "d2-e4"},  // both pinned: none can, nothing to tell apart
      {"Ke1 Be2 Bf4 ke8", "Bd3", 'W', "e2-d3"},  // one on each colour
      {"Ke1 Pe4 Pc4 ke8 pd5", "exd5", 'W', "e4xd5"},
      {"Ke1 Pe4 Pc4 ke8 pd5", "cxd5", 'W', "c4xd5"},
      {"Ke1 ke8", "Nd2", 'W', "Nd2"},  // no knight: as before
  };
  for (const auto& c : cases) {
    ChessGame g;
    NewGame(g, kAbbreviated);
    Place(g, c.pieces);
    const std::string board = BoardOf(g);
    SCOPED_TRACE(std::string(c.pieces) + " / " + c.text);
    char s[kMoveTextSize];
    CopyText(s, c.text);
    g.TranslateEnteredMove(s, c.color);
    if (std::string(c.expected).find(' ') != std::string::npos) {
      EXPECT_EQ(g.IsTranslationRefused(), 1);
      EXPECT_STREQ(s, c.text);
      EXPECT_STREQ(message, c.expected);
    } else {
      EXPECT_EQ(g.IsTranslationRefused(), 0) << message;
      EXPECT_STREQ(s, c.expected);
    }
    EXPECT_EQ(BoardOf(g), board);
  }
}

TEST(UpdatePosition, Castling) {
  const struct {
    const char* move;
    int king, rook;
    const char* rookSquare;
  } cases[] = {
      {"e1-g1", 4, 7, "f1"}, {"e1-c1", 4, 0, "d1"}, {"e8-g8", 20, 23, "f8"}, {"e8-c8", 20, 16, "d8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    ChessGame g;
    NewGame(g, kLongAlgebraic);
    Place(g, "Ke1 Ra1 Rh1 ke8 ra8 rh8");
    g.UpdatePosition(c.move);
    const ChessPos king = g.GetPosition(c.king);
    const ChessPos rook = g.GetPosition(c.rook);
    EXPECT_EQ(std::string() + king.File + king.Rank, std::string(c.move + 3, 2));
    EXPECT_EQ(std::string() + rook.File + rook.Rank, c.rookSquare);
    EXPECT_EQ(king.Origin, 0);
    EXPECT_EQ(rook.Origin, 0);
    EXPECT_EQ(report->CurrentPos, c.king);
    const bool white = c.king == 4;
    EXPECT_EQ(g.WhiteCanCastleK + g.WhiteCanCastleQ, white ? 0 : 2);
    EXPECT_EQ(g.BlackCanCastleK + g.BlackCanCastleQ, white ? 2 : 0);
  }
  // Without the right only the king moves.
  ChessGame g;
  NewGame(g, kLongAlgebraic);
  Place(g, "Ke1 Ra1 Rh1 ke8");
  g.WhiteCanCastleK = 0;
  g.UpdatePosition("e1-g1");
  EXPECT_EQ(g.GetPosition(7).File, 'h');
  EXPECT_EQ(g.GetPosition(7).Origin, 1);
  EXPECT_EQ(g.WhiteCanCastleQ, 1);
}

TEST(UpdatePosition, CapturesPromotionsAndEnPassant) {
  ChessGame g;
  NewGame(g, kLongAlgebraic);
  Place(g, "Ke1 Pe7 Pe5 ke3 pd5 pb2");
  report->Promotion = 0;

  g.SetEnPassant(1);
  g.UpdatePosition("e5xd6 ep");
  EXPECT_EQ(g.EnPassant, 0);
  EXPECT_EQ(BoardOf(g), "........"
                        "....P..."
                        "...P...."
                        "........"
                        "........"
                        "....k..."
                        ".p......"
                        "....K...");
  const int taken = 24;  // the d5 pawn keeps its entry and square
  EXPECT_EQ(g.GetPosition(taken).Alive, 0);
  EXPECT_EQ(g.GetPosition(taken).Rank, '5');
  EXPECT_EQ(report->Promotion, 0);

  g.UpdatePosition("e7-e8");
  const int pawn = report->CurrentPos;
  EXPECT_EQ(report->Promotion, 1);
  EXPECT_EQ(g.GetPosition(pawn).Piece, 'P');
  EXPECT_EQ(g.GetPosition(pawn).Rank, '8');
  report->Promotion = 0;

  g.UpdatePosition("b2-b1");
  EXPECT_EQ(report->Promotion, 1);
  EXPECT_EQ(g.GetPosition(report->CurrentPos).Color, 'B');
  report->Promotion = 0;

  const std::string before = BoardOf(g);
  g.UpdatePosition("a1-a2");  // empty start square: nothing moves
  EXPECT_EQ(BoardOf(g), before);
}

TEST(UpdatePosition, NeverLeavesTwoPiecesOnASquare) {
  // Texts no check would pass, as a replay of a damaged score may apply them.
  ChessGame g;
  NewGame(g, kLongAlgebraic);
  Place(g, "Ke1 Bf1 Rh1 Pe5 ke8 pd5 nd6");
  g.SetEnPassant(1);
  g.UpdatePosition("e5xd6 ep");
  EXPECT_EQ(OneLivingPiecePerSquare(g), 1);
  g.UpdatePosition("e1-g1");
  EXPECT_EQ(OneLivingPiecePerSquare(g), 1);
  EXPECT_EQ(BoardOf(g).substr(56), ".....RK.");
}

struct Abbreviation {
  const char* pieces;
  const char* move;
  char color;
  const char* expected;
};

TEST(TranslateToAbv, LongToAbbreviated) {
  const Abbreviation cases[] = {
      {nullptr, "e2-e4", 'W', "e4"},
      {nullptr, "g1-f3", 'W', "Nf3"},
      {nullptr, "g1-f3+", 'W', "Nf3"},
      {"Ke1 Pe4 pd5 ke8", "e4xd5", 'W', "exd5"},
      {"Ke1 Pe4 pd5 ke8", "e4-d5", 'W', "exd5"},  // a piece on the target makes it a capture
      {"Ke1 Pe5 pd5 ke8", "e5xd6 ep", 'W', "exd6"},
      {"Ke1 Rh1 ke8", "e1-f1", 'W', "Kf1"},
      {"Ke1 Rh1 ke8", "e1-g1", 'W', "0-0"},
      {"Ke1 Ra1 ke8", "e1-c1", 'W', "0-0-0"},
      {"Ke1 ke8", "e8-g8", 'B', "0-0"},
      {"Ke1 ke8", "e8-c8", 'B', "0-0-0"},
      {"Ke1 ke8", "e1-g1", 'B', "Kg1"},  // the colour decides castling
      {"Ke1 pe2 ke8", "e1xe2", 'W', "Kxe2"},
      {"Kg1 Ra1 Rf1 kg8", "a1-d1", 'W', "Rad1"},
      {"Kg1 Ra1 Ra5 kg8", "a1-a3", 'W', "R1a3"},
      {"Kg1 Ra1 Rh5 kg8", "a1-a3", 'W', "Ra3"},
      {"Kg1 Ra1 Rh3 kg8", "a1-a3", 'W', "Raa3"},  // on the target's rank, reachable or not
      {"Kg1 Ra1 kg8", "a1-a3", 'W', "Ra3"},
      {"Kg1 Qd1 kg8", "d1-h5", 'W', "Qh5"},
      {"Kg1 Qd1 Qb3 kg8", "d1-h5", 'W', "Qdh5"},  // queens always
      {"Kg1 Qd1 Qd7 kg8", "d1-h5", 'W', "Q1h5"},
      {"Kg1 Qd1 Qb3 pe5 kg8", "b3xe5", 'W', "Qbxe5"},
      {"Ke1 Nb1 Nf3 ke8", "b1-d2", 'W', "Nbd2"},
      {"Ke1 Nb1 Ng1 ke8", "g1-f3", 'W', "Nf3"},
      {"Ke1 Nb1 Nb3 ke8", "b1-d2", 'W', "N1d2"},
      {"Ke1 Nc3 Ng1 ke8", "g1-e2", 'W', "Nge2"},
      // Another piece of the kind that could make the move too gets the
      // file, else the rank, else the square; bishops included.
      {"Ke1 Bb1 Bf1 ke8", "f1-d3", 'W', "Bfd3"},
      {"Ke1 Bb1 Bf1 pd3 ke8", "f1xd3", 'W', "Bfxd3"},
      {"Ke1 Bc1 Bf1 ke8", "f1-d3", 'W', "Bd3"},  // the other one cannot reach d3
      {"Ke1 Bc1 Bf1 Bd5 ke8", "d5-c4", 'W', "Bdc4"},  // after an underpromotion
      {"Ke1 Bc1 Bf1 Bd5 ke8", "f1-c4", 'W', "Bfc4"},
      {"Ke1 Bc1 Bf1 Bd5 ke8", "c1-e3", 'W', "Be3"},
      {"Ke1 Nd2 Ng1 Bg2 ke8", "g1-f3", 'W', "Ngf3"},
      {"Ke1 Nd2 Ng1 Bg2 ke8", "g2-f3", 'W', "Bf3"},
      {"Ke1 Nc3 Ng1 Nh8 ke8", "g1-e2", 'W', "Nge2"},  // the third knight is not the one
      {"Ke1 Nb1 Nf3 Nb3 ke8", "b1-d2", 'W', "N1d2"},  // three knights reach d2
      {"Ke1 Nb1 Nf3 Nb3 ke8", "f3-d2", 'W', "Nfd2"},
      {"Ke1 Nb1 Nf3 Nb3 ke8", "b3-d2", 'W', "Nb3d2"},
      {"Ke1 Nb1 Nf3 Nb3 pd2 ke8", "b3xd2", 'W', "Nb3xd2"},
      {"Kg1 Ra1 Ra7 Rh3 kg8", "a1-a3", 'W', "R1a3"},  // doubled on the a-file
      {"Kg1 Rc2 Re1 Qe2 kg8", "e1-d1", 'W', "Rd1"},
      {"Kg1 Rd2 Re1 Qe2 kg8", "e1-d1", 'W', "Red1"},
      {"Kg1 Qa5 Qe1 Qa1 kg8", "a1-e5", 'W', "Qa1e5"},
      {"Kg1 Qa5 Qe1 Qa1 kg8", "a5-e5", 'W', "Q5e5"},
      {"Ke1 ke8", "a1-a3", 'W', ""},
      {nullptr, "draw", 'W', ""},
      {nullptr, "", 'W', ""},
  };
  for (const Abbreviation& c : cases) {
    ChessGame g;
    NewGame(g, kLongAlgebraic);
    if (c.pieces != nullptr) Place(g, c.pieces);
    char s[kMoveTextSize];
    CopyText(s, c.move);
    SCOPED_TRACE(std::string(c.pieces ? c.pieces : "start") + " / " + c.move);
    EXPECT_EQ(g.TranslateToAbv(s, c.color), s);
    EXPECT_STREQ(s, c.expected);
  }
}

}  // namespace
