/*
 * Edits a correspondence game's clock on scratch_, a copy of the record, so that the game itself
 * changes only in CanClose. A corrected date or a leave added or removed goes into scratch_,
 * RecountClock follows, and the lists are filled again from the result. rows_ and leave_ run
 * parallel to the lists, so a selected index leads back to its half-move or leave period; they
 * must be rebuilt whenever scratch_ changes. The typed time control is read each time the status
 * is drawn and once more on closing.
 */
#include "clockdialog.h"

#include <cstdio>
#include <string>

#include "chessfile.h"
#include "chesswin.h"
#include "entry.h"
#include "ids.h"
#include "movelists.h"
#include "platform.h"
#include "today.h"

namespace {

std::string Number(std::int32_t v) { return std::to_string(v); }

// "  12. B Nc6       2026-03-01  2026-03-04     3     17", with a ! after a
// date that cannot be right: "2027-03-04!".
std::string RowText(const ClockRow& r, const std::vector<DateDoubt>& doubts) {
  char line[96];
  const std::string received = r.Clock.Received.IsSet() ? IsoDate(r.Clock.Received) : "-";
  const std::string sent = r.Clock.Sent.IsSet() ? IsoDate(r.Clock.Sent) : "-";
  // A row with a refusal has no day count to show, so it gets "?" in place of a number.
  const std::string days = r.Refusal.empty() ? Number(r.Days) : "?";
  char receivedMark = ' ';
  char sentMark = ' ';
  // Only kSentInFuture marks the sent date; every other doubt falls on the received date. A row
  // with both kinds gets both marks.
  for (const DateDoubt d : doubts) (d == DateDoubt::kSentInFuture ? sentMark : receivedMark) = '!';
  // In its usual widths a row takes 54 characters. Longer numbers widen it, and snprintf cuts the
  // text at 95 so that it stays inside the buffer.
  std::snprintf(line, sizeof line, "%5d. %c %-9.9s %-10s%c %-10s%c%5s %6lld", r.MoveNum, r.Side, r.Text.c_str(),
                received.c_str(), receivedMark, sent.c_str(), sentMark, days.c_str(), static_cast<long long>(r.Total));
  return line;
}

void Say(const char* text) { MessageBox(self, text, "Clock", MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

TClockDialog::TClockDialog(TWindow* parent, ChessGame& game) : TDialog(parent, IDD_CLOCK), game_(game) {
  Rows = std::make_unique<TListBox>(this, IDC_CLOCKLIST);
  Received = std::make_unique<TDateEdit>(this, IDC_CLOCKRECEIVED);
  Sent = std::make_unique<TDateEdit>(this, IDC_CLOCKSENT);
  ControlMoves = std::make_unique<TEdit>(this, IDC_CONTROLMOVES, 6);
  ControlDays = std::make_unique<TEdit>(this, IDC_CONTROLDAYS, 6);
  ControlMax = std::make_unique<TEdit>(this, IDC_CONTROLMAX, 6);
  LeaveRows = std::make_unique<TListBox>(this, IDC_LEAVELIST);
  LeaveFrom = std::make_unique<TDateEdit>(this, IDC_LEAVEFROM);
  LeaveTo = std::make_unique<TDateEdit>(this, IDC_LEAVETO);
  RepeatRows = std::make_unique<TListBox>(this, IDC_REPEATLIST);
  RepeatDays = std::make_unique<TEdit>(this, IDC_REPEATDAYS, 6);
  // No transfer buffer belongs to this dialog: SetupWindow fills the controls and the methods read
  // them directly.
  for (TControl* c : std::initializer_list<TControl*>{Rows.get(), Received.get(), Sent.get(), ControlMoves.get(),
                                                      ControlDays.get(), ControlMax.get(), LeaveRows.get(),
                                                      LeaveFrom.get(), LeaveTo.get(), RepeatRows.get(),
                                                      RepeatDays.get()})
    c->DisableTransfer();
  RepeatRows->ShowWhole("  118. B e5xd6 ep  repeat 2  2026-12-24", 3);
  for (TDateEdit* d : {Received.get(), Sent.get(), LeaveFrom.get(), LeaveTo.get()}) d->ShowWhole("2026-12-24MM");
  Rows->ShowWhole("  118. B e5xd6 ep  2026-12-24  2026-12-24  9999  32767", 12);
  LeaveRows->ShowWhole("White 2026-12-24 2026-12-24", 4);
  Rows->OnSelect([this] { RowChosen(); });
  GroupCheckBoxes({IDC_LEAVEWHITE, IDC_LEAVEBLACK});
  DefineButtons<TClockDialog>({
      {IDC_CLOCKSET, &TClockDialog::CallCorrect},
      {IDC_LEAVEADD, &TClockDialog::CallAddLeave},
      {IDC_LEAVEREMOVE, &TClockDialog::CallRemoveLeave},
      {IDC_HELP, &TClockDialog::CallHelp},
  });
  // The whole record is copied, not the clock alone, because the rows, the repeats and the
  // standings are worked out from the moves too.
  CopyGameRecord(scratch_, game_);
}

TClockDialog::~TClockDialog() = default;

void TClockDialog::SetupWindow() {
  TDialog::SetupWindow();
  const TimeControl& c = scratch_.Clock.Control;
  ControlMoves->SetText(Number(c.Moves).c_str());
  ControlDays->SetText(Number(c.Days).c_str());
  ControlMax->SetText(Number(c.MaxPerMove).c_str());
  SetCheck(IDC_LEAVEWHITE, BF_CHECKED);
  RepeatDays->SetText(Number(scratch_.Exchange.Interval()).c_str());
  ShowRepeats();
  ShowLeave();
  // Must follow the three control fields: ShowRows ends in ShowStatus, which reads those fields
  // back into scratch_. Called earlier, it would read them before they held the game's control.
  ShowRows(-1);
  Rows->SetFocus();
}

void TClockDialog::ShowRows(int select) {
  rows_ = ClockRows(scratch_);
  const std::vector<std::vector<DateDoubt>> doubts = RowDoubts(rows_, Today());
  Rows->ClearList();
  for (std::size_t i = 0; i < rows_.size(); ++i) Rows->AddString(RowText(rows_[i], doubts[i]).c_str());
  // A negative select means the last row: with 24 rows it becomes 23. With no rows it stays -1 and
  // nothing is selected.
  if (select < 0) select = static_cast<int>(rows_.size()) - 1;
  if (select >= 0) Rows->SetSelIndex(select);
  ShowStatus();
}

void TClockDialog::ShowLeave() {
  LeaveRows->ClearList();
  leave_.clear();
  for (char side : {'W', 'B'}) {
    const std::vector<LeavePeriod>& periods = scratch_.Clock.Leave(side);
    for (std::size_t i = 0; i < periods.size(); ++i) {
      const std::string line = std::string(SideName(side)) + " " + IsoDate(periods[i].From) + " " +
                               IsoDate(periods[i].To);
      LeaveRows->AddString(line.c_str());
      leave_.push_back(ListedLeave{side, i});
    }
  }
}

void TClockDialog::ShowStatus() {
  TimeControl control;
  const char* reason = nullptr;
  // A control that can be read takes effect at once in the standings below. One that cannot leaves
  // the last good control in scratch_, without a message; CanClose is where the reason is given.
  if (ReadControl(control, reason)) scratch_.Clock.Control = control;
  std::string text = StandingText('W', SideStanding(scratch_, 'W')) + "\n" +
                     StandingText('B', SideStanding(scratch_, 'B'));
  const std::int32_t since = DaysSinceLastMove(scratch_, Today());
  // A negative count adds no line. 0 gives "0 days old", 1 gives "1 day old".
  if (since >= 0) text += "\nThe last move is " + Number(since) + (since == 1 ? " day" : " days") + " old.";
  const std::vector<std::string> over = GameOversteps(scratch_);
  // The first overstep, with a count of the others: the label has room for four lines.
  if (!over.empty()) text += "\n" + over.front();
  if (over.size() > 1) text += " (and " + Number(static_cast<std::int32_t>(over.size() - 1)) + " more)";
  SetControlText(IDC_CLOCKSTATUS, text.c_str());
}

void TClockDialog::RowChosen() {
  const int i = Rows->GetSelIndex();
  if (i < 0 || i >= static_cast<int>(rows_.size())) return;
  const HalfMoveClock& c = rows_[static_cast<std::size_t>(i)].Clock;
  Received->SetDate(c.Received.Year, c.Received.Month, c.Received.Day);
  Sent->SetDate(c.Sent.Year, c.Sent.Month, c.Sent.Day);
}

// On failure date keeps its old value and the focus goes to the field. Success does not promise a
// day: the result may still be unset, so a caller that needs one tests IsSet, as CallAddLeave
// does.
bool TClockDialog::ReadDate(TDateEdit& field, const char* name, ClockDate& date) {
  int y = 0, m = 0, d = 0;
  if (!field.GetDate(y, m, d)) {
    const std::string text = std::string("The ") + name + " date is not a date.";
    MessageBox(self, text.c_str(), kProgramName, MB_OK | MB_ICONEXCLAMATION);
    field.SetFocus();
    return false;
  }
  date = MakeDate(y, m, d);
  return true;
}

// Tries the new dates on copies first: a refusal by HalfMoveDays, or a doubt the player does not
// confirm, returns with scratch_ untouched.
void TClockDialog::CallCorrect() {
  const int i = Rows->GetSelIndex();
  if (i < 0 || i >= static_cast<int>(rows_.size())) {
    Say("Choose the move to correct in the list.");
    return;
  }
  const ClockRow& row = rows_[static_cast<std::size_t>(i)];
  HalfMoveClock clock = row.Clock;
  if (!ReadDate(*Received, "Received", clock.Received) || !ReadDate(*Sent, "Sent", clock.Sent)) return;
  std::int32_t days = 0;
  std::string reason;
  if (!HalfMoveDays(clock, scratch_.Clock.Leave(row.Side), days, &reason)) {
    Say(reason.c_str());
    return;
  }
  // The doubts are worked out over all the rows with the new dates in place, but only those of the
  // corrected row are put to the player. Doubts about other rows just show as marks in the list.
  std::vector<ClockRow> corrected = rows_;
  corrected[static_cast<std::size_t>(i)].Clock = clock;
  const std::vector<std::vector<DateDoubt>> doubts = RowDoubts(corrected, Today());
  for (const DateDoubt doubt : doubts[static_cast<std::size_t>(i)]) {
    if (!ConfirmDoubt(self, doubt)) {
      (doubt == DateDoubt::kSentInFuture ? Sent : Received)->SetFocus();
      return;
    }
  }
  // row refers into rows_, which ShowRows replaces, so its pair and side have to be used before
  // the list is drawn again.
  PutClockAt(scratch_, row.Pair, row.Side, clock);
  RecountClock(scratch_);
  ShowRows(i);
  Rows->SetFocus();
}

void TClockDialog::CallAddLeave() {
  LeavePeriod period;
  if (!ReadDate(*LeaveFrom, "From", period.From) || !ReadDate(*LeaveTo, "To", period.To)) return;
  if (!period.From.IsSet() || !period.To.IsSet()) {
    Say("A leave needs its first and its last day.");
    return;
  }
  if (!IsValidLeave(period)) {
    Say("The leave ends before it begins.");
    return;
  }
  const char side = GetCheck(IDC_LEAVEWHITE) == BF_CHECKED ? 'W' : 'B';
  scratch_.Clock.Leave(side).push_back(period);
  // Leave enters into the day count of a half-move, so a new period can change days and totals of
  // moves already made.
  RecountClock(scratch_);
  LeaveFrom->SetText("");
  LeaveTo->SetText("");
  ShowLeave();
  // The selection is read before ShowRows clears the list, so the same half-move stays chosen. If
  // none was, the last row is.
  ShowRows(Rows->GetSelIndex());
}

void TClockDialog::CallRemoveLeave() {
  const int i = LeaveRows->GetSelIndex();
  if (i < 0 || i >= static_cast<int>(leave_.size())) {
    Say("Choose the leave to remove in its list.");
    return;
  }
  const ListedLeave l = leave_[static_cast<std::size_t>(i)];
  std::vector<LeavePeriod>& periods = scratch_.Clock.Leave(l.side);
  // Erasing moves the side's later periods down by one, so the indexes in leave_ are stale until
  // ShowLeave has run.
  periods.erase(periods.begin() + static_cast<std::ptrdiff_t>(l.index));
  RecountClock(scratch_);
  ShowLeave();
  ShowRows(Rows->GetSelIndex());
}

// Writes control only on success. The limit 32767 is the largest std::int16_t, so the casts lose
// nothing. Moves and days go together: 10 and 50 pass, 10 and 0 are refused, 0 and 0 pass. The
// maximum for one move may stand alone.
bool TClockDialog::ReadControl(TimeControl& control, const char*& reason) const {
  const long moves = LeadingNumber(ControlMoves->GetText().c_str());
  const long days = LeadingNumber(ControlDays->GetText().c_str());
  const long most = LeadingNumber(ControlMax->GetText().c_str());
  reason = nullptr;
  if (moves < 0 || days < 0 || most < 0 || moves > 32767 || days > 32767 || most > 32767) {
    reason = "The time control takes numbers from 0 to 32767.";
  } else if ((moves == 0) != (days == 0)) {
    reason = "A time control needs both its moves and its days, or neither.";
  }
  if (reason != nullptr) return false;
  control = TimeControl{static_cast<std::int16_t>(moves), static_cast<std::int16_t>(days),
                        static_cast<std::int16_t>(most)};
  return true;
}

void TClockDialog::ShowRepeats() {
  RepeatRows->ClearList();
  for (const MoveRepeat& r : scratch_.Exchange.Repeats) {
    // A repeat whose place is outside the moves is left out, so a line's index in this list need
    // not be its index in Repeats.
    if (r.Place < 0 || r.Place >= scratch_.Moves.Count()) continue;
    const ChessMove& pair = scratch_.Moves.At(r.Place);
    char line[64];
    std::snprintf(line, sizeof line, "%5d. %c %-9s repeat %d  %s", pair.MoveNum, r.Side,
                  r.Side == 'W' ? pair.MoveW : pair.MoveB, r.Number, IsoDate(r.Date).c_str());
    RepeatRows->AddString(line);
  }
}

// Both checks come before the first write to game_, so a refused OK leaves the game as it was,
// with the focus in the field to mend.
bool TClockDialog::CanClose() {
  TimeControl control;
  const char* reason = nullptr;
  if (!ReadControl(control, reason)) {
    Say(reason);
    ControlMoves->SetFocus();
    return false;
  }
  const long interval = LeadingNumber(RepeatDays->GetText().c_str());
  if (interval < 1 || interval > 32767) {
    Say("A repeat falls due after a number of days of silence from 1 to 32767.");
    RepeatDays->SetFocus();
    return false;
  }
  // The usual interval is kept as none, so that a game keeps no line for it.
  game_.Exchange.RepeatDays = static_cast<std::int16_t>(interval == kRepeatDays ? 0 : interval);
  // Set from the fields once more, since a control typed after the last ShowStatus has not yet
  // reached scratch_.
  scratch_.Clock.Control = control;
  CopyClock(game_, scratch_);
  changed_ = 1;
  return true;
}

void TClockDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_CLOCK); }
