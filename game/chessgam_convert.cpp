// The replay of a whole game from the starting position, and the two
// whole-game notation conversions built on it.
#include <cstring>

#include "chessgam.h"
#include "chessgam_text.h"
#include "setup.h"
#include "walk.h"

using movetext::Length;

namespace {

// The letters a pawn's entry can hold: a pawn's, or the piece it became.
bool IsPawnEntryLetter(char c) { return c == 'P' || c == 'Q' || c == 'R' || c == 'B' || c == 'N'; }

// A replay from the game's start position. A move text does not name the piece a
// pawn was promoted to, so each entry's letter is remembered before the
// reset; the indices of the table are fixed for the whole game, so the entry
// names the piece. A pawn whose promotion was cancelled held 'P' and stays a
// pawn. While the replay runs, report->Promotion is 0 between moves, and it
// is 0 when the replay ends.
class Replay {
 public:
  explicit Replay(ChessGame& g) : g_(g) {
    for (int i = 0; i < kPieceCount; ++i) letters_[i] = g.PosArray[i].Piece;
    g.SetUpStartPosition();
    report->Promotion = 0;
  }
  ~Replay() { report->Promotion = 0; }
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  ChessGame& Game() { return g_; }

  // Applies one long-form half-move and settles the promotion it makes.
  // Returns the letter the pawn's entry holds after its promotion ('P' when
  // it was cancelled), or 0 when the move promotes nothing.
  char Apply(const char* s) {
    g_.UpdatePosition(s);
    if (report->Promotion != 1) return 0;
    report->Promotion = 0;
    const int i = report->CurrentPos;
    if (i < 0 || i >= kPieceCount) return 0;
    g_.PosArray[i].Piece = IsPawnEntryLetter(letters_[i]) ? letters_[i] : 'Q';
    return g_.PosArray[i].Piece;
  }

 private:
  ChessGame& g_;
  char letters_[kPieceCount];
};

// A stored half-move as the move-entry dialog applied it: an abbreviated
// text translated, a long en passant text marked.
void PlayStored(Replay& replay, std::int16_t number, const char* text, char side,
                const ChessGame::HalfMoveSeen& seen) {
  if (text[0] == '\0') return;
  ChessGame& g = replay.Game();
  char move[kMoveTextSize];
  CopyText(move, text);
  if (g.Notation == kAbbreviated) {
    g.TranslateMove(move, side);
  } else if (IsLongEnPassant(move)) {
    g.EnPassant = 1;
  }
  const char promoted = replay.Apply(move);
  if (seen) seen(number, side, text, move, promoted);
}

bool IsSquare(const char* s) { return s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8'; }

// Where the annotation of an abbreviated text starts: the en passant mark
// " ep", else a two-character annotation, else a one-character one; n when
// there is none.
int AnnotationStart(const char* t, int n) {
  if (n >= 3 && t[n - 3] == ' ' && t[n - 2] == 'e' && t[n - 1] == 'p') return n - 3;
  return movetext::WithoutAnnotation(t, n);
}

// dst = head followed by tail, cut to a move text.
void Join(char (&dst)[kMoveTextSize], const char* head, const char* tail) {
  char joined[2 * kMoveTextSize];
  CopyText(joined, sizeof joined, head);
  std::strncat(joined, tail, kMoveTextSize - 1);
  CopyText(dst, joined);
}

// One abbreviated text to long form, applied. A text the translation leaves
// as it is (empty, a result, already long) is kept unchanged. An en passant
// capture keeps its mark, which the long form's replay needs, in place of
// any annotation (exd6 ep+ gives e5xd6 ep).
void ToLong(Replay& replay, const char* t, char side, char (&out)[kMoveTextSize]) {
  char move[kMoveTextSize];
  CopyText(move, t);
  replay.Game().TranslateMove(move, side);
  if (std::strcmp(move, t) == 0) {
    CopyText(out, t);
  } else if (replay.Game().EnPassant == 1) {
    Join(out, move, " ep");
  } else {
    const int n = Length(t, kMoveTextSize - 1);
    Join(out, move, t + AnnotationStart(t, n));
  }
  replay.Apply(out);
}

// One long text to abbreviated form, translated before it is applied as
// stored. A text without a piece on its start square is kept unchanged.
void ToAbbreviated(Replay& replay, const char* t, char side, char (&out)[kMoveTextSize]) {
  ChessGame& g = replay.Game();
  char head[kMoveTextSize];
  CopyText(head, 6, t);
  g.TranslateToAbv(head, side);
  const int n = Length(t, kMoveTextSize - 1);
  if (head[0] == '\0') {
    CopyText(out, t);
  } else {
    Join(out, head, n > 5 ? t + 5 : "");
  }
  if (IsLongEnPassant(t)) g.EnPassant = 1;
  replay.Apply(t);
}

}  // namespace

int IsLongEnPassant(const char* s) {
  return Length(s, kMoveTextSize - 1) == 8 && s[6] == 'e' && s[7] == 'p' ? 1 : 0;
}

void ChessGame::ReplayMoves(const HalfMoveSeen& seen) {
  Replay replay(*this);
  const int n = GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove pair = GetMove();
    PlayStored(replay, pair.MoveNum, pair.MoveW, 'W', seen);
    PlayStored(replay, pair.MoveNum, pair.MoveB, 'B', seen);
    PutMove(pair);
  }
}

int CountHalfMoves(const ChessGame& game) {
  int count = 0;
  ForEachHalfMove(game, [&count](const HalfMove&) { ++count; });
  return count;
}

void ReplayHalfMoves(const ChessGame& game, int halfMoves, PastPosition& out) {
  const MoveReport kept = *report;
  char keptMessage[sizeof message];
  CopyText(keptMessage, message);

  ChessGame scratch;
  scratch.Notation = game.Notation;
  CopyText(scratch.StartFen, game.StartFen);
  for (int i = 0; i < kPieceCount; ++i) scratch.PosArray[i] = game.PosArray[i];  // the promoted pieces
  scratch.FlMoves();
  for (const ChessMove& pair : game.Moves) scratch.PutMove(pair);
  const int n = scratch.GetNumberOfMoves();
  out.From[0] = '\0';
  out.To[0] = '\0';
  {
    Replay replay(scratch);
    int played = 0;
    for (int i = 0; i < n && played < halfMoves; ++i) {
      const ChessMove pair = scratch.GetMove();
      for (const char* text : {pair.MoveW, pair.MoveB}) {
        if (text[0] == '\0' || played >= halfMoves) continue;
        char move[kMoveTextSize] = "";
        PlayStored(replay, pair.MoveNum, text, text == pair.MoveW ? 'W' : 'B',
                   [&move](std::int16_t, char, const char*, const char* longForm, char) { CopyText(move, longForm); });
        ++played;
        const bool squares = IsSquare(move) && (move[2] == '-' || move[2] == 'x') && IsSquare(move + 3);
        CopyText(out.From, squares ? move : "");
        CopyText(out.To, squares ? move + 3 : "");
      }
    }
  }
  for (int i = 0; i < kPieceCount; ++i) out.Pieces[i] = scratch.PosArray[i];

  *report = kept;
  CopyText(message, keptMessage);
}

namespace {

// Every pair converted by convert on one replay of the score, in order, the
// pair's number and clocks kept. White's text is always converted; Black's
// only when it is at least blackLeast characters long, else it is kept as it
// stands (keepShortBlack) or left empty, and not applied.
template <class Convert>
void ConvertPairs(ChessGame& game, Convert convert, int blackLeast, bool keepShortBlack) {
  const int n = game.GetNumberOfMoves();
  Replay replay(game);
  MovesList converted;
  for (int i = 0; i < n; ++i) {
    const ChessMove old = game.GetMove();
    ChessMove pair;
    pair.MoveNum = old.MoveNum;
    pair.ClockW = old.ClockW;
    pair.ClockB = old.ClockB;
    convert(replay, old.MoveW, 'W', pair.MoveW);
    if (Length(old.MoveB, blackLeast) >= blackLeast) {
      convert(replay, old.MoveB, 'B', pair.MoveB);
    } else if (keepShortBlack) {
      CopyText(pair.MoveB, old.MoveB);
    }
    converted.Put(pair);
  }
  while (converted.Count() > 0) game.PutMove(converted.Get());
  // A short text kept and not applied (a result after a pawn's two-square
  // step) leaves the replay's square behind: the score tells it again.
  game.PassedOver = ChessGame::kPassageUnknown;
}

}  // namespace

// Black's text is converted only when it can be a move (at least two
// characters), else it stays empty.
void ChessGame::ABVtoALGEBRAIC() { ConvertPairs(*this, ToLong, 2, false); }

// Black's text shorter than a move (empty, or a result such as "draw") is
// kept and not applied.
void ChessGame::ALGEBRAICtoABV() { ConvertPairs(*this, ToAbbreviated, 5, true); }

int ChessGame::ConvertTo(std::int16_t notation) {
  if (notation == Notation || (notation != kLongAlgebraic && notation != kAbbreviated)) return 0;
  if (notation == kLongAlgebraic) {
    ABVtoALGEBRAIC();
  } else {
    ALGEBRAICtoABV();
  }
  Notation = notation;
  return 1;
}
