// Moves by mouse: two clicks on the board make a move in the game's notation,
// handed to the open move-entry dialog as if it had been typed.
#include <cstring>

#include "chessdia.h"
#include "chesswin.h"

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

// A pawn's one-step diagonal move to an empty square can only be an en
// passant capture, so it goes over in that form ("e5xd6 ep", "exd6 ep").
void ChessWindow::BuildMouseMove(char file, char rank) {
  if (IsMouseMove == 0) {
    FillBlanks(MouseMove);
    IsMouseMove = 1;
    MouseMove[0] = file;
    MouseMove[1] = rank;
    return;
  }
  IsMouseMove = 0;
  const bool occupied = ThisGame.PieceAt(file, rank) >= 0;
  MouseMove[2] = occupied ? 'x' : '-';
  MouseMove[3] = file;
  MouseMove[4] = rank;

  const int moverIndex = ThisGame.PieceAt(MouseMove[0], MouseMove[1]);
  const ChessPos mover = ThisGame.GetPosition(moverIndex);
  const int forward = mover.Color == 'W' ? 1 : -1;
  const bool enPassant = moverIndex >= 0 && !occupied && mover.Piece == 'P' &&
                         (file - MouseMove[0] == 1 || file - MouseMove[0] == -1) &&
                         rank - MouseMove[1] == forward;

  // In analysis mode the move goes to the Analysis Mode dialog, else to Enter Moves.
  TMoveEntryDialog* dialog = AnalysisMode == 1 ? static_cast<TMoveEntryDialog*>(ptdAnalysisEnterMoves.get())
                                               : static_cast<TMoveEntryDialog*>(ptdEnterMoves.get());
  if (enPassant) {
    const char from = MouseMove[0];
    const char fromRank = MouseMove[1];
    if (ThisGame.GetNotation() == kAbbreviated) {
      const char text[] = {from, 'x', file, rank, ' ', 'e', 'p', '\0'};
      CopyText(MouseMove, text);
    } else {
      const char text[] = {from, fromRank, 'x', file, rank, ' ', 'e', 'p', '\0'};
      CopyText(MouseMove, text);
    }
  } else if (ThisGame.GetNotation() == kAbbreviated) {
    const char color = dialog != nullptr && dialog->GetCheck(dialog->WhiteToMoveId()) == BF_CHECKED ? 'W' : 'B';
    ThisGame.TranslateToAbv(MouseMove, color);
  }

  // A click never reaches a dialog whose window is gone.
  if (dialog != nullptr && dialog->IsWindow()) {
    dialog->SetControlText(dialog->MoveEditId(), MouseMove);
    dialog->AddMove();
    // Typing goes on in the dialog, not in the board's window.
    if (dialog->IsWindow()) dialog->FocusControl(dialog->MoveEditId());
  }
  FillBlanks(MouseMove);
}
