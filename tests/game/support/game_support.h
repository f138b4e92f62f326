// Fixtures for the rules: a small position builder and the Enter Moves
// dialog's handling of one typed move. Shared by the tests, the benchmarks
// and the fuzz target.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chessgam.h"
#include "entry.h"

namespace support {

// The stored texts of g's half-moves, in order.
std::vector<std::string> HalfMoveTexts(const ChessGame& g);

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

// One entry through the program's own road, as the Enter Moves dialog
// makes it for side ('W' or 'B'), a promotion becoming promoteTo. Returns 1
// when the entry was stored.
class MoveEntry {
 public:
  explicit MoveEntry(ChessGame& g) : g_(g) {}
  int Add(const char* typed, char side, char promoteTo = 'Q');
  // The long form the last move was checked and applied as.
  const char* Checked() const { return checked_; }

 private:
  ChessGame& g_;
  std::int16_t firstMove_ = 1;
  char checked_[kMoveTextSize] = "";
};

}  // namespace support

namespace support {

// Real chess, modelled apart from the rules under test: legal moves with
// check, castling through check, en passant and the four promotions, and
// each move's text in both notations as a player writes it: the long form
// (g1-f3, e4xd5, e5xd6 ep, e1-g1) and the abbreviated one (Nf3, exd5,
// exd6 ep, 0-0, e8 for a promotion), with the file, else the rank, else the
// whole start square when another piece of the kind could make the same
// legal move, and '+' after a check (not after a long en passant text).
struct ModelMove {
  int from = 0, to = 0;  // squares, a1 = 0, b1 = 1, ... h8 = 63
  char promote = 0;      // 'Q' 'R' 'B' 'N' for a promotion, else 0
  bool enPassant = false;
  std::string lng, abv;
};

// The model's text for the move as the score shows it, abbreviated or long:
// a promotion carries its piece before the check mark (bxa8=N+, b7xa8=N+).
std::string Shown(const ModelMove& m, bool abbreviated);

class ChessModel {
 public:
  ChessModel();
  char Side() const { return white_ ? 'W' : 'B'; }
  std::vector<ModelMove> LegalMoves() const;
  void Play(const ModelMove& m);
  // The board in the layout of BoardOf.
  std::string Board() const;
  // The letter on a square ('.' for none), upper case for White.
  char At(int square) const { return board_[square]; }

 private:
  bool Attacked(int square, bool byWhite) const;
  bool InCheck(bool white) const;
  void Pseudo(std::vector<ModelMove>& out) const;
  void Write(std::vector<ModelMove>& moves) const;

  std::string board_;  // a1 first
  bool white_ = true;
  int epSquare_ = -1;  // the square a pawn passed with its two-step, for one move
  bool castle_[4] = {true, true, true, true};  // White short, White long, Black short, Black long
};

// A random legal game of at most maxPlies half-moves, the same for a seed;
// it ends early at mate or stalemate. boards[i] is the board after move i.
struct ModelGame {
  std::vector<ModelMove> moves;
  std::vector<std::string> boards;
};
ModelGame RandomGame(unsigned seed, int maxPlies);

// A PGN file of random legal games of at most 40 moves, the same for a seed;
// a game that the program's notation cannot record is left out. Plain, each
// game has three tags and ends in "*", as the benchmarks' 10,000-game file
// (seed 7); varied, the games also carry dates, ratings, comments, and each
// of the four results, in the tag and after the moves.
std::string GeneratedPgn(int games, unsigned seed, bool varied = false);

// The movetext of a game of legal moves from the start, in SAN with move
// numbers, each move the one of the legal moves that pick(count) names (a
// number below count; a negative one ends the game), at most maxHalves of
// them; then the result the last position has: mate or stalemate, else "*".
std::string RandomSanMovetext(int maxHalves, const std::function<int(int count)>& pick);

// FNV-1a, 64 bits, over a run of texts, each with its length first so that
// where one ends counts too: what the golden checks of import and export
// keep of their outputs.
class OutputHash {
 public:
  void Add(std::string_view bytes);
  std::string Hex() const;

 private:
  void Byte(unsigned char b) {
    h_ ^= b;
    h_ *= 0x100000001b3ULL;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace support
