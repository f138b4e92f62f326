// Notation choice: the whole game rewritten, the open move dialog rebuilt.
#include "notation.h"

#include "chessdia.h"
#include "chesswin.h"
#include "ids.h"
#include "settings.h"

namespace {

// Closes the open move-entry dialog's window and makes it again from the same
// object, so its lists show the rewritten moves. Its own close is not asked:
// the dialog stays open as far as the window's flags and board clicks go.
void RebuildMoveDialog() {
  TDialog* dialog = nullptr;
  if (self->InAnalEnter == 1) {
    dialog = self->ptdAnalysisEnterMoves.get();
  } else if (self->InEnter == 1) {
    dialog = self->ptdEnterMoves.get();
  }
  if (dialog == nullptr || !dialog->IsWindow()) return;
  dialog->Destroy();
  dialog->Create();
}

// Every move text of the game has been rewritten: the open move dialog shows
// them again, and the real game (not an analysis copy) differs from its file.
void Rewritten() {
  RebuildMoveDialog();
  if (self->AnalysisMode != 1) self->IsDirty = 1;
}

}  // namespace

TEnterNotationDialog::TEnterNotationDialog(TWindow* parent, int) : TDialog(parent, IDD_NOTATION) {
  DefineButtons<TEnterNotationDialog>({{IDC_HELP, &TEnterNotationDialog::CallHelp}});
}

TEnterNotationDialog::~TEnterNotationDialog() = default;

void TEnterNotationDialog::SetupWindow() {
  TDialog::SetupWindow();
  const std::int16_t notation = self->ThisGame.GetNotation();
  if (notation == kLongAlgebraic) {
    SetCheck(IDC_ALGEBRAIC, BF_CHECKED);
    SetCheck(IDC_ABBREVIATED, BF_UNCHECKED);
  } else if (notation == kAbbreviated) {
    SetCheck(IDC_ABBREVIATED, BF_CHECKED);
    SetCheck(IDC_ALGEBRAIC, BF_UNCHECKED);
  }
  SetCheck(IDC_NUMERIC, self->ShowNumeric == 1 ? BF_CHECKED : BF_UNCHECKED);
  // The arrow keys move the choice from the checked notation.
  FocusControl(GetCheck(IDC_ALGEBRAIC) == BF_CHECKED ? IDC_ALGEBRAIC : IDC_ABBREVIATED);
}

bool TEnterNotationDialog::CanClose() {
  // How the moves are shown is the program's, not the game's: it changes
  // no stored text and is remembered for the next run.
  const std::int16_t numbers = GetCheck(IDC_NUMERIC) == BF_CHECKED ? 1 : 0;
  const bool shownAnew = numbers != self->ShowNumeric;
  if (shownAnew) {
    self->ShowNumeric = numbers;
    WriteSetting(kShowNumericSetting, numbers == 1 ? "1" : "0");
  }
  std::int16_t chosen = 0;
  if (GetCheck(IDC_ALGEBRAIC) == BF_CHECKED) {
    chosen = kLongAlgebraic;
  } else if (GetCheck(IDC_ABBREVIATED) == BF_CHECKED) {
    chosen = kAbbreviated;
  }
  if (chosen != 0 && chosen != self->ThisGame.GetNotation()) {
    self->ThisGame.ConvertTo(chosen);
    Rewritten();
  } else if (shownAnew) {
    RebuildMoveDialog();
  } else {
    return true;
  }
  self->Invalidate(true);
  return true;
}

void TEnterNotationDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, 2); }
