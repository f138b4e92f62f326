// The calendar: years, months, day numbers and the written forms of a date.
#include "calendar.h"

#include <cctype>

namespace {

// February stands at 28 here; DaysInMonth puts in the leap day.
constexpr int kDaysOfMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

// A character below '0' wraps to a large unsigned value, so one comparison tests both ends of the
// range.
inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Digits only, at most `most` of them; false on anything else.
bool ReadDigits(std::string_view text, std::size_t most, int& value) {
  // The length limit also keeps the sum below within an int: callers pass 2 or 4.
  if (text.empty() || text.size() > most) return false;
  value = 0;
  for (char c : text) {
    // A refusal here leaves value partly built, 12 for "12x", so callers use it only after true.
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Takes off spaces and tabs only. The result is a view into the caller's text, not a copy.
std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// A year of a typed date: four digits as written, two of 2000 to 2099.
bool ReadYear(std::string_view text, int& year) {
  // Three digits would pass ReadDigits, so the length is checked first. "26" becomes 2026, while
  // "0026" stays the year 26.
  if (text.size() != 2 && text.size() != 4) return false;
  if (!ReadDigits(text, 4, year)) return false;
  if (text.size() == 2) year += 2000;
  return true;
}

// Appends the last two digits with a leading zero: 7 gives "07".
void PutTwo(std::string& out, int v) {
  out += static_cast<char>('0' + v / 10 % 10);
  out += static_cast<char>('0' + v % 10);
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked; IsValidDate tests it before
// calling.
int DaysInMonth(int y, int m) { return m == 2 && IsLeapYear(y) ? 29 : kDaysOfMonth[m - 1]; }

const char* MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }

// Takes a full name or its first three letters in either case, with one closing dot allowed, and
// returns 0 for no month. "Sept." gives 9, "Janu" gives 0.
int MonthByName(std::string_view word) {
  if (!word.empty() && word.back() == '.') word.remove_suffix(1);
  if (word.size() < 3) return 0;
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // tolower is undefined for negative values other than EOF, hence the casts for bytes above
      // 0x7F.
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    }
    return true;
  };
  for (int m = 0; m < 12; ++m) {
    const std::string_view full = kMonthNames[m];
    if (same(word, full) || same(word, full.substr(0, 3)) || (m == 8 && same(word, "sept"))) return m + 1;
  }
  return 0;
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// An invalid date comes back as the unset ClockDate, which ReadIsoDate tests for. Checking first
// also means the narrowing casts can't lose anything.
ClockDate MakeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return ClockDate{};
  return ClockDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(month), static_cast<std::int8_t>(day)};
}

// After H. Hinnant's days_from_civil: the year taken from 1 March, so that
// the leap day ends it.
std::int32_t DayNumber(const ClockDate& d) {
  const int m = d.Month;
  // January and February count to the year before, so year 1 can give 0 here.
  const int y = d.Year - (m <= 2 ? 1 : 0);
  const int era = y / 400;  // y >= 0 for the years held
  const int yoe = y - era * 400;
  // Months run from March as 0, and (153 * month + 2) / 5 is the number of days before each: 31
  // for April, 61 for May.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.Day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and the constant makes 1970-01-01 day 0. For that date era is 4
  // and doe 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// The inverse of DayNumber. A day outside the years 1 to 9999 gives the unset date, through
// MakeDate.
ClockDate DateOfDay(std::int32_t z) {
  z += 719468;
  // Division truncates toward zero, so a negative z is shifted first to round down: -1 falls in
  // era -1, not 0.
  const std::int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int32_t doe = z - era * 146097;
  // The leap days are taken out before dividing by 365. Day 1460, a 29 February, gives 1459 / 365
  // = 3 and so stays in the year it ends.
  const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula of DayNumber: doy 306 gives 1532 / 153 = 10, which is January, and
  // then day 1.
  const std::int32_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return MakeDate(year, month, day);
}

// Positive when b is the later date, negative when it is the earlier.
std::int32_t DaysBetween(const ClockDate& a, const ClockDate& b) { return DayNumber(b) - DayNumber(a); }

// Writes exactly ten characters without a closing NUL and returns the place after them. The digits
// come out right only for years 0 to 9999.
char* PutIsoDate(char* q, const ClockDate& d) {
  const int y = d.Year;
  const char text[10] = {static_cast<char>('0' + y / 1000),     static_cast<char>('0' + y / 100 % 10),
                         static_cast<char>('0' + y / 10 % 10),  static_cast<char>('0' + y % 10),
                         '-',
                         static_cast<char>('0' + d.Month / 10), static_cast<char>('0' + d.Month % 10),
                         '-',
                         static_cast<char>('0' + d.Day / 10),   static_cast<char>('0' + d.Day % 10)};
  for (char c : text) *q++ = c;
  return q;
}

std::string IsoDate(const ClockDate& d) {
  if (!d.IsSet()) return "";
  char text[10];
  return std::string(text, PutIsoDate(text, d));
}

// Reads the first ten characters and ignores what follows; d changes only on success.
bool ReadIsoDate(const char* q, ClockDate& d) {
  // The tests run left to right and stop at the first mismatch, so a shorter NUL-terminated text
  // is not read past its NUL.
  if (!IsDigit(q[0]) || !IsDigit(q[1]) || !IsDigit(q[2]) || !IsDigit(q[3]) || q[4] != '-' || !IsDigit(q[5]) ||
      !IsDigit(q[6]) || q[7] != '-' || !IsDigit(q[8]) || !IsDigit(q[9]))
    return false;
  const int y = (q[0] - '0') * 1000 + (q[1] - '0') * 100 + (q[2] - '0') * 10 + (q[3] - '0');
  const int m = (q[5] - '0') * 10 + (q[6] - '0');
  const int day = (q[8] - '0') * 10 + (q[9] - '0');
  // Most days of most months need no look at the month's length.
  if (y >= 1 && m >= 1 && m <= 12 && day >= 1 && day <= 28) {
    d = ClockDate{static_cast<std::int16_t>(y), static_cast<std::int8_t>(m), static_cast<std::int8_t>(day)};
    return true;
  }
  // Days 29 to 31 get the full check here; year 0 or a wrong month also ends here and is refused.
  const ClockDate read = MakeDate(y, m, day);
  if (!read.IsSet()) return false;
  d = read;
  return true;
}

// Blank text is accepted and clears the date; on false, out is untouched.
bool ParseIsoDate(std::string_view text, ClockDate& out, char separator) {
  text = Trimmed(text);
  if (text.empty()) {
    out = ClockDate{};
    return true;
  }
  const std::size_t first = text.find(separator);
  if (first == std::string_view::npos) return false;
  const std::size_t second = text.find(separator, first + 1);
  if (second == std::string_view::npos) return false;
  int y = 0;
  int m = 0;
  int d = 0;
  // The year needs four digits, but month and day may have one: "2026-3-7" is read. A third
  // separator lands in the day part, where ReadDigits refuses it.
  if (first != 4 || !ReadDigits(text.substr(0, first), 4, y) ||
      !ReadDigits(text.substr(first + 1, second - first - 1), 2, m) || !ReadDigits(text.substr(second + 1), 2, d))
    return false;
  if (!IsValidDate(y, m, d)) return false;
  out = MakeDate(y, m, d);
  return true;
}

// Like ParseIsoDate, accepts blank text as the unset date and leaves out alone on false.
bool ParseTypedDate(std::string_view text, ClockDate& out, bool monthFirst) {
  text = Trimmed(text);
  if (text.empty()) {
    out = ClockDate{};
    return true;
  }
  const std::size_t cut = text.find_first_of("-./");
  if (cut == std::string_view::npos) return false;
  const char separator = text[cut];
  const std::size_t first = cut;
  // The second separator must match the first, so "3.4/2026" is refused.
  const std::size_t second = text.find(separator, first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view a = text.substr(0, first);
  const std::string_view b = text.substr(first + 1, second - first - 1);
  const std::string_view c = text.substr(second + 1);
  int y = 0;
  int m = 0;
  int d = 0;
  if (a.size() == 4) {
    // Year first, with any of the three separators.
    if (!ReadDigits(a, 4, y) || !ReadDigits(b, 2, m) || !ReadDigits(c, 2, d)) return false;
  } else {
    // Year last: dots and slashes only; a dash is ISO's, year first.
    if (separator == '-') return false;
    int p = 0;
    int q = 0;
    if (!ReadDigits(a, 2, p) || !ReadDigits(b, 2, q) || !ReadYear(c, y)) return false;
    // Dots always mean day first. With slashes, a number above 12 settles which is the day, and
    // monthFirst decides only when both could be months: "3/4/2026" is 4 March with it and 3 April
    // without, while "25/4/2026" is 25 April either way.
    const bool dayFirst = separator == '.' || p > 12 || (q <= 12 && !monthFirst);
    d = dayFirst ? p : q;
    m = dayFirst ? q : p;
  }
  if (!IsValidDate(y, m, d)) return false;
  out = MakeDate(y, m, d);
  return true;
}

std::string DottedDate(int year, int month, int day) {
  std::string out = year != 0 ? std::to_string(year) : "????";
  out += '.';
  if (month != 0) PutTwo(out, month); else out += "??";
  out += '.';
  if (day != 0) PutTwo(out, day); else out += "??";
  return out;
}

std::string_view KnownDottedPart(std::string_view dotted) {
  if (dotted.size() != 10 || dotted[4] != '.' || dotted[7] != '.') return dotted;
  if (dotted.substr(0, 4) == "????") return {};
  if (dotted.substr(5, 2) == "??") return dotted.substr(0, 4);
  if (dotted.substr(8, 2) == "??") return dotted.substr(0, 7);
  return dotted;
}
