// Fixtures for the rules: a small position builder and the Enter Moves
// dialog's handling of one typed move. Shared by the tests, the benchmarks
// and the fuzz target.
#pragma once

#include <cstdint>
#include <string>

#include "chessgam.h"

namespace support {

// The state of a new game: starting position, one empty pair, all castling
// rights, no en passant mark, game in progress, the given notation.
void NewGame(ChessGame& g, std::int16_t notation);

// Replaces the pieces by those listed, e.g. "Ke1 Rh1 Pe5 ke8 pd5": the
// letter's case gives the colour (upper case White), then the square. Each
// piece takes the free entry of its colour that starts on that square as that
// piece, else the first that starts as that piece, else the first free pawn
// entry (a promoted piece); Origin is 1 exactly for an entry on its starting
// square. Unlisted entries are captured.
void Place(ChessGame& g, const char* pieces);

// The board as 64 characters, a8 to h8 first and a1 to h1 last, FEN letters
// for the living pieces and '.' for empty squares; '#' marks a square that
// holds two living pieces.
std::string BoardOf(const ChessGame& g);

// 1 when no square holds two living pieces.
int OneLivingPiecePerSquare(const ChessGame& g);

// The newest pair of the move list, read by a full rotation.
ChessMove NewestPair(ChessGame& g);

// The side the Enter Moves dialog shows to move after the newest pair.
char SideToMove(ChessGame& g);

// What the Enter Moves dialog does with one typed move for side ('W' or
// 'B'): translate (abbreviated notation) or mark en passant (long), take a
// result keyword, check, store the text as typed, apply, and settle a
// promotion with promoteTo. Returns 1 when the entry was stored.
class MoveEntry {
 public:
  explicit MoveEntry(ChessGame& g) : g_(g) {}
  int Add(const char* typed, char side, char promoteTo = 'Q');
  // The long form the last entry was checked and applied as.
  const char* Checked() const { return checked_; }

 private:
  void Store(const char* entered, char side);

  ChessGame& g_;
  bool firstMove_ = true;
  char checked_[kMoveTextSize] = "";
};

}  // namespace support
