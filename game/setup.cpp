/*
 * Checks a FEN, keeps it as a game's start and lays it out in the game's table of 32 entries.
 * Every check goes through ReadStart, which wants both a FEN that Position can read and pieces
 * that LayOut can place, so a start is stored only when it can later be laid out. The small
 * functions at the end read the side, the en passant square and the move number straight from the
 * stored FEN, and rely on its fields standing in the order Position writes them.
 */
#include "setup.h"

#include <cstring>

#include "position.h"

namespace {

// The i-th blank-separated field of a FEN as the position writes it.
std::string_view Field(std::string_view fen, int i) {
  std::size_t at = 0;
  for (; i > 0; --i) {
    at = fen.find(' ', at);
    // A FEN with too few fields gives an empty view, which the callers treat as no value.
    if (at == std::string_view::npos) return {};
    ++at;
  }
  // For the last field find returns npos, and substr cuts the overlong count at the end of the
  // text.
  return fen.substr(at, fen.find(' ', at) - at);
}

char Letter(chess::Kind k) { return "?PNBRQK"[k]; }

// The first entries of each kind in a side's half of the table (0 for
// White, 16 for Black), in the order they are given out.
struct Slots {
  int entries[8];
  int count;
};
const Slots& SlotsOf(chess::Kind k) {
  // Indexed by kind, in the order of the letters in Letter. The first two rows are empty: pawns
  // are not given out from here but take entries 8 to 15 in the order they are found.
  static const Slots kSlots[chess::kKinds] = {
      {{}, 0}, {{}, 0}, {{1, 6}, 2}, {{2, 5}, 2}, {{0, 7}, 2}, {{3}, 1}, {{4}, 1},
  };
  return kSlots[k];
}

// Lays the position onto the table; false when a side has more pieces than
// its sixteen entries can stand for.
bool LayOut(const chess::Position& pos, ChessPos (&table)[kPieceCount], std::string& reason) {
  // The table begins as the usual start with every piece marked as off the board (the fifth value
  // is 0). place overwrites an entry with 1 there, so an entry no piece claims keeps its usual
  // letter and square but stays out of play.
  static const char kBackRank[] = "RNBQKBNR";
  for (int f = 0; f < 8; ++f) {
    const char file = static_cast<char>('a' + f);
    table[f] = ChessPos{kBackRank[f], 'W', file, '1', 0, 0};
    table[8 + f] = ChessPos{'P', 'W', file, '2', 0, 0};
    table[16 + f] = ChessPos{kBackRank[f], 'B', file, '8', 0, 0};
    table[24 + f] = ChessPos{'P', 'B', file, '7', 0, 0};
  }
  for (chess::Colour c : {chess::kWhite, chess::kBlack}) {
    const int base = c == chess::kWhite ? 0 : 16;
    const char colour = c == chess::kWhite ? 'W' : 'B';
    const char home = c == chess::kWhite ? '1' : '8';
    const std::uint8_t shortRight = c == chess::kWhite ? chess::kWhiteShort : chess::kBlackShort;
    const std::uint8_t longRight = c == chess::kWhite ? chess::kWhiteLong : chess::kBlackLong;
    bool taken[16] = {};
    // Shared by the pawns and the surplus pieces, which is what limits a side. With seven pawns in
    // 8 to 14 a second queen gets 15; with eight pawns nothing is left and the layout fails.
    int nextPawnEntry = 8;
    auto place = [&](int entry, int sq, char letter, bool unmoved) {
      taken[entry] = true;
      table[base + entry] = ChessPos{letter, colour, static_cast<char>('a' + chess::FileOf(sq)),
                                     static_cast<char>('1' + chess::RankOf(sq)), 1, static_cast<std::int16_t>(unmoved)};
    };
    // The rooks castling needs go first into the entries castling moves.
    if (pos.Castling() & shortRight) place(7, chess::SquareAt(7, home - '1'), 'R', true);
    if (pos.Castling() & longRight) place(0, chess::SquareAt(0, home - '1'), 'R', true);
    const auto tooMany = [&reason, c]() {
      reason = std::string(c == chess::kWhite ? "White" : "Black") +
               " has more pieces than a game can hold: a piece beyond the first queen, two rooks, two "
               "bishops and two knights is a promoted pawn, and a side has eight pawns.";
      return false;
    };
    // The pawns, then the pieces beyond their kind's entries, in pawns' entries.
    for (int sq = 0; sq < 64; ++sq) {
      if (pos.At(sq) != chess::MakePiece(c, chess::kPawn)) continue;
      if (nextPawnEntry == 16) return tooMany();
      // Ranks count from 0, so 1 is White's second rank and 6 is Black's seventh.
      const bool onFirstRank = chess::RankOf(sq) == (c == chess::kWhite ? 1 : 6);
      place(nextPawnEntry++, sq, 'P', onFirstRank);
    }
    for (chess::Kind k : {chess::kKing, chess::kQueen, chess::kRook, chess::kBishop, chess::kKnight}) {
      for (int sq = 0; sq < 64; ++sq) {
        if (pos.At(sq) != chess::MakePiece(c, k)) continue;
        // A rook in a corner whose right is held was already given entry 7 or 0; without this test
        // it would be placed a second time and use up another entry.
        const bool castlingRook = k == chess::kRook && chess::RankOf(sq) == home - '1' &&
                                  ((chess::FileOf(sq) == 7 && (pos.Castling() & shortRight)) ||
                                   (chess::FileOf(sq) == 0 && (pos.Castling() & longRight)));
        if (castlingRook) continue;  // placed above
        int entry = -1;
        const Slots& slots = SlotsOf(k);
        // Takes the first free entry of the kind. When only the short right is held, 7 is taken,
        // so the next rook gets 0 and a third one goes to a pawn's entry.
        for (int i = 0; i < slots.count && entry < 0; ++i)
          if (!taken[slots.entries[i]]) entry = slots.entries[i];
        if (entry < 0) {
          if (nextPawnEntry == 16) return tooMany();
          entry = nextPawnEntry++;
        }
        // The king counts as unmoved only while its side may still castle, even when it stands on
        // its home square.
        const bool unmoved = k == chess::kKing && (pos.Castling() & (shortRight | longRight)) != 0;
        place(entry, sq, Letter(k), unmoved);
      }
    }
  }
  return true;
}

// The table is thrown away here; laying it out only shows whether the pieces fit.
bool ReadStart(std::string_view fen, chess::Position& pos, std::string& reason) {
  if (!pos.ReadFen(fen, reason)) return false;
  ChessPos table[kPieceCount];
  return LayOut(pos, table, reason);
}

}  // namespace

std::string StartFenOf(const ChessGame& game) { return HasSetUpStart(game) ? game.StartFen : chess::kStartFen; }

bool IsStartFen(std::string_view fen, std::string& reason) {
  chess::Position pos;
  return ReadStart(fen, pos, reason);
}

// The game is written to only after all checks, so a false return leaves its old start in place.
bool SetStartFen(ChessGame& game, std::string_view fen, std::string& reason) {
  chess::Position pos;
  if (!ReadStart(fen, pos, reason)) return false;
  // Comparing the position's own writing, not the caller's text, lets differently spaced or
  // written FENs of the usual start count as that start, as far as ReadFen accepts them.
  const std::string written = pos.Fen();
  if (written == chess::kStartFen) {
    game.StartFen[0] = '\0';
    return true;
  }
  if (written.size() >= sizeof game.StartFen) {  // a FEN of the position's own writing always fits
    reason = "The FEN is too long.";
    return false;
  }
  CopyText(game.StartFen, written.c_str());
  return true;
}

bool LayOutSetUpStart(ChessGame& game) {
  chess::Position pos;
  std::string reason;
  ChessPos table[kPieceCount];
  // Everything is worked out in local variables first, so a failure at any of the three steps
  // leaves the game untouched.
  if (!HasSetUpStart(game) || !pos.ReadFen(game.StartFen, reason) || !LayOut(pos, table, reason)) return false;
  for (int i = 0; i < kPieceCount; ++i) game.PosArray[i] = table[i];
  game.WhiteCanCastleK = (pos.Castling() & chess::kWhiteShort) != 0 ? 1 : 0;
  game.WhiteCanCastleQ = (pos.Castling() & chess::kWhiteLong) != 0 ? 1 : 0;
  game.BlackCanCastleK = (pos.Castling() & chess::kBlackShort) != 0 ? 1 : 0;
  game.BlackCanCastleQ = (pos.Castling() & chess::kBlackLong) != 0 ? 1 : 0;
  game.EnPassant = 0;
  game.PassedOver = static_cast<std::int8_t>(pos.EnPassant());
  return true;
}

std::int16_t FirstMoveNumber(const ChessGame& game) {
  if (!HasSetUpStart(game)) return 1;
  int n = 0;
  // Digits are added only while n is below 10000, which keeps n from overflowing on a long number.
  // "12" gives 12; "12345" stops at 12345, is out of range and so counts as 1.
  for (char c : Field(game.StartFen, 5)) n = c >= '0' && c <= '9' && n < 10000 ? n * 10 + (c - '0') : n;
  return static_cast<std::int16_t>(n >= 1 && n <= 9999 ? n : 1);
}

char FirstSide(const ChessGame& game) {
  return HasSetUpStart(game) && Field(game.StartFen, 1) == "b" ? 'B' : 'W';
}

int StartEnPassantSquare(const ChessGame& game) {
  if (!HasSetUpStart(game)) return chess::kNoSquare;
  const std::string_view square = Field(game.StartFen, 3);
  if (square.size() != 2 || square[0] < 'a' || square[0] > 'h' || square[1] < '1' || square[1] > '8')
    return chess::kNoSquare;
  return chess::SquareAt(square[0] - 'a', square[1] - '1');
}

void StartPosition(const ChessGame& game, chess::Position& out) {
  std::string reason;
  // A FEN that cannot be read falls back to the default position, so out is set in every case.
  if (!HasSetUpStart(game) || !out.ReadFen(game.StartFen, reason)) out = chess::Position();
}

bool ScoreIsEmpty(const ChessGame& game) {
  const int n = game.Moves.Count();
  if (n == 0) return true;
  const ChessMove& first = game.Moves.At(0);
  // Both halves are looked at, since a pair with just one of them filled already holds a
  // half-move.
  return n == 1 && first.MoveW[0] == '\0' && first.MoveB[0] == '\0';
}
