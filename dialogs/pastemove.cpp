// Paste Opponent's Move: the text in which the move is looked for.
#include "pastemove.h"

#include "chesswin.h"
#include "ids.h"

TPasteMoveDialog::TPasteMoveDialog(TWindow* parent, int, TPasteMoveTransBuffer& buffer)
    : TDialog(parent, IDD_PASTEMOVE) {
  EditText = std::make_unique<TEdit>(this, IDC_PASTETEXT, kPastedTextSize);
  SetTransferBuffer(buffer);
  DefineButtons<TPasteMoveDialog>({{IDC_HELP, &TPasteMoveDialog::CallHelp}});
}

TPasteMoveDialog::~TPasteMoveDialog() = default;

void TPasteMoveDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_PASTEMOVE); }
