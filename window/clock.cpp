// Game > Clock: the dates and days of the game in hand.
#include "chessdia.h"
#include "chesswin.h"
#include "clockdialog.h"
#include "ids.h"

// OK marks the game changed; the analysis copy has no file to differ from.
void ChessWindow::CmGameClock() {
  TClockDialog dialog(this, ThisGame);
  if (dialog.Execute() != IDOK || dialog.Changed() != 1) return;
  if (AnalysisMode != 1) IsDirty = 1;
  if (InEnter == 1 && ptdEnterMoves) ptdEnterMoves->ShowClock();
  Invalidate(true);
}
