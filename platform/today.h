// Today's date: the one day the whole program counts from (the desk's days,
// the Clock dialog, the doubts about a date, Ctrl+T in a date field).
#pragma once

#include <string>

#include "calendar.h"

// The day a scripted user sets for a test, else the day given with
// --today, else the system clock's in the local time zone.
ClockDate Today();

// The day given on the command line (--today); no date: the system clock's.
void SetToday(const ClockDate& day);

// Takes the day of --today, YYYY-MM-DD. An unreadable day is said in one
// line on standard error ("pawnpost: --today ...") and false returned.
bool GiveToday(const std::string& text);
