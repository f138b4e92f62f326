/*
 * Converts between typed text and dates for a line edit with a pop-up calendar, and for the
 * control object through which a dialog reaches that edit. Text is read by ReadTypedDate, which
 * tries ParseTypedDate first and the locale's short form second. The edit rewrites its own text
 * when editing ends, while TDateEdit looks the widget up through Widget() to read, fill and watch
 * it. Text that names no date stays in the field as typed, and GetDate reports it by returning
 * false.
 */
#include "dateedit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStyle>

#include "clock.h"
#include "dialogedit.h"
#include "today.h"

namespace {

QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The calendar of a date field: a pop-up that gives its day back on Enter
// or a click and closes on Esc.
class CalendarPopup : public QCalendarWidget {
 public:
  explicit CalendarPopup(QLineEdit* field) : QCalendarWidget(nullptr), field_(field) {
    setWindowFlags(Qt::Popup);
    // The pop-up has no parent to delete it, so closing it is what frees the object made in
    // OpenCalendar.
    setAttribute(Qt::WA_DeleteOnClose);
    setGridVisible(true);
    connect(this, &QCalendarWidget::activated, this, &CalendarPopup::Take);
    connect(this, &QCalendarWidget::clicked, this, &CalendarPopup::Take);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Esc closes without passing through Take, so the field's text is not touched.
    if (event->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QCalendarWidget::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // Take and Esc both close through here, so the focus returns to the field either way.
    if (field_ != nullptr) field_->setFocus(Qt::PopupFocusReason);
    QCalendarWidget::closeEvent(event);
  }

 private:
  void Take(QDate date) {
    if (field_ != nullptr) field_->setText(Iso(date));
    close();
  }
  // The field doesn't own the pop-up and may be destroyed first; the QPointer then turns null,
  // which Take and closeEvent test for.
  QPointer<QLineEdit> field_;
};

class DateLineEdit : public DialogEdit<QLineEdit> {
 public:
  explicit DateLineEdit(QWidget* parent) : DialogEdit<QLineEdit>(parent) {
    setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("Calendar (F4)"));
    connect(calendar, &QAction::triggered, this, &DateLineEdit::OpenCalendar);
    // 24.12.2026 becomes 2026-12-24 here. An empty field reads as true with a null date, hence the
    // isValid test. Text already in this form is not set again, which would reset the cursor and
    // the undo history.
    connect(this, &QLineEdit::editingFinished, this, [this] {
      QDate d;
      if (ReadTypedDate(text(), d) && d.isValid() && text() != Iso(d)) setText(Iso(d));
    });
  }

  void OpenCalendar() {
    auto* popup = new CalendarPopup(this);
    QDate d;
    // An empty field and one that doesn't read both start the calendar at today.
    if (!ReadTypedDate(text(), d) || !d.isValid()) {
      const ClockDate today = Today();
      d = QDate(today.Year, today.Month, today.Day);
    }
    popup->setSelectedDate(d);
    popup->adjustSize();
    popup->move(mapToGlobal(rect().bottomLeft()));
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Qt marks keypad keys, and arrow keys on macOS, with KeypadModifier; without the mask
    // Alt+Down would fail the exact comparison there.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_T && mods == Qt::ControlModifier) {
      setText(QString::fromStdString(IsoDate(Today())));
      return;
    }
    if ((event->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
        (event->key() == Qt::Key_Down && mods == Qt::AltModifier)) {
      OpenCalendar();
      return;
    }
    DialogEdit<QLineEdit>::keyPressEvent(event);
  }
};

}  // namespace

QWidget* MakeDateEdit(QWidget* parent) { return new DateLineEdit(parent); }

// Compares where the first M and the first d stand: M/d/yy gives 0 and 2, so true; dd.MM.yy gives
// 3 and 0, so false. A form lacking either letter counts as day first.
bool LocalePutsMonthFirst() {
  const QString form = QLocale().dateFormat(QLocale::ShortFormat);
  const qsizetype month = form.indexOf(QLatin1Char('M'));
  const qsizetype day = form.indexOf(QLatin1Char('d'));
  return month >= 0 && day >= 0 && month < day;
}

bool ReadTypedDate(const QString& typed, QDate& date) {
  // Cleared first, so a false return leaves a null date and not the caller's old one.
  date = QDate();
  ClockDate read;
  if (ParseTypedDate(typed.toStdString(), read, LocalePutsMonthFirst())) {
    if (read.IsSet()) date = QDate(read.Year, read.Month, read.Day);
    return true;
  }
  // Any other form: the locale's short one, with month names or other
  // separators, its two-digit years in 2000 to 2099.
  const QString text = typed.trimmed();
  const QLocale locale;
  const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
  QDate d;
  if (!shortForm.contains(QStringLiteral("yyyy"))) {
    // The short form with its year written in full, then as it stands.
    QString full = shortForm;
    full.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    d = locale.toDate(text, full);
    // A year below 1000 is not accepted from the four-digit form, so that the two-digit form gets
    // its turn.
    if (d.isValid() && d.year() < 1000) d = QDate();
    if (!d.isValid()) {
      d = locale.toDate(text, shortForm);
      // Qt puts two-digit years in the 1900s: 26 is read as 1926 and becomes 2026.
      if (d.isValid() && d.year() >= 1900 && d.year() < 2000) d = d.addYears(100);
    }
  } else {
    d = locale.toDate(text, shortForm);
  }
  if (!d.isValid() || d.year() < 1 || d.year() > 9999) return false;
  date = d;
  return true;
}

TDateEdit::TDateEdit(TDialog* parent, int id) : TEdit(parent, id, 32) {}

TDateEdit::~TDateEdit() = default;

void TDateEdit::Attach() {
  TEdit::Attach();
  // The window can be built again for the same object, so the link to the previous widget is cut
  // before a new one is made.
  connection_.Cut();
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
    const auto connection = QObject::connect(e, &QLineEdit::textChanged, e, [this] {
      if (changed_) changed_();
    });
    connection_.Hold([connection] { QObject::disconnect(connection); });
  }
}

bool TDateEdit::GetDate(int& year, int& month, int& day) const {
  year = month = day = 0;
  auto* e = qobject_cast<QLineEdit*>(Widget());
  // Without a window the result is that of an empty field: three zeros and true.
  if (e == nullptr) return true;
  QDate d;
  if (!ReadTypedDate(e->text(), d)) return false;
  if (d.isValid()) {
    year = d.year();
    month = d.month();
    day = d.day();
  }
  return true;
}

void TDateEdit::SetDate(int year, int month, int day) {
  auto* e = qobject_cast<QLineEdit*>(Widget());
  if (e == nullptr) return;
  const QDate d(year, month, day);
  // A day that doesn't exist, such as 2026-02-30, empties the field just as year 0 does.
  e->setText(year != 0 && d.isValid() ? Iso(d) : QString());
}

void TDateEdit::ShowCalendar() {
  // DateLineEdit declares no Q_OBJECT, so qobject_cast can't be used to recognise it.
  if (auto* e = dynamic_cast<DateLineEdit*>(Widget())) e->OpenCalendar();
}
