// The record's position: the 32 entries read as a chess::Position, which
// answers for the squares, the attacks and en passant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "chessgam.h"
#include "chessgam_text.h"
#include "position.h"
#include "setup.h"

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

// The board of the 32 entries: the position (White to move, no castling
// right, no en passant square), the first living entry on each square, and
// the living entries of each piece (chess::Piece, colour and kind), one bit
// each.
struct TableBoard {
  chess::Position board;
  std::int8_t entryOn[64];
  std::uint32_t living[16];
  // No two living entries share a square and each stands on the board with
  // a known letter and colour, as every game played from the start keeps
  // them: the board then tells every entry's square.
  bool plain;
};

namespace {

// The piece of an entry's letter and colour letter: kind | colour * 8 from
// the two tables' sum, kUnknown set where either names none.
constexpr unsigned kUnknown = 0x80;
static_assert(sizeof(ChessPos) == 8 && offsetof(ChessPos, Color) == 1 && offsetof(ChessPos, File) == 2 &&
                  offsetof(ChessPos, Rank) == 3 && offsetof(ChessPos, Alive) == 4,
              "an entry is read as one word");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "an entry's first byte is the word's lowest");
struct EntryLetters {
  std::uint8_t kind[256] = {};
  std::uint8_t colour[256] = {};
  constexpr EntryLetters() {
    for (int c = 0; c < 256; ++c) {
      const chess::Kind k = chess::KindOfLetter(static_cast<char>(c));
      kind[c] = static_cast<std::uint8_t>(k == chess::kNoKind ? kUnknown : unsigned{k});
      colour[c] = c == 'W' ? 0 : c == 'B' ? 8 : kUnknown;
    }
  }
};
constexpr EntryLetters kEntryLetters;

}  // namespace

PieceTable::PieceTable() = default;
PieceTable::~PieceTable() = default;

namespace {

// The entries read into t: the square and sets of each, and, with put, the
// pieces of the board. One pass; each entry is read as one word (its letter,
// colour, file and rank bytes, then Alive), and the squares and sets are made
// in locals, which nothing else can write, before they are put in place.
template <class Put>
void ReadEntries(const ChessPos (&e)[kPieceCount], TableBoard& t, const Put& put) {
  std::int8_t entryOn[64];
  std::memset(entryOn, -1, sizeof entryOn);
  std::uint32_t living[16] = {};
  int alive = 0, placed = 0;
  for (int i = 0; i < kPieceCount; ++i) {
    std::uint64_t w;
    std::memcpy(&w, &e[i], sizeof w);
    if (static_cast<std::uint16_t>(w >> 32) != 1) continue;
    ++alive;
    const unsigned code = kEntryLetters.kind[w & 0xff] | kEntryLetters.colour[(w >> 8) & 0xff];
    const bool known = code < kUnknown;
    living[known ? code : 0] |= std::uint32_t{1} << i;  // slot 0, of no piece, is never read
    const unsigned f = static_cast<unsigned>((w >> 16) & 0xff) - 'a';
    const unsigned r = static_cast<unsigned>((w >> 24) & 0xff) - '1';
    if ((f | r) >= 8) continue;
    const unsigned sq = r * 8 + f;
    if (entryOn[sq] < 0) {
      entryOn[sq] = static_cast<std::int8_t>(i);
      placed += known;
    }
    if (known) put(static_cast<int>(sq), static_cast<chess::Piece>(code));  // the first put there stays
  }
  std::memcpy(t.entryOn, entryOn, sizeof entryOn);
  std::memcpy(t.living, living, sizeof living);
  t.plain = placed == alive;
}

}  // namespace

const TableBoard& PieceTable::Board() const {
  if (made_) return *board_;
  if (!board_) board_ = std::make_unique<TableBoard>();
  TableBoard& t = *board_;
  t.board.SetBoard(chess::kWhite, 0, chess::kNoSquare, [this, &t](auto&& put) { ReadEntries(e_, t, put); });
  made_ = true;
  return t;
}

void PieceTable::HoldBoard(const chess::Position& same) const {
  if (made_) return;
  if (!board_) board_ = std::make_unique<TableBoard>();
  TableBoard& t = *board_;
  t.board = same.WithState(chess::kWhite, 0, chess::kNoSquare);
  ReadEntries(e_, t, [](int, chess::Piece) {});
#ifndef NDEBUG
  // The position handed over holds the entries' pieces.
  chess::Position made = PositionOfEntries(e_, chess::kWhite, 0, chess::kNoSquare);
  for (int sq = 0; sq < 64; ++sq) {
    if (made.At(sq) != same.At(sq)) std::abort();
  }
#endif
  made_ = true;
}

namespace {

// The piece of a living entry standing on the board with a known letter and
// colour, or kUnknown.
unsigned CodeOf(const ChessPos& p) { return kEntryLetters.kind[static_cast<unsigned char>(p.Piece)] |
                                            kEntryLetters.colour[static_cast<unsigned char>(p.Color)]; }

}  // namespace

void PieceTable::Write(int i, const ChessPos& now) {
  if (!made_ || !board_->plain) {
    e_[i] = now;
    made_ = false;
    return;
  }
  TableBoard& t = *board_;
  const std::uint32_t bit = std::uint32_t{1} << i;
  const ChessPos& was = e_[i];
  if (was.Alive == 1) {  // a plain board holds every living entry alone on its square
    const int sq = SquareOf(was.File, was.Rank);
    t.entryOn[sq] = -1;
    t.board.TakeOff(sq);
    t.living[CodeOf(was)] &= ~bit;
  }
  e_[i] = now;
  if (now.Alive == 1) {
    const unsigned code = CodeOf(now);
    const int sq = SquareOf(now.File, now.Rank);
    if (code >= kUnknown || sq == chess::kNoSquare || t.entryOn[sq] >= 0) {
      made_ = false;  // no longer plain: made afresh when next asked
      return;
    }
    t.entryOn[sq] = static_cast<std::int8_t>(i);
    t.board.Place(sq, static_cast<chess::Piece>(code));
    t.living[code] |= bit;
  }
#ifndef NDEBUG
  // The board moved along is the one the entries make.
  TableBoard fresh;
  fresh.board.SetBoard(chess::kWhite, 0, chess::kNoSquare, [this, &fresh](auto&& put) { ReadEntries(e_, fresh, put); });
  if (fresh.board != t.board || !fresh.plain || std::memcmp(fresh.entryOn, t.entryOn, sizeof t.entryOn) != 0 ||
      std::memcmp(fresh.living + 1, t.living + 1, sizeof t.living - sizeof t.living[0]) != 0) {
    std::abort();
  }
#endif
}

int ChessGame::PieceAt(char file, char rank) const {
  if (IsFile(file) && IsRank(rank)) return PosArray.Board().entryOn[SquareOf(file, rank)];
  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos& p = PosArray[i];
    if (p.File == file && p.Rank == rank && p.Alive == 1) return i;
  }
  return -1;
}

std::uint32_t ChessGame::LivingOf(char letter, char color) const {
  const chess::Kind kind = chess::KindOfLetter(letter);
  if (kind != chess::kNoKind && (color == 'W' || color == 'B')) return PosArray.Board().living[chess::MakePiece(color == 'B' ? chess::kBlack : chess::kWhite, kind)];
  std::uint32_t out = 0;
  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos& p = PosArray[i];
    if (p.Piece == letter && p.Color == color && p.Alive == 1) out |= std::uint32_t{1} << i;
  }
  return out;
}

chess::Position ChessGame::PositionFor(char side) const {
  chess::Position made = PosArray.Board().board.WithState(ColourOf(side), CastlingOf(*this), PassedSquare());
#ifndef NDEBUG
  // The kept board is the entries' own.
  if (made != PositionOfEntries(PosArray.Entries(), ColourOf(side), CastlingOf(*this), PassedSquare())) std::abort();
#endif
  return made;
}

// A game read or copied whole keeps no trace of the last step but its
// score: a long text names its squares; an abbreviated pawn's step to its
// fourth rank was two squares when, before it, a pawn stood at home and none
// on the square between (the translation takes the pawn nearest behind),
// which the score replayed up to it shows.
int ChessGame::PassedSquare() const {
  if (PassedOver != kPassageUnknown) return PassedOver;
  // Before the first half-move, the start's: a set-up one may name one.
  PassedOver = static_cast<std::int8_t>(ScoreIsEmpty(*this) ? StartEnPassantSquare(*this) : chess::kNoSquare);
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

namespace {

// LeavesKingAttacked on a plain table's board: the move made on a copy of
// it as the scratch entries would make it. kUnasked where the board cannot
// tell (a second king of the mover's colour, or a rook that castles onto a
// taken square, which the entries would hold on one square with it).
constexpr int kUnasked = -1;

int LeavesKingAttackedOnBoard(const TableBoard& t, const PieceTable& entries, const LongMove& m) {
  const int from = SquareOf(m.stf, m.str);
  if (from == chess::kNoSquare) return 0;
  const int mover = t.entryOn[from];
  if (mover < 0) return 0;
  const ChessPos& me = entries[mover];
  const bool black = me.Color == 'B';
  const std::uint32_t kings = t.living[chess::MakePiece(black ? chess::kBlack : chess::kWhite, chess::kKing)];
  if (kings == 0) return 0;
  if ((kings & (kings - 1)) != 0) return kUnasked;
  const int king = __builtin_ctz(kings);
  const int to = SquareOf(m.fif, m.fir);
  chess::Position after = t.board.Copy();
  int kingSquare = SquareOf(entries[king].File, entries[king].Rank);
  if (to == chess::kNoSquare) {
    if (mover == king) return 0;  // the king leaves the board
    after.TakeOff(from);
  } else {
    int victimSquare = to;
    int victim = t.entryOn[to];
    // A pawn's diagonal step to an empty square takes the pawn beside it.
    if (victim < 0 && me.Piece == 'P' && m.stf != m.fif) {
      victimSquare = SquareOf(m.fif, m.str);
      victim = t.entryOn[victimSquare];
    }
    if (victim >= 0 && victim != mover) {
      if (victim == king) return 0;
      after.TakeOff(victimSquare);
    }
    if (to != from) after.Shift(from, to);
    if (mover == king) kingSquare = to;
    // Castling: the king's two-file step takes its rook along.
    if (me.Piece == 'K' && m.stf == 'e' && m.str == m.fir && (m.fif == 'g' || m.fif == 'c')) {
      const int rookSquare = SquareOf(m.fif == 'g' ? 'h' : 'a', m.str);
      const int rook = t.entryOn[rookSquare];
      if (rook >= 0 && entries[rook].Piece == 'R' && entries[rook].Color == me.Color) {
        const int rookTo = SquareOf(m.fif == 'g' ? 'f' : 'd', m.str);
        if (after.At(rookTo) != chess::kNoPiece) return kUnasked;
        after.Shift(rookSquare, rookTo);
      }
    }
  }
  return after.Attacked(kingSquare, black ? chess::kWhite : chess::kBlack) ? 1 : 0;
}

}  // namespace

namespace {

// LeavesKingAttacked on a scratch copy of the entries, for any table.
int LeavesKingAttackedOfEntries(const ChessGame& g, const LongMove& m) {
  const ChessPos (&entries)[kPieceCount] = g.PosArray.Entries();
  const int mover = g.PieceAt(m.stf, m.str);
  if (mover < 0) return 0;
  ChessPos scratch[kPieceCount];
  for (int i = 0; i < kPieceCount; ++i) scratch[i] = entries[i];
  int victim = g.PieceAt(m.fif, m.fir);
  // A pawn's diagonal step to an empty square takes the pawn beside it.
  if (victim < 0 && scratch[mover].Piece == 'P' && m.stf != m.fif) victim = g.PieceAt(m.fif, m.str);
  if (victim >= 0 && victim != mover) scratch[victim].Alive = 0;
  scratch[mover].File = m.fif;
  scratch[mover].Rank = m.fir;
  // Castling: the king's two-file step takes its rook along.
  if (scratch[mover].Piece == 'K' && m.stf == 'e' && m.str == m.fir && (m.fif == 'g' || m.fif == 'c')) {
    const int rook = g.PieceAt(m.fif == 'g' ? 'h' : 'a', m.str);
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

}  // namespace

int ChessGame::LeavesKingAttacked(const char* s) const {
  const LongMove m = ReadLong(s);
  const TableBoard& t = PosArray.Board();
  if (t.plain) {
    const int onBoard = LeavesKingAttackedOnBoard(t, PosArray, m);
#ifndef NDEBUG
    if (onBoard != kUnasked && onBoard != LeavesKingAttackedOfEntries(*this, m)) std::abort();
#endif
    if (onBoard != kUnasked) return onBoard;
  }
  return LeavesKingAttackedOfEntries(*this, m);
}


int ChessGame::IsSquareAttacked(char file, char rank, char byColor) const {
  const int sq = SquareOf(file, rank);
  if (sq == chess::kNoSquare || (byColor != 'W' && byColor != 'B')) return 0;
  return PosArray.Board().board.Attacked(sq, ColourOf(byColor)) ? 1 : 0;
}
