/*
 * Turns moves into two text forms and back. The long form needs the position, before the move is
 * played, to tell captures and find the legal move. The numeric form works on digits alone, so a
 * move read from it may be illegal and still has to be looked up in a position.
 */
#include "position_text.h"

namespace chess {

namespace {

bool IsFileChar(char c) { return c >= 'a' && c <= 'h'; }
bool IsRankChar(char c) { return c >= '1' && c <= '8'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Runs in step with kDigitKinds: the same index must mean the same piece in both.
const char kPieceDigits[] = "1234";  // queen, rook, bishop, knight
const Kind kDigitKinds[] = {kQueen, kRook, kBishop, kKnight};

}  // namespace

std::string LongForm(const Position& p, Move m) {
  // The target square of an en passant capture is empty, so the board alone would give '-'.
  const bool enPassant = m.to == p.EnPassant() && KindOf(p.At(m.from)) == kPawn && FileOf(m.from) != FileOf(m.to);
  const bool capture = enPassant || p.At(m.to) != kNoPiece;
  std::string out = SquareName(m.from);
  out += capture ? 'x' : '-';
  out += SquareName(m.to);
  if (enPassant) out += " ep";
  return out;
}

bool ReadLongForm(const Position& p, std::string_view text, Kind promotion, Move& out) {
  if (text.size() < 5 || !IsFileChar(text[0]) || !IsRankChar(text[1]) || (text[2] != '-' && text[2] != 'x') ||
      !IsFileChar(text[3]) || !IsRankChar(text[4])) {
    return false;
  }
  const int from = SquareAt(text[0] - 'a', text[1] - '1');
  const int to = SquareAt(text[3] - 'a', text[4] - '1');
  // A caller may pass a promotion with any move; it counts only for a pawn reaching rank index 0
  // or 7.
  const bool promotes = KindOf(p.At(from)) == kPawn && (RankOf(to) == 0 || RankOf(to) == 7);
  return p.FindMove(from, to, promotes ? (promotion == kNoKind ? kQueen : promotion) : kNoKind, out);
}

std::string NumericForm(Move m) {
  std::string out;
  for (int sq : {static_cast<int>(m.from), static_cast<int>(m.to)}) {
    out += static_cast<char>('1' + FileOf(sq));
    out += static_cast<char>('1' + RankOf(sq));
  }
  for (int i = 0; i < 4; ++i) {
    if (m.promotion == kDigitKinds[i]) out += kPieceDigits[i];
  }
  return out;
}

bool ReadNumericForm(std::string_view text, Move& out, std::string& reason) {
  out = Move{};
  bool digits = text.size() == 4 || text.size() == 5;
  for (char c : text) digits = digits && IsDigitChar(c);
  if (!digits) {
    reason = "A numeric move is four or five digits.";
    return false;
  }
  for (int square = 0; square < 4; square += 2) {
    // Files are digits here too, so the rank test serves both; it stops 0 and 9, which passed as
    // digits.
    if (!IsRankChar(text[square]) || !IsRankChar(text[square + 1])) {
      reason = std::string("There is no square ") + text[square] + text[square + 1] + ": files and ranks are 1 to 8.";
      return false;
    }
  }
  // For 5254, '5' and '2' give file 4, rank 1, square 12 (e2); the target becomes 28 (e4).
  out.from = static_cast<std::int8_t>(SquareAt(text[0] - '1', text[1] - '1'));
  out.to = static_cast<std::int8_t>(SquareAt(text[2] - '1', text[3] - '1'));
  if (text.size() == 5) {
    const char d = text[4];
    // On this failure out already holds both squares.
    if (d < '1' || d > '4') {
      reason = "The piece is 1 queen, 2 rook, 3 bishop or 4 knight.";
      return false;
    }
    out.promotion = kDigitKinds[d - '1'];
  }
  return true;
}

}  // namespace chess
