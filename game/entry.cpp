// The road of one entry into the score, and the two things that change the
// score besides it: the text of a clicked move and the take-back.
#include "entry.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

#include "chessgam_text.h"

using movetext::IsFile;
using movetext::IsRank;

namespace {

const char kWhitesMove[] = "It is White's move.";
const char kBlacksMove[] = "Black has not moved yet.";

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
  if (side == 'B') return firstMove != 1 && n.any && n.white && !n.black ? nullptr : kWhitesMove;
  return firstMove == 1 || !n.any || !n.white || n.black ? nullptr : kBlacksMove;
}

// Stores the text in the slot of side: a new pair for White, the newest
// pair's second half for Black. A Black text with no White move beside it
// (a result keyword only) opens a pair of its own with White's half empty.
void Store(ChessGame& game, std::int16_t& firstMove, const char* text, char side) {
  ChessMove* newest = game.Moves.Newest();
  if (side == 'B' && firstMove != 1 && newest != nullptr && newest->MoveW[0] != '\0' && newest->MoveB[0] == '\0') {
    CopyText(newest->MoveB, text);
    return;
  }
  ChessMove pair;
  pair.MoveNum = static_cast<std::int16_t>(game.GetNumberOfMoves() + 1);
  CopyText(side == 'W' ? pair.MoveW : pair.MoveB, text);
  if (firstMove == 1) {
    pair.MoveNum = 1;
    firstMove = 0;
    game.FlMoves();  // the placeholder pair goes
  }
  game.PutMove(pair);
}

// A pawn of the long-form move that arrives on its last rank.
bool Promotes(const ChessGame& game, const char* move) {
  const movetext::LongMove m = movetext::ReadLong(move);
  const int mover = game.PieceAt(m.stf, m.str);
  if (mover < 0) return false;
  const ChessPos& p = game.PosArray[mover];
  return p.Piece == 'P' && m.fir == (p.Color == 'W' ? '8' : '1');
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

EntryOutcome Refuse(ChessGame& game, const CastlingRights& rights, const char* reason) {
  if (reason != message) CopyText(message, reason);
  rights.RestoreTo(game);
  game.SetEnPassant(0);
  return EntryOutcome::kRefused;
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

int IsDrawKeyword(const char* text) {
  static const char* const kWords[6] = {"draw", "drawn", "Draw", "Drawn", "DRAW", "DRAWN"};
  return OneOf(text, kWords) ? 1 : 0;
}

int IsResignKeyword(const char* text) {
  static const char* const kWords[6] = {"resign", "resigns", "Resign", "Resigns", "RESIGN", "RESIGNS"};
  return OneOf(text, kWords) ? 1 : 0;
}

int IsResultKeyword(const char* text) { return IsDrawKeyword(text) == 1 || IsResignKeyword(text) == 1 ? 1 : 0; }

char SideToMove(const ChessGame& game) {
  const Newest n = NewestOf(game);
  return n.white && !n.black ? 'B' : 'W';
}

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

EntryOutcome RecordEntry(ChessGame& game, std::int16_t& firstMove, const Entry& entry, PromotionChoice* ask) {
  char entered[kMoveTextSize];
  CopyText(entered, entry.text);
  StoredForm(entered, game.Notation);
  if (game.Resolution != kInProgress) return EntryOutcome::kDecided;
  if (entered[0] == '\0') return EntryOutcome::kEmpty;

  const CastlingRights rights = CastlingRights::Of(game);
  game.SetEnPassant(0);
  const bool result = IsResultKeyword(entered) == 1;
  const char side = entry.side == 'W' ? 'W' : 'B';
  // The loser may resign, or agree a draw, after either side's move.
  if (!result) {
    if (const char* refusal = TurnRefusal(game, firstMove, side)) return Refuse(game, rights, refusal);
  }

  char checked[kMoveTextSize];
  CopyText(checked, entered);
  char piece = 0;
  if (!result) {
    if (MoveTextShape(entered, game.Notation) == TextShape::kMoveWithExtra) {
      char reason[kMessageSize];
      std::snprintf(reason, sizeof reason, "Nothing may follow the move %.*s.", MoveTextCoreLength(entered, game.Notation),
                    entered);
      return Refuse(game, rights, reason);
    }
    if (game.Notation == kAbbreviated) {
      game.TranslateMove(checked, side);
      if (game.IsTranslationRefused() == 1) return Refuse(game, rights, message);
    } else if (IsLongEnPassant(checked) == 1) {
      game.SetEnPassant(1);
    }
    if (game.IsLegalMove(checked, side) != 1) return Refuse(game, rights, message);
    if (Promotes(game, checked)) {
      piece = entry.promotion;
      if (!IsPromotionPiece(piece)) piece = ask != nullptr ? ask->Choose() : 'Q';
      if (!IsPromotionPiece(piece)) {
        rights.RestoreTo(game);
        game.SetEnPassant(0);
        return EntryOutcome::kWithdrawn;
      }
    }
  }

  if (entry.keepsTime) {
    if (side == 'W') {
      game.PutTimeW(AddTime(game.GetTimeW(), entry.time));
    } else {
      game.PutTimeB(AddTime(game.GetTimeB(), entry.time));
    }
  }
  Store(game, firstMove, entered, side);
  if (result) {
    game.PutResolution(IsDrawKeyword(entered) == 1 ? kDrawn : (side == 'W' ? kBlackWon : kWhiteWon));
    return EntryOutcome::kResult;
  }
  if (entry.played != nullptr) CopyText(entry.played, kMoveTextSize, checked);
  game.UpdatePosition(checked);
  if (report->Promotion == 1) {
    report->Promotion = 0;
    if (piece != 0) game.PosArray[report->CurrentPos].Piece = piece;
  }
  return EntryOutcome::kRecorded;
}

void ClickedMoveText(ChessGame& game, char fromFile, char fromRank, char toFile, char toRank, char side,
                     char (&text)[kMoveTextSize]) {
  const bool occupied = game.PieceAt(toFile, toRank) >= 0;
  const ChessPos mover = game.GetPosition(game.PieceAt(fromFile, fromRank));
  const int forward = mover.Color == 'W' ? 1 : -1;
  // A pawn's one-step diagonal move to an empty square can only be an en
  // passant capture, so it goes over in that form.
  const bool enPassant = mover.Alive == 1 && !occupied && mover.Piece == 'P' &&
                         (toFile - fromFile == 1 || toFile - fromFile == -1) && toRank - fromRank == forward;
  const char move[] = {fromFile, fromRank, occupied || enPassant ? 'x' : '-', toFile, toRank, '\0'};
  CopyText(text, move);
  if (game.Notation == kAbbreviated) {
    if (enPassant) {
      const char abv[] = {fromFile, 'x', toFile, toRank, '\0'};
      CopyText(text, abv);
    } else {
      game.TranslateToAbv(text, side);
    }
  }
  if (enPassant) std::strncat(text, " ep", kMoveTextSize - 1 - std::strlen(text));
}

void TakeBackHalfMove(ChessGame& game) {
  ChessMove* newest = game.Moves.Newest();
  if (newest != nullptr) {
    char* half = newest->MoveB[0] != '\0' ? newest->MoveB : newest->MoveW;
    half[0] = '\0';
    if (newest->MoveW[0] == '\0' && newest->MoveB[0] == '\0') game.Moves.DropNewest();
  }
  game.PutResolution(kInProgress);
  game.ReplayMoves();
}
