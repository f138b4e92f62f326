// The Analysis Mode dialog: entries, take-back and Reset on the analysis copy.
#include "analysis.h"

#include "chesswin.h"
#include "ids.h"

// The int parameter has no name and no use: the template is IDD_ANALYSIS, whatever the caller
// passes. The two lists are taken out of the transfer before the buffer is set, since the buffer
// has nothing for them.
TAnalysisEnterMovesDialog::TAnalysisEnterMovesDialog(TWindow* parent, int, TAnalysisEnterMovesTransBuffer& buffer)
    : TMoveEntryDialog(parent, IDD_ANALYSIS, {IDC_ANALEDITMOVE, IDC_ANALWHITETOMOVE, IDC_ANALBLACKTOMOVE, IDC_ANALCHECKNOTE}) {
  EditMove = std::make_unique<TEdit>(this, IDC_ANALEDITMOVE, 10);
  MoveListBoxW = std::make_unique<TListBox>(this, IDC_ANALMOVELISTBOXW);
  MoveListBoxB = std::make_unique<TListBox>(this, IDC_ANALMOVELISTBOXB);
  MoveListBoxW->DisableTransfer();
  MoveListBoxB->DisableTransfer();
  ShapeControls();
  SetTransferBuffer(buffer);
  DefineButtons<TAnalysisEnterMovesDialog>({
      {IDC_HELP, &TAnalysisEnterMovesDialog::CallHelp},
      {IDC_ADDMOVE, &TAnalysisEnterMovesDialog::AddMove},
      {IDC_TAKEBACK, &TAnalysisEnterMovesDialog::CallTakeBack},
      {IDC_RESET, &TAnalysisEnterMovesDialog::CallReset},
  });
}

TAnalysisEnterMovesDialog::~TAnalysisEnterMovesDialog() = default;

void TAnalysisEnterMovesDialog::SetupWindow() {
  // Raised before the base sets the window up, so that code run from there already finds analysis
  // entry on; CanClose lowers it.
  self->InAnalEnter = 1;
  TMoveEntryDialog::SetupWindow();
}

bool TAnalysisEnterMovesDialog::CanClose() {
  self->InAnalEnter = 0;
  self->IsMouseActive = 0;
  return true;
}

// The copy becomes the held game again; the dialog stays open for it.
void TAnalysisEnterMovesDialog::CallReset() {
  self->BoardReset();
  MoveListBoxW->ClearList();
  MoveListBoxB->ClearList();
  // Comes last, so that it works on the reset copy and on emptied lists, not on the moves just
  // thrown away.
  SetupWindow();
}

void TAnalysisEnterMovesDialog::ShowMoves() {
  RefreshLists();
  ClearEntry();
}

void TAnalysisEnterMovesDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, 8); }
