// A chess position: the pieces, the side to move, the castling rights, the
// en passant square, the half-move clock and the move number. It answers
// every question about the position (the legal moves, check, mate and
// stalemate), plays and unplays moves, and reads and writes FEN and SAN.
//
// Squares are numbered 0 (a1) to 63 (h8), rank by rank; a set of squares is
// one bit a square, a1 bit 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chess {

using Squares = std::uint64_t;

enum Colour : std::uint8_t { kWhite, kBlack };
enum Kind : std::uint8_t { kNoKind, kPawn, kKnight, kBishop, kRook, kQueen, kKing, kKinds };

// A piece is its colour times eight plus its kind; 0 is an empty square.
using Piece = std::uint8_t;
constexpr Piece kNoPiece = 0;
constexpr Piece MakePiece(Colour c, Kind k) { return static_cast<Piece>(c * 8 + k); }
constexpr Kind KindOf(Piece p) { return static_cast<Kind>(p & 7); }
constexpr Colour ColourOf(Piece p) { return static_cast<Colour>(p >> 3); }
constexpr Colour Other(Colour c) { return static_cast<Colour>(c ^ 1); }

constexpr int kNoSquare = -1;
constexpr int FileOf(int sq) { return sq & 7; }
constexpr int RankOf(int sq) { return sq >> 3; }
constexpr int SquareAt(int file, int rank) { return rank * 8 + file; }
constexpr Squares Bit(int sq) { return Squares{1} << sq; }
// "e4" for 28; "-" for kNoSquare.
std::string SquareName(int sq);
// The letter of a kind in SAN: 'P' 'N' 'B' 'R' 'Q' 'K'.
constexpr char KindLetter(Kind k) { return " PNBRQK"[k]; }
// The kind of such a letter; kNoKind for any other.
struct KindLetters {
  Kind of[256] = {};
  constexpr KindLetters() {
    for (int k = kPawn; k < kKinds; ++k) of[static_cast<unsigned char>(" PNBRQK"[k])] = static_cast<Kind>(k);
  }
};
inline constexpr KindLetters kKindLetters;
constexpr Kind KindOfLetter(char letter) { return kKindLetters.of[static_cast<unsigned char>(letter)]; }
// The kind a pawn becomes for the letter 'Q' 'R' 'B' 'N'; kNoKind for any
// other.
constexpr Kind PromotionKind(char letter) {
  return letter == 'Q' ? kQueen : letter == 'R' ? kRook : letter == 'B' ? kBishop : letter == 'N' ? kKnight : kNoKind;
}

// A move by its squares. A castling move is the king's two-square step; an
// en passant capture goes to the square passed over. promotion is the kind
// a pawn becomes on its last rank, else kNoKind.
struct Move {
  std::int8_t from = 0;
  std::int8_t to = 0;
  Kind promotion = kNoKind;
  bool operator==(const Move& o) const { return from == o.from && to == o.to && promotion == o.promotion; }
  bool operator!=(const Move& o) const { return !(*this == o); }
};

// Room for every legal move of any position (the most known is 218). The
// room is left unset when a list is made, as lists are made for every move
// read or written; only the first count moves are ever read.
struct MoveList {
  MoveList() {}
  union {
    Move moves[256];
  };
  int count = 0;
  void Add(Move m) { moves[count++] = m; }
  const Move* begin() const { return moves; }
  const Move* end() const { return moves + count; }
};

// What Play changes that Unplay cannot tell from the move itself.
struct Undo {
  Piece captured = kNoPiece;
  std::uint8_t castling = 0;
  std::int8_t enPassant = kNoSquare;
  std::int16_t halfMoveClock = 0;
  std::int16_t moveNumber = 1;
};

// The castling rights, one bit each.
enum : std::uint8_t { kWhiteShort = 1, kWhiteLong = 2, kBlackShort = 4, kBlackLong = 8, kAllCastling = 15 };

class Position {
 public:
  // The starting position, White to move.
  Position();
  Position(Position&&) = default;
  Position& operator=(Position&&) = default;
  // A position is copied only on purpose, with Copy.
  Position(const Position&) = delete;
  Position& operator=(const Position&) = delete;
  Position Copy() const;
  // The same board with another side to move, castling rights and en
  // passant square, and the clocks 0 and 1, set as OfBoard sets them.
  Position WithState(Colour side, std::uint8_t castling, int enPassant) const {
    Position p(*this, CopyTag{});
    p.side_ = side;
    p.castling_ = castling;
    p.enPassant_ = static_cast<std::int8_t>(enPassant);
    p.halfMoveClock_ = 0;
    p.moveNumber_ = 1;
    return p;
  }

  // Reading and writing FEN

  // Reads a FEN of six fields, or of the first four (the clocks are then 0
  // and 1). Returns false with the reason when it is no FEN or names no
  // position that can arise (a king missing, a pawn on its first rank, the
  // side not to move in check, a castling right without its king and rook
  // at home, an en passant square with no pawn just past it); the position
  // is then left as it was.
  bool ReadFen(std::string_view fen, std::string& reason);
  std::string Fen() const;

  // The position

  Piece At(int sq) const { return board_[sq]; }
  Colour SideToMove() const { return side_; }
  std::uint8_t Castling() const { return castling_; }
  // The square a pawn passed over with a two-square step on the half-move
  // before, whether or not a pawn can take there; else kNoSquare.
  int EnPassant() const { return enPassant_; }
  // Both counts stop at the largest they hold (32767), which a game of the
  // most pairs a record keeps reaches.
  int HalfMoveClock() const { return halfMoveClock_; }
  int MoveNumber() const { return moveNumber_; }
  Squares Pieces(Colour c) const { return byColour_[c]; }
  Squares Pieces(Colour c, Kind k) const { return byColour_[c] & byKind_[k]; }
  int KingSquare(Colour c) const;
  // The same pieces, side, rights, en passant square and clocks.
  bool operator==(const Position& o) const;
  bool operator!=(const Position& o) const { return !(*this == o); }

  // Legal moves, check, mate and stalemate

  void LegalMoves(MoveList& out) const;
  bool IsLegal(Move m) const;
  bool HasLegalMove() const;
  bool InCheck() const { return Attacked(KingSquare(side_), Other(side_)); }
  bool IsMate() const { return InCheck() && !HasLegalMove(); }
  bool IsStalemate() const { return !InCheck() && !HasLegalMove(); }
  // Whether a piece of colour by attacks sq, the board as it stands.
  bool Attacked(int sq, Colour by) const;
  // The legal move from, to with that promotion; false when there is none.
  bool FindMove(int from, int to, Kind promotion, Move& out) const;
  // The legal moves of the side to move's pieces of a kind that end on the
  // square to, found back from that square, by ascending start square; a
  // promotion gives four moves, and the king's include castling onto it.
  // What a move named by its target and piece is looked up in.
  void MovesTo(int to, Kind kind, MoveList& out) const;

  // Doing and undoing moves

  // m must be legal here. Unplay takes back the move just played with the
  // Undo that Play filled.
  void Play(Move m, Undo& undo);
  void Unplay(Move m, const Undo& undo);

  // Standard algebraic notation

  // m as SAN (Nbd2, exd6, O-O, e8=Q+, Qh4#): the start file, else rank, else
  // square only where another legal move of a piece of the kind ends on the
  // same square. m must be legal here.
  std::string San(Move m) const;
  // The same without its check or mate mark; and the mark that the move
  // which led here earns: '+' for check, '#' for mate, 0 for neither. A
  // replay that plays the move anyway writes its SAN with the two.
  std::string SanWithoutMark(Move m) const;
  char CheckMark() const;
  // Reads a SAN as PGN files hold it: O-O or 0-0, a promotion with or
  // without '=', a start square given where none is needed, check and mate
  // marks, annotations (!, ?, !?) and "e.p." after it. Returns false with the
  // reason when it names no legal move or more than one.
  bool ReadSan(std::string_view san, Move& out, std::string& reason) const;

  // A board as a game's record holds it, set up piece by piece: each(put)
  // calls put(square, piece) for every piece, and a square already taken
  // keeps the first piece put there. It need not be a position that can
  // arise (a record keeps a move that left its own king in check, or a pawn
  // whose promotion was withdrawn), so IsOk is not asked here: the questions
  // that read the board (At, Pieces, Castling, EnPassant, Attacked) answer
  // for any board; the others want IsOk to hold.
  template <class Each>
  static Position OfBoard(Colour side, std::uint8_t castling, int enPassant, Each&& each) {
    Position p{EmptyTag{}};
    p.SetBoard(side, castling, enPassant, each);
    return p;
  }
  // The same in place: this position becomes the board each(put) sets up,
  // the clocks 0 and 1.
  template <class Each>
  void SetBoard(Colour side, std::uint8_t castling, int enPassant, Each&& each) {
    Clear();
    each([this](int sq, Piece piece) {
      if (board_[sq] == kNoPiece) Put(sq, piece);
    });
    side_ = side;
    castling_ = castling;
    enPassant_ = static_cast<std::int8_t>(enPassant);
    halfMoveClock_ = 0;
    moveNumber_ = 1;
  }

  // Edits of a board set up with OfBoard, for a question asked of the board
  // after a move that need not be legal: nothing is checked, and the side,
  // the rights and the clocks stay. TakeOff empties sq; Shift moves the
  // piece on from to the empty square to.
  void TakeOff(int sq) {
    if (board_[sq] != kNoPiece) Remove(sq);
  }
  void Shift(int from, int to) { MovePiece(from, to); }
  // Place puts p on the empty square sq.
  void Place(int sq, Piece p) { Put(sq, p); }

  // Whether every set, square and count agrees with the others and with the
  // rules: what the debug builds check after every change.
  bool IsOk(std::string* why = nullptr) const;

 private:
  struct CopyTag {};
  Position(const Position& o, CopyTag);
  struct EmptyTag {};
  explicit Position(EmptyTag) {}
  static const Position& StartPosition();

  void Clear();
  void Put(int sq, Piece p) {
    board_[sq] = p;
    byColour_[ColourOf(p)] |= Bit(sq);
    byKind_[KindOf(p)] |= Bit(sq);
  }
  void Remove(int sq);
  void MovePiece(int from, int to);
  Squares Occupied() const { return byColour_[kWhite] | byColour_[kBlack]; }
  // Whether theirs, pieces of colour by, reach sq on a board where
  // occupied stands (the pieces' kinds as now).
  bool AttackedBy(int sq, Colour by, Squares theirs, Squares occupied) const;
  void PseudoMoves(MoveList& out) const;
  // The side to move's pieces of a kind other than the pawn that reach sq
  // by their movement, whether or not the move is legal.
  Squares PieceReachersOf(int sq, Kind kind) const;
  // The same of the pawns, sq on the board and no piece of theirs on it.
  Squares PawnReachersOf(int sq) const;
  void AddPawnMoves(MoveList& out) const;
  void AddCastling(MoveList& out) const;
  bool LeavesKingSafe(Move m) const;
  bool IsCastling(Move m) const {
    return KindOf(board_[m.from]) == kKing && (m.to - m.from == 2 || m.from - m.to == 2);
  }
  bool IsEnPassantCapture(Move m) const {
    return m.to == enPassant_ && KindOf(board_[m.from]) == kPawn && FileOf(m.from) != FileOf(m.to);
  }
  // Each castling right has its king and rook on their first squares.
  bool CastlingHasItsPieces() const;
  // No en passant square, or one that a pawn of the side that just moved
  // has passed over, its start square empty.
  bool EnPassantWasPassedOver() const;
  void CheckInDebug() const;

  Piece board_[64] = {};
  Squares byColour_[2] = {0, 0};
  Squares byKind_[kKinds] = {};
  Colour side_ = kWhite;
  std::uint8_t castling_ = 0;
  std::int8_t enPassant_ = kNoSquare;
  std::int16_t halfMoveClock_ = 0;
  std::int16_t moveNumber_ = 1;
};

// The FEN of the starting position.
extern const char kStartFen[];

}  // namespace chess
