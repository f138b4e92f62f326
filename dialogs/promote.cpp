// Pawn promotion: the choice of piece for a pawn on its last rank.
#include "chessdia.h"
#include "chesswin.h"
#include "ids.h"

TPromotePawnDialog::TPromotePawnDialog(TWindow* parent, int) : TDialog(parent, IDD_PROMOTEPAWN) {
  DefineButtons<TPromotePawnDialog>({{IDC_HELP, &TPromotePawnDialog::CallHelp}});
}

void TPromotePawnDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetCheck(IDC_QUEEN, BF_CHECKED);
  FocusControl(IDC_QUEEN);  // the arrow keys move the choice from here
}

bool TPromotePawnDialog::CanClose() {
  static const struct { int id; char piece; } kChoices[] = {
      {IDC_QUEEN, 'Q'}, {IDC_ROOK, 'R'}, {IDC_BISHOP, 'B'}, {IDC_KNIGHT, 'N'}};
  chosen_ = 0;
  for (const auto& choice : kChoices) {
    if (GetCheck(choice.id) == BF_CHECKED) {
      chosen_ = choice.piece;
      break;
    }
  }
  return true;
}

void TPromotePawnDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, 4); }
