// The Analysis Mode dialog: the move-entry dialog of analysis mode, in which
// moves are tried on the copy of the game while the real game is held.
#pragma once

#include "moveentry.h"

// The same fields as the Enter Moves buffer; only EditMove is exchanged.
struct TAnalysisEnterMovesTransBuffer : TEnterMovesTransBuffer {};

// Enter Moves without times and without marking the game as changed, with a
// Reset button that brings the copy back to the held game.
class TAnalysisEnterMovesDialog : public TMoveEntryDialog {
 public:
  TAnalysisEnterMovesDialog(TWindow* parent, int resId, TAnalysisEnterMovesTransBuffer& buffer);
  ~TAnalysisEnterMovesDialog() override;

  void SetupWindow() override;
  bool CanClose() override;
  void CallReset();
  // The lists and the side to move again, after moves were played from the
  // engine pane.
  void ShowMoves();
  void CallHelp();
};
