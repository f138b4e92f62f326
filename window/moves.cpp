// Recording a game: the Enter Moves command, promotion and take-back.
#include <cstring>

#include "chessdia.h"
#include "chesswin.h"
#include "dc.h"
#include "ids.h"
#include "movelists.h"

void ChessWindow::CmGameMoves() {
  if (InAnalEnter == 1) {
    if (ptdAnalysisEnterMoves) ptdAnalysisEnterMoves->CloseWindow();
  } else if (InEnter == 1) {
    if (ptdEnterMoves) ptdEnterMoves->CloseWindow();
  }
  if (AnalysisMode == 1) {
    GameMovesAnalysis();
    return;
  }
  IsSavedGame = 0;
  ptdEnterMoves.reset();
  EnterMovesBuffer = std::make_unique<TEnterMovesTransBuffer>();
  ptdEnterMoves = std::make_unique<TEnterMovesDialog>(this, IDD_ENTERMOVES, *EnterMovesBuffer);
  if (ThisGame.GetResolution() == kInProgress) {
    InEnter = 1;
    IsMouseActive = 1;
    ptdEnterMoves->Create();
    if (Promotion == 1) {
      PromotePawn(CurrentPos);
      Promotion = 0;
    }
  } else {
    ShowResultMessage(this, ThisGame.GetResolution());
  }
}

// The board as last painted, the rank labels left of it and the score column
// right of it, whose Black moves start 86 pixels after the White ones.
TRect ChessWindow::ClearArea() const {
  if (rBoardArea.right <= rBoardArea.left) return TRect{};
  TTextMetric tm;
  GetTextMetrics(tm);
  const int nLineW = 2 * tm.tmAveCharWidth;
  const int scoreWidth = 2 * nLineW + 86 + kMoveTextSize * tm.tmAveCharWidth;
  return TRect{static_cast<std::int16_t>(rBoardArea.left - nLineW), rBoardArea.top,
               static_cast<std::int16_t>(rBoardArea.right + scoreWidth), rBoardArea.bottom};
}

void ChessWindow::PromotePawn(std::int16_t) {
  TPromotePawnDialog dialog(this, IDD_PROMOTEPAWN);
  dialog.Execute();
}

// Withdraws the last half-move and rebuilds the position by replaying the
// rest of the score from the start.
void ChessWindow::GameTakeBack() {
  MovesList kept;
  const int n = ThisGame.GetNumberOfMoves();
  for (int place = 1; place <= n; ++place) {
    ChessMove pair = ThisGame.GetMove();
    if (place < n) {
      kept.Put(pair);
    } else if (pair.MoveB[0] != '\0') {
      pair.MoveB[0] = '\0';
      pair.ClockB = HalfMoveClock{};
      kept.Put(pair);
    }
  }
  while (kept.Count() > 0) ThisGame.PutMove(kept.Get());

  ThisGame.PutResolution(kInProgress);
  ThisGame.ReplayMoves();
  Invalidate(true);
}
