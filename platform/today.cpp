/*
 * Takes the current day from the first source that has one, the scripted user, the stored day or
 * the system clock, and asks afresh at each call.
 */
#include "today.h"

#include <QDate>

#include <cstdio>

#include "seam.h"

namespace {

ClockDate given;

}  // namespace

ClockDate Today() {
  if (const ScriptedUser* user = ScriptedUser::Active(); user != nullptr && user->today.IsSet()) return user->today;
  if (given.IsSet()) return given;
  const QDate now = QDate::currentDate();
  return MakeDate(now.year(), now.month(), now.day());
}

void SetToday(const ClockDate& day) { given = day; }

bool GiveToday(const std::string& text) {
  ClockDate day;
  if (!ParseIsoDate(text, day) || !day.IsSet()) {
    std::fprintf(stderr, "pawnpost: --today takes a real day as YYYY-MM-DD, not \"%s\".\n", text.c_str());
    return false;
  }
  // Reached only with a real day, so a refused text leaves the earlier one in force.
  SetToday(day);
  return true;
}
