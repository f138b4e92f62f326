// Analysis mode: the real game is held in HoldGame while moves are tried on
// ThisGame, the copy, in the Analysis Mode dialog; Reset and Analysis mode
// off bring the held game back.
#include "chessdia.h"
#include "chessfile.h"
#include "chesswin.h"
#include "ids.h"
#include "movelists.h"

// EnPassant and IsBoardFlip are never copied, either way: the board keeps the
// way it faces.
void ChessWindow::HoldThisGame() { CopyGameRecord(HoldGame, ThisGame); }

// Given again while analysis mode is on, the command never holds again, which
// would copy the analysis over the real game: it only brings the Analysis
// Mode dialog back when it is closed.
void ChessWindow::CmGameAnalysis() {
  if (FirstMove == 1) {
    MessageBox(this, "Cannot enter Analysis mode\nUntil a move has been played.\n", "Too Soon!!",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (AnalysisMode == 1) {
    if (InAnalEnter != 1) GameMovesAnalysis();
    return;
  }
  AnalysisMode = 1;
  if (InEnter == 1) {
    if (ptdEnterMoves) ptdEnterMoves->CloseWindow();
    InEnter = 0;
  }
  // The game is held before the dialog opens, so nothing entered can reach it.
  HoldThisGame();
  GameMovesAnalysis();
  // The engine pane comes up below the board, for the copy; the move edit
  // keeps the focus.
  ShowEnginePane(false);
  Invalidate(true);
}

void ChessWindow::GameMovesAnalysis() {
  ptdAnalysisEnterMoves.reset();
  AnalysisBuffer = std::make_unique<TAnalysisEnterMovesTransBuffer>();
  ptdAnalysisEnterMoves = std::make_unique<TAnalysisEnterMovesDialog>(this, IDD_ANALYSIS, *AnalysisBuffer);
  if (ThisGame.GetResolution() == kInProgress) {
    InAnalEnter = 1;
    IsMouseActive = 1;
    ptdAnalysisEnterMoves->Create();
  } else {
    ShowResultMessage(this, ThisGame.GetResolution());
  }
}

// The restored position is the held one, piece for piece, so no promotion
// can be pending for it.
void ChessWindow::BoardReset() {
  CopyGameRecord(ThisGame, HoldGame);
  Promotion = 0;
  Invalidate(true);
}

// Outside analysis mode the command never replaces the game in hand: it only
// brings up the Enter Moves dialog (or the result of a decided game).
void ChessWindow::CmGameAnalysisOff() {
  if (AnalysisMode != 1) {
    CmGameMoves();
    return;
  }
  if (InAnalEnter == 1 && ptdAnalysisEnterMoves) ptdAnalysisEnterMoves->CloseWindow();
  AnalysisMode = 0;
  InAnalEnter = 0;
  BoardReset();
  CmGameMoves();
}
