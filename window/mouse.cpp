// Moves by mouse: two clicks on the board make a move in the game's notation,
// handed to the open move-entry dialog as if it had been typed.
#include <cstring>

#include "chessdia.h"
#include "chesswin.h"
#include "entry.h"

namespace {

void FillBlanks(char* text) {
  std::memset(text, ' ', kMoveTextSize - 1);
  text[kMoveTextSize - 1] = '\0';
}

}  // namespace

void ChessWindow::EvLButtonDown(unsigned, TPoint point) {
  if (IsMouseActive != 1) return;
  if (!rBoardArea.Contains(point)) return;
  const int c = (point.x - nBoardX) / 32;
  const int w = (point.y - nBoardY) / 32;
  const char file = static_cast<char>(IsFlipped == 1 ? 'h' - c : 'a' + c);
  const char rank = static_cast<char>(IsFlipped == 1 ? '1' + w : '8' - w);
  BuildMouseMove(file, rank);
}

// The second click hands the move to the open move-entry dialog as if it had
// been typed there.
void ChessWindow::BuildMouseMove(char file, char rank) {
  if (IsMouseMove == 0) {
    FillBlanks(MouseMove);
    IsMouseMove = 1;
    MouseMove[0] = file;
    MouseMove[1] = rank;
    return;
  }
  IsMouseMove = 0;
  // In analysis mode the move goes to the Analysis Mode dialog, else to Enter Moves.
  TMoveEntryDialog* dialog = AnalysisMode == 1 ? static_cast<TMoveEntryDialog*>(ptdAnalysisEnterMoves.get())
                                               : static_cast<TMoveEntryDialog*>(ptdEnterMoves.get());
  const char color = dialog != nullptr && dialog->GetCheck(dialog->WhiteToMoveId()) == BF_CHECKED ? 'W' : 'B';
  ClickedMoveText(ThisGame, MouseMove[0], MouseMove[1], file, rank, color, MouseMove);

  // A click never reaches a dialog whose window is gone.
  if (dialog != nullptr && dialog->IsWindow()) {
    dialog->SetControlText(dialog->MoveEditId(), MouseMove);
    dialog->AddMove();
    // Typing goes on in the dialog, not in the board's window.
    if (dialog->IsWindow()) dialog->FocusControl(dialog->MoveEditId());
  }
  FillBlanks(MouseMove);
}
