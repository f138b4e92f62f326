// The game's header and comment: New, Update game info and Add Comments.
#include <cstring>

#include "chessdia.h"
#include "chesswin.h"
#include "ids.h"
#include "setup.h"

namespace {

void StoreHeader(ChessGame& game, const TGameTransBuffer& buffer) {
  game.PutPlayerB(buffer.EditPlayerB);
  game.PutPlayerBRating(RatingOf(buffer.EditPlayerBRat));
  game.PutPlayerW(buffer.EditPlayerW);
  game.PutPlayerWRating(RatingOf(buffer.EditPlayerWRat));
  game.PutEvent(buffer.EditEvent);
  game.PutDate(buffer.EditDate);
  game.PutOpening(buffer.EditOpening);
  game.NoEngines = buffer.NoEngines == BF_CHECKED ? 1 : 0;
  CopyText(game.Exchange.EmailW, buffer.EditEmailW);
  CopyText(game.Exchange.EmailB, buffer.EditEmailB);
}

// The start the dialog gave a game with no moves: the usual one for an
// empty FEN, else the set-up one (the dialog has checked it), laid out on
// the board with the score's placeholder numbered from it. Whether it
// changed.
bool StoreStart(ChessGame& game, const TGameTransBuffer& buffer) {
  const std::string before = StartFenOf(game);
  std::string reason;
  const std::string fen = buffer.EditStartFen;
  if (fen.find_first_not_of(' ') == std::string::npos) {
    game.StartFen[0] = '\0';
  } else if (!SetStartFen(game, fen, reason)) {
    return false;
  }
  if (StartFenOf(game) == before) return false;
  game.SetUpStartPosition();
  game.InitMoves();
  return true;
}

}  // namespace

// The move dialogs close first and stay closed whatever the user answers.
// A New that is refused or cancelled in analysis mode leaves analysis mode
// on, with the copy in hand and the real game held.
void ChessWindow::CmGameNew() {
  CloseMoveDialog();
  TGameTransBuffer buffer;
  TGameInfoDialog dialog(this, IDD_GAMEINFO, buffer);
  if (CanClose() != 1) return;
  if (dialog.Execute() != IDOK) return;

  ResetToNewGame();
  StoreHeader(ThisGame, buffer);
  StoreStart(ThisGame, buffer);

  FirstMove = 1;
  IsSavedGame = 0;
  IsDirty = 0;
  IsFlipped = 0;
  Promotion = 0;
  IsNewGame = 1;
  AnalysisMode = 0;
  Invalidate(true);
}

// The game counts as changed as soon as the dialog opens, even if the user
// cancels it.
void ChessWindow::CmGameChange() {
  IsSavedGame = 0;
  ChangeInfo = 1;
  IsDirty = 1;
  TGameTransBuffer buffer;
  TGameInfoDialog dialog(this, IDD_GAMEINFO, buffer);
  if (dialog.Execute() == IDOK) {
    StoreHeader(ThisGame, buffer);
    if (ScoreIsEmpty(ThisGame) && StoreStart(ThisGame, buffer)) {
      FirstMove = 1;
      CloseMoveDialog();  // it showed the side to move of the start before
    }
    Invalidate(true);
  }
  ChangeInfo = 0;
}

// A changed comment makes the game one to save, so that closing asks.
void ChessWindow::CmGameComment() {
  TCommentTransBuffer buffer;
  TCommentDialog dialog(this, IDD_COMMENT, buffer);
  if (dialog.Execute() != IDOK) return;
  IsSavedGame = 0;
  if (std::strcmp(ThisGame.GetComment(), buffer.EditComment) == 0) return;
  ThisGame.PutComment(buffer.EditComment);
  IsDirty = 1;
}
