// A chess position of its own for the PGN writer and reader: full legality,
// check included, and standard algebraic notation (SAN). It is built from a
// game's piece table and then played forward move by move alongside it.
#pragma once

#include <cstdint>
#include <string>

#include "chessgam.h"

namespace pgn {

// Squares are numbered 0 (a1) to 63 (h8), rank by rank.
inline int SquareOf(char file, char rank) { return (rank - '1') * 8 + (file - 'a'); }
inline char FileOf(int sq) { return static_cast<char>('a' + static_cast<unsigned>(sq) % 8); }
inline char RankOf(int sq) { return static_cast<char>('1' + static_cast<unsigned>(sq) / 8); }

struct Move {
  int from = 0;
  int to = 0;
  char promotion = 0;  // 'Q' 'R' 'B' 'N' when a pawn reaches its last rank
  bool enPassant = false;
  bool castling = false;
};

// Room for every legal move of any position (the most known is 218).
// The room is left unset when the list is made (a list is made for every
// move read or written); only the first count moves are ever read.
struct MoveList {
  MoveList() {}
  union {
    Move moves[256];
  };
  int count = 0;
  void Add(const Move& m) {
    if (count < 256) moves[count++] = m;
  }
};

class Position {
 public:
  // The starting position, White to move.
  Position();
  // The living pieces of a game's table, with its castling rights, which
  // need the king and that rook unmoved on their home squares as well;
  // enPassant is the square a pawn has just passed over, or -1.
  static Position FromGame(const ChessGame& g, char sideToMove, int enPassant = -1);

  char At(int sq) const { return squares_[sq]; }
  char Side() const { return side_; }

  // Every legal move of the side to move; a promotion gives four moves.
  void LegalMoves(MoveList& out) const;
  // The moves by the movement rules, some of which may leave the king in
  // check, of every piece or only of the pieces of one kind ('K' for the
  // king's, castling included); and whether one of those is legal.
  void PseudoMoves(MoveList& out, char onlyKind = 0) const;
  // The same moves of the pieces of one kind that end on the square to,
  // found from that square (castling not included).
  void PseudoMovesTo(int to, char kind, MoveList& out) const;
  // Whether a move of PseudoMoves leaves the mover's king unattacked,
  // told from the board as it stands: no position is copied or played.
  bool IsLegal(const Move& m) const { return Legal(m, InCheck()); }
  // The same, the board after m looked at in full without asking about the
  // check first: the cheaper road for a move or two, as a move named by a
  // text, where the check would be asked about for little.
  bool IsLegalInFull(const Move& m) const { return Legal(m, true); }
  // The same answer the slow way, the move played on a copy of the
  // position; the tests hold the quick one to it.
  bool IsLegalByReplay(const Move& m) const { return !LeavesKingAttacked(m); }
  bool InCheck() const;
  void Play(const Move& m);

  // Whether the side to move has a legal move at all.
  bool HasLegalMove() const;

  // m as SAN, check and mate marks included; m must be legal here.
  std::string San(const Move& m) const;
  // The same, with others holding the legal moves of other pieces of m's
  // kind to m's square (at least those; other moves are passed over): no
  // move is generated again to tell the piece apart.
  std::string San(const Move& m, const MoveList& others) const;
  // m as SAN without its check or mate mark, others as above.
  std::string UnmarkedSan(const Move& m, const MoveList& others) const;
  // The mark the move that led here earns: '+' for check, '#' for mate,
  // 0 for neither.
  char MarkOfLastMove() const;

 private:
  // The pieces of one kind, or of one colour, one bit a square (a1 bit 0).
  using Squares = std::uint64_t;
  enum { kKing, kQueen, kRook, kBishop, kKnight, kPawn, kKinds };

  // A board with nothing on it, to be filled; the starting position, set
  // up piece by piece.
  struct Empty {};
  struct Start {};
  explicit Position(Empty) {}
  explicit Position(Start);

  // Whether the pieces of a colour (0 White, 1 Black) but those on taken
  // reach sq, with occupied holding what stands on the board.
  bool Reached(int sq, int colour, Squares taken, Squares occupied) const;
  // The same on any board given by its sets of each kind: whether theirs,
  // pieces of colour, reach sq.
  static bool ReachedOn(const Squares (&kinds)[kKinds], Squares theirs, Squares occupied, int sq, int colour);
  bool Attacked(int sq, bool byWhite) const;
  bool Legal(const Move& m, bool inCheck) const;
  bool LegalWithThirdPiece(const Move& m) const;
  bool LeavesKingAttacked(const Move& m) const;
  void AddPawnMoves(int from, MoveList& out) const;
  void AddCastling(MoveList& out) const;
  static int KindIndex(char piece);
  void Put(int sq, char piece);
  int KingOf(int colour) const;
  bool IsOwn(char piece) const;
  bool IsEnemy(char piece) const;

  // 0 for an empty square; upper-case letters White, lower-case Black.
  char squares_[64] = {};
  char side_ = 'W';
  // The castling rights, one bit each: White king-side (bit 0), White
  // queen-side, Black king-side, Black queen-side (bit 3).
  std::uint8_t castle_ = 0xF;
  int enPassant_ = -1;  // the square a pawn just passed in its two-square step
  // The same board as squares_, by sets: every square that holds anything,
  // the White and the Black pieces, and the pieces of each kind of both.
  Squares occupied_ = 0;
  Squares colour_[2] = {0, 0};
  Squares kind_[kKinds] = {};
};

// 'K' 'Q' 'R' 'B' 'N' 'P' for a piece on the board, whatever its colour.
inline char KindOf(char piece) {
  return piece >= 'a' && piece <= 'z' ? static_cast<char>(piece - 'a' + 'A') : piece;
}

}  // namespace pgn
