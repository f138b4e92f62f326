// The Enter Moves dialog: typed and clicked moves, results, times and take-back.
#include "chessdia.h"
#include "chesswin.h"
#include "ids.h"

namespace {

// Six characters for "-32768" and one for the terminator.
constexpr int kTotalTextSize = 7;

}  // namespace

TEnterMovesDialog::TEnterMovesDialog(TWindow* parent, int, TEnterMovesTransBuffer& buffer)
    : TMoveEntryDialog(parent, IDD_ENTERMOVES, {IDC_EDITMOVE, IDC_WHITETOMOVE, IDC_BLACKTOMOVE, IDC_CHECKNOTE}) {
  // The sizes of the move and time edits match EditMove and TimeMove in the transfer buffer,
  // terminator included.
  EditMove = std::make_unique<TEdit>(this, IDC_EDITMOVE, 10);
  EditTime = std::make_unique<TEdit>(this, IDC_EDITTIME, 5);
  // The totals are shown whole, down to "-32768".
  TimeWhite = std::make_unique<TEdit>(this, IDC_TIMEWHITE, kTotalTextSize);
  TimeBlack = std::make_unique<TEdit>(this, IDC_TIMEBLACK, kTotalTextSize);
  MoveListBoxW = std::make_unique<TListBox>(this, IDC_MOVELISTBOXW);
  MoveListBoxB = std::make_unique<TListBox>(this, IDC_MOVELISTBOXB);
  Received = std::make_unique<TDateEdit>(this, IDC_RECEIVED);
  Sent = std::make_unique<TDateEdit>(this, IDC_SENT);
  Received->DisableTransfer();
  Sent->DisableTransfer();
  // Room for a date and the calendar's button.
  Received->ShowWhole("2026-12-24MMM");
  Sent->ShowWhole("2026-12-24MMM");
  // A change of either date works out the days again, so the order in which the two are filled in
  // does not matter.
  Received->OnChange([this] { ShowEntryDays(); });
  Sent->OnChange([this] { ShowEntryDays(); });
  // The totals come from the game, not from the buffer, whose five-byte fields could not hold
  // "-32768".
  TimeWhite->DisableTransfer();
  TimeBlack->DisableTransfer();
  MoveListBoxW->DisableTransfer();
  MoveListBoxB->DisableTransfer();
  // Needs both list boxes, so it comes after they are created.
  ShapeControls();
  // The totals are shown, never typed.
  TimeWhite->SetReadOnly(true);
  TimeBlack->SetReadOnly(true);
  TimeWhite->ShowWhole("-32768");
  TimeBlack->ShowWhole("-32768");
  SetTransferBuffer(buffer);
  DefineButtons<TEnterMovesDialog>({
      {IDC_HELP, &TEnterMovesDialog::CallHelp},
      {IDC_ADDMOVE, &TEnterMovesDialog::AddMove},
      {IDC_TAKEBACK, &TEnterMovesDialog::CallTakeBack},
  });
}

TEnterMovesDialog::~TEnterMovesDialog() = default;

void TEnterMovesDialog::SetupWindow() {
  // Set before the base setup, so the window already counts as taking entries while the lists are
  // filled.
  self->InEnter = 1;
  TMoveEntryDialog::SetupWindow();
}

bool TEnterMovesDialog::CanClose() {
  self->InEnter = 0;
  self->IsMouseActive = 0;
  return true;
}

// EnterMove calls this last; an entry that is refused or withdrawn returns earlier and leaves the
// flag alone.
void TEnterMovesDialog::EntryRecorded() { self->IsDirty = 1; }

void TEnterMovesDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, 5); }
