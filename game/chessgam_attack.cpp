// Whether a move exposes its own king, judged on a scratch copy of the
// position by the usual movement rules. The check itself never asks this;
// the translation does, to tell a pinned piece from its free twin.
#include <algorithm>
#include <cstdlib>

#include "chessgam.h"
#include "chessgam_text.h"

using movetext::IsFile;
using movetext::IsRank;
using movetext::LongMove;
using movetext::ReadLong;

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// 1 when every square strictly between the two is empty; they lie on a line.
bool LineClear(const SquareIndex& b, int f1, int r1, int f2, int r2) {
  const int df = Sign(f2 - f1);
  const int dr = Sign(r2 - r1);
  for (int f = f1 + df, r = r1 + dr; f != f2 || r != r2; f += df, r += dr) {
    if (b.At(f, r) >= 0) return false;
  }
  return true;
}

bool Attacks(const SquareIndex& b, const ChessPos& p, int kf, int kr) {
  const int f = p.File - 'a';
  const int r = p.Rank - '1';
  const int df = std::abs(kf - f);
  const int dr = std::abs(kr - r);
  const bool straight = (df == 0) != (dr == 0);
  const bool diagonal = df == dr && df != 0;
  switch (p.Piece) {
    case 'P': return df == 1 && kr - r == (p.Color == 'W' ? 1 : -1);
    case 'N': return (df == 1 && dr == 2) || (df == 2 && dr == 1);
    case 'K': return std::max(df, dr) == 1;
    case 'R': return straight && LineClear(b, f, r, kf, kr);
    case 'B': return diagonal && LineClear(b, f, r, kf, kr);
    case 'Q': return (straight || diagonal) && LineClear(b, f, r, kf, kr);
    default: return false;
  }
}

}  // namespace

int ChessGame::LeavesKingAttacked(const char* s) const {
  const LongMove m = ReadLong(s);
  const int mover = PieceAt(m.stf, m.str);
  if (mover < 0) return 0;
  ChessPos scratch[kPieceCount];
  std::copy(PosArray, PosArray + kPieceCount, scratch);
  int victim = PieceAt(m.fif, m.fir);
  // A pawn's diagonal step to an empty square takes the pawn beside it.
  if (victim < 0 && scratch[mover].Piece == 'P' && m.stf != m.fif) victim = PieceAt(m.fif, m.str);
  if (victim >= 0 && victim != mover) scratch[victim].Alive = 0;
  scratch[mover].File = m.fif;
  scratch[mover].Rank = m.fir;
  // Castling: the king's two-file step takes its rook along.
  if (scratch[mover].Piece == 'K' && m.stf == 'e' && m.str == m.fir && (m.fif == 'g' || m.fif == 'c')) {
    const int rook = PieceAt(m.fif == 'g' ? 'h' : 'a', m.str);
    if (rook >= 0 && scratch[rook].Piece == 'R' && scratch[rook].Color == scratch[mover].Color) {
      scratch[rook].File = m.fif == 'g' ? 'f' : 'd';
    }
  }

  const char color = scratch[mover].Color;
  const ChessPos* king = nullptr;
  for (const ChessPos& p : scratch) {
    if (p.Piece == 'K' && p.Color == color && p.Alive == 1) {
      king = &p;
      break;
    }
  }
  if (king == nullptr || !IsFile(king->File) || !IsRank(king->Rank)) return 0;

  const SquareIndex board(scratch);
  const int kf = king->File - 'a';
  const int kr = king->Rank - '1';
  for (const ChessPos& p : scratch) {
    if (p.Alive != 1 || p.Color == color || !IsFile(p.File) || !IsRank(p.Rank)) continue;
    if (Attacks(board, p, kf, kr)) return 1;
  }
  return 0;
}

int ChessGame::IsSquareAttacked(char file, char rank, char byColor) const {
  if (!IsFile(file) || !IsRank(rank)) return 0;
  const SquareIndex board(PosArray);
  for (const ChessPos& p : PosArray) {
    if (p.Alive != 1 || p.Color != byColor || !IsFile(p.File) || !IsRank(p.Rank)) continue;
    if (Attacks(board, p, file - 'a', rank - '1')) return 1;
  }
  return 0;
}
