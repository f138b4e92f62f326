// The notation of the game and the view of its whole score.
#include "chessdia.h"
#include "chesswin.h"
#include "ids.h"

// The dialog does the work when the user presses OK.
void ChessWindow::CmNotation() {
  TEnterNotationDialog dialog(this, IDD_NOTATION);
  dialog.Execute();
}

void ChessWindow::CmGameView() {
  TViewDialogTransBuffer buffer;
  TViewDialog dialog(this, IDD_VIEWGAME, buffer);
  dialog.Execute();
}
