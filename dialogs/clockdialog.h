// Game > Clock: every half-move with its dates, its days and each side's
// running total; the dates of earlier moves corrected; the time control and
// both sides' leave edited; the repeats sent listed and the repeat interval
// set. Works on a copy of the game's clock, which OK
// puts back.
#pragma once

#include <memory>
#include <vector>

#include "chessgam.h"
#include "dateedit.h"
#include "dialog.h"
#include "gameclock.h"

class TClockDialog : public TDialog {
 public:
  // game is the game in hand; it changes only on OK.
  TClockDialog(TWindow* parent, ChessGame& game);
  ~TClockDialog() override;

  void SetupWindow() override;
  // Reads the control; refuses a control that is not one, with the reason.
  bool CanClose() override;
  // 1 once OK has put the clock back into the game.
  int Changed() const { return changed_; }

  void CallCorrect();   // the selected half-move takes the two dates
  void CallAddLeave();
  void CallRemoveLeave();
  void CallHelp();

  std::unique_ptr<TListBox> Rows;
  std::unique_ptr<TDateEdit> Received;
  std::unique_ptr<TDateEdit> Sent;
  std::unique_ptr<TEdit> ControlMoves;
  std::unique_ptr<TEdit> ControlDays;
  std::unique_ptr<TEdit> ControlMax;
  std::unique_ptr<TListBox> LeaveRows;
  std::unique_ptr<TDateEdit> LeaveFrom;
  std::unique_ptr<TDateEdit> LeaveTo;
  // The exchange: the repeats sent, and the game's repeat interval.
  std::unique_ptr<TListBox> RepeatRows;
  std::unique_ptr<TEdit> RepeatDays;

 private:
  void ShowRows(int select);
  void ShowLeave();
  void ShowRepeats();
  void ShowStatus();
  void RowChosen();
  // The control typed; false with the reason when it is not one.
  bool ReadControl(TimeControl& control, const char*& reason) const;
  // A date field: false, after saying so, when it holds no date.
  bool ReadDate(TDateEdit& field, const char* name, ClockDate& date);
  // The leave periods as listed: White's, then Black's.
  struct ListedLeave {
    char side;
    std::size_t index;
  };

  ChessGame& game_;
  ChessGame scratch_;  // the pairs and clock being edited
  std::vector<ClockRow> rows_;
  std::vector<ListedLeave> leave_;
  int changed_ = 0;
};
