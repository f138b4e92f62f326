// View Game: every pair of the score.
#include "view.h"

#include <cstdio>

#include "chesswin.h"
#include "ids.h"
#include "numeric.h"

// Wraps the two list controls here, then fills them in SetupWindow, after the base class has set
// up the window, from the pairs of the current game.
TViewDialog::TViewDialog(TWindow* parent, int, TViewDialogTransBuffer& buffer) : TDialog(parent, IDD_VIEWGAME) {
  MoveListBoxW = std::make_unique<TListBox>(this, IDC_VIEWLISTBOXW);
  MoveListBoxB = std::make_unique<TListBox>(this, IDC_VIEWLISTBOXB);
  SetTransferBuffer(buffer);
}

TViewDialog::~TViewDialog() = default;

void TViewDialog::SetupWindow() {
  TDialog::SetupWindow();
  for (const numeric::NumericPair& pair : numeric::ShownPairs(self->ThisGame, self->ShowNumeric == 1)) {
    char line[24];
    // At most 23 characters fit: after "12. " 19 remain for the move, and longer text is cut.
    std::snprintf(line, sizeof line, "%d. %s", pair.MoveNum, pair.White.c_str());
    MoveListBoxW->AddString(line);
    std::snprintf(line, sizeof line, "%d. %s", pair.MoveNum, pair.Black.c_str());
    MoveListBoxB->AddString(line);
  }
}
