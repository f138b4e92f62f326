// The correspondence clock: dates, day counts with leave, the time control,
// and the dates as they travel with the pairs through the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chessfile.h"
#include "clockfile.h"
#include "clock.h"
#include "game_support.h"
#include "gameclock.h"

namespace {

// EXPECT_TRUE records a failure but does not stop, so a mistyped literal shows up by its text and
// the caller still gets a ClockDate back. The empty text parses too, which lets the tables below
// write D("") for a date that was not given.
ClockDate D(const char* iso) {
  ClockDate d;
  EXPECT_TRUE(ParseIsoDate(iso, d)) << iso;
  return d;
}

// Both ends belong to the leave, so one day off is written with the same date twice. The order of
// the ends is not checked here, which the rows with a backwards leave rely on.
LeavePeriod Leave(const char* from, const char* to) { return LeavePeriod{D(from), D(to)}; }

TEST(ClockDates, IsoTextsBothWays) {
  struct Row {
    const char* text;
    bool ok;
    // Compared only where ok is true; in the refused rows it is a mere filler. The empty text is
    // accepted and prints as empty again, so no date is a valid reading and not an error.
    const char* iso;
  } rows[] = {
      {"2026-12-24", true, "2026-12-24"}, {" 2028-02-29 ", true, "2028-02-29"}, {"", true, ""},
      {"2027-02-29", false, ""},          {"1900-02-29", false, ""},           {"2000-02-29", true, "2000-02-29"},
      {"2026-13-01", false, ""},          {"2026-00-10", false, ""},           {"2026-04-31", false, ""},
      {"26-12-24", false, ""},            {"2026-12-24x", false, ""},          {"2026/12/24", false, ""},
      {"2026-1-5", true, "2026-01-05"},   {"0000-01-01", false, ""},           {"2026--24", false, ""},
  };
  for (const Row& r : rows) {
    ClockDate d;
    EXPECT_EQ(ParseIsoDate(r.text, d), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(IsoDate(d), r.iso) << r.text;
    }
  }
  // The third argument names the separator. Dots are accepted here because they are asked for, and
  // the date still prints with dashes, since the separator belongs to the text and not to the
  // ClockDate.
  ClockDate pgn;
  EXPECT_TRUE(ParseIsoDate("2026.12.24", pgn, '.'));
  EXPECT_EQ(IsoDate(pgn), "2026-12-24");
}

TEST(ClockDates, TypedFormsWhereTheOrderIsPlain) {
  struct Row {
    const char* text;
    const char* monthFirst;  // the date read where the locale puts the month first; "" refused
    const char* dayFirst;    // and where it puts the day first
  } rows[] = {
      {"2026-12-24", "2026-12-24", "2026-12-24"},
      {" 2026-1-5 ", "2026-01-05", "2026-01-05"},
      {"2026.12.24", "2026-12-24", "2026-12-24"},
      {"2026/12/24", "2026-12-24", "2026-12-24"},
      // Dots are day, month, year everywhere.
      {"24.12.2026", "2026-12-24", "2026-12-24"},
      {"5.1.2026", "2026-01-05", "2026-01-05"},
      {"03.04.2026", "2026-04-03", "2026-04-03"},
      {"24.12.26", "2026-12-24", "2026-12-24"},
      {"24.12.99", "2099-12-24", "2099-12-24"},
      // A slash: the number over 12 is the day, else the locale's order.
      {"12/24/2026", "2026-12-24", "2026-12-24"},
      {"24/12/2026", "2026-12-24", "2026-12-24"},
      {"03/04/2026", "2026-03-04", "2026-04-03"},
      {"3/4/26", "2026-03-04", "2026-04-03"},
      {"12/12/2026", "2026-12-12", "2026-12-12"},
      {"", "", ""},
      // Refused: no such day, a year of 1 or 3 digits, a dash with the year
      // last, two separators, text around the date.
      {"31.04.2026", nullptr, nullptr},
      {"29.02.27", nullptr, nullptr},
      {"13/13/2026", nullptr, nullptr},
      {"24.12.026", nullptr, nullptr},
      {"24.12.6", nullptr, nullptr},
      {"24-12-2026", nullptr, nullptr},
      {"24.12/2026", nullptr, nullptr},
      {"24.12.2026.", nullptr, nullptr},
      {"on 24.12.2026", nullptr, nullptr},
      {"24122026", nullptr, nullptr},
      {"2026-12-24x", nullptr, nullptr},
  };
  for (const Row& r : rows) {
    for (const bool monthFirst : {true, false}) {
      // A null pointer stands for a refused text, while an empty string stands for a text that is
      // accepted and gives no date. The two must stay apart: the row with "" expects success under
      // both locale orders.
      const char* want = monthFirst ? r.monthFirst : r.dayFirst;
      ClockDate d;
      // Each text is read under both orders. "03/04/2026" gives 4 March with the month first and 3
      // April with the day first, while "24/12/2026" gives 24 December both ways because 24 cannot
      // be a month.
      EXPECT_EQ(ParseTypedDate(r.text, d, monthFirst), want != nullptr) << r.text << " " << monthFirst;
      if (want != nullptr) {
        EXPECT_EQ(IsoDate(d), want) << r.text << " " << monthFirst;
      }
    }
  }
}

TEST(ClockDates, DayNumbersRunWithoutGaps) {
  // Day 0 is 1 January 1970, so earlier dates have negative numbers.
  EXPECT_EQ(DayNumber(D("1970-01-01")), 0);
  // 2000 is a leap year although it ends a century: 28 February to 29 February to 1 March makes
  // two steps.
  EXPECT_EQ(DayNumber(D("2000-03-01")) - DayNumber(D("2000-02-28")), 2);
  // Every day from 1899 to 2101 is one more than the day before it.
  std::int32_t n = DayNumber(D("1899-01-01"));
  // The step raises n and derives the date from it, and the body turns that date back into a
  // number, so both directions are checked against each other. The range takes in 1900 and 2100,
  // which have no 29 February, and 2000, which has one. The asserts must stop the test at the
  // first mismatch, because the loop ends only on meeting 2101-01-01 exactly.
  for (ClockDate d = D("1899-01-01"); d != D("2101-01-01"); d = DateOfDay(++n)) {
    ASSERT_TRUE(IsValidDate(d)) << n;
    ASSERT_EQ(DayNumber(d), n);
  }
  // The first and last dates of four-digit years, 0001 to 9999, must survive the round trip as
  // well.
  EXPECT_EQ(IsoDate(DateOfDay(DayNumber(D("0001-01-01")))), "0001-01-01");
  EXPECT_EQ(IsoDate(DateOfDay(DayNumber(D("9999-12-31")))), "9999-12-31");
}

// The day of receipt is not counted and the day of posting is: received on the 3rd and sent on the
// 6th counts the 4th, 5th and 6th, so 3. Hence leave on the 3rd takes nothing off and leave on the
// 6th takes one day off.
TEST(ClockDays, CountedAsTheFederationsCount) {
  struct Row {
    const char* name;
    const char* received;
    const char* sent;
    // Periods may overlap, and a day in several of them is taken off once. From 1 to 31 January is
    // 30 days; the three overlapping periods together cover the 5th to the 12th, 8 days, which
    // leaves 22.
    std::vector<LeavePeriod> leave;
    // For a Sent date before the Received date the result is -1 as a mark, not the difference: the
    // last row lies three days apart and still expects -1.
    std::int32_t days;
  } rows[] = {
      {"same day", "2026-01-03", "2026-01-03", {}, 0},
      {"3 to 6 January", "2026-01-03", "2026-01-06", {}, 3},
      {"across a month's end", "2026-01-30", "2026-02-02", {}, 3},
      {"across February of a common year", "2027-02-27", "2027-03-01", {}, 2},
      {"across 29 February 2028", "2028-02-27", "2028-03-01", {}, 3},
      {"onto 29 February 2028", "2028-02-28", "2028-02-29", {}, 1},
      {"across a year's end", "2026-12-30", "2027-01-02", {}, 3},
      {"leave covering the middle", "2026-01-03", "2026-01-10", {Leave("2026-01-05", "2026-01-06")}, 5},
      {"leave starting before the move", "2026-01-03", "2026-01-10", {Leave("2025-12-20", "2026-01-05")}, 5},
      {"leave running past the move", "2026-01-03", "2026-01-10", {Leave("2026-01-09", "2026-01-20")}, 5},
      {"leave on the day of receipt only", "2026-01-03", "2026-01-06", {Leave("2026-01-03", "2026-01-03")}, 3},
      {"leave on the day of posting", "2026-01-03", "2026-01-06", {Leave("2026-01-06", "2026-01-06")}, 2},
      {"move wholly inside a leave", "2026-07-02", "2026-07-09", {Leave("2026-07-01", "2026-07-31")}, 0},
      {"leave periods overlapping each other",
       "2026-01-01",
       "2026-01-31",
       {Leave("2026-01-05", "2026-01-10"), Leave("2026-01-08", "2026-01-12"), Leave("2026-01-10", "2026-01-10")},
       22},
      {"leave of another time", "2026-01-03", "2026-01-06", {Leave("2025-01-01", "2025-12-31")}, 3},
      {"a leave backwards counts for nothing", "2026-01-03", "2026-01-06", {Leave("2026-01-05", "2026-01-04")}, 3},
      {"Sent before Received", "2026-01-06", "2026-01-03", {}, -1},
  };
  for (const Row& r : rows) EXPECT_EQ(CountedDays(D(r.received), D(r.sent), r.leave), r.days) << r.name;
}

// Two dates outweigh the typed time: 3 to 6 January gives 3 although 9 was typed. With one date
// missing there is nothing to count and the 9 is used. Dates in the wrong order are refused with a
// reason instead of falling back to the typed time.
TEST(ClockDays, HalfMoveDaysTakeDatesOverTheTypedTime) {
  std::int32_t days = 0;
  std::string reason;
  EXPECT_TRUE(HalfMoveDays({D("2026-01-03"), D("2026-01-06"), 9}, {}, days, &reason));
  EXPECT_EQ(days, 3);
  EXPECT_TRUE(HalfMoveDays({D("2026-01-03"), ClockDate{}, 9}, {}, days, &reason));
  EXPECT_EQ(days, 9) << "without both dates the typed time stands";
  EXPECT_FALSE(HalfMoveDays({D("2026-01-06"), D("2026-01-03"), 0}, {}, days, &reason));
  EXPECT_EQ(reason, kSentBeforeReceived);
  // Strictly less, so that the terminating null fits into a buffer of kMessageSize as well.
  EXPECT_LT(std::string(kSentBeforeReceived).size(), static_cast<std::size_t>(kMessageSize));
}

TEST(TimeControl, Oversteps) {
  // The three numbers are the moves in a block, the days allowed for the block and the maximum for
  // one move. A 0 in the last place means there is no such maximum.
  const TimeControl ccla{10, 30, 0};
  const TimeControl uscf{10, 30, 10};
  const std::vector<std::int32_t> threeEach(10, 3);
  std::vector<std::int32_t> oneOver = threeEach;
  // Nine moves of 3 days and one of 4 make 31, the smallest excess over 30.
  oneOver[9] = 4;
  // A fast first block carries its unused days into the second.
  std::vector<std::int32_t> fastThenSlow(10, 1);
  // Ten moves of 1 day and ten of 5 make 60, exactly what two blocks allow. Checked alone, the
  // second block would be 50 days against 30, so the limit has to be applied to the running total.
  fastThenSlow.insert(fastThenSlow.end(), 10, 5);
  std::vector<std::int32_t> slowSecond(10, 3);
  // 30 days and then 40 make 70 against the 60 allowed for twenty moves. The first block is
  // exactly at its limit, so one overstep is reported and not two.
  slowSecond.insert(slowSecond.end(), 10, 4);
  struct Row {
    const char* name;
    TimeControl control;
    char side;
    std::vector<std::int32_t> days;
    // Days that belong to the side but to no single move. They are added to the running total: ten
    // moves of 3 days with a base of 1 reach 31.
    std::int32_t base;
    // The dash in these texts is written as its three UTF-8 bytes. The literal is split after the
    // last byte because a hex escape takes in every hex digit that follows, and would swallow the
    // "10".
    std::vector<std::string> oversteps;
  } rows[] = {
      {"exactly at the limit", ccla, 'W', threeEach, 0, {}},
      {"one day over", ccla, 'W', oneOver, 0, {"White: 31 days for moves 1\xE2\x80\x93" "10, over the 30 allowed"}},
      {"carry-forward after a fast block", ccla, 'B', fastThenSlow, 0, {}},
      {"second block over", ccla, 'B', slowSecond, 0,
       {"Black: 70 days for moves 1\xE2\x80\x93" "20, over the 60 allowed"}},
      {"an open block is not yet checked", ccla, 'W', std::vector<std::int32_t>(9, 4), 0, {}},
      {"time kept only as a total counts", ccla, 'W', threeEach, 1,
       {"White: 31 days for moves 1\xE2\x80\x93" "10, over the 30 allowed"}},
      {"at the maximum per move", uscf, 'W', {10, 1}, 0, {}},
      {"over the maximum per move", uscf, 'W', {1, 11, 2}, 0, {"White: 11 days for move 2, over the 10 allowed"}},
      {"no control", TimeControl{}, 'W', {100, 200}, 0, {}},
  };
  // A block is judged once its last move is made: nine moves of 4 days are 36, past the 30
  // allowed, yet nothing is reported before the tenth. The maximum per move needs no full block,
  // so the 11 days on move 2 are reported after three moves. Exactly 10 days is still within it.
  for (const Row& r : rows) EXPECT_EQ(ControlOversteps(r.control, r.side, r.days, r.base), r.oversteps) << r.name;
}

// The next control is the first multiple of the block above the moves made, so a side with ten
// moves made looks ahead to move 20 and no longer to 10. The allowance grows with it: 60 days less
// 12 used leaves 48.
TEST(TimeControl, StandingBeforeTheNextControl) {
  const TimeControl ccla{10, 30, 0};
  struct Row {
    std::int16_t moves;
    std::int32_t used;
    std::int16_t next;
    std::int32_t left;
    const char* text;
    const char* shortText;
  } rows[] = {
      {0, 0, 10, 30, "White: 0 days used, 30 left before move 10", "White: 0 days, 30 left"},
      {9, 29, 10, 1, "White: 29 days used, 1 left before move 10", "White: 29 days, 1 left"},
      {10, 12, 20, 48, "White: 12 days used, 48 left before move 20", "White: 12 days, 48 left"},
      {12, 64, 20, -4, "White: 64 days used, 4 over the 60 allowed by move 20", "White: 64 days, 4 over"},
  };
  for (const Row& r : rows) {
    const ControlStanding s = StandingBeforeNextControl(ccla, r.moves, r.used);
    EXPECT_EQ(s.NextControl, r.next);
    // DaysLeft goes below zero when the allowance is spent: 60 - 64 is -4. The texts turn the sign
    // round and say "4 over".
    EXPECT_EQ(s.DaysLeft, r.left);
    EXPECT_EQ(StandingText('W', s), r.text);
    EXPECT_EQ(ShortStandingText('W', s), r.shortText);
  }
  // Without a control there is no limit to name, so the text stops after the days used. A count of
  // one takes the singular.
  EXPECT_EQ(StandingText('B', StandingBeforeNextControl(TimeControl{}, 4, 1)), "Black: 1 day used");
  EXPECT_EQ(ShortStandingText('B', StandingBeforeNextControl(TimeControl{}, 4, 1)), "Black: 1 day");
}

// A game of real chess with a date on every half-move: each reply is
// received on day 2k and posted on day 2k + 1 + k % 3.
void PlayDatedGame(ChessGame& g, int plies) {
  support::NewGame(g, kAbbreviated);
  support::MoveEntry entry(g);
  const support::ModelGame model = support::RandomGame(7, plies);
  std::int32_t day = DayNumber(D("2026-01-01"));
  for (std::size_t k = 0; k < model.moves.size(); ++k) {
    const char side = k % 2 == 0 ? 'W' : 'B';
    ASSERT_EQ(entry.Add(model.moves[k].abv.c_str(), side), 1);
    HalfMoveClock c{DateOfDay(day), DateOfDay(day + static_cast<std::int32_t>(k % 3)), 0};
    c.Used = static_cast<std::int16_t>(k % 3);
    // The move has to be entered first, since the clock is put on the newest half-move of that
    // side. This call leaves the side's total alone, so the days are added to it by hand below;
    // otherwise they would later look like negative carried time.
    PutNewestClock(g, side, c);
    if (side == 'W') g.PutTimeW(static_cast<std::int16_t>(g.GetTimeW() + c.Used));
    if (side == 'B') g.PutTimeB(static_cast<std::int16_t>(g.GetTimeB() + c.Used));
    day += 2;
  }
}

// Strips the rows down to dates and typed days in playing order, so that two games can be compared
// without their running totals.
std::vector<HalfMoveClock> Clocks(ChessGame& g) {
  std::vector<HalfMoveClock> out;
  for (const ClockRow& r : ClockRows(g)) out.push_back(r.Clock);
  return out;
}

TEST(GameClock, RowsTotalsAndStanding) {
  ChessGame g;
  PlayDatedGame(g, 24);
  // 24 half-moves make twelve for each side, so one block of ten is complete and a second is open.
  g.Clock.Control = TimeControl{10, 10, 0};
  const std::vector<ClockRow> rows = ClockRows(g);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0].Side, 'W');
  EXPECT_EQ(rows[1].Side, 'B');
  EXPECT_EQ(rows[23].SideMove, 12);
  EXPECT_EQ(rows[22].Total, g.GetTimeW());
  EXPECT_EQ(rows[23].Total, g.GetTimeB());
  const ControlStanding w = SideStanding(g, 'W');
  EXPECT_EQ(w.MovesMade, 12);
  EXPECT_EQ(w.NextControl, 20);
  // Two blocks allow 20 days by move 20, and the total covers all twelve moves, not just the two
  // of the open block.
  EXPECT_EQ(w.DaysLeft, 20 - g.GetTimeW());
  // White used 0,2,1,0,... = 9 days on its first ten moves, Black 1,0,2,1,...
  // = 10: Black is at the limit.
  EXPECT_EQ(rows[18].Total, 9);
  EXPECT_EQ(rows[19].Total, 10);
  EXPECT_TRUE(GameOversteps(g).empty());
  // One day less separates the sides: White's 9 days are now exactly at the limit and Black's 10
  // are over it.
  g.Clock.Control.Days = 9;
  EXPECT_EQ(GameOversteps(g),
            std::vector<std::string>{"Black: 10 days for moves 1\xE2\x80\x93" "10, over the 9 allowed"});
  // It falls at Black's tenth move, the second half of the tenth pair.
  const std::vector<GameOverstep> at = GameOverstepsAt(g);
  ASSERT_EQ(at.size(), 1u);
  // Pair counts from 0, so the tenth pair is 9, while SideMove and the move numbers in the texts
  // count from 1.
  EXPECT_EQ(at[0].Pair, 9);
  EXPECT_EQ(at[0].Side, 'B');
  EXPECT_EQ(at[0].Text, GameOversteps(g)[0]);
  // The count starts at the Sent date of the last half-move, which therefore gives 0 for that day
  // itself.
  EXPECT_EQ(DaysSinceLastMove(g, rows[23].Clock.Sent), 0);
  EXPECT_EQ(DaysSinceLastMove(g, DateOfDay(DayNumber(rows[23].Clock.Sent) + 14)), 14);
}

TEST(GameClock, DatesThatCannotBeRightAreDoubted) {
  using Doubts = std::vector<DateDoubt>;
  constexpr DateDoubt kSent = DateDoubt::kSentInFuture;
  constexpr DateDoubt kReceived = DateDoubt::kReceivedInFuture;
  constexpr DateDoubt kEarly = DateDoubt::kReceivedBeforeTheirSent;
  // Today is passed in and not taken from the system, so the result does not depend on the day the
  // test runs.
  const ClockDate today = D("2026-03-01");
  struct Row {
    const char* received;
    const char* sent;
    const char* theirSent;
    Doubts doubts;
  } rows[] = {
      {"2026-02-20", "2026-03-01", "2026-02-15", {}},
      {"", "", "", {}},
      {"2026-02-20", "2027-03-01", "2026-02-15", {kSent}},  // the year mistyped
      {"", "2026-03-02", "", {kSent}},
      {"2026-03-02", "", "", {kReceived}},
      {"2026-02-14", "2026-02-20", "2026-02-15", {kEarly}},
      {"2026-02-14", "2027-02-20", "2026-02-15", {kSent, kEarly}},  // asked in this order
      {"2026-02-15", "2026-02-20", "2026-02-15", {}},  // received the day it was posted
      {"", "2026-02-20", "2026-02-25", {}},            // no Received date to doubt
  };
  for (const Row& r : rows) {
    // The comparisons are strict: a date equal to today, or a receipt on the very day of the
    // opponent's posting, raises nothing. An empty date takes part in no comparison. Several
    // doubts come in a fixed order, so the vectors can be compared directly.
    EXPECT_EQ(DoubtsAbout(D(r.received), D(r.sent), D(r.theirSent), today), r.doubts)
        << r.received << " " << r.sent << " " << r.theirSent;
  }
  EXPECT_STREQ(DoubtQuestion(kSent), "The Sent date is in the future. Record it anyway?");

  // In a game, the move answered is the opponent's half-move just before.
  ChessGame g;
  PlayDatedGame(g, 4);
  const std::vector<ClockRow> rows4 = ClockRows(g);
  const ClockDate last = rows4[3].Clock.Sent;
  const ClockDate dayBefore = DateOfDay(DayNumber(last) - 1);
  // The game ends on 7 January, and with that day as today none of the four half-moves has a
  // doubt.
  EXPECT_EQ(RowDoubts(rows4, last), std::vector<Doubts>(4));
  // The last half-move was received and posted on the same day.
  EXPECT_EQ(RowDoubts(rows4, dayBefore).back(), (Doubts{kSent, kReceived}));
  // The half-move is not in the game yet, so its dates are passed in. White would have received on
  // 6 January a move that Black posted on the 7th; the missing Sent date is not doubted.
  EXPECT_EQ(NextHalfMoveDoubts(g, 'W', dayBefore, ClockDate{}, last), Doubts{kEarly});
  EXPECT_EQ(NextHalfMoveDoubts(g, 'W', last, last, last), Doubts{});
  HalfMoveClock early = rows4[2].Clock;
  // Black's first move was posted on 4 January, so White's second is now received on the 3rd. Only
  // that row may be doubted afterwards; the rows around it must stay empty.
  early.Received = DateOfDay(DayNumber(rows4[1].Clock.Sent) - 1);
  PutClockAt(g, rows4[2].Pair, 'W', early);
  EXPECT_EQ(RowDoubts(ClockRows(g), last), (std::vector<Doubts>{{}, {}, {kEarly}, {}}));
}

TEST(GameClock, CorrectionsRecountTheTotals) {
  ChessGame g;
  PlayDatedGame(g, 6);
  // White's half-moves hold 0 + 2 + 1 = 3 days, and the total becomes 8. The 5 extra days belong
  // to no half-move, and a recount has to keep them.
  g.PutTimeW(static_cast<std::int16_t>(g.GetTimeW() + 5));  // an older typed time kept only in the total
  const std::int16_t white = g.GetTimeW();
  const std::int16_t black = g.GetTimeB();
  // White's second move: received 2026-01-05, posted a week later instead.
  ChessMove pairs[3];
  // Six half-moves fill three pairs, which is the size of the array. All of them are taken out
  // before any is put back, and they go back in the same order, so the game keeps its sequence.
  for (ChessMove& m : pairs) m = g.GetMove();
  const std::int16_t before = pairs[1].ClockW.Used;
  pairs[1].ClockW.Sent = D("2026-01-12");
  for (ChessMove& m : pairs) g.PutMove(m);
  RecountClock(g);
  // The 2 days of the old dates go out and the 7 from 5 to 12 January come in: 8 - 2 + 7 = 13. A
  // recount from the half-moves alone would give 8 and lose the carried days.
  EXPECT_EQ(g.GetTimeW(), white - before + 7);
  EXPECT_EQ(g.GetTimeB(), black);
  // Three days of leave in that week are not counted.
  g.Clock.LeaveW.push_back(Leave("2026-01-06", "2026-01-08"));
  RecountClock(g);
  // The leave covers the 6th, 7th and 8th, so the move counts 4 days: 8 - 2 + 4 = 10.
  EXPECT_EQ(g.GetTimeW(), white - before + 4);
  EXPECT_EQ(ClockRows(g)[4].Total, g.GetTimeW());
}

TEST(GameClock, DatesTravelWithThePairs) {
  ChessGame g;
  // An odd number of half-moves leaves the last pair with White's half only, so a half-filled pair
  // goes through the conversions and copies too.
  PlayDatedGame(g, 11);
  g.Clock.Control = TimeControl{10, 30, 10};
  g.Clock.LeaveB.push_back(Leave("2026-08-01", "2026-08-14"));
  const std::vector<HalfMoveClock> dated = Clocks(g);

  // Both conversions keep every half-move's dates.
  g.ABVtoALGEBRAIC();
  g.PutNotation(kLongAlgebraic);
  EXPECT_EQ(Clocks(g), dated);
  g.ALGEBRAICtoABV();
  g.PutNotation(kAbbreviated);
  EXPECT_EQ(Clocks(g), dated);

  // The hold and the copy back keep them, control and leave too.
  ChessGame held;
  CopyGameRecord(held, g);
  EXPECT_EQ(Clocks(held), dated);
  // Clocks() sees only the half-moves, so the control and the leave are compared here through the
  // game's own Clock.
  EXPECT_EQ(held.Clock, g.Clock);
  ChessGame analysis;
  CopyGameRecord(analysis, held);
  // Setting up move entry on the copy must not disturb the dates it already holds.
  support::MoveEntry entry(analysis);
  EXPECT_EQ(Clocks(analysis), dated);
  EXPECT_TRUE(HasClockData(analysis));
  // Clearing the analysis game must not reach the held one, since the dates are fetched from it
  // again right after.
  ClearClock(analysis);
  EXPECT_FALSE(HasClockData(analysis));
  CopyGameRecord(analysis, held);
  EXPECT_EQ(Clocks(analysis), dated);
}

// Game files

// The clock in words, for comparisons: every half's clock, the control and the leave.
std::string DescribeClock(ChessGame& g) {
  std::string out = std::to_string(g.Clock.Control.Moves) + "/" + std::to_string(g.Clock.Control.Days) + "/" +
                    std::to_string(g.Clock.Control.MaxPerMove);
  for (char side : {'W', 'B'}) {
    for (const LeavePeriod& p : g.Clock.Leave(side)) out += std::string(" ") + side + IsoDate(p.From) + ".." + IsoDate(p.To);
  }
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove m = g.GetMove();
    // Each pair goes back as soon as it is read, so after n rounds the game stands in its first
    // order again. Leaving out the put, or ending the loop early, would change the game being
    // described.
    g.PutMove(m);
    for (const HalfMoveClock* h : {&m.ClockW, &m.ClockB}) {
      out += " [" + IsoDate(h->Received) + "," + IsoDate(h->Sent) + "," + std::to_string(h->Used) + "]";
    }
  }
  return out + " W" + std::to_string(g.GetTimeW()) + " B" + std::to_string(g.GetTimeB());
}

TEST(ClockFile, WithoutAClockTheBytesAreAsBefore) {
  ChessGame g;
  PlayDatedGame(g, 9);
  ChessGame plain;
  CopyGameRecord(plain, g);
  // The totals outlive the clearing. The comparison of the two files below depends on that,
  // because both must carry the same totals.
  ClearClock(plain);
  const std::string before = GameFileBytes(plain);
  EXPECT_EQ(before.find('\x1A'), std::string::npos);
  // The file ends without a line end, so the marker byte of a section follows these bytes
  // directly.
  EXPECT_EQ(before.substr(before.size() - 6), "PBh711");

  // The dated game writes the same bytes, then its section.
  const std::string dated = GameFileBytes(g);
  ASSERT_GT(dated.size(), before.size());
  // The section is purely an addition: whatever comes before it is byte for byte the file of the
  // same game without dates.
  EXPECT_EQ(dated.substr(0, before.size()), before);
  EXPECT_EQ(dated.substr(before.size(), 21), "\x1APawnpost clock 1 \r\r\n");
  EXPECT_EQ(dated.substr(dated.size() - 7), "end \r\r\n");

  // Only a date, or only a control, or only a leave period, brings the section.
  for (int what = 0; what < 3; ++what) {
    ChessGame one;
    CopyGameRecord(one, plain);
    if (what == 0) PutNewestClock(one, 'W', HalfMoveClock{ClockDate{}, D("2026-02-01"), 0});
    if (what == 1) one.Clock.Control = TimeControl{10, 30, 0};
    if (what == 2) one.Clock.LeaveB.push_back(Leave("2026-02-01", "2026-02-02"));
    EXPECT_NE(GameFileBytes(one).find("\x1APawnpost clock 1"), std::string::npos) << what;
  }
  // A typed time alone is kept in the totals only, as before.
  ChessGame typed;
  CopyGameRecord(typed, plain);
  PutNewestClock(typed, 'W', HalfMoveClock{ClockDate{}, ClockDate{}, 4});
  // A total is not raised by PutNewestClock, and a typed time without any date, control or leave
  // calls for no section, so the 4 days leave no trace in the bytes.
  EXPECT_EQ(GameFileBytes(typed), before);
}

TEST(ClockFile, EveryFieldComesBack) {
  ChessGame g;
  PlayDatedGame(g, 15);
  g.Clock.Control = TimeControl{10, 50, 20};
  g.Clock.LeaveW = {Leave("2026-07-01", "2026-07-14"), Leave("2026-12-24", "2027-01-02")};
  g.Clock.LeaveB = {Leave("2028-02-29", "2028-02-29")};
  // A half with only one date, and one with a typed time only.
  ChessMove pairs[8];
  for (ChessMove& m : pairs) m = g.GetMove();
  // Used changes here without a recount: Black's third move goes from 2 to 6 and White's fourth
  // from 0 to -3. The half-moves now sum to 4 more than Black's total and 3 less than White's, and
  // these differences have to come back from the file as well.
  pairs[2].ClockB = HalfMoveClock{D("2026-01-09"), ClockDate{}, 6};
  pairs[3].ClockW = HalfMoveClock{ClockDate{}, ClockDate{}, -3};
  for (ChessMove& m : pairs) g.PutMove(m);
  const std::string bytes = GameFileBytes(g);
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(bytes, back), 1);
  EXPECT_EQ(DescribeClock(back), DescribeClock(g));
  // Writing what was read gives the same bytes, so saving a game again does not alter its file.
  EXPECT_EQ(GameFileBytes(back), bytes);

  // Blank-and-LF line ends read the same.
  std::string bare;
  for (char c : bytes) {
    if (c != '\r') bare += c;
  }
  ChessGame fromBare;
  ASSERT_EQ(ReadGameBytes(bare, fromBare), 1);
  EXPECT_EQ(DescribeClock(fromBare), DescribeClock(g));

  // A file read without a section drops an old clock in hand.
  ChessGame plain;
  support::NewGame(plain, kAbbreviated);
  // The target still holds the full clock read above. A reader that merely skipped the missing
  // section would leave those dates on another game.
  ASSERT_EQ(ReadGameBytes(GameFileBytes(plain), back), 1);
  EXPECT_FALSE(HasClockData(back));
}

// The 10th line of a game file, White's total, replaced.
std::string WithTimeW(const std::string& bytes, const std::string& total) {
  std::size_t at = 0;
  for (int line = 1; line < 10; ++line) at = bytes.find('\n', at) + 1;
  return bytes.substr(0, at) + total + bytes.substr(bytes.find(' ', at));
}

// A file with a section holds every half-move's days, and its totals are
// theirs; time kept only in a total travels in a line of its own.
TEST(ClockFile, TotalsAreWhatTheHalfMovesHold) {
  ChessGame g;
  PlayDatedGame(g, 6);
  const std::int16_t white = g.GetTimeW();
  ASSERT_EQ(white, 0 + 2 + 1);
  // A total one too high, as an earlier take-back left it in its file.
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(WithTimeW(GameFileBytes(g), std::to_string(white + 1)), back), 1);
  // With a section present the half-moves decide: they hold 3 days, and the 4 written in the
  // file's total is dropped.
  EXPECT_EQ(back.GetTimeW(), white);
  EXPECT_EQ(ClockRows(back)[4].Total, white);

  // An older file's total, without a section, is carried time.
  ChessGame plain;
  CopyGameRecord(plain, g);
  ClearClock(plain);
  plain.PutTimeW(20);
  plain.PutTimeB(0);
  ASSERT_EQ(ReadGameBytes(GameFileBytes(plain), back), 1);
  EXPECT_EQ(back.GetTimeW(), 20);
  // No half-move holds any days, so the whole total counts as carried: 20 - 0.
  EXPECT_EQ(CarriedTime(back, 'W'), 20);
  // It stays when the game gains dates, and comes back from the file.
  PutNewestClock(back, 'B', HalfMoveClock{D("2026-03-01"), D("2026-03-04"), 3});
  // The total has to follow the dated move by hand. Left at 0, it would be 3 below what Black's
  // half-moves hold, and Black would no longer have nothing carried.
  back.PutTimeB(static_cast<std::int16_t>(back.GetTimeB() + 3));
  const std::string bytes = GameFileBytes(back);
  EXPECT_NE(bytes.find("\ncarried W 20 \r\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("carried B"), std::string::npos) << "a side with nothing carried writes no line";
  ChessGame again;
  ASSERT_EQ(ReadGameBytes(bytes, again), 1);
  EXPECT_EQ(again.GetTimeW(), 20);
  EXPECT_EQ(again.GetTimeB(), 3);
  EXPECT_EQ(GameFileBytes(again), bytes);
}

// Days of a half-move are held at what the file keeps for one, and the sums
// are wide: dates 9,998 years apart on every half-move overflow nothing.
TEST(ClockFile, FarDatesOverflowNothing) {
  ChessGame g;
  PlayDatedGame(g, 40);
  for (int i = 0; i < g.GetNumberOfMoves(); ++i) {
    ChessMove m = g.GetMove();
    m.ClockW = m.ClockB = HalfMoveClock{D("0001-01-01"), D("9999-12-31"), 0};
    g.PutMove(m);
  }
  // The totals still hold the days of the old dates. Setting them to 0 leaves nothing for the
  // recount to carry, so the 0 expected below can come only from the refused half-moves.
  g.PutTimeW(0);
  g.PutTimeB(0);
  std::int32_t days = 0;
  std::string reason;
  EXPECT_FALSE(HalfMoveDays(HalfMoveClock{D("0001-01-01"), D("9999-12-31"), 0}, {}, days, &reason));
  EXPECT_EQ(reason, "A move may use at most 32767 days.");
  // 32767 is the largest value of a signed 16-bit number, and exactly that many days are still
  // accepted. The reason may be left out by callers that do not need it.
  EXPECT_TRUE(HalfMoveDays(HalfMoveClock{D("2000-01-01"), DateOfDay(DayNumber(D("2000-01-01")) + 32767), 0}, {}, days));
  EXPECT_EQ(days, 32767);
  RecountClock(g);
  EXPECT_EQ(g.GetTimeW(), 0) << "days beyond the bound count none";
  for (const ClockRow& r : ClockRows(g)) EXPECT_EQ(r.Refusal, "A move may use at most 32767 days.");
  ChessGame back;
  EXPECT_EQ(ReadGameBytes(GameFileBytes(g), back), 1);
}

// The leave inside a span of days, against a count day by day.
TEST(ClockDays, LeaveDaysAgreeWithADayByDayCount) {
  std::uint32_t seed = 12345;
  // A fixed seed makes every run draw the same numbers, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition, and the shift drops the low bits, which repeat quickly in a
  // generator of this kind. The result lies in 0 to n - 1.
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  const std::int32_t base = DayNumber(D("2026-01-01"));
  for (int round = 0; round < 200; ++round) {
    std::vector<LeavePeriod> leave;
    const int periods = next(8);
    for (int k = 0; k < periods; ++k) {
      const int from = next(60);
      leave.push_back(LeavePeriod{DateOfDay(base + from), DateOfDay(base + from + next(10))});
    }
    if (next(4) == 0) leave.push_back(LeavePeriod{D("2026-02-02"), D("2026-02-01")});  // invalid: no days
    const LeaveDays merged(leave);
    for (int k = 0; k < 20; ++k) {
      const std::int32_t from = base + next(70) - 5;
      // The end may fall up to 3 days before the start, so empty spans are tried as well; the loop
      // below does not run for them and 0 is expected.
      const std::int32_t to = from + next(30) - 3;
      std::int32_t want = 0;
      for (std::int32_t d = from; d <= to; ++d) {
        bool on = false;
        // A day inside several periods sets the flag once, so overlaps are not counted twice. Both
        // ends of the span and of each period are included, and the invalid period is left out
        // before its dates are compared.
        for (const LeavePeriod& p : leave) on = on || (IsValidLeave(p) && DayNumber(p.From) <= d && d <= DayNumber(p.To));
        want += on ? 1 : 0;
      }
      ASSERT_EQ(merged.Within(from, to), want) << round << " " << from - base << ".." << to - base;
    }
  }
}

// The marker byte alone does not make a section; the section's own words must follow it. Old DOS
// programs ended text files with 0x1A, so such a tail is ignored and the game still reads, with no
// clock.
TEST(ClockFile, WhatFollowsTheEndIsNoSectionUnlessMarked) {
  ChessGame plain;
  support::NewGame(plain, kAbbreviated);
  const std::string bytes = GameFileBytes(plain);
  for (const std::string& tail : {std::string("\x1A"), std::string("\x1A\x1A\x1A"), std::string("\x1Ajunk from an editor\n"),
                                  std::string("\x1A\r\n")}) {
    ChessGame g;
    EXPECT_EQ(ReadGameBytes(bytes + tail, g), 1) << tail;
    EXPECT_FALSE(HasClockData(g));
  }
}

TEST(ClockFile, DamagedSectionsAreRefused) {
  ChessGame g;
  PlayDatedGame(g, 4);  // two pairs
  g.Clock.Control = TimeControl{10, 30, 0};
  const std::string bytes = GameFileBytes(g);
  const std::size_t at = bytes.find('\x1A');
  // The cut keeps the marker byte, so the sections in the table begin straight with their first
  // words.
  const std::string body = bytes.substr(0, at + 1);
  const std::string marker = "Pawnpost clock 1 \r\r\n";
  const std::string end = "end \r\r\n";
  struct Row {
    const char* name;
    // A section that names itself is held to its form, unlike a stray tail. Every line must be
    // closed and the end line must be there: a cut "control 10 30 10" might have been going to say
    // 100. Values are checked together as well as singly, so two moves of 30000 days each fit 16
    // bits but their total of 60000 does not.
    std::string section;
  } rows[] = {
      {"another version", "Pawnpost clock 2 \r\r\n" + end},
      {"no version", "Pawnpost clock \r\r\n" + end},
      {"no end", marker + "control 10 30 0 \r\r\n"},
      {"cut inside a line", marker + "move 1 W 2026-01-0"},
      {"cut after a line's words", marker + "control 10 30 10"},
      {"cut after a move's words", marker + "move 1 W - 2026-01-02 0"},
      {"unknown line", marker + "colour blue \r\r\n" + end},
      {"a pair the file does not hold", marker + "move 3 W - 2026-01-02 0 \r\r\n" + end},
      {"pair 0", marker + "move 0 W - 2026-01-02 0 \r\r\n" + end},
      {"a side that is none", marker + "move 1 X - 2026-01-02 0 \r\r\n" + end},
      {"a day that does not exist", marker + "move 1 W 2027-02-29 - 0 \r\r\n" + end},
      {"a date in another form", marker + "move 1 W 24.12.2026 - 0 \r\r\n" + end},
      {"used beyond 16 bits", marker + "move 1 W - - 40000 \r\r\n" + end},
      {"a half given twice", marker + "move 1 B - - 1 \r\r\nmove 1 B - - 2 \r\r\n" + end},
      {"a word too few", marker + "move 1 B - 1 \r\r\n" + end},
      {"leave backwards", marker + "leave W 2026-02-02 2026-02-01 \r\r\n" + end},
      {"leave without its end", marker + "leave W 2026-02-02 - \r\r\n" + end},
      {"two controls", marker + "control 10 30 0 \r\r\ncontrol 5 10 0 \r\r\n" + end},
      {"a negative control", marker + "control -10 30 0 \r\r\n" + end},
      {"moves without days", marker + "control 10 0 0 \r\r\n" + end},
      {"days without moves", marker + "control 0 1 0 \r\r\n" + end},
      {"text after the end", marker + end + "move 1 W - - 1 \r\r\n"},
      {"a blank line inside", marker + " \r\r\n" + end},
      {"totals beyond 16 bits", marker + "move 1 W - - 30000 \r\r\nmove 2 W - - 30000 \r\r\n" + end},
      {"carried beyond 16 bits", marker + "carried B 40000 \r\r\n" + end},
      {"carried twice", marker + "carried W 1 \r\r\ncarried W 1 \r\r\n" + end},
      {"carried of no side", marker + "carried X 1 \r\r\n" + end},
      {"carried that is no number", marker + "carried W 1x \r\r\n" + end},
  };
  for (const Row& r : rows) {
    // The target has a game of its own, so a reader that filled it while still checking would be
    // caught by the comparison afterwards.
    ChessGame kept;
    PlayDatedGame(kept, 2);
    const std::string before = DescribeClock(kept);
    EXPECT_EQ(ReadGameBytes(body + r.section, kept), 0) << r.name;
    EXPECT_EQ(DescribeClock(kept), before) << r.name << ": a refused file changes nothing";
  }
  ChessGame fine;
  // The same body with a sound section is accepted, which shows that the refusals above come from
  // the sections. Half-moves without data need no line, and a blank line is allowed after the end
  // though not inside.
  EXPECT_EQ(ReadGameBytes(body + marker + "move 2 B - - 1 \r\r\n" + end + " \r\r\n", fine), 1);
}

}  // namespace

TEST(Clock, TheControlAndTheLeaveInWords) {
  const struct {
    TimeControl control;
    const char* text;
  } rows[] = {
      {{10, 30, 0}, "10 moves in 30 days"},
      {{10, 30, 10}, "10 moves in 30 days, at most 10 days for one move"},
      {{1, 1, 1}, "1 move in 1 day, at most 1 day for one move"},
      {{0, 0, 10}, "at most 10 days for one move"},
      {{0, 30, 0}, ""},
      {{}, ""},
  };
  // Moves and days only make sense together, so 30 days with 0 moves gives no text, while a
  // maximum per move can stand alone. Each count picks its own singular or plural.
  for (const auto& r : rows) EXPECT_EQ(ControlText(r.control), r.text);
  EXPECT_EQ(LeaveText(LeavePeriod{MakeDate(2026, 7, 1), MakeDate(2026, 7, 14)}), "2026-07-01 to 2026-07-14");
}

// The event's rule against engines is kept in the section, alone or with a
// clock, and a game without it writes no line for it.
TEST(ClockFile, TheRuleAgainstEnginesComesBack) {
  ChessGame plain;
  support::NewGame(plain, kAbbreviated);
  const std::string before = GameFileBytes(plain);
  ChessGame g;
  CopyGameRecord(g, plain);
  g.NoEngines = 1;
  const std::string ruled = GameFileBytes(g);
  // The rule alone is enough to bring the section, and the section then holds nothing else: no
  // control, leave or move lines for things that are not set.
  EXPECT_EQ(ruled, before + "\x1APawnpost clock 1 \r\r\nengines not-allowed \r\r\nend \r\r\n");
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(ruled, back), 1);
  EXPECT_EQ(back.NoEngines, 1);
  EXPECT_EQ(GameFileBytes(back), ruled);

  ChessGame dated;
  PlayDatedGame(dated, 5);
  const std::string clockOnly = GameFileBytes(dated);
  EXPECT_EQ(clockOnly.find("engines"), std::string::npos);
  dated.NoEngines = 1;
  ASSERT_EQ(ReadGameBytes(GameFileBytes(dated), back), 1);
  EXPECT_EQ(back.NoEngines, 1);
  EXPECT_EQ(DescribeClock(back), DescribeClock(dated));
  // The target still has the rule from the read before. A file without the line must set it back
  // to 0, or the rule would pass from one game to the next.
  ASSERT_EQ(ReadGameBytes(clockOnly, back), 1);
  EXPECT_EQ(back.NoEngines, 0);

  // Twice, or with another word, the line is damage.
  for (const char* line : {"engines not-allowed \r\r\nengines not-allowed", "engines allowed", "engines"}) {
    // The blank and line end are added here, so the first entry becomes two complete lines.
    // "allowed" is refused because a game without the rule writes no line, which leaves
    // "not-allowed" as the one accepted word.
    const std::string bytes = before + "\x1APawnpost clock 1 \r\r\n" + line + " \r\r\nend \r\r\n";
    EXPECT_EQ(ReadGameBytes(bytes, back), 0) << line;
  }
}
