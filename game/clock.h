// The correspondence clock: the dates of each half-move, reflection time in
// whole calendar days, leave, and the time control of a game.
//
// A half-move may carry the day the opponent's move reached its player
// (Received) and the postmark of the reply (Sent). The days it used are
// Sent - Received, less the days of the mover's leave: a day d counts when
// Received < d <= Sent and d lies in none of the mover's leave periods. The
// same day counts 0; received on 3 January and posted on 6 January counts 3.
//
// A time control of M moves in D days is cumulative: after a side's k*M-th
// move its running total must be at most k*D, so unused days carry forward.
// It may also set a maximum for any one move. An overstep is reported, never
// refused: the record keeps what happened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar.h"

// What the clock keeps of one half-move. Used is what was added to the
// side's total when the half-move was entered: its days when both dates were
// given, else the typed time.
struct HalfMoveClock {
  ClockDate Received;
  ClockDate Sent;
  std::int16_t Used = 0;
  // The mover offered a draw with this half-move (the exchange, exchange.h);
  // no date or day, so IsEmpty does not look at it.
  bool DrawOffered = false;

  bool IsEmpty() const { return !Received.IsSet() && !Sent.IsSet() && Used == 0; }
  bool IsDated() const { return Received.IsSet() && Sent.IsSet(); }
  bool operator==(const HalfMoveClock& o) const {
    return Received == o.Received && Sent == o.Sent && Used == o.Used && DrawOffered == o.DrawOffered;
  }
};

// Days of leave, both ends included.
struct LeavePeriod {
  ClockDate From;
  ClockDate To;
  bool operator==(const LeavePeriod& o) const { return From == o.From && To == o.To; }
};

// M moves in D days; Moves 0 is no control. MaxPerMove 0 sets no maximum.
struct TimeControl {
  std::int16_t Moves = 0;
  std::int16_t Days = 0;
  std::int16_t MaxPerMove = 0;

  bool IsSet() const { return Moves > 0 && Days > 0; }
  bool operator==(const TimeControl& o) const {
    return Moves == o.Moves && Days == o.Days && MaxPerMove == o.MaxPerMove;
  }
};

// The clock settings of a game: its control and each side's leave.
struct GameClock {
  TimeControl Control;
  std::vector<LeavePeriod> LeaveW;
  std::vector<LeavePeriod> LeaveB;

  bool IsEmpty() const { return !Control.IsSet() && Control.MaxPerMove == 0 && LeaveW.empty() && LeaveB.empty(); }
  const std::vector<LeavePeriod>& Leave(char side) const { return side == 'W' ? LeaveW : LeaveB; }
  std::vector<LeavePeriod>& Leave(char side) { return side == 'W' ? LeaveW : LeaveB; }
  bool operator==(const GameClock& o) const {
    return Control == o.Control && LeaveW == o.LeaveW && LeaveB == o.LeaveB;
  }
};

// Doubted dates (the calendar itself is calendar.h)
// ----------------------------------------------------------------------------

// Dates that cannot be right, recorded only when the user says so: a date
// after today, or a Received date before the Sent date of the opponent's
// move that this half-move answers (a typo such as 2027-03-01 for
// 2026-03-01 makes oversteps of either).
enum class DateDoubt : std::int8_t { kSentInFuture, kReceivedInFuture, kReceivedBeforeTheirSent };
// Every doubt about the dates, in the order they are asked; none when they
// can be right. theirSent is the Sent date of the move answered; unset dates
// are not doubted.
std::vector<DateDoubt> DoubtsAbout(const ClockDate& received, const ClockDate& sent, const ClockDate& theirSent,
                                   const ClockDate& today);
// "The Sent date is in the future. Record it anyway?" and the like.
const char* DoubtQuestion(DateDoubt doubt);

// Day arithmetic
// ----------------------------------------------------------------------------

// The reason given for a Sent date before its Received date.
extern const char kSentBeforeReceived[];

// The most days one half-move may use: what the game file holds for it.
constexpr std::int32_t kMostMoveDays = 32767;

// A side's leave as day ranges, sorted and merged where they meet or overlap,
// made once and asked for the days of many half-moves.
class LeaveDays {
 public:
  LeaveDays() = default;
  // Periods may overlap one another; an invalid one counts no day.
  LeaveDays(const std::vector<LeavePeriod>& leave);  // NOLINT: a list of periods is leave

  // The days of leave from day number from to day number to, both included.
  std::int32_t Within(std::int32_t from, std::int32_t to) const;

 private:
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges_;
  std::vector<std::int64_t> before_;  // the days of the ranges before each
};

// The days counted for a half-move received and sent on these dates, outside
// the mover's leave (periods may overlap one another). -1 when Sent is before
// Received.
std::int32_t CountedDays(const ClockDate& received, const ClockDate& sent, const LeaveDays& leave);

// The days of a half-move with both dates, or its typed time otherwise. 0 and
// false (with the reason in *reason when given) for Sent before Received and
// for more than kMostMoveDays.
bool HalfMoveDays(const HalfMoveClock& clock, const LeaveDays& leave, std::int32_t& days,
                  std::string* reason = nullptr);

// A leave period needs both dates, From not after To.
bool IsValidLeave(const LeavePeriod& period);

// The time control
// ----------------------------------------------------------------------------

// "White" or "Black".
const char* SideName(char side);

// The oversteps of one side, whose half-moves used these days in order:
//   "White: 34 days for moves 1–10, over the 30 allowed"
//   "White: 12 days for move 7, over the 10 allowed"
// Blocks are checked once complete, the maximum at every move. base is the
// days the side used before its first counted move (time kept only as a
// total by older files).
std::vector<std::string> ControlOversteps(const TimeControl& control, char side,
                                          const std::vector<std::int32_t>& days, std::int64_t base = 0);

// One overstep: the side's move (from 1) at which it falls, and its words as
// ControlOversteps gives them.
struct Overstep {
  std::int32_t Move = 0;
  std::string Text;
};
// The oversteps of ControlOversteps, each with the move it falls at.
std::vector<Overstep> FindOversteps(const TimeControl& control, char side, const std::vector<std::int32_t>& days,
                                    std::int64_t base = 0);

// "10 moves in 30 days", with ", at most 10 days for one move" for a
// maximum; "at most 10 days for one move" for a maximum alone; "" for none.
std::string ControlText(const TimeControl& control);
// "2026-07-01 to 2026-07-14".
std::string LeaveText(const LeavePeriod& period);

// Where a side stands before its next control.
struct ControlStanding {
  std::int32_t Used = 0;         // the side's total
  std::int16_t MovesMade = 0;    // half-moves of the side recorded
  std::int16_t NextControl = 0;  // the move after which the next check falls; 0 without a control
  std::int32_t Allowed = 0;      // the total allowed by then
  std::int32_t DaysLeft = 0;     // Allowed - Used; negative once over
};
ControlStanding StandingBeforeNextControl(const TimeControl& control, std::int16_t movesMade, std::int32_t used);

// "White: 12 days used, 18 left before move 10" or, without a control,
// "White: 12 days used"; over it, "White: 34 days used, 4 over the 30
// allowed by move 10".
std::string StandingText(char side, const ControlStanding& standing);

// The same in few words, for a narrow line: "White: 12 days, 18 left",
// "White: 34 days, 4 over", or without a control "White: 12 days".
std::string ShortStandingText(char side, const ControlStanding& standing);
