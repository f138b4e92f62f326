// The road of one entry into the score, and the two things that change the
// score besides it: the text of a clicked move and the take-back.
#include "entry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "chessgam_text.h"
#include "gameclock.h"
#include "numeric.h"
#include "position.h"
#include "setup.h"

using movetext::IsFile;
using movetext::IsRank;

namespace {

const char kWhitesMove[] = "It is White's move.";
const char kBlacksMove[] = "Black has not moved yet.";
const char kBlackStarts[] = "It is Black's move: the game starts with Black to move.";

bool OneOf(const char* text, const char* const (&words)[6]) {
  for (const char* w : words) {
    if (std::strcmp(text, w) == 0) return true;
  }
  return false;
}

// The entered text as the score keeps it: no trailing blanks, and in long
// notation "e2 e4" written "e2-e4".
void StoredForm(char (&text)[kMoveTextSize], std::int16_t notation) {
  int n = movetext::Length(text, kMoveTextSize - 1);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  if (notation == kLongAlgebraic && n >= 3 && text[2] == ' ') text[2] = '-';
}

// The newest pair's two halves, or none.
struct Newest {
  bool any = false;
  bool white = false;  // White's half is filled
  bool black = false;  // Black's half is filled
};

Newest NewestOf(const ChessGame& game) {
  Newest n;
  const ChessMove* pair = game.Moves.Newest();
  if (pair == nullptr) return n;
  n.any = true;
  n.white = pair->MoveW[0] != '\0';
  n.black = pair->MoveB[0] != '\0';
  return n;
}

// A Black move goes into the newest pair, beside White's move; a White move
// starts a pair once Black has answered the one before.
const char* TurnRefusal(const ChessGame& game, std::int16_t firstMove, char side) {
  const Newest n = NewestOf(game);
  // A game set up with Black to move starts with Black's half.
  if (FirstSide(game) == 'B' && (firstMove == 1 || !n.any)) return side == 'B' ? nullptr : kBlackStarts;
  if (side == 'B') return firstMove != 1 && n.any && n.white && !n.black ? nullptr : kWhitesMove;
  return firstMove == 1 || !n.any || !n.white || n.black ? nullptr : kBlacksMove;
}

// Stores the text in the slot of side: a new pair for White, the newest
// pair's second half for Black. A Black text with no White move beside it
// (a result keyword only) opens a pair of its own with White's half empty.
void Store(ChessGame& game, std::int16_t& firstMove, const char* text, char side, const HalfMoveClock& clock) {
  ChessMove* newest = game.Moves.Newest();
  if (side == 'B' && firstMove != 1 && newest != nullptr && newest->MoveW[0] != '\0' && newest->MoveB[0] == '\0') {
    CopyText(newest->MoveB, text);
    newest->ClockB = clock;
    return;
  }
  ChessMove pair;
  const std::int16_t first = FirstMoveNumber(game);
  pair.MoveNum = static_cast<std::int16_t>(game.GetNumberOfMoves() + first);
  CopyText(side == 'W' ? pair.MoveW : pair.MoveB, text);
  (side == 'W' ? pair.ClockW : pair.ClockB) = clock;
  if (firstMove == 1) {
    pair.MoveNum = first;
    firstMove = 0;
    game.FlMoves();  // the placeholder pair goes
  }
  game.PutMove(pair);
}

// A pawn of the long-form move that arrives on its last rank.
bool Promotes(const chess::Position& board, const char* move) {
  const movetext::LongMove m = movetext::ReadLong(move);
  if (!IsFile(m.stf) || !IsRank(m.str)) return false;
  const chess::Piece p = board.At(chess::SquareAt(m.stf - 'a', m.str - '1'));
  return chess::KindOf(p) == chess::kPawn && m.fir == (chess::ColourOf(p) == chess::kWhite ? '8' : '1');
}

bool IsPieceLetter(char c) { return c == 'K' || c == 'Q' || c == 'R' || c == 'B' || c == 'N'; }
bool IsSquare(const char* t) { return IsFile(t[0]) && IsRank(t[1]); }

// g1-f3, e4xd5: exactly n characters.
bool IsLongForm(const char* t, int n) { return n == 5 && IsSquare(t) && (t[2] == '-' || t[2] == 'x') && IsSquare(t + 3); }

// e4, exd5, Nf3, Nxf3, Nbd2, R1e2, Nbxd2, Qa1e5, Qa1xe5, 0-0, 0-0-0.
bool IsAbbreviatedForm(const char* t, int n) {
  const bool piece = n >= 3 && IsPieceLetter(t[0]);
  const bool by = n >= 4 && (IsFile(t[1]) || IsRank(t[1]));
  switch (n) {
    case 2: return IsSquare(t);
    case 3: return std::strncmp(t, "0-0", 3) == 0 || (piece && IsSquare(t + 1));
    case 4: return ((IsFile(t[0]) || piece) && t[1] == 'x' && IsSquare(t + 2)) || (piece && by && IsSquare(t + 2));
    case 5:
      return std::strncmp(t, "0-0-0", 5) == 0 || (piece && by && t[2] == 'x' && IsSquare(t + 3)) ||
             (piece && IsSquare(t + 1) && IsSquare(t + 3));
    case 6: return piece && IsSquare(t + 1) && t[3] == 'x' && IsSquare(t + 4);
    default: return false;
  }
}

bool IsForm(const char* t, int n, std::int16_t notation) {
  return IsLongForm(t, n) || (notation == kAbbreviated && IsAbbreviatedForm(t, n));
}

// A pawn's capture, which alone may carry the en passant mark.
bool IsPawnCapture(const char* t, int n, std::int16_t notation) {
  if (IsLongForm(t, n)) return t[2] == 'x';
  return notation == kAbbreviated && n == 4 && IsFile(t[0]) && t[1] == 'x' && IsSquare(t + 2);
}

// A whole move text: a form, then the en passant mark " ep" after a pawn's
// capture, then an annotation.
bool IsWholeMove(const char* t, int n, std::int16_t notation) {
  int core = movetext::WithoutAnnotation(t, n);
  if (core >= 3 && std::strncmp(t + core - 3, " ep", 3) == 0) {
    return IsPawnCapture(t, core - 3, notation);
  }
  return IsForm(t, core, notation);
}

bool IsPromotionPiece(char c) { return c == 'Q' || c == 'R' || c == 'B' || c == 'N'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// What a player typed, on its way to the program's own text.
struct Typed {
  char text[kMoveTextSize] = "";
  char side = 'W';
  char promotion = 0;
  char refusal[kMessageSize] = "";  // why the text can be no move of the side's
};

// ICCF numbers: the text the program writes for the move, with the piece of
// its fifth digit; or the refusal, when they name no move of the side's.
void Numbers(ChessGame& g, Typed& t) {
  numeric::NumericMove move;
  if (numeric::ReadNumeric(g, t.text, t.side, move) != 1) {
    CopyText(t.refusal, message);
    return;
  }
  numeric::WrittenText(g, move, t.side, t.text);
  t.promotion = move.promotion;
}

// A typed text on its way to the program's own, in a buffer of its own: it
// starts as a move text field's at most 9 characters and never grows by more
// than the en passant mark. It knows whether it still holds the text it was
// made from.
class Work {
 public:
  explicit Work(const char* text) { Set(text); changed_ = false; }
  // A whole move text field, copied at once.
  explicit Work(const char (&field)[kMoveTextSize]) {
    static_assert(kMoveTextSize <= kRoom + 1, "a field fits the buffer");
    std::memcpy(s_, field, sizeof field);
    n_ = movetext::Length(field, kMoveTextSize - 1);
    s_[n_] = '\0';
  }
  void Set(const char* text) {
    n_ = 0;
    while (n_ < kRoom && text[n_] != '\0') {
      s_[n_] = text[n_];
      ++n_;
    }
    s_[n_] = '\0';
    changed_ = true;
  }
  void Append(const char* text) {
    while (*text != '\0' && n_ < kRoom) s_[n_++] = *text++;
    s_[n_] = '\0';
    changed_ = true;
  }
  void Resize(int n) {
    if (n == n_) return;
    n_ = n;
    s_[n_] = '\0';
    changed_ = true;
  }
  void Put(int i, char c) {
    if (s_[i] == c) return;
    s_[i] = c;
    changed_ = true;
  }
  int Size() const { return n_; }
  bool Empty() const { return n_ == 0; }
  char Back() const { return n_ > 0 ? s_[n_ - 1] : '\0'; }
  char operator[](int i) const { return s_[i]; }
  const char* Text() const { return s_; }
  bool Changed() const { return changed_; }
  bool Is(const char* text) const { return std::strcmp(s_, text) == 0; }
  // The characters from at on, k of them, are text's first k.
  bool Holds(int at, const char* text, int k) const { return at >= 0 && at + k <= n_ && std::memcmp(s_ + at, text, static_cast<std::size_t>(k)) == 0; }

 private:
  static constexpr int kRoom = 23;
  char s_[kRoom + 1];
  int n_ = 0;
  bool changed_ = false;
};

// core + tail (the annotation, as typed) into the text, the tail left off
// when both do not fit. A core still as typed leaves the text as it is.
void Join(Typed& t, const Work& core, const char* tail) {
  if (!core.Changed()) return;
  const int k = static_cast<int>(std::strlen(tail));
  if (k == 0 || core.Size() + k >= kMoveTextSize) return CopyText(t.text, core.Text());
  Work joined(core.Text());
  joined.Append(tail);
  CopyText(t.text, joined.Text());
}

// A pawn's diagonal step onto an empty square: an en passant capture.
bool IsPawnStepToEmpty(const ChessGame& g, char stf, char str, char fif, char fir, char side) {
  const ChessPos p = g.GetPosition(g.PieceAt(stf, str));
  const int forward = side == 'W' ? 1 : -1;
  return p.Alive == 1 && p.Piece == 'P' && p.Color == side && g.PieceAt(fif, fir) < 0 &&
         (fif - stf == 1 || stf - fif == 1) && fir - str == forward;
}

// The forms players type besides the program's own, turned into its text.
void Normalize(ChessGame& g, Typed& t) {
  if (numeric::IsNumericText(t.text) == 1) return Numbers(g, t);
  Work core(t.text);
  if ((core[0] == '1' || core[0] == '0') && (core.Is("1-0") || core.Is("0-1") || core.Is("1/2-1/2"))) {
    if (!core.Is("1/2-1/2")) t.side = core.Is("1-0") ? 'B' : 'W';
    CopyText(t.text, core.Is("1/2-1/2") ? "draw" : "resign");
    return;
  }
  // Letter-O castling, before the annotation is looked for: "o+" is one.
  if (core[0] == 'O' || core[0] == 'o') {
    for (const char* o : {"O-O-O", "o-o-o", "O-O", "o-o"}) {
      if (core[0] != o[0]) continue;
      const int k = static_cast<int>(std::strlen(o));
      const Work rest(core.Text() + std::min(k, core.Size()));
      if (core.Holds(0, o, k) && movetext::WithoutAnnotation(rest.Text(), rest.Size()) == 0) {
        core.Set(k == 5 ? "0-0-0" : "0-0");
        core.Append(rest.Text());
        break;
      }
    }
  }
  // The annotation, kept as typed: the text's own when the core is, else
  // the castling's just made.
  const int n = core.Size();
  const int bare = movetext::WithoutAnnotation(core.Text(), n);
  char tail[kMoveTextSize] = "";
  if (bare < n) CopyText(tail, core.Text() + bare);
  core.Resize(bare);

  // In long notation castling is the king's move.
  if (g.Notation == kLongAlgebraic && (core.Is("0-0") || core.Is("0-0-0"))) {
    const char home = t.side == 'W' ? '1' : '8';
    const char king[] = {'e', home, '-', core.Size() == 5 ? 'c' : 'g', home, '\0'};
    core.Set(king);
  }
  // The en passant mark written e.p. or without its blank.
  if (core.Back() == '.' || core.Back() == 'p') {  // not for an empty text
    for (const char* mark : {" e.p.", "e.p.", " ep", "ep"}) {
      const int k = static_cast<int>(std::strlen(mark));
      if (core.Size() > k + 1 && core.Holds(core.Size() - k, mark, k) && IsRank(core[core.Size() - k - 1])) {
        core.Resize(core.Size() - k);
        core.Append(" ep");
        break;
      }
    }
  }
  // The promotion piece after the pawn's last rank, with or without '='.
  if (core.Size() >= 3 && IsPromotionPiece(Upper(core.Back()))) {
    int at = core.Size() - 1;
    if (core[at - 1] == '=') --at;
    if (at >= 2 && (core[at - 1] == '8' || core[at - 1] == '1') && IsFile(core[at - 2])) {
      t.promotion = Upper(core.Back());
      core.Resize(at);
    }
  }
  // Coordinates: e2e4, or a piece letter before a long form (Ng1-f3), as
  // the board writes a click from one square to the other.
  char squares[4] = {0, 0, 0, 0};
  if (core.Size() == 4 && IsSquare(core.Text()) && IsSquare(core.Text() + 2)) std::memcpy(squares, core.Text(), 4);
  if (core.Size() == 6 && IsPieceLetter(core[0]) && IsLongForm(core.Text() + 1, 5)) {
    const ChessPos p = g.GetPosition(g.PieceAt(core[1], core[2]));
    if (p.Alive == 1 && p.Piece == core[0]) {
      const char from[] = {core[1], core[2], core[4], core[5]};
      std::memcpy(squares, from, 4);
    }
  }
  if (squares[0] != 0) {
    char clicked[kMoveTextSize];
    ClickedMoveText(g, squares[0], squares[1], squares[2], squares[3], t.side, clicked);
    core.Set(clicked);
  }
  // A plain capture that can only be en passant gets its mark.
  if (core.Size() == 4 && g.Notation == kAbbreviated && IsFile(core[0]) && core[1] == 'x' && IsSquare(core.Text() + 2)) {
    const char behind = static_cast<char>(core[3] + (t.side == 'W' ? -1 : 1));
    if (IsPawnStepToEmpty(g, core[0], behind, core[2], core[3], t.side)) core.Append(" ep");
  }
  if (core.Size() == 5 && g.Notation == kLongAlgebraic && IsLongForm(core.Text(), 5) &&
      IsPawnStepToEmpty(g, core[0], core[1], core[3], core[4], t.side)) {
    core.Put(2, 'x');
    core.Append(" ep");
  }
  // The mark of a long form tells a capture as the board does: the
  // conversion writes a capture from it.
  if (core.Size() >= 5 && IsLongForm(core.Text(), 5) && (core.Size() == 5 || core.Holds(5, " ep", 3))) {
    core.Put(2, core.Size() > 5 || g.PieceAt(core[3], core[4]) >= 0 ? 'x' : '-');
  }
  Join(t, core, tail);
}

// A text that would be a move but for a file or rank beyond the board:
// the legality check's reason fits it.
bool IsOffTheBoard(const char* text, std::int16_t notation) {
  char t[kMoveTextSize];
  CopyText(t, text);
  bool changed = false;
  for (char* c = t; *c != '\0'; ++c) {
    if (*c >= 'i' && *c <= 'z' && *c != 'x' && *c != 'o' && *c != 'b' && *c != 'e' && *c != 'p') {
      *c = 'a';
      changed = true;
    } else if (*c == '0' || *c == '9') {
      *c = '1';
      changed = true;
    }
  }
  return changed && MoveTextShape(t, notation) == TextShape::kMove;
}

// Castling, for the rule that the king may not castle out of, through or
// into check: the reason, or null.
const char* CastlingThroughCheck(const ChessGame& game, const char* move, char side) {
  const movetext::LongMove m = movetext::ReadLong(move);
  const int king = game.PieceAt(m.stf, m.str);
  const char home = side == 'W' ? '1' : '8';
  if (king < 0 || game.PosArray[king].Piece != 'K' || m.stf != 'e' || m.str != home || m.fir != home ||
      (m.fif != 'g' && m.fif != 'c')) {
    return nullptr;
  }
  const char enemy = side == 'W' ? 'B' : 'W';
  if (game.IsSquareAttacked('e', home, enemy) == 1) return "The king cannot castle out of check.";
  if (game.IsSquareAttacked(m.fif == 'g' ? 'f' : 'd', home, enemy) == 1) return "The king cannot castle through check.";
  return nullptr;
}

// An entry that is not recorded leaves the game as it found it: what the
// translation and the check changed is put back.
EntryOutcome Unrecorded(ChessGame& game, const CastlingRights& rights, EntryOutcome outcome) {
  rights.RestoreTo(game);
  game.SetEnPassant(0);
  return outcome;
}

EntryOutcome Refuse(ChessGame& game, const CastlingRights& rights, const char* reason) {
  if (reason != message) CopyText(message, reason);
  return Unrecorded(game, rights, EntryOutcome::kRefused);
}

}  // namespace

int MoveTextCoreLength(const char* text, std::int16_t notation) {
  const int n = movetext::Length(text, kMoveTextSize - 1);
  for (int k = n; k >= 2; --k) {
    if (IsForm(text, k, notation)) return k;
  }
  return 0;
}

TextShape MoveTextShape(const char* text, std::int16_t notation) {
  const int n = movetext::Length(text, kMoveTextSize - 1);
  if (IsWholeMove(text, n, notation)) return TextShape::kMove;
  return MoveTextCoreLength(text, notation) > 0 ? TextShape::kMoveWithExtra : TextShape::kNotAMove;
}

// Each word is looked for only behind its first two letters, in either case.
int IsDrawKeyword(const char* text) {
  static const char* const kWords[6] = {"draw", "drawn", "Draw", "Drawn", "DRAW", "DRAWN"};
  return (text[0] == 'd' || text[0] == 'D') && (text[1] == 'r' || text[1] == 'R') && OneOf(text, kWords) ? 1 : 0;
}

int IsResignKeyword(const char* text) {
  static const char* const kWords[6] = {"resign", "resigns", "Resign", "Resigns", "RESIGN", "RESIGNS"};
  return (text[0] == 'r' || text[0] == 'R') && (text[1] == 'e' || text[1] == 'E') && (text[2] == 's' || text[2] == 'S') &&
                 OneOf(text, kWords)
             ? 1
             : 0;
}

int IsResultKeyword(const char* text) { return IsDrawKeyword(text) == 1 || IsResignKeyword(text) == 1 ? 1 : 0; }

long LeadingNumber(const char* text) {
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p)) && value < 1000000) value = value * 10 + (*p++ - '0');
  return negative ? -value : value;
}

std::int16_t AddTime(std::int16_t total, long amount) {
  const long sum = static_cast<long>(total) + amount;
  if (sum > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (sum < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(sum);
}

bool EntryTime(const ChessGame& game, const Entry& entry, long& time) {
  time = entry.time;
  if (!entry.received.IsSet() || !entry.sent.IsSet()) return true;
  std::int32_t days = 0;
  std::string reason;
  if (!HalfMoveDays(HalfMoveClock{entry.received, entry.sent, 0}, game.Clock.Leave(entry.side == 'W' ? 'W' : 'B'),
                    days, &reason)) {
    CopyText(message, reason.c_str());
    return false;
  }
  time = days;
  return true;
}

EntryOutcome RecordEntry(ChessGame& game, std::int16_t& firstMove, const Entry& entry, PromotionChoice* ask) {
  if (game.Resolution != kInProgress) return EntryOutcome::kDecided;
  Typed typed;
  CopyText(typed.text, entry.text);
  StoredForm(typed.text, game.Notation);
  if (typed.text[0] == '\0') return EntryOutcome::kEmpty;
  typed.side = entry.side == 'W' ? 'W' : 'B';
  typed.promotion = entry.promotion;
  if (IsResultKeyword(typed.text) != 1) Normalize(game, typed);
  const char* const entered = typed.text;
  const char side = typed.side;

  const CastlingRights rights = CastlingRights::Of(game);
  game.SetEnPassant(0);
  const bool result = IsResultKeyword(entered) == 1;
  long time = 0;
  if (!EntryTime(game, entry, time)) return Refuse(game, rights, message);
  // The loser may resign, or agree a draw, after either side's move.
  if (!result) {
    if (const char* refusal = TurnRefusal(game, firstMove, side)) return Refuse(game, rights, refusal);
    if (typed.refusal[0] != '\0') return Refuse(game, rights, typed.refusal);
  }

  char checked[kMoveTextSize];  // the long form, made from the entered text below
  char piece = 0;
  bool inCheck = false;
  if (!result) {
    const TextShape shape = MoveTextShape(entered, game.Notation);
    if (shape == TextShape::kNotAMove && !IsOffTheBoard(entered, game.Notation)) {
      std::snprintf(message, kMessageSize, "%s is not a move.", entered);
      return Unrecorded(game, rights, EntryOutcome::kNotAMove);
    }
    if (shape == TextShape::kMoveWithExtra) {
      char reason[kMessageSize];
      std::snprintf(reason, sizeof reason, "Nothing may follow the move %.*s.", MoveTextCoreLength(entered, game.Notation),
                    entered);
      return Refuse(game, rights, reason);
    }
    // The entries stay as they are until the move is applied: one board
    // serves the translation and the check.
    const chess::Position board = game.PositionFor(side);
    if (game.Notation == kAbbreviated && entry.resolved != nullptr) {
      // The translation's long form: the squares, en passant in the game's mark.
      CopyText(checked, 6, entry.resolved);
      game.TranslationRefused = 0;
      if (IsLongEnPassant(entry.resolved) == 1) game.SetEnPassant(1);
    } else if (game.Notation == kAbbreviated) {
      CopyText(checked, entered);
      game.TranslateEnteredMove(board, checked, side);
      if (game.IsTranslationRefused() == 1) return Refuse(game, rights, message);
    } else {
      CopyText(checked, entered);
      if (IsLongEnPassant(checked) == 1) game.SetEnPassant(1);
    }
    if (game.IsLegalMove(board, checked, side) != 1) return Refuse(game, rights, message);
    // The check reads the squares alone; the score keeps the whole text.
    if (shape != TextShape::kMove) {
      char reason[kMessageSize];
      std::snprintf(reason, sizeof reason, "%s is not written as a move.", entered);
      return Refuse(game, rights, reason);
    }
    // Whether the move leaves its king attacked is looked at only when it
    // is asked or refuses the move.
    if (entry.refuseSelfCheck || entry.leavesCheck != nullptr) inCheck = game.LeavesKingAttacked(checked) == 1;
    if (entry.refuseSelfCheck) {
      if (const char* reason = CastlingThroughCheck(game, checked, side)) return Refuse(game, rights, reason);
      if (inCheck) {
        return Refuse(game, rights, side == 'W' ? "This leaves White's king in check." : "This leaves Black's king in check.");
      }
    }
    if (Promotes(board, checked)) {
      piece = typed.promotion;
      if (!IsPromotionPiece(piece)) piece = ask != nullptr ? ask->Choose() : 'Q';
      if (!IsPromotionPiece(piece)) return Unrecorded(game, rights, EntryOutcome::kWithdrawn);
    }
  }

  HalfMoveClock clock{entry.received, entry.sent, 0};
  clock.DrawOffered = entry.offersDraw && !result;
  if (entry.keepsTime) {
    const std::int16_t before = side == 'W' ? game.GetTimeW() : game.GetTimeB();
    const std::int16_t after = AddTime(before, time);
    if (side == 'W') {
      game.PutTimeW(after);
    } else {
      game.PutTimeB(after);
    }
    clock.Used = static_cast<std::int16_t>(AddTime(0, time));
  }
  Store(game, firstMove, entered, side, clock);
  if (result) {
    game.PassedOver = -1;  // the newest half-move is no pawn's step
    game.PutResolution(IsDrawKeyword(entered) == 1 ? kDrawn : (side == 'W' ? kBlackWon : kWhiteWon));
    return EntryOutcome::kResult;
  }
  if (entry.played != nullptr) CopyText(entry.played, kMoveTextSize, checked);
  if (entry.leavesCheck != nullptr) *entry.leavesCheck = inCheck;
  game.UpdatePosition(checked);
  if (report->Promotion == 1) {
    report->Promotion = 0;
    if (piece != 0) game.PromoteEntry(report->CurrentPos, piece);
  }
  return EntryOutcome::kRecorded;
}

std::string NotAMoveReason(const char* text) {
  return "\u201c" + std::string(text) +
         "\u201d is not a move: type a move such as Nf3, exd5, 0-0 or e8, or draw or resigns.";
}

WithdrawnHalf TakeBackHalfMove(ChessGame& game) {
  WithdrawnHalf withdrawn;
  if (ChessMove* newest = game.Moves.Newest()) {
    const std::int64_t carried[2] = {CarriedTime(game, 'W'), CarriedTime(game, 'B')};
    const bool black = newest->MoveB[0] != '\0';
    withdrawn.side = black ? 'B' : 'W';
    char* text = black ? newest->MoveB : newest->MoveW;
    HalfMoveClock& clock = black ? newest->ClockB : newest->ClockW;
    CopyText(withdrawn.text, text);
    withdrawn.clock = clock;
    text[0] = '\0';
    clock = HalfMoveClock{};  // its dates and days go with it, a draw offer too
    DropRepeatsOf(game, game.Moves.Count() - 1, withdrawn.side);  // and the repeats sent of it
    if (newest->MoveW[0] == '\0' && newest->MoveB[0] == '\0') game.Moves.DropNewest();
    // The totals hold what they held beyond the half-moves left.
    SettleTotals(game, carried);
  }
  game.PutResolution(kInProgress);
  game.ReplayMoves();
  return withdrawn;
}
