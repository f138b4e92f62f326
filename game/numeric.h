// ICCF numeric notation. A square is two digits, the file (a to h as 1 to 8)
// and then the rank; a move is its start square and its target square
// (e2-e4 is 5254), castling the king's move (5171), en passant the plain
// diagonal capture, and a promotion adds a fifth digit for the new piece:
// 1 queen, 2 rook, 3 bishop, 4 knight (c7-c8=Q is 37381). No other marks.
//
// Stored games keep their own notation; numeric texts are read for entry
// and written for showing, printing and export.
#pragma once

#include <string>
#include <vector>

#include "chessgam.h"

namespace numeric {

// Reading

// 1 when text is four or five digits and nothing else: the shape of a
// numeric move. No text of the other notations has it.
int IsNumericText(const char* text);

// The squares and the piece a numeric text names, read from the text alone.
struct NumericText {
  char stf = 0, str = 0, fif = 0, fir = 0;  // start and target: file 'a'..'h', rank '1'..'8'
  char promotion = 0;                       // 'Q' 'R' 'B' 'N' from a fifth digit, else 0
};

// Reads a numeric text. Returns 1; or 0 with the reason in message when it is
// not four or five digits, names a square off the board, or its fifth digit
// is none of 1 to 4.
int ParseNumericText(const char* text, NumericText& out);

// The reason given for a pawn's move to its last rank in four digits.
extern const char kAddThePiece[];

// A numeric move read in a position.
struct NumericMove {
  char longForm[kMoveTextSize] = "";  // e2-e4, e4xd5, e5xd6 ep, e1-g1
  char promotion = 0;                 // 'Q' 'R' 'B' 'N' for a promotion, else 0
  bool enPassant = false;
};

// Reads a numeric text for side ('W' or 'B') in g's position. Returns 1 with
// the move in out: a move of side's piece that the legality check accepts,
// with the piece of a promotion. Returns 0 with the reason in message for a
// text that is not numeric, a square off the board, an incomplete or
// misplaced promotion digit, or a move the legality check refuses. The
// position, the castling rights and EnPassant are left as they were.
int ReadNumeric(ChessGame& g, const char* text, char side, NumericMove& out);

// The text this program writes for the move in g's notation, as a board
// click would enter it: long (e2-e4, e4xd5, e5xd6 ep, e1-g1), or abbreviated
// (Nf3, exd5, exd6 ep, 0-0, Nbd2) with the coordinate that makes the text
// name this piece when it is read back. Returns 0 when no abbreviated text
// names the move (not seen in real chess); out is then the long form.
int WrittenText(ChessGame& g, const NumericMove& move, char side, char (&out)[kMoveTextSize]);

// Writing

// The numeric text of a long-form move (its characters 1, 2, 4 and 5),
// with the digit of promotion ('Q' 'R' 'B' 'N'; 0 for none). A text that is
// not a move on the board (a result keyword, an empty half) is copied as it
// stands, cut to the field.
void NumericOfLong(const char* longForm, char promotion, char (&out)[kMoveTextSize]);

// The numeric text of one stored half-move of g, played by side in g's
// position before it: an abbreviated text is translated first. promotion
// names the piece a pawn reaching its last rank became. A result keyword
// or any other text that names no move comes back unchanged. g is left as
// it was.
void NumericOfStored(ChessGame& g, const char* stored, char side, char promotion,
                     char (&out)[kMoveTextSize]);

// One pair of the score in numeric texts; Black's is empty when the pair
// has no reply yet.
struct NumericPair {
  int MoveNum = 0;
  std::string White, Black;
};

// Every pair of g's score in numeric texts, from a replay of the score in
// the game's notation; a promoted pawn is written with the piece its entry
// holds in g's table. g, its position and its score are left as they were.
std::vector<NumericPair> NumericPairs(const ChessGame& g);

// Every pair of g's score as it is shown, on the screen and on paper: the
// stored texts, a pawn's move to its last rank with the piece its entry
// holds in g's table (bxa8=N, b7xa8=N; the score keeps bxa8), or, when
// numbers is set, the numeric ones (NumericPairs). g is left as it was.
std::vector<NumericPair> ShownPairs(const ChessGame& g, bool numbers);

// The newest half-move's text as ShownPairs gives it (not in numbers); ""
// when the newest pair is empty. g is left as it was.
std::string NewestShown(const ChessGame& g);

// The whole score as numeric text, one pair a line: "1. 5254 5756", a
// pair without Black's reply as "12. 5171". Lines end in '\n'. A game
// without moves gives the empty text.
std::string NumericScore(const ChessGame& g);

}  // namespace numeric
