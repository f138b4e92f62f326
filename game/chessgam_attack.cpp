// The record's position: the 32 entries read as a chess::Position, which
// answers for the squares, the attacks and en passant.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "chessgam.h"
#include "chessgam_text.h"
#include "position.h"

using movetext::IsFile;
using movetext::IsRank;
using movetext::LongMove;
using movetext::ReadLong;

namespace {

// The square of an entry, or chess::kNoSquare off the board.
int SquareOf(char file, char rank) {
  return IsFile(file) && IsRank(rank) ? chess::SquareAt(file - 'a', rank - '1') : chess::kNoSquare;
}

// The position of the entries: on each square the first living one there,
// from index 0. An entry of no known letter or colour stands on no square.
chess::Position PositionOfEntries(const ChessPos (&entries)[kPieceCount], chess::Colour side, std::uint8_t castling,
                                  int enPassant) {
  return chess::Position::OfBoard(side, castling, enPassant, [&entries](auto&& put) {
    for (const ChessPos& p : entries) {
      const unsigned f = static_cast<unsigned char>(p.File) - 'a';
      const unsigned r = static_cast<unsigned char>(p.Rank) - '1';
      const chess::Kind kind = chess::KindOfLetter(p.Piece);
      const bool black = p.Color == 'B';
      if (p.Alive == 1 && (f | r) < 8 && kind != chess::kNoKind && (black || p.Color == 'W')) {
        put(static_cast<int>(r * 8 + f), chess::MakePiece(black ? chess::kBlack : chess::kWhite, kind));
      }
    }
  });
}

bool Unmoved(const ChessPos& p, char letter, char color, char file, char rank) {
  return p.Piece == letter && p.Color == color && p.Alive == 1 && p.Origin == 1 && p.File == file && p.Rank == rank;
}

// The rights the record holds whose king and rook entries stand unmoved at
// home.
std::uint8_t CastlingOf(const ChessGame& g) {
  std::uint8_t rights = 0;
  const ChessPos* e = g.PosArray;
  if (Unmoved(e[4], 'K', 'W', 'e', '1')) {
    if (g.WhiteCanCastleK == 1 && Unmoved(e[7], 'R', 'W', 'h', '1')) rights |= chess::kWhiteShort;
    if (g.WhiteCanCastleQ == 1 && Unmoved(e[0], 'R', 'W', 'a', '1')) rights |= chess::kWhiteLong;
  }
  if (Unmoved(e[20], 'K', 'B', 'e', '8')) {
    if (g.BlackCanCastleK == 1 && Unmoved(e[23], 'R', 'B', 'h', '8')) rights |= chess::kBlackShort;
    if (g.BlackCanCastleQ == 1 && Unmoved(e[16], 'R', 'B', 'a', '8')) rights |= chess::kBlackLong;
  }
  return rights;
}

chess::Colour ColourOf(char side) { return side == 'B' ? chess::kBlack : chess::kWhite; }

// The long form's squares when text is one (e7-e5, d7-d5+).
bool LongSquares(const char* t, int& from, int& to) {
  if (!IsFile(t[0]) || !IsRank(t[1]) || (t[2] != '-' && t[2] != 'x') || !IsFile(t[3]) || !IsRank(t[4])) return false;
  from = SquareOf(t[0], t[1]);
  to = SquareOf(t[3], t[4]);
  return true;
}

}  // namespace

namespace {

// File, Rank and Alive lie side by side in an entry, so one comparison of
// those four bytes finds a living piece on a square.
static_assert(offsetof(ChessPos, Rank) == offsetof(ChessPos, File) + 1, "entry layout");
static_assert(offsetof(ChessPos, Alive) == offsetof(ChessPos, File) + 2 && sizeof(ChessPos::Alive) == 2, "entry layout");

std::uint32_t SquareKey(const ChessPos& p) {
  std::uint32_t key;
  std::memcpy(&key, reinterpret_cast<const char*>(&p) + offsetof(ChessPos, File), sizeof key);
  return key;
}

}  // namespace

int ChessGame::PieceAt(char file, char rank) const {
  ChessPos living;
  living.File = file;
  living.Rank = rank;
  living.Alive = 1;
  const std::uint32_t key = SquareKey(living);
  for (int i = 0; i < kPieceCount; ++i) {
    if (SquareKey(PosArray[i]) == key) return i;
  }
  return -1;
}

std::uint32_t ChessGame::LivingOf(char letter, char color) const {
  std::uint32_t out = 0;
  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos& p = PosArray[i];
    if (p.Piece == letter && p.Color == color && p.Alive == 1) out |= std::uint32_t{1} << i;
  }
  return out;
}

chess::Position ChessGame::PositionFor(char side) const {
  return PositionOfEntries(PosArray, ColourOf(side), CastlingOf(*this), PassedSquare());
}

// A game read or copied whole keeps no trace of the last step but its
// score: a long text names its squares; an abbreviated pawn's step to its
// fourth rank was two squares when, before it, a pawn stood at home and none
// on the square between (the translation takes the pawn nearest behind),
// which the score replayed up to it shows.
int ChessGame::PassedSquare() const {
  if (PassedOver != kPassageUnknown) return PassedOver;
  PassedOver = chess::kNoSquare;
  const ChessMove* newest = Moves.Newest();
  if (newest == nullptr) return PassedOver;
  const bool black = newest->MoveB[0] != '\0';
  const char* t = black ? newest->MoveB : newest->MoveW;
  if (t[0] == '\0') return PassedOver;
  const int forward = black ? -1 : 1;
  const char fourth = black ? '5' : '4';
  int from = 0, to = 0;
  if (LongSquares(t, from, to)) {
    const ChessPos pawn = GetPosition(PieceAt(t[3], t[4]));
    if (pawn.Piece == 'P' && pawn.Color == (black ? 'B' : 'W') && t[0] == t[3] && t[4] == fourth &&
        to - from == 16 * forward) {
      PassedOver = static_cast<std::int8_t>(from + 8 * forward);
    }
    return PassedOver;
  }
  if (Notation != kAbbreviated || !IsFile(t[0]) || t[1] != fourth || IsFile(t[2]) || IsRank(t[2]) || t[2] == 'x') {
    return PassedOver;
  }
  PastPosition before;
  ReplayHalfMoves(*this, CountHalfMoves(*this) - 1, before);
  const int home = SquareOf(t[0], black ? '7' : '2');
  const int passed = home + 8 * forward;
  bool atHome = false;
  for (const ChessPos& p : before.Pieces) {
    if (p.Alive != 1) continue;
    const int sq = SquareOf(p.File, p.Rank);
    if (sq == passed) return PassedOver;  // the pawn stepped from there
    atHome = atHome || (sq == home && p.Piece == 'P' && p.Color == (black ? 'B' : 'W'));
  }
  if (atHome) PassedOver = static_cast<std::int8_t>(passed);
  return PassedOver;
}

int ChessGame::LeavesKingAttacked(const char* s) const {
  const LongMove m = ReadLong(s);
  const int mover = PieceAt(m.stf, m.str);
  if (mover < 0) return 0;
  ChessPos scratch[kPieceCount];
  for (int i = 0; i < kPieceCount; ++i) scratch[i] = PosArray[i];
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
  if (color != 'W' && color != 'B') return 0;
  const ChessPos* king = nullptr;
  for (const ChessPos& p : scratch) {
    if (p.Piece == 'K' && p.Color == color && p.Alive == 1) {
      king = &p;
      break;
    }
  }
  if (king == nullptr || SquareOf(king->File, king->Rank) == chess::kNoSquare) return 0;
  const chess::Position after = PositionOfEntries(scratch, ColourOf(color), 0, chess::kNoSquare);
  return after.Attacked(SquareOf(king->File, king->Rank), chess::Other(ColourOf(color))) ? 1 : 0;
}

int ChessGame::IsSquareAttacked(char file, char rank, char byColor) const {
  const int sq = SquareOf(file, rank);
  if (sq == chess::kNoSquare || (byColor != 'W' && byColor != 'B')) return 0;
  return PositionFor(byColor == 'W' ? 'B' : 'W').Attacked(sq, ColourOf(byColor)) ? 1 : 0;
}
