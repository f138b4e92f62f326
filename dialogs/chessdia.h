// The dialogs of the program and their transfer buffers.
#pragma once

#include "analysis.h"
#include "comment.h"
#include "dialog.h"
#include "gameinfo.h"
#include "moveentry.h"
#include "notation.h"
#include "view.h"

// The modeless dialog in which the score grows: one half-move at a time,
// each with its time, checked against the position before it is recorded.
class TEnterMovesDialog : public TMoveEntryDialog {
 public:
  TEnterMovesDialog(TWindow* parent, int resId, TEnterMovesTransBuffer& buffer);
  ~TEnterMovesDialog() override;

  void SetupWindow() override;
  bool CanClose() override;
  void CallHelp();

 protected:
  void EntryRecorded() override;  // the game has changes to save
};

// Asks which piece a pawn on its last rank becomes; OK keeps the choice,
// Cancel chooses none.
class TPromotePawnDialog : public TDialog {
 public:
  TPromotePawnDialog(TWindow* parent, int resId);
  void SetupWindow() override;
  bool CanClose() override;
  void CallHelp();
  // 'Q', 'R', 'B' or 'N' once OK has closed the dialog, else 0.
  char Chosen() const { return chosen_; }

 private:
  char chosen_ = 0;
};
