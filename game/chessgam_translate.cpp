// Move translation between the notations, and the position update.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "chessgam.h"
#include "chessgam_text.h"
#include "position.h"

using movetext::IsDigit;
using movetext::IsLowerLetter;
using movetext::Length;
using movetext::LongMove;
using movetext::ReadLong;
using movetext::Step;
using movetext::WithoutAnnotation;

namespace {

// A long-form move of exactly five characters.
struct Candidate {
  char text[6] = "";
  bool checked = false;  // the legality check accepted it, as the game stands now
};

Candidate Form(char stf, char str, char mark, char fif, char fir) {
  Candidate c;
  c.text[0] = stf;
  c.text[1] = str;
  c.text[2] = mark;
  c.text[3] = fif;
  c.text[4] = fir;
  c.text[5] = '\0';
  return c;
}

bool HasPiece(const ChessGame& g, char letter, char color) { return g.LivingOf(letter, color) != 0; }

// The lowest entry of a set of entries, taken out of it.
int TakeLowest(std::uint32_t& entries) {
  const int i = __builtin_ctz(entries);
  entries &= entries - 1;
  return i;
}

// The rank a pawn captures from, one behind the target for its colour.
char CaptureStartRank(char targetRank, char color) {
  return Step(targetRank, color == 'W' ? -1 : 1);
}

// The pawn of the file nearest behind the target. Every pawn of the file is
// looked at in index order, each starting from its home rank unless it stands
// behind the target; the search stops at one standing right behind it. With
// no pawn on the file the start rank is '0', a square that holds nothing.
Candidate PawnMove(const ChessGame& g, char file, char target, char color) {
  const bool white = color == 'W';
  char start = '0';
  for (std::uint32_t pawns = g.LivingOf('P', color); pawns != 0;) {
    const ChessPos& p = g.Entries()[TakeLowest(pawns)];
    if (p.File != file) continue;
    start = white ? '2' : '7';
    if (white ? p.Rank < target : p.Rank > target) start = p.Rank;
    if (std::abs(start - target) == 1) break;
  }
  return Form(file, start, '-', file, target);
}

// Restores the check's side effects to what they were when the first
// candidate was accepted, whatever later candidates were checked.
class CheckState {
 public:
  explicit CheckState(const ChessGame& g) : rights_(CastlingRights::Of(g)) {
    std::memcpy(message_, message, sizeof message_);
  }
  void Restore(ChessGame& g) const {
    rights_.RestoreTo(g);
    std::memcpy(message, message_, sizeof message_);
  }

 private:
  CastlingRights rights_;
  char message_[kMessageSize];
};

// Whether the check could accept any piece's move from p's square to the
// target: every rule of the check moves along a line (a rank, a file or a
// diagonal) or jumps as a knight. Whatever entry the check finds on the
// square, it refuses a move that does neither.
bool CouldReach(const ChessPos& p, char fif, char fir) {
  const int df = std::abs(p.File - fif);
  const int dr = std::abs(p.Rank - fir);
  return (df == 0) != (dr == 0) || (df == dr && df != 0) || (df == 1 && dr == 2) || (df == 2 && dr == 1);
}

// How a text fared in the translation.
enum class Outcome { kUnchanged, kTranslated, kRefused };

// The piece search. Each living entry of the letter and colour that take()
// admits, in index order, is tried as the mover of the candidate that build()
// forms for it; the first the check accepts is kept, or the last tried when
// it accepts none. When the check accepts a later candidate too, the first
// accepted one that does not leave its own king attacked is kept instead (a
// pinned piece does not move when its twin can). Returns false when no entry
// was tried. out.checked tells whether the candidate kept is the first one
// the check accepted, the state being what that check left. twins, when
// given, tells whether the check accepted more than one candidate.
template <typename Take, typename Build>
bool SearchPiece(ChessGame& g, const chess::Position& b, char letter, char color, const Take& take, const Build& build,
                 Candidate& out, bool* twins = nullptr) {
  if (twins != nullptr) *twins = false;
  std::uint32_t admitted = 0;
  for (std::uint32_t all = g.LivingOf(letter, color); all != 0;) {
    const int i = TakeLowest(all);
    if (take(g.Entries()[i])) admitted |= std::uint32_t{1} << i;
  }
  int first = -1;
  const bool found = admitted != 0;
  while (admitted != 0 && first < 0) {
    const int i = TakeLowest(admitted);
    out = build(g.Entries()[i]);
    if (g.IsLegalMove(b, out.text, color) == 1) first = i;
  }
  if (first < 0) return found;
  out.checked = true;
  if (admitted == 0) return true;

  int accepted[kPieceCount];
  int count = 0;
  const CheckState afterFirst(g);
  while (admitted != 0) {
    const int i = TakeLowest(admitted);
    const Candidate c = build(g.Entries()[i]);
    // What the check would refuse is passed over: its side effects are undone.
    const movetext::LongMove lm = ReadLong(c.text);
    if (!CouldReach(g.Entries()[i], lm.fif, lm.fir)) continue;
    if (g.IsLegalMove(b, c.text, color) == 1) accepted[count++] = i;
  }
  afterFirst.Restore(g);
  if (twins != nullptr) *twins = count > 0;
  if (count == 0 || g.LeavesKingAttacked(out.text) == 0) return true;
  for (int k = 0; k < count; ++k) {
    const Candidate c = build(g.Entries()[accepted[k]]);
    if (g.LeavesKingAttacked(c.text) == 0) {
      out = c;  // not checked in the state left: its own check was undone
      break;
    }
  }
  return true;
}

bool Anywhere(const ChessPos&) { return true; }

// The entries of the letter and colour that can make the move to the target
// in real chess: the check accepts it and it leaves their own king
// unattacked. The check's side effects are undone.
std::uint32_t LegalMovers(ChessGame& g, const chess::Position& b, char letter, char color, char mark, char fif, char fir) {
  std::uint32_t movers = 0;
  const CheckState before(g);
  for (std::uint32_t all = g.LivingOf(letter, color); all != 0;) {
    const int i = TakeLowest(all);
    const ChessPos& p = g.Entries()[i];
    if (!CouldReach(p, fif, fir)) continue;
    const Candidate c = Form(p.File, p.Rank, mark, fif, fir);
    if (g.IsLegalMove(b, c.text, color) == 1 && g.LeavesKingAttacked(c.text) == 0) movers |= std::uint32_t{1} << i;
  }
  before.Restore(g);
  return movers;
}

// Whether more than one piece that take() admits can make the move, with
// the reason in message when so. Asked only where the check accepted the
// move of two of them.
template <typename Take>
bool Ambiguous(ChessGame& g, const chess::Position& b, char letter, char color, char mark, char fif, char fir, const Take& take) {
  const std::uint32_t movers = LegalMovers(g, b, letter, color, mark, fif, fir);
  StartSquares fits, all;
  for (std::uint32_t left = movers; left != 0;) {
    const ChessPos& p = g.Entries()[TakeLowest(left)];
    all.Add(p.File, p.Rank);
    if (take(p)) fits.Add(p.File, p.Rank);
  }
  if (fits.count < 2) return false;
  CopyText(message, AmbiguousMoveReason(letter, fits, all, fif, fir, mark == 'x' || g.PieceAt(fif, fir) >= 0).c_str());
  return true;
}

// Nf3, Nxf3: every piece of the letter tried from its own square.
Outcome PieceMove(ChessGame& g, const chess::Position& b, char letter, char mark, char fif, char fir, char color, bool refuseAmbiguous,
                  Candidate& out) {
  bool twins = false;
  const bool found = SearchPiece(
      g, b, letter, color, Anywhere,
      [=](const ChessPos& p) { return Form(p.File, p.Rank, mark, fif, fir); }, out, &twins);
  if (!found) return Outcome::kUnchanged;
  if (refuseAmbiguous && twins && Ambiguous(g, b, letter, color, mark, fif, fir, Anywhere)) return Outcome::kRefused;
  return Outcome::kTranslated;
}

const char* PieceName(char letter) {
  switch (letter) {
    case 'K': return "King";
    case 'Q': return "Queen";
    case 'R': return "Rook";
    case 'B': return "Bishop";
    case 'N': return "Knight";
    case 'P': return "Pawn";
    default: return "piece";
  }
}

// Nbd2, R1xe2, Qa1e5: the pieces of the letter that stand on the typed file,
// rank or square ('\0' where nothing was typed), each tried from its own
// square. When the side has pieces of the letter but none there, the text is
// refused and the reason left in message.
Outcome DisambiguatedMove(ChessGame& g, const chess::Position& b, char letter, char file, char rank, char mark, char fif,
                          char fir, char color, bool refuseAmbiguous, Candidate& out) {
  const auto there = [=](const ChessPos& p) {
    return (file == '\0' || p.File == file) && (rank == '\0' || p.Rank == rank);
  };
  bool twins = false;
  const bool found = SearchPiece(
      g, b, letter, color, there, [=](const ChessPos& p) { return Form(p.File, p.Rank, mark, fif, fir); }, out,
      &twins);
  if (found) {
    if (refuseAmbiguous && twins && Ambiguous(g, b, letter, color, mark, fif, fir, there)) return Outcome::kRefused;
    return Outcome::kTranslated;
  }
  if (!HasPiece(g, letter, color)) return Outcome::kUnchanged;
  const char* where = file == '\0' ? "rank" : (rank == '\0' ? "file" : "square");
  std::snprintf(message, kMessageSize, "No %s on that %s.", PieceName(letter), where);
  return Outcome::kRefused;
}

// Nbd2 or R1e2: the typed coordinate is a rank when it is a digit.
Outcome ByFileOrRank(ChessGame& g, const chess::Position& b, char letter, char by, char mark, char fif, char fir,
                     char color, bool refuseAmbiguous, Candidate& out) {
  return IsDigit(by) ? DisambiguatedMove(g, b, letter, '\0', by, mark, fif, fir, color, refuseAmbiguous, out)
                     : DisambiguatedMove(g, b, letter, by, '\0', mark, fif, fir, color, refuseAmbiguous, out);
}

// Qa1e5, Qa1xe5: a piece letter, a whole start square and a target square.
bool IsFromSquare(char letter, char file, char rank, char fif, char fir) {
  using movetext::IsFile;
  using movetext::IsRank;
  return !IsLowerLetter(letter) && IsFile(file) && IsRank(rank) && IsFile(fif) && IsRank(fir);
}

Candidate Castle(char color, char kingFile) {
  const char home = color == 'W' ? '1' : '8';
  return Form('e', home, '-', kingFile, home);
}

// The long form of an abbreviated text of effective length len. A text that
// is not one of the abbreviated forms stays unchanged; a disambiguated one
// that names no piece of its letter is refused.
Outcome Translate(ChessGame& g, const chess::Position& b, const char* t, int len, char color, bool refuse, Candidate& out) {
  auto p = [t](int k) { return t[k - 1]; };  // characters counted from 1
  switch (len) {
    case 2:
      out = PawnMove(g, p(1), p(2), color);
      return Outcome::kTranslated;
    case 3:
      if (p(1) == '0' && p(3) == '0') {
        out = Castle(color, 'g');
        return Outcome::kTranslated;
      }
      return PieceMove(g, b, p(1), '-', p(2), p(3), color, refuse, out);
    case 4:
      if (p(2) == 'x') {
        if (!IsLowerLetter(p(1))) return PieceMove(g, b, p(1), 'x', p(3), p(4), color, refuse, out);
        if (!HasPiece(g, 'P', color)) return Outcome::kUnchanged;
        out = Form(p(1), CaptureStartRank(p(4), color), 'x', p(3), p(4));
        return Outcome::kTranslated;
      }
      return ByFileOrRank(g, b, p(1), p(2), '-', p(3), p(4), color, refuse, out);
    case 5:
      if (p(1) == '0' && p(3) == '0' && p(5) == '0') {
        out = Castle(color, 'c');
        return Outcome::kTranslated;
      }
      if (p(3) == 'x') return ByFileOrRank(g, b, p(1), p(2), 'x', p(4), p(5), color, refuse, out);
      if (IsFromSquare(p(1), p(2), p(3), p(4), p(5))) {
        return DisambiguatedMove(g, b, p(1), p(2), p(3), '-', p(4), p(5), color, refuse, out);
      }
      return Outcome::kUnchanged;
    case 6:
      if (p(4) == 'x' && IsFromSquare(p(1), p(2), p(3), p(5), p(6))) {
        return DisambiguatedMove(g, b, p(1), p(2), p(3), 'x', p(5), p(6), color, refuse, out);
      }
      return Outcome::kUnchanged;
    case 7:
      if (p(2) != 'x' || p(6) != 'e' || p(7) != 'p' || !HasPiece(g, 'P', color)) {
        return Outcome::kUnchanged;
      }
      g.EnPassant = 1;
      out = Form(p(1), CaptureStartRank(p(4), color), 'x', p(3), p(4));
      return Outcome::kTranslated;
    default:
      return Outcome::kUnchanged;
  }
}

// Appends characters to a move text, never past its last character.
class TextBuilder {
 public:
  void Add(char c) {
    if (n_ < kMoveTextSize - 1) text_[n_++] = c;
    text_[n_] = '\0';
  }
  void Add(const char* s) {
    while (*s != '\0') Add(*s++);
  }
  const char* Text() const { return text_; }

 private:
  char text_[kMoveTextSize] = "";
  int n_ = 0;
};

bool IsKnightJump(char f1, char r1, char f2, char r2) {
  const int df = std::abs(f1 - f2);
  const int dr = std::abs(r1 - r2);
  return (df == 1 && dr == 2) || (df == 2 && dr == 1);
}

// The other living piece of the mover's kind and colour with the highest
// index, or -1.
int OtherOfKind(const ChessGame& g, int mover) {
  const ChessPos& m = g.PosArray[mover];
  const std::uint32_t others = g.LivingOf(m.Piece, m.Color) & ~(std::uint32_t{1} << mover);
  return others == 0 ? -1 : 31 - __builtin_clz(others);
}

// The coordinate a score sheet adds: queens are always told apart from
// another queen; a rook when the other rook stands on the target's file or
// rank; a knight when the other knight stands a jump from the target; here
// "the other" is the one with the highest index, and whether it could reach
// the target is not asked. The mover's rank tells them apart when they share
// a file. '\0' for none.
char SheetDisambiguator(const ChessGame& g, int mover, const LongMove& m) {
  const ChessPos& me = g.PosArray[mover];
  if (me.Piece != 'Q' && me.Piece != 'R' && me.Piece != 'N') return '\0';
  const int other = OtherOfKind(g, mover);
  if (other < 0) return '\0';
  const ChessPos& o = g.PosArray[other];
  const bool needed = me.Piece == 'Q' ||
                      (me.Piece == 'R' && (o.File == m.fif || o.Rank == m.fir)) ||
                      (me.Piece == 'N' && IsKnightJump(o.File, o.Rank, m.fif, m.fir));
  if (!needed) return '\0';
  return o.File == me.File ? me.Rank : me.File;
}

void AddTarget(const LongMove& m, bool capture, TextBuilder& out) {
  if (capture) out.Add('x');
  out.Add(m.fif);
  out.Add(m.fir);
}

// The other pieces of the mover's kind and colour that the check accepts for
// the same target, and whether one of them shares the mover's file or rank.
struct Rivals {
  bool any = false;
  bool onFile = false;
  bool onRank = false;
};

// The check's side effects are undone, so a piece it would refuse for its
// geometry alone is not asked.
Rivals RivalsOf(ChessGame& g, const chess::Position& b, int mover, const LongMove& m) {
  const ChessPos me = g.Entries()[mover];
  Rivals r;
  int candidates[kPieceCount];
  int count = 0;
  for (std::uint32_t others = g.LivingOf(me.Piece, me.Color) & ~(std::uint32_t{1} << mover); others != 0;) {
    const int i = TakeLowest(others);
    if (CouldReach(g.Entries()[i], m.fif, m.fir)) candidates[count++] = i;
  }
  if (count == 0) return r;
  const CheckState before(g);
  for (int k = 0; k < count; ++k) {
    const ChessPos& p = g.Entries()[candidates[k]];
    if (g.IsLegalMove(b, Form(p.File, p.Rank, '-', m.fif, m.fir).text, me.Color) != 1) continue;
    r.any = true;
    r.onFile = r.onFile || p.File == me.File;
    r.onRank = r.onRank || p.Rank == me.Rank;
  }
  before.Restore(g);
  return r;
}

// The text of a queen, rook, bishop or knight move names that piece alone:
// the score sheet's coordinate stays when it tells the mover from every
// other piece of its kind that could make the same move; otherwise the file
// is written when it tells them apart, else the rank, else (three such
// pieces or more) the whole start square (Qa1e5).
void NamedPieceText(ChessGame& g, const chess::Position& b, int mover, const LongMove& m, bool capture, TextBuilder& out) {
  const ChessPos me = g.Entries()[mover];
  const char sheet = SheetDisambiguator(g, mover, m);
  const Rivals r = RivalsOf(g, b, mover, m);
  const bool fileTells = !r.onFile;
  const bool rankTells = !r.onRank;
  out.Add(me.Piece);
  if (!r.any || (sheet != '\0' && (IsDigit(sheet) ? rankTells : fileTells))) {
    if (sheet != '\0') out.Add(sheet);
  } else if (fileTells) {
    out.Add(me.File);
  } else if (rankTells) {
    out.Add(me.Rank);
  } else {
    out.Add(me.File);
    out.Add(me.Rank);
  }
  AddTarget(m, capture, out);
}

// 0-0 and 0-0-0 for the king's two-file move along its home rank from e1
// (White) or e8 (Black); any other king move is written Kf1, Kxf2.
void KingText(const LongMove& m, bool capture, char color, TextBuilder& out) {
  const char home = color == 'W' ? '1' : (color == 'B' ? '8' : '\0');
  if (home != '\0' && m.stf == 'e' && m.str == home && m.fir == home) {
    if (m.fif == 'g') return out.Add("0-0");
    if (m.fif == 'c') return out.Add("0-0-0");
  }
  out.Add('K');
  AddTarget(m, capture, out);
}

void AbbreviatedText(ChessGame& g, const chess::Position* board, int mover, const LongMove& m, bool capture, char color,
                     TextBuilder& out) {
  const char piece = g.Entries()[mover].Piece;
  switch (piece) {
    case 'P':
      if (capture && m.stf != m.fif) {  // a pawn takes on another file, whatever the mark says
        out.Add(m.stf);
        out.Add('x');
      }
      out.Add(m.fif);
      out.Add(m.fir);
      return;
    case 'K':
      return KingText(m, capture, color, out);
    case 'Q':
    case 'R':
    case 'B':
    case 'N':
      if (board != nullptr) return NamedPieceText(g, *board, mover, m, capture, out);
      return NamedPieceText(g, g.PositionFor(color), mover, m, capture, out);
    default:
      return;
  }
}

}  // namespace

std::string AmbiguousMoveReason(char letter, const StartSquares& fits, const StartSquares& movers, char fif,
                                char fir, bool capture) {
  static const char* const kCounts[] = {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"};
  const char* kind = "pieces";
  switch (letter) {
    case 'Q': kind = "queens"; break;
    case 'R': kind = "rooks"; break;
    case 'B': kind = "bishops"; break;
    case 'N': kind = "knights"; break;
    default: break;
  }
  const int n = fits.count;
  const char* count = n >= 2 && n <= 10 ? kCounts[n - 2] : "Several";
  // The texts, in the order of their squares: a file before h, a rank before 8.
  int order[kPieceCount];
  for (int i = 0; i < n; ++i) order[i] = i;
  std::sort(order, order + n, [&fits](int a, int b) {
    return fits.file[a] != fits.file[b] ? fits.file[a] < fits.file[b] : fits.rank[a] < fits.rank[b];
  });
  char texts[kPieceCount][8];
  for (int k = 0; k < n; ++k) {
    const int i = order[k];
    int sameFile = 0, sameRank = 0;
    for (int j = 0; j < movers.count; ++j) {
      sameFile += movers.file[j] == fits.file[i] ? 1 : 0;
      sameRank += movers.rank[j] == fits.rank[i] ? 1 : 0;
    }
    TextBuilder t;
    t.Add(letter);
    if (sameFile <= 1) {
      t.Add(fits.file[i]);
    } else if (sameRank <= 1) {
      t.Add(fits.rank[i]);
    } else {
      t.Add(fits.file[i]);
      t.Add(fits.rank[i]);
    }
    if (capture) t.Add('x');
    t.Add(fif);
    t.Add(fir);
    CopyText(texts[k], t.Text());
  }
  std::string reason = std::string(count) + " " + kind + " can go to " + fif + fir + ": type ";
  for (int k = 0; k < n; ++k) reason += std::string(k == 0 ? "" : (k == n - 1 ? " or " : ", ")) + texts[k];
  reason += '.';
  if (reason.size() >= sizeof message) {
    // Too many to name them all: the square of one tells it from every other.
    reason = std::string(count) + " " + kind + " can go to " + fif + fir + ": add the square, as " + letter +
             fits.file[order[0]] + fits.rank[order[0]] + (capture ? "x" : "") + fif + fir + ".";
  }
  return reason;
}

char* ChessGame::TranslateMove(char* s, char color, bool* checked) {
  return Translated(nullptr, s, color, checked, false);
}

char* ChessGame::TranslateEnteredMove(char* s, char color, bool* checked) {
  return Translated(nullptr, s, color, checked, true);
}

char* ChessGame::TranslateEnteredMove(const chess::Position& board, char* s, char color) {
  return Translated(&board, s, color, nullptr, true);
}

char* ChessGame::Translated(const chess::Position* board, char* s, char color, bool* checked, bool refuseAmbiguous) {
  const int n = Length(s, movetext::kLongestText);
  s[n] = '\0';  // a field without its terminator is cut to the field
  Candidate result;
  // Only the texts of a piece's move ask the board.
  const bool piece = s[0] == 'K' || s[0] == 'Q' || s[0] == 'R' || s[0] == 'B' || s[0] == 'N';
  const chess::Position made = board != nullptr || !piece
                                   ? chess::Position::OfBoard(chess::kWhite, 0, chess::kNoSquare, [](auto&&) {})
                                   : PositionFor(color);
  const Outcome outcome =
      Translate(*this, board != nullptr ? *board : made, s, WithoutAnnotation(s, n), color, refuseAmbiguous, result);
  TranslationRefused = outcome == Outcome::kRefused ? 1 : 0;
  if (outcome == Outcome::kTranslated) std::memcpy(s, result.text, sizeof result.text);
  if (checked != nullptr) *checked = outcome == Outcome::kTranslated && result.checked;
  return s;
}

void ChessGame::UpdatePosition(const char* s) {
  const LongMove m = ReadLong(s);
  PassedOver = -1;
  char capturedRank = m.fir;
  if (EnPassant == 1) {
    EnPassant = 0;
    capturedRank = m.str < m.fir ? Step(m.fir, -1) : Step(m.fir, 1);
    CaptureOn(m.fif, m.fir);  // empty in every capture the check accepts
  }
  // The mover is found before the capture, unless the capture is on its own
  // square.
  int mover = PieceAt(m.stf, m.str);
  CaptureOn(m.fif, capturedRank);
  if (m.fif == m.stf && capturedRank == m.str) mover = PieceAt(m.stf, m.str);

  if (mover >= 0) {
    CastleRook(mover, m.stf, m.str, m.fif, m.fir);
    ChessPos piece = std::as_const(PosArray)[mover];
    // A pawn's two-square step leaves the square it passed over to be taken
    // on en passant.
    if (piece.Piece == 'P' && m.stf == m.fif && movetext::IsFile(m.fif) && movetext::IsRank(m.str) &&
        (m.fir - m.str == 2 || m.str - m.fir == 2)) {
      PassedOver = static_cast<std::int8_t>((m.fif - 'a') + 8 * ((m.str + m.fir) / 2 - '1'));
    }
    piece.File = m.fif;
    piece.Rank = m.fir;
    piece.Origin = 0;
    PosArray.Write(mover, piece);
    report->CurrentPos = static_cast<std::int16_t>(mover);
    if (piece.Piece == 'P' && piece.Rank == (piece.Color == 'W' ? '8' : '1')) {
      report->Promotion = 1;
    }
  }
}

void ChessGame::PromoteEntry(int i, char piece) {
  if (i < 0 || i >= kPieceCount) return;
  ChessPos promoted = std::as_const(PosArray)[i];
  promoted.Piece = piece;
  PosArray.Write(i, promoted);
}

void ChessGame::CaptureOn(char file, char rank) {
  const int victim = PieceAt(file, rank);
  if (victim < 0) return;
  ChessPos taken = std::as_const(PosArray)[victim];
  taken.Alive = 0;
  PosArray.Write(victim, taken);
}

// When the king castles, its rook goes to the square the king passed and
// both rights of that colour are gone. A living piece on that square (there
// is none in any castling the check accepts) is taken off.
void ChessGame::CastleRook(int king, char stf, char str, char fif, char fir) {
  const bool white = king == 4;
  if ((king != 4 && king != 20) || stf != 'e' || str != (white ? '1' : '8')) return;
  if (fir != str || (fif != 'g' && fif != 'c')) return;
  const bool kingSide = fif == 'g';
  std::int16_t& right =
      white ? (kingSide ? WhiteCanCastleK : WhiteCanCastleQ) : (kingSide ? BlackCanCastleK : BlackCanCastleQ);
  if (right != 1) return;
  if (white) {
    WhiteCanCastleK = 0;
    WhiteCanCastleQ = 0;
  } else {
    BlackCanCastleK = 0;
    BlackCanCastleQ = 0;
  }
  const int rookIndex = white ? (kingSide ? 7 : 0) : (kingSide ? 23 : 16);
  const char rookFile = kingSide ? 'f' : 'd';
  const int occupant = PieceAt(rookFile, str);
  if (std::as_const(PosArray)[rookIndex].Alive == 1 && occupant >= 0 && occupant != rookIndex) {
    ChessPos taken = std::as_const(PosArray)[occupant];
    taken.Alive = 0;
    PosArray.Write(occupant, taken);
  }
  ChessPos rook = std::as_const(PosArray)[rookIndex];
  rook.File = rookFile;
  rook.Rank = str;
  rook.Origin = 0;
  PosArray.Write(rookIndex, rook);
}

char* ChessGame::TranslateToAbv(char* s, char color) { return Abbreviated(nullptr, s, color); }

char* ChessGame::TranslateToAbv(const chess::Position& board, char* s, char color) {
  return Abbreviated(&board, s, color);
}

char* ChessGame::Abbreviated(const chess::Position* board, char* s, char color) {
  const LongMove m = ReadLong(s);
  const bool capture = m.mark == 'x' || PieceAt(m.fif, m.fir) >= 0;
  TextBuilder out;
  const int mover = PieceAt(m.stf, m.str);
  if (mover >= 0) AbbreviatedText(*this, board, mover, m, capture, color, out);
  movetext::Copy(s, out.Text());  // the builder holds at most a field's characters
  return s;
}
