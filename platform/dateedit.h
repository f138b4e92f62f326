// The date field of a dialog. A date is typed as 2026-12-24 or in the short
// form of the user's locale; Ctrl+T puts today's date; F4, Alt+Down or the
// field's button opens a calendar, where the arrow keys choose a day, Enter
// takes it and Esc leaves the field as it was. On leaving the field a date
// that reads is shown again as year-month-day.
#pragma once

#include <functional>

#include "dialog.h"

class QDate;
class QString;
class QWidget;

class TDateEdit : public TEdit {
 public:
  TDateEdit(TDialog* parent, int id);
  ~TDateEdit() override;
  // true for an empty field (all three 0) and for a day of the calendar.
  bool GetDate(int& year, int& month, int& day) const;
  // Year 0 empties the field.
  void SetDate(int year, int month, int day);
  // Called whenever the text changes, by typing or otherwise.
  void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }
  // Opens the calendar, as F4 does.
  void ShowCalendar();
  void Attach() override;

 private:
  std::function<void()> changed_;
  SignalLink connection_;
};

// The widget behind a date field of a template.
QWidget* MakeDateEdit(QWidget* parent);

// A typed date, by the calendar's one rule (ParseTypedDate: 2026-12-24,
// 24.12.2026, 24.12.26, 12/24/2026 ...), a slash form whose numbers are both
// 12 or less read in the locale's order; any other text in the locale's short
// form, whose two-digit years fall in 2000 to 2099. An empty text gives a
// null date and true; anything else that names no day gives false.
bool ReadTypedDate(const QString& text, QDate& date);
// The locale writes the month before the day (as in 12/24/26).
bool LocalePutsMonthFirst();
