// The road of a typed or clicked entry, shared by both move-entry dialogs.
#include "moveentry.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "chesswin.h"
#include "entry.h"
#include "gameclock.h"
#include "ids.h"
#include "movelists.h"
#include "today.h"

namespace {

// The same ten as the limit in FillMoveLists. Change both together, or the lists show blank rows
// or hide some of the pairs.
constexpr int kListedPairs = 10;

// The piece of a promotion, chosen in the Pawn Promotion dialog.
class AskThePlayer : public PromotionChoice {
 public:
  // EnterMove hands this object to RecordEntry, so the recording code can get a piece without
  // knowing about dialogs.
  char Choose() override { return self->ChoosePromotion(); }
};

}  // namespace

TMoveEntryDialog::TMoveEntryDialog(TWindow* parent, int resId, const EntryIds& ids)
    : TDialog(parent, resId), ids_(ids) {}

// The sample texts set the room for a long line: a three-digit move number, a capture and the "ep"
// mark. Only White's sample has a number, since FillMoveLists writes the number on White's side
// alone.
void TMoveEntryDialog::ShapeControls() {
  MoveListBoxW->ShowWhole("118. e5xd6 ep", kListedPairs);
  MoveListBoxB->ShowWhole("e5xd6 ep", kListedPairs);
  GroupCheckBoxes({ids_.whiteToMove, ids_.blackToMove});
}

// Changing the notation destroys the window and creates it again from the same object, so whatever
// the window shows has to be set from here and not in a constructor.
void TMoveEntryDialog::SetupWindow() {
  TDialog::SetupWindow();
  RefreshLists();
  ClearEntry();
  EditMove->SetFocus();  // ready for the first move to be typed
}

// The lists are cleared first because FillMoveLists only appends.
void TMoveEntryDialog::RefreshLists() {
  MoveListBoxW->ClearList();
  MoveListBoxB->ClearList();
  FillMoveLists(*MoveListBoxW, *MoveListBoxB, self->ThisGame, self->ShowNumeric == 1);
  ShowSideToMove(*this, ids_.whiteToMove, ids_.blackToMove, self->ThisGame);
  ShowClockLines();
}

// Unlike ClearEntry, this leaves the move, time and date edits alone, so a half-typed entry
// survives a correction of the clock.
void TMoveEntryDialog::ShowClock() {
  if (EditTime == nullptr) return;
  TimeWhite->SetText(std::to_string(self->ThisGame.GetTimeW()).c_str());
  TimeBlack->SetText(std::to_string(self->ThisGame.GetTimeB()).c_str());
  ShowClockLines();
}

void TMoveEntryDialog::ShowClockLines() {
  if (Received == nullptr) return;
  ChessGame& game = self->ThisGame;
  SetControlText(IDC_CLOCKLINEW, SideClockLine(game, 'W').c_str());
  SetControlText(IDC_CLOCKLINEB, SideClockLine(game, 'B').c_str());
}

// Both dates are reset first, so a dialog without date fields succeeds with two default dates. A
// bad date stops at its own field, which gets the message and the focus.
bool TMoveEntryDialog::ReadDates(ClockDate& received, ClockDate& sent) {
  received = sent = ClockDate{};
  if (Received == nullptr) return true;
  int y = 0, m = 0, d = 0;
  if (!Received->GetDate(y, m, d)) {
    MessageBox(self, "The Received date is not a date.", kProgramName, MB_OK | MB_ICONEXCLAMATION);
    Received->SetFocus();
    return false;
  }
  received = MakeDate(y, m, d);
  if (!Sent->GetDate(y, m, d)) {
    MessageBox(self, "The Sent date is not a date.", kProgramName, MB_OK | MB_ICONEXCLAMATION);
    Sent->SetFocus();
    return false;
  }
  sent = MakeDate(y, m, d);
  return true;
}

// The doubts are asked one by one and the first No ends the questions. A sent date in the future
// sends the focus to Sent, every other doubt to Received. With no doubts the answer is true.
bool TMoveEntryDialog::DatesConfirmed(char side, const ClockDate& received, const ClockDate& sent) {
  for (const DateDoubt doubt : NextHalfMoveDoubts(self->ThisGame, side, received, sent, Today())) {
    if (!ConfirmDoubt(self, doubt)) {
      (doubt == DateDoubt::kSentInFuture ? Sent : Received)->SetFocus();
      return false;
    }
  }
  return true;
}

// When both fields hold a date with a year and EntryTime can work out the days, they are shown and
// the time edit is locked. Otherwise the edit goes back to "0" only if showsDays_ says the number
// came from here, so a time typed by hand is not wiped.
void TMoveEntryDialog::ShowEntryDays() {
  if (Received == nullptr || EditTime == nullptr) return;
  int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
  Entry entry;
  // Whatever is not White's checked box counts as Black, also when neither box is checked.
  // EnterMove reads the side the same way.
  entry.side = GetCheck(ids_.whiteToMove) == BF_CHECKED ? 'W' : 'B';
  long days = 0;
  const bool both = Received->GetDate(y1, m1, d1) && Sent->GetDate(y2, m2, d2) && y1 != 0 && y2 != 0;
  if (both) {
    entry.received = MakeDate(y1, m1, d1);
    entry.sent = MakeDate(y2, m2, d2);
  }
  // The order matters: days is meaningful only after EntryTime has returned true.
  if (both && EntryTime(self->ThisGame, entry, days)) {
    EditTime->SetText(std::to_string(days).c_str());
    EditTime->SetReadOnly(true);
    showsDays_ = true;
  } else if (showsDays_) {
    EditTime->SetText("0");
    EditTime->SetReadOnly(false);
    showsDays_ = false;
  }
}

void TMoveEntryDialog::ClearEntry() {
  EditMove->SetText("");
  // A dialog without times has only its move edit to clear.
  if (EditTime == nullptr) return;
  char number[8];
  std::snprintf(number, sizeof number, "%d", self->ThisGame.GetTimeW());
  TimeWhite->SetText(number);
  std::snprintf(number, sizeof number, "%d", self->ThisGame.GetTimeB());
  TimeBlack->SetText(number);
  EditTime->SetText("0");
  EditTime->SetReadOnly(false);
  // Goes with unlocking the time edit above. Left true, the next ShowEntryDays without two dates
  // would overwrite a typed time with "0".
  showsDays_ = false;
  if (Received != nullptr) {
    Received->SetText("");
    Sent->SetText("");
  }
  if (Control(IDC_OFFERDRAW) != nullptr) SetCheck(IDC_OFFERDRAW, BF_UNCHECKED);
}

bool TMoveEntryDialog::OffersDraw() const {
  return Control(IDC_OFFERDRAW) != nullptr && GetCheck(IDC_OFFERDRAW) == BF_CHECKED;
}

void TMoveEntryDialog::AddMove() { EnterAndFocus(); }

// True means only that no date was refused or doubted. An illegal move also returns true, and the
// focus goes back to the move edit for another try.
bool TMoveEntryDialog::EnterAndFocus() {
  if (!EnterMove()) return false;
  // Message boxes and the virtual EntryRecorded have run by now, so the window is checked before
  // it gets the focus.
  if (IsWindow()) EditMove->SetFocus();
  return true;
}

// Gathers the controls into an Entry, lets RecordEntry judge and store it, then acts on the
// outcome. Only a recorded move or a result clears the edits; after a refusal the text stays to be
// corrected.
bool TMoveEntryDialog::EnterMove() {
  char entered[kMoveTextSize];
  // Starts empty, so a dialog without a time edit still hands LeadingNumber a valid text.
  char timeText[5] = "";
  EditMove->GetText(entered, kMoveTextSize);
  if (EditTime != nullptr) EditTime->GetText(timeText, sizeof timeText);
  Entry entry;
  entry.text = entered;
  entry.side = GetCheck(ids_.whiteToMove) == BF_CHECKED ? 'W' : 'B';
  entry.keepsTime = EditTime != nullptr;
  entry.time = LeadingNumber(timeText);
  // An empty move edit skips both date checks, so it raises no question about dates.
  if (entered[0] != '\0' && !ReadDates(entry.received, entry.sent)) return false;
  if (entered[0] != '\0' && !DatesConfirmed(entry.side, entry.received, entry.sent)) return false;

  entry.offersDraw = OffersDraw();
  entry.refuseSelfCheck = self->RefuseSelfCheck == 1;
  bool leavesCheck = false;
  // RecordEntry reports through this pointer to a local variable, which is read again below for
  // the note.
  entry.leavesCheck = &leavesCheck;

  AskThePlayer ask;
  const EntryOutcome outcome = RecordEntry(self->ThisGame, self->FirstMove, entry, &ask);
  // Every outcome but an empty entry rewrites the note, so a warning about an earlier move does
  // not linger.
  if (outcome != EntryOutcome::kEmpty) {
    const char* note = entry.side == 'W' ? "Note: this leaves White's king in check."
                                         : "Note: this leaves Black's king in check.";
    SetControlText(ids_.checkNote, outcome == EntryOutcome::kRecorded && leavesCheck ? note : "");
  }
  switch (outcome) {
    case EntryOutcome::kDecided:
      ShowResultMessage(self, self->ThisGame.GetResolution());
      return true;
    case EntryOutcome::kRefused:
      MessageBox(self, message, "Illegal Move!", MB_OK | MB_ICONEXCLAMATION);
      return true;
    case EntryOutcome::kNotAMove:
      MessageBox(self, NotAMoveReason(entered).c_str(), "Illegal Move!", MB_OK | MB_ICONEXCLAMATION);
      return true;
    case EntryOutcome::kWithdrawn:
      return true;  // the text stays in the edit, for another try
    case EntryOutcome::kRecorded:
    case EntryOutcome::kResult:
      // A result keyword takes its place in the lists too; the position stays.
      // The opponent's move may be answered by a conditional line at once.
      if (outcome == EntryOutcome::kRecorded) self->AnswerConditionals();
      // Runs after AnswerConditionals, so that a reply it adds is listed and the side to move is
      // right.
      RefreshLists();
      ClearEntry();
      break;
    // An empty entry still goes on to the repaint and EntryRecorded below, so an override cannot
    // take that call as proof of a new half-move.
    case EntryOutcome::kEmpty:
      break;
  }
  self->Invalidate(true);
  EntryRecorded();
  return true;
}

// An empty withdrawn.text means that no half-move was taken back, and then the date fields and the
// draw box stay as they are.
void TMoveEntryDialog::CallTakeBack() {
  const WithdrawnHalf withdrawn = self->GameTakeBack();
  RefreshLists();
  ShowClock();  // its time has left the total
  // The dates of the withdrawn half-move come back into their fields, to be
  // entered again with the next move or corrected; the move edit keeps what
  // is typed there.
  if (withdrawn.text[0] != '\0' && Received != nullptr) {
    const HalfMoveClock& c = withdrawn.clock;
    Received->SetDate(c.Received.Year, c.Received.Month, c.Received.Day);
    Sent->SetDate(c.Sent.Year, c.Sent.Month, c.Sent.Day);
    // Needs both dates in place and the side boxes already set by RefreshLists, since it reads the
    // side from them.
    ShowEntryDays();
  }
  if (withdrawn.text[0] != '\0' && Control(IDC_OFFERDRAW) != nullptr)
    SetCheck(IDC_OFFERDRAW, withdrawn.clock.DrawOffered ? BF_CHECKED : BF_UNCHECKED);
  EditMove->SetFocus();
}
