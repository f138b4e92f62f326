// Move legality: the six steps of the check, the piece rules and the path
// tests, read on the record's position. Check is not looked at; a move may
// leave its own king attacked.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "chessgam.h"
#include "chessgam_text.h"
#include "position.h"

using movetext::IsFile;
using movetext::IsRank;
using movetext::LongMove;
using movetext::ReadLong;
using movetext::Step;

namespace {

const char kOffBoard[] = "The square you moved to is off the board.";
const char kSameSquare[] = "The piece already occupies that square.";
const char kNoPiece[] = "No Piece on Start Square";
const char kNotYours[] = "Must move a piece of your own color.";
const char kOwnColor[] = "Cannot capture the same color piece.";
const char kTheKing[] = "Cannot capture the king.";
const char kKing[] = "Illegal King move.";
const char kQueen[] = "Illegal Queen move.";
const char kRook[] = "Illegal Rook move.";
const char kBishop[] = "Illegal Bishop move.";
const char kKnight[] = "Illegal Knight move.";
const char kPawn[] = "Illegal Pawn move.";
const char kUnknown[] = "Illegal move.";

// Every reason fits in message with its terminator.
template <std::size_t N>
int Refuse(const char (&reason)[N]) {
  static_assert(N <= kMessageSize, "reason too long");
  std::memcpy(message, reason, N);
  return 0;
}

int Sign(int v) { return (v > 0) - (v < 0); }

int RefuseFor(char piece) {
  switch (piece) {
    case 'K': return Refuse(kKing);
    case 'Q': return Refuse(kQueen);
    case 'R': return Refuse(kRook);
    case 'B': return Refuse(kBishop);
    case 'N': return Refuse(kKnight);
    case 'P': return Refuse(kPawn);
    default: return Refuse(kUnknown);
  }
}

char LetterOf(chess::Piece p) { return chess::KindLetter(chess::KindOf(p)); }

char ColorOf(chess::Piece p) { return chess::ColourOf(p) == chess::kWhite ? 'W' : 'B'; }

// The piece on a square of the board; kNoPiece off it.
chess::Piece On(const chess::Position& board, int file, int rank) {
  if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return chess::kNoPiece;
  return board.At(chess::SquareAt(file - 'a', rank - '1'));
}

// 1 when the squares after the start are empty up to the target, the target
// itself included when withTarget. Along a rank the path runs file by file;
// otherwise rank by rank, the file stepping towards the target's file.
int PathEmpty(const chess::Position& board, char stf, char str, char fif, char fir, bool withTarget) {
  const bool alongRank = str == fir;
  const int df = Sign(fif - stf);
  const int dr = Sign(fir - str);
  const int steps = alongRank ? std::abs(fif - stf) : std::abs(fir - str);
  const int examined = withTarget ? steps : steps - 1;
  int f = stf;
  int r = str;
  for (int i = 1; i <= examined; ++i) {
    if (alongRank) {
      f += df;
    } else {
      r += dr;
      if (f != fif) f += df;
    }
    if (On(board, f, r) != chess::kNoPiece) return 0;
  }
  return 1;
}

void ClearCastlingRights(ChessGame& g, char color) {
  if (color == 'W') {
    g.WhiteCanCastleK = 0;
    g.WhiteCanCastleQ = 0;
  } else if (color == 'B') {
    g.BlackCanCastleK = 0;
    g.BlackCanCastleQ = 0;
  }
}

// Castling: the king's step from e1 (e8) to g1 or c1 (g8 or c8) with the
// position's right of that side (the record's right, its king and rook
// unmoved at home) and the squares the king crosses empty.
bool IsCastling(const chess::Position& board, char color, const LongMove& m) {
  const bool white = color == 'W';
  const char home = white ? '1' : '8';
  if (m.stf != 'e' || m.str != home || m.fir != home) return false;
  const std::uint8_t rights = board.Castling();
  if (m.fif == 'g') {
    return (rights & (white ? chess::kWhiteShort : chess::kBlackShort)) != 0 &&
           PathEmpty(board, 'e', home, 'g', home, true) == 1;
  }
  if (m.fif == 'c') {
    return (rights & (white ? chess::kWhiteLong : chess::kBlackLong)) != 0 &&
           PathEmpty(board, 'e', home, 'c', home, true) == 1;
  }
  return false;
}

// An ordinary first move of the king gives up both castling rights at once.
int KingRule(ChessGame& g, const chess::Position& board, const ChessPos& king, const LongMove& m) {
  if (IsCastling(board, king.Color, m)) return 1;
  if (std::abs(m.stf - m.fif) <= 1 && std::abs(m.str - m.fir) <= 1) {
    if (king.Origin == 1) ClearCastlingRights(g, king.Color);
    return 1;
  }
  return Refuse(kKing);
}

// Rook, bishop, queen. By step 5 the target is empty or holds a piece of the
// other colour, so only the squares between are asked.
int LineRule(const chess::Position& board, const LongMove& m, bool straight, bool diagonal, char piece) {
  const int df = std::abs(m.stf - m.fif);
  const int dr = std::abs(m.str - m.fir);
  const bool onLine = (straight && (df == 0 || dr == 0)) || (diagonal && df == dr);
  if (onLine && PathEmpty(board, m.stf, m.str, m.fif, m.fir, false) == 1) return 1;
  return RefuseFor(piece);
}

int KnightRule(const LongMove& m) {
  const int df = std::abs(m.stf - m.fif);
  const int dr = std::abs(m.str - m.fir);
  if ((df == 1 && dr == 2) || (df == 2 && dr == 1)) return 1;
  return Refuse(kKnight);
}

// The capture en passant: a pawn on its fifth rank takes, on the square the
// position's en passant square names, the opponent's pawn beside it whose
// two-square step was the last half-move.
bool IsEnPassantCapture(const chess::Position& board, char color, const LongMove& m) {
  const bool white = color == 'W';
  const char rank = white ? '5' : '4';
  if (m.str != rank || std::abs(m.stf - m.fif) != 1) return false;
  if (m.fir != Step(rank, white ? 1 : -1) || On(board, m.fif, m.fir) != chess::kNoPiece) return false;
  const chess::Piece victim = On(board, m.fif, rank);
  if (LetterOf(victim) != 'P' || ColorOf(victim) == color) return false;
  return board.EnPassant() == chess::SquareAt(m.fif - 'a', m.fir - '1');
}

// A pawn's two-square step asks its entry whether it never moved.
int PawnRule(const ChessGame& g, const chess::Position& board, char color, const LongMove& m) {
  if (g.EnPassant == 1) return IsEnPassantCapture(board, color, m) ? 1 : Refuse(kPawn);
  const int ahead = color == 'W' ? m.fir - m.str : m.str - m.fir;
  if (m.stf == m.fif) {
    if (ahead > 0 && PathEmpty(board, m.stf, m.str, m.fif, m.fir, true) == 1 &&
        (ahead == 1 || (ahead == 2 && g.Entries()[g.PieceAt(m.stf, m.str)].Origin == 1))) {
      return 1;
    }
  } else if (std::abs(m.stf - m.fif) == 1 && ahead == 1 && On(board, m.fif, m.fir) != chess::kNoPiece) {
    return 1;  // by step 5 the piece taken is the other colour's
  }
  return Refuse(kPawn);
}

}  // namespace

int ChessGame::IsLegalMove(const char* s, char ch) { return IsLegalMove(PositionFor(ch), s, ch); }

// Steps 1 to 5 read the board; step 6 the piece's rule. A move declared en
// passant can only be a pawn's.
int ChessGame::IsLegalMove(const chess::Position& board, const char* s, char ch) {
  const LongMove m = ReadLong(s);
  if (!IsFile(m.fif) || !IsRank(m.fir)) return Refuse(kOffBoard);
  if (m.fif == m.stf && m.fir == m.str) return Refuse(kSameSquare);
  const chess::Piece mover = On(board, m.stf, m.str);
  if (mover == chess::kNoPiece) return Refuse(kNoPiece);
  if (ColorOf(mover) != ch) return Refuse(kNotYours);
  const chess::Piece target = On(board, m.fif, m.fir);
  if (target != chess::kNoPiece && chess::ColourOf(target) == chess::ColourOf(mover)) return Refuse(kOwnColor);
  // Check is not looked at, but a king never leaves the board.
  if (LetterOf(target) == 'K') return Refuse(kTheKing);
  const char piece = LetterOf(mover);
  if (EnPassant == 1 && piece != 'P') return RefuseFor(piece);
  switch (piece) {
    case 'K': return KingRule(*this, board, Entries()[PieceAt(m.stf, m.str)], m);
    case 'Q': return LineRule(board, m, true, true, piece);
    case 'R': return LineRule(board, m, true, false, piece);
    case 'B': return LineRule(board, m, false, true, piece);
    case 'N': return KnightRule(m);
    case 'P': return PawnRule(*this, board, ch, m);
    default: return Refuse(kUnknown);
  }
}

int ChessGame::IsClear(char stf, char str, char fif, char fir) const {
  return PathEmpty(PositionFor('W'), stf, str, fif, fir, true);
}

int ChessGame::IsClear2Capture(char stf, char str, char fif, char fir) const {
  return PathEmpty(PositionFor('W'), stf, str, fif, fir, false);
}

int ChessGame::ValidCapture(char stf, char str, char fif, char fir) const {
  if (IsClear2Capture(stf, str, fif, fir) != 1) return 0;
  const int mover = PieceAt(stf, str);
  const int victim = PieceAt(fif, fir);
  return mover >= 0 && victim >= 0 && PosArray[mover].Color != PosArray[victim].Color ? 1 : 0;
}

int ChessGame::ValidCapture2(char stf, char str, char fif, char fir) const {
  const int mover = PieceAt(stf, str);
  if (mover < 0) return 0;
  const int victim = PieceAt(fif, fir);
  return victim < 0 || PosArray[victim].Color != PosArray[mover].Color ? 1 : 0;
}
