#include "today.h"

#include <QDate>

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
