// Day arithmetic, leave and the time control check.
#include "clock.h"

#include <algorithm>
#include <utility>

namespace {

std::string Moves(std::int32_t first, std::int32_t last) {
  // "moves 1–10", with an en dash: the program's texts are UTF-8.
  return "moves " + std::to_string(first) + "\xE2\x80\x93" + std::to_string(last);
}

}  // namespace

std::vector<DateDoubt> DoubtsAbout(const ClockDate& received, const ClockDate& sent, const ClockDate& theirSent,
                                   const ClockDate& today) {
  // A date that fails IsValidDate is never after another and so raises no doubt; nor do two equal
  // days.
  auto after = [](const ClockDate& x, const ClockDate& y) {
    return IsValidDate(x) && IsValidDate(y) && DayNumber(x) > DayNumber(y);
  };
  std::vector<DateDoubt> doubts;
  if (after(sent, today)) doubts.push_back(DateDoubt::kSentInFuture);
  if (after(received, today)) doubts.push_back(DateDoubt::kReceivedInFuture);
  if (after(theirSent, received)) doubts.push_back(DateDoubt::kReceivedBeforeTheirSent);
  return doubts;
}

const char* DoubtQuestion(DateDoubt doubt) {
  switch (doubt) {
    case DateDoubt::kSentInFuture:
      return "The Sent date is in the future. Record it anyway?";
    case DateDoubt::kReceivedInFuture:
      return "The Received date is in the future. Record it anyway?";
    case DateDoubt::kReceivedBeforeTheirSent:
      return "The Received date is before the Sent date of the move it answers. Record it anyway?";
  }
  return "";
}

const char kSentBeforeReceived[] = "The Sent date is before the Received date.";

bool IsValidLeave(const LeavePeriod& p) {
  // Both dates are checked before their day numbers are compared; a period of one day, From equal
  // to To, is valid.
  return IsValidDate(p.From) && IsValidDate(p.To) && DayNumber(p.From) <= DayNumber(p.To);
}

LeaveDays::LeaveDays(const std::vector<LeavePeriod>& leave) {
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
  ranges.reserve(leave.size());
  for (const LeavePeriod& p : leave) {
    if (IsValidLeave(p)) ranges.emplace_back(DayNumber(p.From), DayNumber(p.To));
  }
  // Once sorted by first day, a range can only meet or overlap the last one merged, so one pass is
  // enough.
  std::sort(ranges.begin(), ranges.end());
  for (const auto& r : ranges) {
    // The + 1 joins ranges that merely touch: 1–5 and 6–9 become 1–9, while 1–5 and 7–9 stay
    // apart. The max below keeps the later end when a range lies wholly inside the one before it.
    if (!ranges_.empty() && r.first <= ranges_.back().second + 1) {
      ranges_.back().second = std::max(ranges_.back().second, r.second);
    } else {
      ranges_.push_back(r);
    }
  }
  before_.reserve(ranges_.size() + 1);
  std::int64_t sum = 0;
  for (const auto& r : ranges_) {
    before_.push_back(sum);
    sum += r.second - r.first + 1;
  }
  // The grand total makes before_ one entry longer than ranges_, so Within can subtract up to the
  // end of the last range. Ranges 1–5 and 10–12 give 0, 5, 8.
  before_.push_back(sum);
}

std::int32_t LeaveDays::Within(std::int32_t from, std::int32_t to) const {
  if (from > to || ranges_.empty()) return 0;
  // The first range ending at from or later, and the first starting after to.
  const auto lo = std::lower_bound(ranges_.begin(), ranges_.end(), from,
                                   [](const std::pair<std::int32_t, std::int32_t>& r, std::int32_t d) {
                                     return r.second < d;
                                   });
  const auto hi = std::upper_bound(ranges_.begin(), ranges_.end(), to,
                                   [](std::int32_t d, const std::pair<std::int32_t, std::int32_t>& r) {
                                     return d < r.first;
                                   });
  // No range touches the span: with 1–5 and 10–12, days 6 to 8 put both lo and hi at the second
  // range.
  if (lo >= hi) return 0;
  const std::size_t first = static_cast<std::size_t>(lo - ranges_.begin());
  const std::size_t last = static_cast<std::size_t>(hi - ranges_.begin());  // one past
  // Whole ranges are counted first, then the parts outside the span are taken off at each end.
  // With 1–5 and 10–12, days 3 to 10 give 8, less 2 before day 3, less 2 after day 10, which
  // leaves 4.
  std::int64_t days = before_[last] - before_[first];
  days -= std::max<std::int64_t>(0, from - lo->first);
  days -= std::max<std::int64_t>(0, (hi - 1)->second - to);
  return static_cast<std::int32_t>(days);
}

// Expects two valid dates; HalfMoveDays checks them before it calls.
std::int32_t CountedDays(const ClockDate& received, const ClockDate& sent, const LeaveDays& leave) {
  const std::int32_t from = DayNumber(received) + 1;  // the day of receipt itself is free
  const std::int32_t to = DayNumber(sent);
  // Sent on the day of receipt makes to equal from - 1; that passes and counts 0, as Within
  // returns 0 for an empty span.
  if (to < from - 1) return -1;
  return to - from + 1 - leave.Within(from, to);
}

bool HalfMoveDays(const HalfMoveClock& clock, const LeaveDays& leave, std::int32_t& days, std::string* reason) {
  // With only one date, or none, the typed time stands and is not checked against the limit.
  days = clock.Used;
  if (!clock.IsDated()) return true;
  if (!IsValidDate(clock.Received) || !IsValidDate(clock.Sent)) {
    days = 0;
    if (reason != nullptr) *reason = "The date is not a day of the calendar.";
    return false;
  }
  days = CountedDays(clock.Received, clock.Sent, leave);
  // The limit applies to the days left after leave, so a longer span passes if enough of it was
  // leave.
  if (days >= 0 && days <= kMostMoveDays) return true;
  if (reason != nullptr) {
    *reason = days < 0 ? kSentBeforeReceived : "A move may use at most " + std::to_string(kMostMoveDays) + " days.";
  }
  days = 0;
  return false;
}

// Any side other than 'W' is taken as Black.
const char* SideName(char side) { return side == 'W' ? "White" : "Black"; }

std::vector<Overstep> FindOversteps(const TimeControl& control, char side, const std::vector<std::int32_t>& days,
                                    std::int64_t base) {
  std::vector<Overstep> found;
  const std::string who = std::string(SideName(side)) + ": ";
  // base counts towards the running total only; the maximum for one move never sees it.
  std::int64_t total = base;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const std::int32_t move = static_cast<std::int32_t>(i) + 1;
    total += days[i];
    if (control.MaxPerMove > 0 && days[i] > control.MaxPerMove) {
      found.push_back(Overstep{move, who + std::to_string(days[i]) + " days for move " + std::to_string(move) +
                                         ", over the " + std::to_string(control.MaxPerMove) + " allowed"});
    }
    // IsSet comes first, which also keeps the remainder from dividing by zero. With 10 moves in 30
    // days, move 20 is checked against 60 and move 15 not at all. One move can add two oversteps,
    // its own maximum first.
    if (control.IsSet() && move % control.Moves == 0) {
      const std::int64_t allowed = static_cast<std::int64_t>(move / control.Moves) * control.Days;
      if (total > allowed) {
        found.push_back(Overstep{move, who + std::to_string(total) + " days for " + Moves(1, move) + ", over the " +
                                           std::to_string(allowed) + " allowed"});
      }
    }
  }
  return found;
}

std::vector<std::string> ControlOversteps(const TimeControl& control, char side,
                                          const std::vector<std::int32_t>& days, std::int64_t base) {
  std::vector<std::string> texts;
  for (Overstep& o : FindOversteps(control, side, days, base)) texts.push_back(std::move(o.Text));
  return texts;
}

std::string ControlText(const TimeControl& control) {
  std::string text;
  if (control.IsSet()) {
    text = std::to_string(control.Moves) + (control.Moves == 1 ? " move in " : " moves in ") +
           std::to_string(control.Days) + (control.Days == 1 ? " day" : " days");
  }
  if (control.MaxPerMove > 0) {
    text += (text.empty() ? "at most " : ", at most ") + std::to_string(control.MaxPerMove) +
            (control.MaxPerMove == 1 ? " day" : " days") + " for one move";
  }
  return text;
}

std::string LeaveText(const LeavePeriod& period) { return IsoDate(period.From) + " to " + IsoDate(period.To); }

ControlStanding StandingBeforeNextControl(const TimeControl& control, std::int16_t movesMade, std::int32_t used) {
  ControlStanding s;
  s.Used = used;
  s.MovesMade = movesMade;
  if (!control.IsSet()) return s;
  // The block still being played: with 10 moves to a control, 9 made gives block 1, but 10 made
  // gives block 2 and next control 20, since the check at move 10 has passed.
  const std::int32_t block = movesMade / control.Moves + 1;
  // Capped to fit the 16-bit field; Allowed below still uses the full block number.
  s.NextControl = static_cast<std::int16_t>(std::min<std::int32_t>(block * control.Moves, 32767));
  s.Allowed = block * control.Days;
  s.DaysLeft = s.Allowed - used;
  return s;
}

std::string StandingText(char side, const ControlStanding& s) {
  std::string text = std::string(SideName(side)) + ": " + std::to_string(s.Used) + (s.Used == 1 ? " day" : " days") +
                     " used";
  if (s.NextControl == 0) return text;
  // Exactly 0 days left is still within the control, matching FindOversteps, which reports only a
  // total above the allowance.
  if (s.DaysLeft >= 0) {
    return text + ", " + std::to_string(s.DaysLeft) + " left before move " + std::to_string(s.NextControl);
  }
  return text + ", " + std::to_string(-s.DaysLeft) + " over the " + std::to_string(s.Allowed) + " allowed by move " +
         std::to_string(s.NextControl);
}

std::string ShortStandingText(char side, const ControlStanding& s) {
  std::string text = std::string(SideName(side)) + ": " + std::to_string(s.Used) + (s.Used == 1 ? " day" : " days");
  if (s.NextControl == 0) return text;
  if (s.DaysLeft >= 0) return text + ", " + std::to_string(s.DaysLeft) + " left";
  return text + ", " + std::to_string(-s.DaysLeft) + " over";
}
