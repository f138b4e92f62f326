// What the Enter Moves and Analysis Mode dialogs have in common: the road of
// one entry from the move edit into the score and onto the board, the lists
// of the newest pairs with the side to move, and take-back.
#pragma once

#include <memory>

#include "clock.h"
#include "dateedit.h"
#include "dialog.h"
#include "transfer.h"

// Both move-entry dialogs exchange only their move edit (and the time edit,
// where there is one) with this buffer.
struct TEnterMovesTransBuffer {
  char EditMove[10] = "";
  char TimeMove[5] = "";
  char TimeWhite[5] = "";
  char TimeBlack[5] = "";
  TListBoxData MoveListBoxW;
  TListBoxData MoveListBoxB;
  TransferLayout Fields() {
    return {TextField(EditMove), TextField(TimeMove), TextField(TimeWhite), TextField(TimeBlack),
            ListField(MoveListBoxW), ListField(MoveListBoxB)};
  }
};

class TMoveEntryDialog : public TDialog {
 public:
  // The move edit and the side-to-move check boxes of a dialog.
  struct EntryIds {
    int editMove;
    int whiteToMove;
    int blackToMove;
    int checkNote;  // the line that tells a move left its own king in check
  };

  // Records the entry of the move edit and leaves the focus there for the
  // next one, whichever control had it; a date field that was refused or
  // doubted keeps the focus instead, and EnterAndFocus is then false.
  void AddMove();
  bool EnterAndFocus();
  void CallTakeBack();

  // The totals and each side's days again, after the clock was corrected.
  void ShowClock();
  // The box "Offer a draw with this move" is ticked (Enter Moves alone has it).
  bool OffersDraw() const;

  int MoveEditId() const { return ids_.editMove; }
  int WhiteToMoveId() const { return ids_.whiteToMove; }

  // A dialog without times creates no EditTime, TimeWhite or TimeBlack.
  std::unique_ptr<TListBox> MoveListBoxW;
  std::unique_ptr<TListBox> MoveListBoxB;
  std::unique_ptr<TEdit> EditMove;
  std::unique_ptr<TEdit> EditTime;
  std::unique_ptr<TEdit> TimeWhite;
  std::unique_ptr<TEdit> TimeBlack;
  // The dates of the entry; a dialog without times has none. With both, the
  // time edit shows the days between them and takes no typing.
  std::unique_ptr<TDateEdit> Received;
  std::unique_ptr<TDateEdit> Sent;

 protected:
  TMoveEntryDialog(TWindow* parent, int resId, const EntryIds& ids);
  // Called once the controls exist: the lists show whole lines, all ten of
  // them, and the two side boxes tell one side.
  void ShapeControls();

  // Fills the lists and the side to move, empties the edits, focuses the move edit.
  void SetupWindow() override;
  void RefreshLists();
  // Readies the edits for the next entry: the move edit empty, the time edit
  // "0" and the totals shown where times are kept.
  void ClearEntry();
  // The time edit after a change of the dates.
  void ShowEntryDays();
  // The line of each side's days under the totals, where there is one.
  void ShowClockLines();
  // An entry that was not refused has been recorded.
  virtual void EntryRecorded() {}

 private:
  // Reads the move edit and records the entry in ThisGame: a result keyword,
  // or a move that passes the legality check. A decided game takes no more
  // entries, and a Black entry needs White's move in the newest pair: either
  // would leave the score and the board apart. False when a date field was
  // refused or doubted.
  bool EnterMove();

  // Reads the date fields; false, after saying which, when one holds no date.
  bool ReadDates(ClockDate& received, ClockDate& sent);
  // Dates that cannot be right are recorded only when the user says so;
  // false, with the focus on the doubted field, when not.
  bool DatesConfirmed(char side, const ClockDate& received, const ClockDate& sent);

  EntryIds ids_;
  bool showsDays_ = false;  // the time edit holds the days of the dates
};
