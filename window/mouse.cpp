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

namespace {

// The square under a point of the picture: column and row from the top left.
TPoint SquareAt(const TRect& board, TPoint at) {
  return TPoint{static_cast<std::int16_t>((at.x - board.left) / 32), static_cast<std::int16_t>((at.y - board.top) / 32)};
}

}  // namespace

// A click while an earlier position is shown brings back the newest and
// does nothing more: the squares clicked were those of another position.
void ChessWindow::EvLButtonDown(unsigned, TPoint point) {
  const TPoint at = PicturePoint(point);
  if (!rBoardArea.Contains(at)) return;
  if (ShowNewest()) return;
  if (IsMouseActive != 1) return;
  const TPoint square = SquareAt(rBoardArea, at);
  const bool first = IsMouseMove == 0;
  const int c = square.x;
  const int w = square.y;
  const char file = static_cast<char>(IsFlipped == 1 ? 'h' - c : 'a' + c);
  const char rank = static_cast<char>(IsFlipped == 1 ? '1' + w : '8' - w);
  BuildMouseMove(file, rank);
  pressedSquare_ = first ? square : TPoint{-1, -1};
}

// A piece dragged from its square and let go on another makes the move, as
// a second click there would. Let go on the square it was pressed on, the
// press was a first click.
void ChessWindow::EvLButtonUp(unsigned, TPoint point) {
  const TPoint pressed = pressedSquare_;
  pressedSquare_ = TPoint{-1, -1};
  if (pressed.x < 0 || IsMouseActive != 1 || IsMouseMove != 1) return;
  const TPoint at = PicturePoint(point);
  if (!rBoardArea.Contains(at)) return;
  const TPoint square = SquareAt(rBoardArea, at);
  if (square.x == pressed.x && square.y == pressed.y) return;
  const char file = static_cast<char>(IsFlipped == 1 ? 'h' - square.x : 'a' + square.x);
  const char rank = static_cast<char>(IsFlipped == 1 ? '1' + square.y : '8' - square.y);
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
    // Typing goes on in the dialog, not in the board's window, unless a
    // date field has to be put right first.
    if (dialog->EnterAndFocus() && dialog->IsWindow()) dialog->FocusControl(dialog->MoveEditId());
  }
  FillBlanks(MouseMove);
}
