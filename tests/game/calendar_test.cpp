// The calendar: leap years, month lengths and names, day arithmetic across
// years, and the fixed and dotted written forms. The typed and ISO forms of
// the date fields are held in clock_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "calendar.h"

namespace {

// Checks one rule through three functions, so that a leap year accepted by one and refused by
// another shows up at once.
TEST(Calendar, LeapYearsAndMonthEnds) {
  struct Row {
    int year;
    // Century years are leap only when divisible by 400: 1900 and 2100 are not, 2000 and 2400 are.
    bool leap;
  } years[] = {{2024, true}, {2026, false}, {1900, false}, {2000, true}, {2100, false}, {2400, true}, {1, false}, {4, true}};
  for (const Row& r : years) {
    EXPECT_EQ(IsLeapYear(r.year), r.leap) << r.year;
    EXPECT_EQ(DaysInMonth(r.year, 2), r.leap ? 29 : 28) << r.year;
    EXPECT_EQ(IsValidDate(r.year, 2, 29), r.leap) << r.year;
  }
  // February has 28 here because the loop below uses 2027, a common year.
  const int ends[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(DaysInMonth(2027, m), ends[m - 1]) << m;
    EXPECT_TRUE(IsValidDate(2027, m, ends[m - 1])) << m;
    EXPECT_FALSE(IsValidDate(2027, m, ends[m - 1] + 1)) << m;
    EXPECT_FALSE(IsValidDate(2027, m, 0)) << m;
  }
  // Years run from 1 to 9999; these two lie just outside each end.
  EXPECT_FALSE(IsValidDate(0, 1, 1));
  EXPECT_FALSE(IsValidDate(10000, 1, 1));
  EXPECT_FALSE(IsValidDate(2027, 13, 1));
  // An impossible date comes back unset instead of rolling over to 1 March.
  EXPECT_FALSE(MakeDate(2027, 2, 29).IsSet());
  EXPECT_EQ(MakeDate(2028, 2, 29), (ClockDate{2028, 2, 29}));
}

TEST(Calendar, MonthNamesBothWays) {
  for (int m = 1; m <= 12; ++m) {
    const std::string name = MonthName(m);
    EXPECT_EQ(MonthByName(name), m) << name;
    // For May the first three letters are already the whole name, so this repeats the check above
    // for that month.
    EXPECT_EQ(MonthByName(name.substr(0, 3)), m) << name;
    EXPECT_EQ(MonthByName(name.substr(0, 3) + "."), m) << name;
  }
  EXPECT_STREQ(MonthName(0), "");
  EXPECT_STREQ(MonthName(13), "");
  struct Row {
    const char* word;
    // 0 stands for no month. Besides full names and three-letter forms, "sept" is accepted, but
    // other partial words such as "marc" and "septe" are not.
    int month;
  } rows[] = {{"MARCH", 3}, {"sept", 9}, {"Sept.", 9}, {"dec", 12}, {"ma", 0},      {"marc", 0},
              {"mayo", 0},  {"", 0},     {".", 0},     {"jun.", 6}, {"Januar", 0}, {"septe", 0}};
  for (const Row& r : rows) EXPECT_EQ(MonthByName(r.word), r.month) << r.word;
}

// Each row is used in both directions: the distance between the dates, then the start date moved
// by that distance. The 146097 days from 1600 to 2000 are 400 * 365 plus 97 leap days, and the 367
// from the end of 1999 are the 366 days of 2000 plus one.
TEST(Calendar, DayArithmeticAcrossYearsAndLeapDays) {
  struct Row {
    ClockDate from;
    std::int32_t days;
    ClockDate to;
  } rows[] = {
      {{2026, 12, 31}, 1, {2027, 1, 1}},    {{2027, 1, 1}, -1, {2026, 12, 31}}, {{2028, 2, 28}, 1, {2028, 2, 29}},
      {{2028, 2, 29}, 1, {2028, 3, 1}},     {{1900, 2, 28}, 1, {1900, 3, 1}},   {{2000, 2, 28}, 2, {2000, 3, 1}},
      {{2026, 3, 1}, 365, {2027, 3, 1}},    {{2027, 3, 1}, 366, {2028, 3, 1}},  {{1999, 12, 31}, 367, {2001, 1, 1}},
      {{1969, 12, 31}, 1, {1970, 1, 1}},    {{1600, 1, 1}, 146097, {2000, 1, 1}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DaysBetween(r.from, r.to), r.days) << IsoDate(r.from) << " " << IsoDate(r.to);
    EXPECT_EQ(DateOfDay(DayNumber(r.from) + r.days), r.to) << IsoDate(r.from);
  }
  EXPECT_EQ(DayNumber(ClockDate{1970, 1, 1}), 0);
  // Days before 1970 count downwards without a gap, so differences across that date need no
  // special case.
  EXPECT_EQ(DayNumber(ClockDate{1969, 12, 31}), -1);
}

TEST(Calendar, FixedIsoFormReadAndRefused) {
  struct Row {
    const char* text;  // ten characters
    const char* read;  // nullptr: refused
  } rows[] = {
      {"2026-12-24", "2026-12-24"}, {"2028-02-29", "2028-02-29"}, {"0001-01-01", "0001-01-01"},
      {"9999-12-31", "9999-12-31"}, {"2027-02-29", nullptr},      {"1900-02-29", nullptr},
      {"2000-02-29", "2000-02-29"}, {"2026-04-31", nullptr},      {"2026-13-01", nullptr},
      {"2026-00-01", nullptr},      {"2026-01-00", nullptr},      {"0000-01-01", nullptr},
      {"2026.12.24", nullptr},      {"2026-1-024", nullptr},      {" 2026-12-2", nullptr},
      {"2026-12-2x", nullptr},
  };
  for (const Row& r : rows) {
    // A valid date is put in first, so that a refused text that still changed d would be caught
    // below.
    ClockDate d{1, 1, 1};
    EXPECT_EQ(ReadIsoDate(r.text, d), r.read != nullptr) << r.text;
    EXPECT_EQ(IsoDate(d), r.read != nullptr ? r.read : "0001-01-01") << r.text;  // unchanged when refused
  }
  // Exactly ten characters with no room for a terminating NUL, so the string below is built from
  // the start of the buffer and the end pointer that PutIsoDate returns.
  char out[10];
  const ClockDate d{987, 3, 4};
  EXPECT_EQ(std::string(out, PutIsoDate(out, d)), "0987-03-04");
  // An unset date is written as an empty text, not as zeros.
  EXPECT_EQ(IsoDate(ClockDate{}), "");
}

TEST(Calendar, DottedAndPartialDates) {
  EXPECT_EQ(DottedDate(2026, 12, 24), "2026.12.24");
  // A zero month or day means unknown and is written as question marks of the same width.
  EXPECT_EQ(DottedDate(2026, 3, 0), "2026.03.??");
  EXPECT_EQ(DottedDate(2026, 0, 0), "2026.??.??");
  EXPECT_EQ(DottedDate(0, 0, 0), "????.??.??");
  struct Row {
    const char* dotted;
    const char* known;
  } rows[] = {
      {"2026.12.24", "2026.12.24"}, {"2026.03.??", "2026.03"}, {"2026.??.??", "2026"}, {"2026.??.12", "2026"},
      {"????.??.??", ""},           {"????.03.12", ""},        {"2026.3.??", "2026.3.??"}, {"?", "?"},
      {"", ""},                     {"2026-03-??", "2026-03-??"},
  };
  for (const Row& r : rows) EXPECT_EQ(KnownDottedPart(r.dotted), r.known) << r.dotted;
  ClockDate sent;
  // Passing '.' as the separator lets the ISO reader take the dotted form, so a complete date
  // survives being written and read again.
  EXPECT_TRUE(ParseIsoDate(DottedDate(2028, 2, 29), sent, '.'));
  EXPECT_EQ(sent, (ClockDate{2028, 2, 29}));
}

}  // namespace
