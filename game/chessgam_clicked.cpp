// The texts of a move made by its squares, as a click on the board or a
// PGN move gives it: the long form, or the abbreviated text that names the
// piece when it is read back.
#include <cstring>

#include "chessgam.h"
#include "position.h"

namespace {

// Whether the translation of text in the game's position moves from and to
// the squares of the long-form move; what the translation changes is put back.
// The texts are whole fields, copied as they stand.
bool ReadsAs(ChessGame& game, const chess::Position& board, const char (&text)[kMoveTextSize], const char* move,
             char side) {
  const CastlingRights rights = CastlingRights::Of(game);
  const std::int16_t enPassant = game.EnPassant;
  const std::int16_t refused = game.TranslationRefused;
  char saved[kMessageSize];
  std::memcpy(saved, message, sizeof saved);
  char back[kMoveTextSize];
  std::memcpy(back, text, sizeof back);
  game.TranslateEnteredMove(board, back, side);
  // Both squares: the first two characters of each half, the ends of the texts being compared too.
  auto sameUpTo2 = [](const char* a, const char* b) { return a[0] == b[0] && (a[0] == '\0' || a[1] == b[1]); };
  const bool same = game.IsTranslationRefused() != 1 && sameUpTo2(back, move) &&
                    (back[0] != '\0' && back[1] != '\0' && back[2] != '\0' ? sameUpTo2(back + 3, move + 3) : false);
  rights.RestoreTo(game);
  game.EnPassant = enPassant;
  game.TranslationRefused = refused;
  std::memcpy(message, saved, sizeof saved);
  return same;
}

// The clicked text, and whether the move takes a piece (en passant included).
bool ClickedText(ChessGame& game, const chess::Position& board, char fromFile, char fromRank, char toFile, char toRank, char side,
                 char (&text)[kMoveTextSize]) {
  const bool occupied = game.PieceAt(toFile, toRank) >= 0;
  const ChessPos mover = game.GetPosition(game.PieceAt(fromFile, fromRank));
  const int forward = mover.Color == 'W' ? 1 : -1;
  // A pawn's one-step diagonal move to an empty square can only be an en
  // passant capture, so it goes over in that form.
  const bool enPassant = mover.Alive == 1 && !occupied && mover.Piece == 'P' &&
                         (toFile - fromFile == 1 || toFile - fromFile == -1) && toRank - fromRank == forward;
  const char move[] = {fromFile, fromRank, occupied || enPassant ? 'x' : '-', toFile, toRank, '\0'};
  static_assert(sizeof move <= sizeof text, "a long form fits a move text");
  std::memcpy(text, move, sizeof move);
  if (game.Notation == kAbbreviated) {
    if (enPassant) {
      const char abv[] = {fromFile, 'x', toFile, toRank, '\0'};
      CopyText(text, abv);
    } else {
      game.TranslateToAbv(board, text, side);
    }
  }
  if (enPassant) std::strncat(text, " ep", kMoveTextSize - 1 - std::strlen(text));
  return occupied || enPassant;
}

}  // namespace

void ClickedMoveText(ChessGame& game, char fromFile, char fromRank, char toFile, char toRank, char side,
                     char (&text)[kMoveTextSize]) {
  ClickedText(game, game.PositionFor(side), fromFile, fromRank, toFile, toRank, side, text);
}

int WrittenMoveText(ChessGame& game, char fromFile, char fromRank, char toFile, char toRank, char side,
                    char (&text)[kMoveTextSize]) {
  // The translation leaves no blank in a text, so the clicked text holds
  // " ep" exactly when it is an en passant capture.
  // The entries do not change here: one board serves every text tried.
  const chess::Position board = game.PositionFor(side);
  const bool capture = ClickedText(game, board, fromFile, fromRank, toFile, toRank, side, text);
  const char move[] = {fromFile, fromRank, capture ? 'x' : '-', toFile, toRank, '\0'};
  if (game.Notation != kAbbreviated || ReadsAs(game, board, text, move, side)) return 1;
  const char kind = game.GetPosition(game.PieceAt(fromFile, fromRank)).Piece;
  if (kind == 'Q' || kind == 'R' || kind == 'B' || kind == 'N') {
    const char tries[][2] = {{0, 0}, {fromFile, 0}, {fromRank, 0}, {fromFile, fromRank}};
    for (const auto& by : tries) {
      int n = 0;
      text[n++] = kind;
      for (char c : by) {
        if (c != 0) text[n++] = c;
      }
      if (capture) text[n++] = 'x';
      text[n++] = toFile;
      text[n++] = toRank;
      text[n] = '\0';
      if (ReadsAs(game, board, text, move, side)) return 1;
    }
  }
  CopyText(text, move);
  return 0;
}

