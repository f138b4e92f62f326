// The My Name dialog: the names the player's games give them, which tell
// their side on a move card, and the notation of printed moves.
#pragma once

#include "dialog.h"

// Opens on the settings as kept; OK keeps what the dialog shows, Cancel
// leaves them as they were.
class TMyNameDialog : public TDialog {
 public:
  TMyNameDialog(TWindow* parent, int resId);
  ~TMyNameDialog() override;

  void SetupWindow() override;
  bool CanClose() override;
  void CallHelp();
};
