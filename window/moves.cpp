// Recording a game: the Enter Moves command, promotion and take-back.
#include <cmath>
#include <cstring>

#include "chessdia.h"
#include "chesswin.h"
#include "dc.h"
#include "conditional.h"
#include "entry.h"
#include "ids.h"
#include "movelists.h"

void ChessWindow::CmGameMoves() {
  CloseMoveDialog();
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
  // In client pixels, at the scale the board was drawn.
  auto device = [this](int v) { return static_cast<std::int16_t>(std::lround(v * nScale)); };
  return TRect{device(rBoardArea.left - nLineW), device(rBoardArea.top), device(rBoardArea.right + scoreWidth),
               device(rBoardArea.bottom)};
}

char ChessWindow::ChoosePromotion() {
  TPromotePawnDialog dialog(this, IDD_PROMOTEPAWN);
  return dialog.Execute() == IDOK ? dialog.Chosen() : 0;
}

// A pawn left on its last rank becomes the piece chosen; Cancel leaves it.
void ChessWindow::PromotePawn(std::int16_t index) {
  const char piece = ChoosePromotion();
  if (piece == 0) return;
  ChessPos pawn = ThisGame.GetPosition(index);
  pawn.Piece = piece;
  ThisGame.PutPosition(index, pawn);
}

// Withdraws the last half-move and rebuilds the position by replaying the
// rest of the score from the start. The real game then differs from its
// file; the analysis copy has no file.
WithdrawnHalf ChessWindow::GameTakeBack() {
  // A reply played from the conditional lines gives them back.
  const WithdrawnHalf withdrawn = TakeBackWithConditionals(ThisGame);
  if (AnalysisMode != 1) IsDirty = 1;
  Invalidate(true);
  return withdrawn;
}

// Closes whichever move-entry dialog is open.
void ChessWindow::CloseMoveDialog() {
  if (InAnalEnter == 1) {
    if (ptdAnalysisEnterMoves) ptdAnalysisEnterMoves->CloseWindow();
  } else if (InEnter == 1) {
    if (ptdEnterMoves) ptdEnterMoves->CloseWindow();
  }
}
