// The calendar: the Gregorian rules of years and months, day arithmetic, and
// the written forms of a date the program reads and writes (ISO's
// 2026-12-24, PGN's dotted 2026.12.24 with its partial 2026.??.??, and what
// a person types into a date field). Every date rule of the program is here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A calendar date (Gregorian, years 1 to 9999); Year 0 is no date.
struct ClockDate {
  std::int16_t Year = 0;
  std::int8_t Month = 0;
  std::int8_t Day = 0;

  bool IsSet() const { return Year != 0; }
  bool operator==(const ClockDate& o) const { return Year == o.Year && Month == o.Month && Day == o.Day; }
  bool operator!=(const ClockDate& o) const { return !(*this == o); }
};

// Years and months
// ----------------------------------------------------------------------------

bool IsLeapYear(int year);
// The days of a month (1 to 12) of the year.
int DaysInMonth(int year, int month);
// "January" to "December" for 1 to 12; "" for anything else.
const char* MonthName(int month);
// The month (1 to 12) an English name gives, in any case: in full, in its
// first three letters or as "Sept", with or without a closing dot; 0 for
// any other word.
int MonthByName(std::string_view word);

bool IsValidDate(int year, int month, int day);
inline bool IsValidDate(const ClockDate& d) { return IsValidDate(d.Year, d.Month, d.Day); }
// The date of valid year, month and day; no date otherwise.
ClockDate MakeDate(int year, int month, int day);

// Day arithmetic
// ----------------------------------------------------------------------------

// Days since 1 January 1970 (negative before it); the date must be valid.
std::int32_t DayNumber(const ClockDate& d);
ClockDate DateOfDay(std::int32_t dayNumber);
// b - a in calendar days; both dates set.
std::int32_t DaysBetween(const ClockDate& a, const ClockDate& b);

// Written forms
// ----------------------------------------------------------------------------

// "2026-12-24"; "" for no date.
std::string IsoDate(const ClockDate& d);
// Writes the set date d as YYYY-MM-DD, ten characters, at q; returns the end.
char* PutIsoDate(char* q, const ClockDate& d);
// Reads exactly ten characters at q, YYYY-MM-DD naming a real day (no
// blanks, no other separator); false and d unchanged otherwise.
bool ReadIsoDate(const char* q, ClockDate& d);

// Reads YYYY-MM-DD, or with another single separator such as '.' (PGN's
// 2026.12.24) when separator is given. Surrounding blanks are allowed; the
// text must name a real day. An empty text is no date and is accepted.
bool ParseIsoDate(std::string_view text, ClockDate& out, char separator = '-');

// A date as typed into a date field; the one rule of every field:
//   2026-12-24, 2026-1-5         year, month, day (also with dots or slashes:
//                                2026.12.24, 2026/12/24)
//   24.12.2026, 24.12.26         day, month, year, whatever the locale
//   12/24/2026, 24/12/2026       the number over 12 is the day; when both
//                                are 12 or less, monthFirst decides (the
//                                order of the user's locale)
// A year of two digits is of 2000 to 2099 (26 is 2026); other years have
// four. Surrounding blanks are allowed; an empty text is no date and is
// accepted; the text must name a real day.
bool ParseTypedDate(std::string_view text, ClockDate& out, bool monthFirst);

// PGN's dotted date, its unknown parts written "??": year, month and day,
// each 0 where unknown ("????.??.??" when the year is). Parts are written
// as given; they are not checked here.
std::string DottedDate(int year, int month, int day);
// The known front of a dotted date of ten characters: "1994.03.??" gives
// "1994.03", "1994.??.??" (or "1994.??.12") gives "1994", a date of
// unknown year gives "". Any other text is given back as it is.
std::string_view KnownDottedPart(std::string_view dotted);
