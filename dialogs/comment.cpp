// Comments: the game's free text, line breaks and all.
#include "comment.h"

#include "chesswin.h"
#include "ids.h"

TCommentDialog::TCommentDialog(TWindow* parent, int, TCommentTransBuffer& buffer) : TDialog(parent, IDD_COMMENT) {
  EditComment = std::make_unique<TEdit>(this, IDC_EDITCOMMENT, kCommentEditSize);
  SetTransferBuffer(buffer);
  DefineButtons<TCommentDialog>({{IDC_HELP, &TCommentDialog::CallHelp}});
}

TCommentDialog::~TCommentDialog() = default;

void TCommentDialog::SetupWindow() {
  TDialog::SetupWindow();
  // Set after the base setup, so that the game's comment stands in the edit whatever the setup put
  // there.
  EditComment->SetText(self->ThisGame.GetComment());
}

// Any text may be kept, an empty one included.
bool TCommentDialog::CanClose() { return true; }

void TCommentDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, 3); }
