// The Choose Notation dialog: long or abbreviated algebraic for the whole game.
#pragma once

#include "dialog.h"

// Opens with the game's notation checked. OK with the other notation checked
// rewrites every move of the game and rebuilds an open move-entry dialog;
// there is no Cancel button, Esc and the close box leave everything as it is.
class TEnterNotationDialog : public TDialog {
 public:
  TEnterNotationDialog(TWindow* parent, int resId);
  ~TEnterNotationDialog() override;

  void SetupWindow() override;
  bool CanClose() override;
  void CallHelp();
};
