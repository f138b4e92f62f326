// The clock in the real windows: the date fields of Enter Moves, the days in
// the time edit, the line of each side's days, take-back and analysis with
// dates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "chessdia.h"
#include "chesswin.h"
#include "dateedit.h"
#include "gameclock.h"
#include "ids.h"
#include "window_fixture.h"

namespace {

class ClockWindowTest : public WindowTest {
 protected:
  TEnterMovesDialog& D() { return *W().ptdEnterMoves; }
  // A move typed with its dates.
  void EnterDated(const std::string& move, const std::string& received, const std::string& sent) {
    DialogDriver d = Moves();
    d.Type(IDC_EDITMOVE, move);
    d.Type(IDC_RECEIVED, received);
    d.Type(IDC_SENT, sent);
    d.Press(IDC_ADDMOVE);
  }
  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(D().Control(id)); }
  std::vector<HalfMoveClock> Clocks() {
    std::vector<HalfMoveClock> out;
    for (const ClockRow& r : ClockRows(G())) out.push_back(r.Clock);
    return out;
  }
};

TEST_F(ClockWindowTest, DatesGiveTheDaysThatAddMoveAdds) {
  OpenMoves();
  DialogDriver d = Moves();
  EXPECT_EQ(d.Text(IDC_CLOCKLINEW), "White: 0 days");
  d.Type(IDC_RECEIVED, "2026-01-03");
  EXPECT_FALSE(Edit(IDC_EDITTIME)->isReadOnly()) << "one date alone leaves the time to type";
  d.Type(IDC_SENT, "2026-01-06");
  EXPECT_EQ(d.Text(IDC_EDITTIME), "3");
  EXPECT_TRUE(Edit(IDC_EDITTIME)->isReadOnly());
  d.Type(IDC_EDITMOVE, "e4");
  d.Press(IDC_ADDMOVE);
  EXPECT_EQ(G().GetTimeW(), 3);
  EXPECT_EQ(d.Text(IDC_TIMEWHITE), "3");
  EXPECT_EQ(d.Text(IDC_RECEIVED), "") << "the fields are ready for the next move";
  EXPECT_EQ(d.Text(IDC_SENT), "");
  EXPECT_FALSE(Edit(IDC_EDITTIME)->isReadOnly());
  EXPECT_EQ(d.Text(IDC_CLOCKLINEW), "White: 3 days");

  // Without dates the time is typed, as ever.
  Enter("e5", "2");
  EXPECT_EQ(G().GetTimeB(), 2);
  EXPECT_EQ(Clocks(), (std::vector<HalfMoveClock>{{MakeDate(2026, 1, 3), MakeDate(2026, 1, 6), 3},
                                                   {ClockDate{}, ClockDate{}, 2}}));

  // Sent before Received is refused, and nothing is recorded.
  EnterDated("Nf3", "2026-01-09", "2026-01-08");
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "The Sent date is before the Received date.");
  EXPECT_EQ(d.Text(IDC_EDITMOVE), "Nf3");
  EXPECT_EQ(ClockRows(G()).size(), 2u);
  // So is a date that is no day.
  EnterDated("Nf3", "2026-02-30", "");
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[1].text, "The Received date is not a date.");

  // With a control, the lines tell the days left.
  G().Clock.Control = TimeControl{10, 30, 0};
  EnterDated("Nf3", "2026-01-09", "2026-01-29");
  EXPECT_EQ(d.Text(IDC_CLOCKLINEW), "White: 23 days, 7 left");
  EXPECT_EQ(d.Text(IDC_CLOCKLINEB), "Black: 2 days, 28 left");
}

TEST_F(ClockWindowTest, DateFieldsByKeyboard) {
  OpenMoves();
  // After Take Back in the tab order, the template's own order unchanged.
  D().FocusControl(IDC_TAKEBACK);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == D().Control(IDC_TAKEBACK); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), D().Control(IDC_RECEIVED));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), D().Control(IDC_SENT));

  // Ctrl+T: today, in the field with the focus.
  QTest::keyClick(Edit(IDC_SENT), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Edit(IDC_SENT)->text(), QDate::currentDate().toString(Qt::ISODate));
  EXPECT_EQ(Edit(IDC_RECEIVED)->text(), "");

  // F4: the calendar, where the arrows choose and Enter takes the day.
  Edit(IDC_RECEIVED)->setText("2026-12-24");
  Edit(IDC_RECEIVED)->setFocus();
  QTest::keyClick(Edit(IDC_RECEIVED), Qt::Key_F4);
  QCalendarWidget* calendar = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<QCalendarWidget*>(w); c != nullptr && c->isVisible()) calendar = c;
    return calendar != nullptr;
  }));
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 24));
  QWidget* grid = calendar->focusWidget() != nullptr ? calendar->focusWidget() : calendar;
  QTest::keyClick(grid, Qt::Key_Left);
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(Edit(IDC_RECEIVED)->text(), "2026-12-23");

  // Esc leaves the field as it was.
  QTest::keyClick(Edit(IDC_RECEIVED), Qt::Key_Down, Qt::AltModifier);
  calendar = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<QCalendarWidget*>(w); c != nullptr && c->isVisible()) calendar = c;
    return calendar != nullptr;
  }));
  QTest::keyClick(calendar->focusWidget() != nullptr ? calendar->focusWidget() : calendar, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !calendar->isVisible(); }));
  EXPECT_EQ(Edit(IDC_RECEIVED)->text(), "2026-12-23");
}

TEST_F(ClockWindowTest, TypedDatesInIsoAndTheLocalesShortForm) {
  const QLocale locale;
  const QDate day(2026, 12, 24);
  struct Row {
    QString text;
    bool ok;
    QDate date;
  } rows[] = {
      {"2026-12-24", true, day},
      {" 2026-12-24 ", true, day},
      {"2026-1-5", true, QDate(2026, 1, 5)},
      {locale.toString(day, QLocale::ShortFormat), true, day},
      {"", true, QDate()},
      {"2026-02-30", false, QDate()},
      {"tomorrow", false, QDate()},
  };
  for (const Row& r : rows) {
    QDate d;
    EXPECT_EQ(ReadTypedDate(r.text, d), r.ok) << r.text.toStdString();
    EXPECT_EQ(d, r.date) << r.text.toStdString();
  }
}

TEST_F(ClockWindowTest, TakeBackDropsTheDatesOfTheWithdrawnHalfMove) {
  OpenMoves();
  EnterDated("e4", "2026-01-01", "2026-01-02");
  EnterDated("e5", "2026-01-05", "2026-01-07");
  D().CallTakeBack();
  EXPECT_EQ(Clocks(), (std::vector<HalfMoveClock>{{MakeDate(2026, 1, 1), MakeDate(2026, 1, 2), 1}}));
  // Black's reply again, without dates: none of the old ones come back.
  Enter("c5");
  EXPECT_EQ(Clocks()[1], HalfMoveClock{});
  D().CallTakeBack();
  D().CallTakeBack();
  EXPECT_TRUE(Clocks().empty());
}

TEST_F(ClockWindowTest, AnalysisKeepsTheRealGamesDates) {
  OpenMoves();
  EnterDated("e4", "2026-01-01", "2026-01-02");
  EnterDated("e5", "2026-01-05", "2026-01-07");
  G().Clock.Control = TimeControl{10, 30, 0};
  G().Clock.LeaveW.push_back(LeavePeriod{MakeDate(2026, 7, 1), MakeDate(2026, 7, 14)});
  const std::vector<HalfMoveClock> dated = Clocks();
  const GameClock clock = G().Clock;
  W().Command(CM_GAMEANALYSIS);
  ASSERT_NE(W().ptdAnalysisEnterMoves, nullptr);
  EXPECT_EQ(Clocks(), dated);
  DialogDriver a(*W().ptdAnalysisEnterMoves);
  a.Type(IDC_ANALEDITMOVE, "Nf3");
  a.Press(IDC_ADDMOVE);
  EXPECT_EQ(ClockRows(G()).size(), 3u);
  EXPECT_EQ(Clocks()[2], HalfMoveClock{}) << "analysis moves carry no dates";
  a.Press(IDC_RESET);
  EXPECT_EQ(Clocks(), dated);
  EXPECT_EQ(G().Clock, clock);
  W().Command(CM_GAMEANALYSISOFF);
  EXPECT_EQ(Clocks(), dated);
  EXPECT_EQ(G().Clock, clock);
}

TEST_F(ClockWindowTest, ConversionsKeepTheDates) {
  OpenMoves();
  EnterDated("e4", "2026-01-01", "2026-01-02");
  EnterDated("d5", "2026-01-05", "2026-01-07");
  EnterDated("exd5", "2026-01-09", "2026-01-09");
  const std::vector<HalfMoveClock> dated = Clocks();
  user.AnswerDialog(IDD_NOTATION, [](DialogDriver& d) {
    d.Check(IDC_ALGEBRAIC);
    d.Press(IDC_OK);
  });
  W().Command(CM_NOTATION);
  ASSERT_EQ(G().GetNotation(), kLongAlgebraic);
  EXPECT_EQ(Clocks(), dated);
  user.AnswerDialog(IDD_NOTATION, [](DialogDriver& d) {
    d.Check(IDC_ABBREVIATED);
    d.Press(IDC_OK);
  });
  W().Command(CM_NOTATION);
  ASSERT_EQ(G().GetNotation(), kAbbreviated);
  EXPECT_EQ(Clocks(), dated);
}

}  // namespace
