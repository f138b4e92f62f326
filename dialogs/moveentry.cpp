// The road of a typed or clicked entry, shared by both move-entry dialogs.
#include "moveentry.h"

#include <cstdio>
#include <cstring>

#include "chesswin.h"
#include "entry.h"
#include "movelists.h"

namespace {

constexpr int kListedPairs = 10;

// The piece of a promotion, chosen in the Pawn Promotion dialog.
class AskThePlayer : public PromotionChoice {
 public:
  char Choose() override { return self->ChoosePromotion(); }
};

}  // namespace

TMoveEntryDialog::TMoveEntryDialog(TWindow* parent, int resId, const EntryIds& ids)
    : TDialog(parent, resId), ids_(ids) {}

void TMoveEntryDialog::ShapeControls() {
  MoveListBoxW->ShowWhole("118. e5xd6 ep", kListedPairs);
  MoveListBoxB->ShowWhole("e5xd6 ep", kListedPairs);
  GroupCheckBoxes({ids_.whiteToMove, ids_.blackToMove});
}

void TMoveEntryDialog::SetupWindow() {
  TDialog::SetupWindow();
  RefreshLists();
  ClearEntry();
  EditMove->SetFocus();  // ready for the first move to be typed
}

void TMoveEntryDialog::RefreshLists() {
  MoveListBoxW->ClearList();
  MoveListBoxB->ClearList();
  FillMoveLists(*MoveListBoxW, *MoveListBoxB, self->ThisGame, self->ShowNumeric == 1);
  ShowSideToMove(*this, ids_.whiteToMove, ids_.blackToMove, self->ThisGame);
}

void TMoveEntryDialog::ClearEntry() {
  EditMove->SetText("");
  if (EditTime == nullptr) return;
  char number[8];
  std::snprintf(number, sizeof number, "%d", self->ThisGame.GetTimeW());
  TimeWhite->SetText(number);
  std::snprintf(number, sizeof number, "%d", self->ThisGame.GetTimeB());
  TimeBlack->SetText(number);
  EditTime->SetText("0");
}

void TMoveEntryDialog::AddMove() {
  EnterMove();
  if (IsWindow()) EditMove->SetFocus();
}

void TMoveEntryDialog::EnterMove() {
  char entered[kMoveTextSize];
  char timeText[5] = "";
  EditMove->GetText(entered, kMoveTextSize);
  if (EditTime != nullptr) EditTime->GetText(timeText, sizeof timeText);
  Entry entry;
  entry.text = entered;
  entry.side = GetCheck(ids_.whiteToMove) == BF_CHECKED ? 'W' : 'B';
  entry.keepsTime = EditTime != nullptr;
  entry.time = LeadingNumber(timeText);

  entry.refuseSelfCheck = self->RefuseSelfCheck == 1;
  bool leavesCheck = false;
  entry.leavesCheck = &leavesCheck;

  AskThePlayer ask;
  const EntryOutcome outcome = RecordEntry(self->ThisGame, self->FirstMove, entry, &ask);
  if (outcome != EntryOutcome::kEmpty) {
    const char* note = entry.side == 'W' ? "Note: this leaves White's king in check."
                                         : "Note: this leaves Black's king in check.";
    SetControlText(ids_.checkNote, outcome == EntryOutcome::kRecorded && leavesCheck ? note : "");
  }
  switch (outcome) {
    case EntryOutcome::kDecided:
      ShowResultMessage(self, self->ThisGame.GetResolution());
      return;
    case EntryOutcome::kRefused:
      MessageBox(self, message, "Illegal Move!", MB_OK | MB_ICONEXCLAMATION);
      return;
    case EntryOutcome::kNotAMove:
      MessageBox(self, NotAMoveReason(entered).c_str(), "Illegal Move!", MB_OK | MB_ICONEXCLAMATION);
      return;
    case EntryOutcome::kWithdrawn:
      return;  // the text stays in the edit, for another try
    case EntryOutcome::kRecorded:
    case EntryOutcome::kResult:
      // A result keyword takes its place in the lists too; the position stays.
      RefreshLists();
      ClearEntry();
      break;
    case EntryOutcome::kEmpty:
      break;
  }
  self->Invalidate(true);
  EntryRecorded();
}

void TMoveEntryDialog::CallTakeBack() {
  self->GameTakeBack();
  RefreshLists();
  EditMove->SetFocus();
}
