// Move legality: the six steps of the check, the piece rules and the path
// tests. Check is not looked at; a move may leave its own king attacked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "chessgam.h"
#include "chessgam_text.h"
#include "entry.h"
#include "setup.h"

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

std::uint32_t SquareKey(const ChessPos& p) {
  std::uint32_t key;
  std::memcpy(&key, reinterpret_cast<const char*>(&p) + offsetof(ChessPos, File), sizeof key);
  return key;
}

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

// The squares that hold a living piece, one bit each, a1 as bit 0.
std::uint64_t Occupied(const ChessGame& g) {
  std::uint64_t occupied = 0;
  for (const ChessPos& p : g.PosArray) {
    if (p.Alive == 1 && IsFile(p.File) && IsRank(p.Rank)) {
      occupied |= std::uint64_t{1} << ((p.Rank - '1') * 8 + (p.File - 'a'));
    }
  }
  return occupied;
}

// 1 when the squares after the start are empty up to the target, the target
// itself included when withTarget. Along a rank the path runs file by file;
// otherwise rank by rank, the file stepping towards the target's file.
// A longer path between two squares of the board stays on the board and is
// read from one map of the occupied squares.
int PathEmpty(const ChessGame& g, char stf, char str, char fif, char fir, bool withTarget) {
  const bool alongRank = str == fir;
  const int df = Sign(fif - stf);
  const int dr = Sign(fir - str);
  const int steps = alongRank ? std::abs(fif - stf) : std::abs(fir - str);
  const int examined = withTarget ? steps : steps - 1;
  if (examined <= 0) return 1;
  // With the squares held, each square is looked up at once instead.
  const bool onBoard = !g.SquaresHeld() && examined > 2 && IsFile(stf) && IsRank(str) && IsFile(fif) && IsRank(fir);
  const std::uint64_t occupied = onBoard ? Occupied(g) : 0;
  int f = stf;
  int r = str;
  for (int i = 1; i <= examined; ++i) {
    if (alongRank) {
      f += df;
    } else {
      r += dr;
      if (f != fif) f += df;
    }
    const bool taken = onBoard ? ((occupied >> ((r - '1') * 8 + (f - 'a'))) & 1) != 0
                               : g.PieceAt(static_cast<char>(f), static_cast<char>(r)) >= 0;
    if (taken) return 0;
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

// Castling as the check knows it: the unmoved king from e1 (e8) to g1 or c1
// (g8 or c8) with the right held, that side's rook entry unmoved and the
// squares the king crosses empty. A rook taken on its home square keeps its
// Origin, so the rook must also be alive.
bool IsCastling(const ChessGame& g, const ChessPos& king, const LongMove& m) {
  if (king.Color != 'W' && king.Color != 'B') return false;
  const bool white = king.Color == 'W';
  const char home = white ? '1' : '8';
  if (king.Origin != 1 || m.stf != 'e' || m.str != home || m.fir != home) return false;
  auto rookAtHome = [&g](int rook) {
    return g.PosArray[rook].Origin == 1 && g.PosArray[rook].Alive == 1;
  };
  if (m.fif == 'g') {
    return (white ? g.WhiteCanCastleK : g.BlackCanCastleK) == 1 && rookAtHome(white ? 7 : 23) &&
           g.IsClear('e', home, 'g', home) == 1;
  }
  if (m.fif == 'c') {
    return (white ? g.WhiteCanCastleQ : g.BlackCanCastleQ) == 1 && rookAtHome(white ? 0 : 16) &&
           g.IsClear('e', home, 'c', home) == 1;
  }
  return false;
}

// An ordinary first move of the king gives up both castling rights at once.
int KingRule(ChessGame& g, int mover, const LongMove& m) {
  const ChessPos& king = g.PosArray[mover];
  if (IsCastling(g, king, m)) return 1;
  if (std::abs(m.stf - m.fif) <= 1 && std::abs(m.str - m.fir) <= 1) {
    if (king.Origin == 1) ClearCastlingRights(g, king.Color);
    return 1;
  }
  return Refuse(kKing);
}

// Rook, bishop, queen. By step 5 the target is empty or holds a piece of the
// other colour, so IsClear or ValidCapture gives 1 exactly when the squares
// between are empty.
int LineRule(ChessGame& g, const LongMove& m, bool straight, bool diagonal, char piece) {
  const int df = std::abs(m.stf - m.fif);
  const int dr = std::abs(m.str - m.fir);
  const bool onLine = (straight && (df == 0 || dr == 0)) || (diagonal && df == dr);
  if (onLine && g.IsClear2Capture(m.stf, m.str, m.fif, m.fir) == 1) return 1;
  return RefuseFor(piece);
}

// By steps 3 and 5 ValidCapture2 gives 1 for every knight that gets here.
int KnightRule(const LongMove& m) {
  const int df = std::abs(m.stf - m.fif);
  const int dr = std::abs(m.str - m.fir);
  if ((df == 1 && dr == 2) || (df == 2 && dr == 1)) return 1;
  return Refuse(kKnight);
}

// Whether the pawn entry stood on its home square before the newest
// half-move: the score replayed without that half-move, on a scratch game,
// shows where it was.
bool StoodAtHomeBeforeTheLastMove(ChessGame& g, int pawn, char homeRank) {
  ChessGame scratch;
  CopyGameRecord(scratch, g);
  TakeBackHalfMove(scratch);
  const ChessPos& before = scratch.PosArray[pawn];
  return before.Alive == 1 && before.File == g.PosArray[pawn].File && before.Rank == homeRank;
}

// The capture en passant: a pawn on its fifth rank takes, on the empty square
// diagonally ahead, the opponent's pawn whose two-square step, the last
// move made, ended beside it.
bool IsEnPassantCapture(ChessGame& g, const ChessPos& pawn, const LongMove& m) {
  const bool white = pawn.Color == 'W';
  const char rank = white ? '5' : '4';
  if (m.str != rank || std::abs(m.stf - m.fif) != 1) return false;
  if (m.fir != Step(rank, white ? 1 : -1) || g.PieceAt(m.fif, m.fir) >= 0) return false;
  const int victim = g.PieceAt(m.fif, rank);
  if (victim < 0 || g.PosArray[victim].Piece != 'P' || g.PosArray[victim].Color == pawn.Color) return false;
  // The first half-move of a set-up game takes where its FEN says.
  if (ScoreIsEmpty(g)) return StartEnPassantOn(g, m.fif, m.fir);
  const ChessMove* newest = g.Moves.Newest();
  if (newest == nullptr || (white ? newest->MoveB : newest->MoveW)[0] == '\0') return false;
  if (!white && newest->MoveB[0] != '\0') return false;
  return StoodAtHomeBeforeTheLastMove(g, victim, white ? '7' : '2');
}

int PawnRule(ChessGame& g, int mover, const LongMove& m) {
  const ChessPos& pawn = g.PosArray[mover];
  if (g.EnPassant == 1) return IsEnPassantCapture(g, pawn, m) ? 1 : Refuse(kPawn);
  const int ahead = pawn.Color == 'W' ? m.fir - m.str : m.str - m.fir;
  if (m.stf == m.fif) {
    if (ahead > 0 && g.IsClear(m.stf, m.str, m.fif, m.fir) == 1 &&
        (ahead == 1 || (ahead == 2 && pawn.Origin == 1))) {
      return 1;
    }
  } else if (std::abs(m.stf - m.fif) == 1 && ahead == 1 && g.PieceAt(m.fif, m.fir) >= 0) {
    return 1;  // ValidCapture: nothing between, and by step 5 the piece is the other colour's
  }
  return Refuse(kPawn);
}

// Step 6. A move declared en passant can only be a pawn's.
int PieceRule(ChessGame& g, int mover, const LongMove& m) {
  const char piece = g.PosArray[mover].Piece;
  if (g.EnPassant == 1 && piece != 'P') return RefuseFor(piece);
  switch (piece) {
    case 'K': return KingRule(g, mover, m);
    case 'Q': return LineRule(g, m, true, true, piece);
    case 'R': return LineRule(g, m, true, false, piece);
    case 'B': return LineRule(g, m, false, true, piece);
    case 'N': return KnightRule(m);
    case 'P': return PawnRule(g, mover, m);
    default: return Refuse(kUnknown);
  }
}

}  // namespace

// File, Rank and Alive lie side by side in an entry, so one comparison of
// those four bytes finds a living piece on a square.
static_assert(offsetof(ChessPos, Rank) == offsetof(ChessPos, File) + 1, "entry layout");
static_assert(offsetof(ChessPos, Alive) == offsetof(ChessPos, File) + 2, "entry layout");
static_assert(sizeof(ChessPos::Alive) == 2, "entry layout");

void SquareIndex::Make(const ChessPos (&pieces)[kPieceCount]) {
  std::memset(at_, -1, sizeof at_);
  // From the last entry down, so that the first living one on a square stays.
  for (int i = kPieceCount - 1; i >= 0; --i) {
    const ChessPos& p = pieces[i];
    const unsigned f = static_cast<unsigned char>(p.File) - 'a';
    const unsigned r = static_cast<unsigned char>(p.Rank) - '1';
    if ((f | r) < 8 && p.Alive == 1) at_[r * 8 + f] = static_cast<std::int8_t>(i);
  }
}

bool ChessGame::SquaresKept() const {
  return kept_.made && std::memcmp(kept_.madeFrom, PosArray, sizeof PosArray) == 0;
}

void ChessGame::KeepSquares() {
  if (SquaresKept()) return;
  std::memcpy(kept_.madeFrom, PosArray, sizeof PosArray);
  kept_.index.Make(PosArray);
  std::memset(kept_.living, 0, sizeof kept_.living);
  std::memset(kept_.kinds, 0, sizeof kept_.kinds);
  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos& p = PosArray[i];
    if (p.Alive != 1) continue;
    const unsigned f = static_cast<unsigned char>(p.File) - 'a';
    const unsigned r = static_cast<unsigned char>(p.Rank) - '1';
    if ((f | r) < 8) ++kept_.living[r * 8 + f];
    if (std::uint32_t* kinds = KeptKinds(p)) *kinds |= std::uint32_t{1} << i;
  }
  kept_.made = true;
}

// The kept index after a living entry has left a square: empty when it
// was the last one there; otherwise (two entries on one square, which no
// game of chess gives) the first living one is looked for again.
void ChessGame::LeftSquare(unsigned file, unsigned rank) {
  if ((file | rank) >= 8) return;
  const unsigned sq = rank * 8 + file;
  --kept_.living[sq];
  kept_.index.at_[sq] = kept_.living[sq] == 0
                            ? std::int8_t{-1}
                            : static_cast<std::int8_t>(SearchEntries(static_cast<char>('a' + file),
                                                                     static_cast<char>('1' + rank)));
}

// The kept index after the living entry i has come onto a square: the
// first living one there is the lower of it and the one there before.
void ChessGame::CameToSquare(int i, unsigned file, unsigned rank) {
  if ((file | rank) >= 8) return;
  const unsigned sq = rank * 8 + file;
  std::int8_t& at = kept_.index.at_[sq];
  if (kept_.living[sq]++ == 0 || i < at) at = static_cast<std::int8_t>(i);
}

void ChessGame::TakeOff(int i, bool mirrored) {
  ChessPos& p = PosArray[i];
  const bool wasLiving = p.Alive == 1;
  p.Alive = 0;
  if (!mirrored) return;
  kept_.madeFrom[i].Alive = 0;
  if (!wasLiving) return;
  if (std::uint32_t* kinds = KeptKinds(p)) *kinds &= ~(std::uint32_t{1} << i);
  LeftSquare(static_cast<unsigned char>(p.File) - 'a', static_cast<unsigned char>(p.Rank) - '1');
}

void ChessGame::MoveEntry(int i, char file, char rank, bool mirrored) {
  ChessPos& p = PosArray[i];
  const unsigned f0 = static_cast<unsigned char>(p.File) - 'a';
  const unsigned r0 = static_cast<unsigned char>(p.Rank) - '1';
  p.File = file;
  p.Rank = rank;
  p.Origin = 0;
  if (!mirrored) return;
  kept_.madeFrom[i] = p;
  if (p.Alive != 1) return;
  LeftSquare(f0, r0);
  CameToSquare(i, static_cast<unsigned char>(file) - 'a', static_cast<unsigned char>(rank) - '1');
}

void ChessGame::PromoteEntry(int i, char piece) {
  if (i < 0 || i >= kPieceCount) return;
  const bool mirrored = squares_ != nullptr || SquaresKept();
  ChessPos& p = PosArray[i];
  const bool living = p.Alive == 1;
  if (mirrored && living) {
    if (std::uint32_t* kinds = KeptKinds(p)) *kinds &= ~(std::uint32_t{1} << i);
  }
  p.Piece = piece;
  if (!mirrored) return;
  kept_.madeFrom[i] = p;
  if (!living) return;
  if (std::uint32_t* kinds = KeptKinds(p)) *kinds |= std::uint32_t{1} << i;
}

std::uint32_t ChessGame::SearchLiving(char letter, char color) const {
  static_assert(offsetof(ChessPos, Color) == 1 && offsetof(ChessPos, Alive) == 4, "entry layout");
#if defined(__SSE2__)
  // Two entries at a time: the letter and colour in the first four bytes
  // of each, Alive in the next four, each compared as one 32-bit lane.
  const int lowWant = static_cast<unsigned char>(letter) | (static_cast<unsigned char>(color) << 8);
  const __m128i mask = _mm_set_epi32(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
  const __m128i want = _mm_set_epi32(1, lowWant, 1, lowWant);
  const char* entries = reinterpret_cast<const char*>(PosArray);
  std::uint64_t lanes = 0;
  for (int i = 0; i < kPieceCount; i += 2) {
    const __m128i two = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + 8 * i)), mask);
    const __m128i same = _mm_cmpeq_epi32(two, want);
    lanes |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(same))) << (2 * i);
  }
  // Both lanes of an entry: its bit pair, folded to one bit each.
  std::uint64_t both = lanes & (lanes >> 1) & 0x5555555555555555ULL;
  std::uint32_t out = 0;
  while (both != 0) {
    out |= std::uint32_t{1} << (__builtin_ctzll(both) / 2);
    both &= both - 1;
  }
  return out;
#else
  std::uint32_t out = 0;
  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos& p = PosArray[i];
    if (p.Piece == letter && p.Color == color && p.Alive == 1) out |= std::uint32_t{1} << i;
  }
  return out;
#endif
}

int ChessGame::SearchEntries(char file, char rank) const {
  ChessPos living;
  living.File = file;
  living.Rank = rank;
  living.Alive = 1;
  const std::uint32_t key = SquareKey(living);
#if defined(__SSE2__)
  // Four entries at a time: each 8-byte entry shifted down by its first two
  // bytes leaves File, Rank and Alive in its low four bytes, and those of
  // two pairs of entries are compared with the key at once.
  static_assert(sizeof(ChessPos) == 8 && offsetof(ChessPos, File) == 2, "entry layout");
  static_assert(kPieceCount % 4 == 0, "whole groups of four entries");
  const __m128i want = _mm_set1_epi32(static_cast<int>(key));
  const char* entries = reinterpret_cast<const char*>(PosArray);
  unsigned found = 0;
  for (int i = 0; i < kPieceCount; i += 4) {
    const __m128i a = _mm_srli_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + 8 * i)), 16);
    const __m128i b = _mm_srli_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + 8 * i + 16)), 16);
    const __m128 keys = _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0));
    const __m128i same = _mm_cmpeq_epi32(_mm_castps_si128(keys), want);
    found |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(same))) << i;
  }
  return found == 0 ? -1 : __builtin_ctz(found);
#else
  for (int i = 0; i < kPieceCount; ++i) {
    if (SquareKey(PosArray[i]) == key) return i;
  }
  return -1;
#endif
}

int ChessGame::IsLegalMove(const char* s, char ch) {
  const LongMove m = ReadLong(s);
  if (!IsFile(m.fif) || !IsRank(m.fir)) return Refuse(kOffBoard);
  if (m.fif == m.stf && m.fir == m.str) return Refuse(kSameSquare);
  const int mover = PieceAt(m.stf, m.str);
  if (mover < 0) return Refuse(kNoPiece);
  if (PosArray[mover].Color != ch) return Refuse(kNotYours);
  const int target = PieceAt(m.fif, m.fir);
  if (target >= 0 && PosArray[target].Color == PosArray[mover].Color) return Refuse(kOwnColor);
  // Check is not looked at, but a king never leaves the board.
  if (target >= 0 && PosArray[target].Piece == 'K') return Refuse(kTheKing);
  return PieceRule(*this, mover, m);
}

int ChessGame::IsClear(char stf, char str, char fif, char fir) const {
  return PathEmpty(*this, stf, str, fif, fir, true);
}

int ChessGame::IsClear2Capture(char stf, char str, char fif, char fir) const {
  return PathEmpty(*this, stf, str, fif, fir, false);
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
