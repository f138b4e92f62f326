// The clock in the real windows: the date fields of Enter Moves, the days in
// the time edit, the line of each side's days, take-back and analysis with
// dates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <string>
#include <vector>

#include "chessdia.h"
#include "chessfile.h"
#include "chesswin.h"
#include "dateedit.h"
#include "gameclock.h"
#include "ids.h"
#include "printfacts.h"
#include "window_fixture.h"

namespace {

// Drives the Enter Moves dialog, the Clock dialog, Take Back, analysis and the status line through
// a scripted user, then compares the game's clock records with what the widgets show. The main
// path runs from EnterDated, which types a move with two dates and presses Add, through the days
// the program derives, to Clocks, which reads the recorded half-moves back. The steps of a test
// share one game, so later expectations count on earlier moves. OpenMoves has to come before D and
// EnterDated, and answers to dialogs and questions are queued before the action that raises them.
class ClockWindowTest : public WindowTest {
 protected:
  // Dereferences the window's pointer without a check, so the dialog must exist: call OpenMoves
  // first.
  TEnterMovesDialog& D() { return *W().ptdEnterMoves; }
  // A move typed with its dates.
  void EnterDated(const std::string& move, const std::string& received, const std::string& sent) {
    DialogDriver d = Moves();
    d.Type(IDC_EDITMOVE, move);
    // An empty string is typed as well, so a date left in the field by a refused or withdrawn move
    // is replaced and not carried into this one.
    d.Type(IDC_RECEIVED, received);
    d.Type(IDC_SENT, sent);
    // The outcome is left to the caller: the move may be recorded, refused with a message or asked
    // about, and nothing here checks which.
    d.Press(IDC_ADDMOVE);
  }
  // The cast gives null when the control is no QLineEdit, and the tests use the result at once, so
  // pass the ids of edit fields alone.
  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(D().Control(id)); }
  // Copies the records out in playing order, White's first half-move at index 0 and Black's reply
  // at 1. A test can keep the result as a snapshot and compare it with == after the game has
  // changed.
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
  // From 3 to 6 January is 6 - 3 = 3 days. With both dates in place the time is derived, which is
  // why the edit turns read-only until the fields are emptied again.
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
  // White's record holds both dates and the 3 days counted from them; Black's holds the 2 days
  // typed and a default ClockDate for each date that was not given.
  EXPECT_EQ(Clocks(), (std::vector<HalfMoveClock>{{MakeDate(2026, 1, 3), MakeDate(2026, 1, 6), 3},
                                                   {ClockDate{}, ClockDate{}, 2}}));

  // Sent before Received is refused, and nothing is recorded.
  EnterDated("Nf3", "2026-01-09", "2026-01-08");
  // ASSERT and not EXPECT, because the next line indexes the message and the test has to stop when
  // there is none.
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "The Sent date is before the Received date.");
  // A refusal leaves the typed move in its edit, ready for a second try, and the game still has
  // its two half-moves.
  EXPECT_EQ(d.Text(IDC_EDITMOVE), "Nf3");
  EXPECT_EQ(ClockRows(G()).size(), 2u);
  // So is a date that is no day.
  EnterDated("Nf3", "2026-02-30", "");
  // February 2026 has 28 days. The messages gather in user over the whole test, so this refusal is
  // the second entry.
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[1].text, "The Received date is not a date.");

  // With a control, the lines tell the days left.
  G().Clock.Control = TimeControl{10, 30, 0};
  EnterDated("Nf3", "2026-01-09", "2026-01-29");
  // From 9 to 29 January is 20 days, so White has used 3 + 20 = 23 and has 30 - 23 = 7 left.
  // Black's 2 days leave 28.
  EXPECT_EQ(d.Text(IDC_CLOCKLINEW), "White: 23 days, 7 left");
  EXPECT_EQ(d.Text(IDC_CLOCKLINEB), "Black: 2 days, 28 left");
}

TEST_F(ClockWindowTest, DateFieldsByKeyboard) {
  OpenMoves();
  // After Take Back in the tab order, the template's own order unchanged.
  D().FocusControl(IDC_TAKEBACK);
  // Focus changes may need the event loop, so wait until Take Back really has it; a Tab sent
  // sooner could start from another widget.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == D().Control(IDC_TAKEBACK); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), D().Control(IDC_RECEIVED));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), D().Control(IDC_SENT));
  // Each label's Alt letter, from the move edit.
  for (const auto& [key, id] : {std::pair{Qt::Key_R, IDC_RECEIVED}, std::pair{Qt::Key_S, IDC_SENT}}) {
    // Both passes start from the move edit again, so the second letter does not depend on where
    // the first one put the focus.
    D().FocusControl(IDC_EDITMOVE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == D().Control(IDC_EDITMOVE); }));
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), D().Control(id)) << id;
  }

  // Ctrl+T: today, in the field with the focus.
  QTest::keyClick(Edit(IDC_SENT), Qt::Key_T, Qt::ControlModifier);
  // No day has been set in user yet, so the field takes the system's date. Received stays empty,
  // which shows that the shortcut fills one field and not the pair.
  EXPECT_EQ(Edit(IDC_SENT)->text(), QDate::currentDate().toString(Qt::ISODate));
  EXPECT_EQ(Edit(IDC_RECEIVED)->text(), "");
  // The program's today, the same day the desk and the doubts count from.
  user.today = MakeDate(2028, 2, 29);
  QTest::keyClick(Edit(IDC_SENT), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Edit(IDC_SENT)->text(), "2028-02-29");
  // Cleared so that the set day does not reach the steps below.
  user.today = ClockDate{};

  // F4: the calendar, where the arrows choose and Enter takes the day.
  Edit(IDC_RECEIVED)->setText("2026-12-24");
  Edit(IDC_RECEIVED)->setFocus();
  QTest::keyClick(Edit(IDC_RECEIVED), Qt::Key_F4);
  QCalendarWidget* calendar = nullptr;
  // The calendar is a top-level window, so it is looked for among those and not inside the dialog.
  // The visibility test passes over one that exists but is closed.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<QCalendarWidget*>(w); c != nullptr && c->isVisible()) calendar = c;
    return calendar != nullptr;
  }));
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 24));
  // The keys go to the part of the calendar that has its focus, where the arrows move the day; the
  // calendar itself is the fallback when no part has it.
  QWidget* grid = calendar->focusWidget() != nullptr ? calendar->focusWidget() : calendar;
  QTest::keyClick(grid, Qt::Key_Left);
  QTest::keyClick(grid, Qt::Key_Return);
  // It opened on the field's own 24 December, so one step left and Enter give the 23rd.
  EXPECT_EQ(Edit(IDC_RECEIVED)->text(), "2026-12-23");

  // Esc leaves the field as it was.
  QTest::keyClick(Edit(IDC_RECEIVED), Qt::Key_Down, Qt::AltModifier);
  // Reset first, or the wait would end at once on the pointer from the first opening instead of
  // finding the calendar that is visible now.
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
  // The 24th is chosen because no month has that number: 12/24/2026 and 24/12/2026 can both mean
  // 24 December alone, whichever order the locale prefers.
  const QDate day(2026, 12, 24);
  // An accepted text need not give a date: the empty one is ok and yields a null QDate, which
  // means no date. Refused texts, such as 30 February and 31 April, are expected to leave a null
  // date too.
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
      {"24.12.2026", true, day},
      {"24.12.26", true, day},
      {"12/24/2026", true, day},
      {"24/12/2026", true, day},
      {"2026-02-30", false, QDate()},
      {"31.04.2026", false, QDate()},
      {"tomorrow", false, QDate()},
  };
  for (const Row& r : rows) {
    // Declared inside the loop so that it starts null for every row; a date read by an earlier row
    // cannot pass for this one's result.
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
  // One half-move is left, with its 1 day from 1 to 2 January.
  EXPECT_EQ(Clocks(), (std::vector<HalfMoveClock>{{MakeDate(2026, 1, 1), MakeDate(2026, 1, 2), 1}}));
  // Its dates are back in their fields, with their days.
  EXPECT_EQ(Moves().Text(IDC_RECEIVED), "2026-01-05");
  EXPECT_EQ(Moves().Text(IDC_SENT), "2026-01-07");
  EXPECT_EQ(Moves().Text(IDC_EDITTIME), "2");
  // Black's reply again, the fields emptied: none of the old dates come back.
  Moves().Type(IDC_RECEIVED, "");
  Moves().Type(IDC_SENT, "");
  Enter("c5");
  // Neither dates nor a time were given, so the record equals a default one.
  EXPECT_EQ(Clocks()[1], HalfMoveClock{});
  D().CallTakeBack();
  D().CallTakeBack();
  EXPECT_TRUE(Clocks().empty());
  EXPECT_EQ(G().GetTimeW(), 0);
  EXPECT_EQ(G().GetTimeB(), 0);
}

// A side's total is the days of its half-moves, whatever was entered and
// taken back before: in the game, the dialog, the file, the clock and the sheet.
TEST_F(ClockWindowTest, TakeBackGivesBackItsDays) {
  OpenMoves();
  EnterDated("e4", "", "2026-09-15");
  EnterDated("Nf6", "2026-09-18", "2026-09-20");
  EnterDated("h4", "2026-09-23", "2026-09-30");
  // The first move has a Sent date alone and adds no days, so White's 7 come from h4, 23 to 30
  // September.
  EXPECT_EQ(G().GetTimeW(), 7);
  // This time through the menu command and not the dialog's own method; the dialog's total, line
  // and date fields have to follow all the same.
  W().Command(CM_GAMETAKEBACK);
  EXPECT_EQ(G().GetTimeW(), 0);
  EXPECT_EQ(Moves().Text(IDC_TIMEWHITE), "0");
  EXPECT_EQ(Moves().Text(IDC_CLOCKLINEW), "White: 0 days");
  EXPECT_EQ(Moves().Text(IDC_RECEIVED), "2026-09-23") << "the withdrawn dates are ready again";
  EXPECT_EQ(Moves().Text(IDC_SENT), "2026-09-30");
  EnterDated("e5", "2026-09-23", "2026-09-24");
  // Typing over the returned dates gives 23 to 24 September, 1 day. Black keeps the 2 days of 18
  // to 20 September.
  EXPECT_EQ(G().GetTimeW(), 1);
  EXPECT_EQ(G().GetTimeB(), 2);

  // Saved and read again, then Black's last move taken back.
  EnterDated("Nd5", "2026-09-25", "2026-09-28");
  ChessGame back;
  // The game goes through the bytes of the file format into a second object, so the totals below
  // are those read back and not those still in the window.
  ASSERT_EQ(ReadGameBytes(GameFileBytes(G()), back), 1);
  EXPECT_EQ(back.GetTimeW(), 1);
  // Black's 2 days and the 3 from 25 to 28 September. Taking that last half-move back gives 5 - 3
  // = 2.
  EXPECT_EQ(back.GetTimeB(), 5);
  TakeBackHalfMove(back);
  EXPECT_EQ(back.GetTimeB(), 2);
  const std::vector<ClockRow> rows = ClockRows(back);
  ASSERT_EQ(rows.size(), 3u);
  // Total is the running sum of the side that made the half-move, so the last row has White's 1
  // and the row before it Black's 2.
  EXPECT_EQ(rows.back().Total, 1);
  EXPECT_EQ(rows[1].Total, 2);
  const SheetFacts sheet = GatherSheet(back, false, PrintNotation::AsRecorded);
  EXPECT_EQ(sheet.totals.white, "1");
  EXPECT_EQ(sheet.totals.black, "2");
}

TEST_F(ClockWindowTest, AnalysisKeepsTheRealGamesDates) {
  OpenMoves();
  EnterDated("e4", "2026-01-01", "2026-01-02");
  EnterDated("e5", "2026-01-05", "2026-01-07");
  G().Clock.Control = TimeControl{10, 30, 0};
  G().Clock.LeaveW.push_back(LeavePeriod{MakeDate(2026, 7, 1), MakeDate(2026, 7, 14)});
  // Both snapshots are copies, taken after the control and the leave are set and before analysis
  // begins, so later changes to the game cannot alter them.
  const std::vector<HalfMoveClock> dated = Clocks();
  const GameClock clock = G().Clock;
  W().Command(CM_GAMEANALYSIS);
  ASSERT_NE(W().ptdAnalysisEnterMoves, nullptr);
  EXPECT_EQ(Clocks(), dated);
  DialogDriver a(*W().ptdAnalysisEnterMoves);
  a.Type(IDC_ANALEDITMOVE, "Nf3");
  a.Press(IDC_ADDMOVE);
  // G() receives the analysis moves as well: the two played half-moves and Nf3 make three, and
  // Reset has to bring it back to exactly the played ones.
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
  // The answer is queued before the command, because the dialog is opened and answered while
  // Command runs.
  user.AnswerDialog(IDD_NOTATION, [](DialogDriver& d) {
    d.Check(IDC_ALGEBRAIC);
    d.Press(IDC_OK);
  });
  W().Command(CM_NOTATION);
  // Checked before the dates: had the notation stayed as it was, equal dates would prove nothing
  // about the conversion.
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

TEST_F(ClockWindowTest, ClockDialogCorrectsDatesAndEditsControlAndLeave) {
  OpenMoves();
  EnterDated("e4", "2026-01-01", "2026-01-02");
  EnterDated("e5", "2026-01-05", "2026-01-07");
  Enter("Nf3", "4");  // a typed time, no dates
  EnterDated("Nc6", "2026-01-15", "2026-01-16");
  // Entering the moves may have marked the game as changed; cleared here, the 1 expected after OK
  // comes from the Clock dialog.
  W().IsDirty = 0;
  std::vector<std::string> listed;
  std::string status;
  user.AnswerDialog(IDD_CLOCK, [&](DialogDriver& d) {
    // Read before any correction, so the rows compared below show the dates as first entered.
    listed = d.Strings(IDC_CLOCKLIST);
    // White's first move was posted a week later.
    auto* list = qobject_cast<QListWidget*>(d.Widget(IDC_CLOCKLIST));
    // Selecting a row loads its dates into the fields, and Set writes them back to that row. The
    // new Sent date makes 1 to 8 January, 7 days in place of 1.
    list->setCurrentRow(0);
    EXPECT_EQ(d.Text(IDC_CLOCKRECEIVED), "2026-01-01");
    d.Type(IDC_CLOCKSENT, "2026-01-08");
    d.Press(IDC_CLOCKSET);
    // A leave for Black over the day that counted for its second move.
    d.Check(IDC_LEAVEBLACK);
    // Black's second move ran from 15 to 16 January, 1 day. The leave covers the 16th, so that day
    // no longer counts and the move costs 0.
    d.Type(IDC_LEAVEFROM, "2026-01-16");
    d.Type(IDC_LEAVETO, "2026-01-20");
    d.Press(IDC_LEAVEADD);
    EXPECT_EQ(d.Strings(IDC_LEAVELIST), (std::vector<std::string>{"Black 2026-01-16 2026-01-20"}));
    d.Type(IDC_CONTROLMOVES, "2");
    d.Type(IDC_CONTROLDAYS, "5");
    d.Type(IDC_CONTROLMAX, "0");
    d.Press(IDC_CLOCKSET);  // shows the standing under the control typed
    status = d.Text(IDC_CLOCKSTATUS);
    // Saving a picture does not create its folder, so the folder is made first.
    QDir().mkpath(QStringLiteral(PAWNPOST_SHOTS));
    EXPECT_TRUE(d.Dialog().Widget()->grab().save(QDir(QStringLiteral(PAWNPOST_SHOTS)).filePath(QStringLiteral("clock-dialog.png"))));
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECLOCK);
  ASSERT_EQ(listed.size(), 4u);
  // The last two columns are the days of the half-move and the running total of its side: 1 and 1
  // here, then 4 and 1 + 4 = 5 for Nf3.
  EXPECT_EQ(listed[0], "    1. W e4        2026-01-01  2026-01-02     1      1");
  EXPECT_EQ(listed[2], "    2. W Nf3       -           -              4      5");
  EXPECT_EQ(G().GetTimeW(), 7 + 4);
  EXPECT_EQ(G().GetTimeB(), 2 + 0);
  EXPECT_EQ(G().Clock.Control, (TimeControl{2, 5, 0}));
  EXPECT_EQ(G().Clock.LeaveB.size(), 1u);
  EXPECT_EQ(W().IsDirty, 1);
  EXPECT_EQ(Moves().Text(IDC_TIMEWHITE), "11");
  // White has 7 + 4 = 11 days for two moves where 5 are allowed, so the line counts an overstep.
  EXPECT_EQ(Moves().Text(IDC_CLOCKLINEW), "White: 11 days, 1 over, 1 overstep");
  {
    // The line is shown whole, as a longer one would be.
    auto* line = qobject_cast<QLabel*>(D().Control(IDC_CLOCKLINEW));
    ASSERT_NE(line, nullptr);
    // A text longer than the one shown is measured in the label's own font, so the check fails if
    // the label becomes too narrow for larger numbers.
    EXPECT_LE(line->fontMetrics().horizontalAdvance(QStringLiteral("White: 999 days, 99 over, 9 oversteps")),
              line->width());
  }
  // The three escaped bytes are an en dash in UTF-8. The literal is split before the 2 because a
  // hex escape takes in every hex digit that follows it.
  EXPECT_NE(status.find("White: 11 days for moves 1\xE2\x80\x93" "2, over the 5 allowed"), std::string::npos) << status;

  // Cancel changes nothing, and a control that is no control is refused.
  user.AnswerDialog(IDD_CLOCK, [&](DialogDriver& d) {
    d.Type(IDC_CONTROLMOVES, "10");
    d.Type(IDC_CONTROLDAYS, "0");
    d.Press(IDC_OK);
    // The refused OK leaves the dialog open, so the script still has to close it with Cancel.
    EXPECT_TRUE(d.Dialog().IsWindow());
    d.Press(IDC_CANCEL);
  });
  // The first run of the dialog set this to 1; cleared, it shows whether Cancel alone marks the
  // game.
  W().IsDirty = 0;
  W().Command(CM_GAMECLOCK);
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.back().text, "A time control needs both its moves and its days, or neither.");
  EXPECT_EQ(G().Clock.Control, (TimeControl{2, 5, 0}));
  EXPECT_EQ(W().IsDirty, 0);
}

// Today is the program's own (the desk's day), here 2026-03-01.
class DoubtedDatesTest : public ClockWindowTest {
 protected:
  // Set in the constructor, so the day is in force before the test body enters a date. Later days
  // count as the future, 1 March itself does not.
  DoubtedDatesTest() { user.today = MakeDate(2026, 3, 1); }
  // Waits up to a second, since focus may arrive through the event loop, and returns false if it
  // does not come.
  bool FocusOn(int id) {
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == D().Control(id); }, 1000);
  }
};

TEST_F(DoubtedDatesTest, DatesThatCannotBeRightAreAskedAboutFirst) {
  OpenMoves();
  DialogDriver d = Moves();
  // The rows are played in one game, so their order matters: the first leaves e4 posted on 1 March
  // 2027, and the second's Received of 26 February 2026 is doubted because it lies before that.
  struct Row {
    const char* name;
    const char* move;
    const char* received;
    const char* sent;
    const char* question;
    int doubted;  // the field that takes the focus on No
  } rows[] = {
      {"the year mistyped", "e4", "2026-02-20", "2027-03-01", "The Sent date is in the future. Record it anyway?",
       IDC_SENT},
      {"received before White posted", "e5", "2026-02-26", "2026-03-01",
       "The Received date is before the Sent date of the move it answers. Record it anyway?", IDC_RECEIVED},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // One entry for each half-move: No has to leave this count as it is, and Yes to add one.
    const std::size_t pairs = ClockRows(G()).size();
    // No: nothing is recorded, the texts stay, the doubted field has the focus.
    user.AnswerMessageBox(IDNO);
    EnterDated(r.move, r.received, r.sent);
    ASSERT_FALSE(user.messages.empty());
    EXPECT_EQ(user.messages.back().text, r.question);
    EXPECT_EQ(user.messages.back().caption, "Pawnpost");
    EXPECT_EQ(user.messages.back().buttons, (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_EQ(ClockRows(G()).size(), pairs);
    EXPECT_EQ(d.Text(IDC_EDITMOVE), r.move);
    EXPECT_EQ(d.Text(IDC_SENT), r.sent);
    EXPECT_TRUE(FocusOn(r.doubted));
    // Yes: recorded as typed.
    user.AnswerMessageBox(IDYES);
    // Nothing is typed again. The texts kept after No are submitted as they stand, the same
    // question comes up, and this time it is answered with Yes.
    d.Press(IDC_ADDMOVE);
    ASSERT_EQ(ClockRows(G()).size(), pairs + 1);
    EXPECT_EQ(IsoDate(ClockRows(G()).back().Clock.Sent), r.sent);
  }
  const std::size_t asked = user.messages.size();
  EnterDated("Nf3", "2026-03-01", "2026-03-01");
  EXPECT_EQ(user.messages.size(), asked) << "the same day as the opponent's post, and today, are no doubt";
  EXPECT_TRUE(user.unexpected.empty());

  // A date that is none: the field named, under the program's name, with the focus.
  EnterDated("Nc6", "2026-03-01", "31.04.2026");
  // April has 30 days, so this is no date and the move is refused. Nc6 is therefore missing from
  // the Clock dialog's list below.
  ASSERT_EQ(user.messages.size(), asked + 1);
  EXPECT_EQ(user.messages.back().text, "The Sent date is not a date.");
  EXPECT_EQ(user.messages.back().caption, "Pawnpost");
  EXPECT_TRUE(FocusOn(IDC_SENT));

  // The Clock dialog marks the doubted dates and asks before a correction makes one.
  std::vector<std::string> listed;
  std::vector<std::string> after;
  user.AnswerDialog(IDD_CLOCK, [&](DialogDriver& c) {
    listed = c.Strings(IDC_CLOCKLIST);
    qobject_cast<QListWidget*>(c.Widget(IDC_CLOCKLIST))->setCurrentRow(2);
    // The labels' Alt letters reach their fields here too.
    for (const auto& [key, id] : {std::pair{Qt::Key_R, IDC_CLOCKRECEIVED}, std::pair{Qt::Key_S, IDC_CLOCKSENT}}) {
      c.Widget(IDC_CLOCKLIST)->setFocus();
      // A failed ASSERT in here leaves the lambda and not the test, so the steps that follow in
      // this script would be skipped.
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.Widget(IDC_CLOCKLIST); }, 1000));
      QTest::keyClick(c.Widget(IDC_CLOCKLIST), key, Qt::AltModifier);
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.Widget(id); }, 1000)) << id;
    }
    // Ten days after the program's today, so Set has to ask first. After No the list is unchanged,
    // and the text still in the field serves the second try.
    c.Type(IDC_CLOCKSENT, "2026-03-11");
    user.AnswerMessageBox(IDNO);
    c.Press(IDC_CLOCKSET);
    EXPECT_EQ(user.messages.back().text, "The Sent date is in the future. Record it anyway?");
    EXPECT_EQ(c.Strings(IDC_CLOCKLIST), listed) << "No corrects nothing";
    user.AnswerMessageBox(IDYES);
    c.Press(IDC_CLOCKSET);
    // Read before Cancel, because the list can be asked only while the dialog is open.
    after = c.Strings(IDC_CLOCKLIST);
    c.Press(IDC_CANCEL);
  });
  W().Command(CM_GAMECLOCK);
  ASSERT_EQ(listed.size(), 3u);
  // From 20 February 2026 to 1 March 2027 is 365 + 9 = 374 days. The ! stands behind the doubted
  // date: Sent in this row, Received in the next.
  EXPECT_EQ(listed[0], "    1. W e4        2026-02-20  2027-03-01!  374    374");
  EXPECT_EQ(listed[1], "    1. B e5        2026-02-26! 2026-03-01     3      3");
  EXPECT_EQ(listed[2], "    2. W Nf3       2026-03-01  2026-03-01     0    374");
  ASSERT_EQ(after.size(), 3u);
  // The corrected move costs 10 days, and White's running total goes from 374 to 384.
  EXPECT_EQ(after[2], "    2. W Nf3       2026-03-01  2026-03-11!   10    384");
}

TEST_F(ClockWindowTest, StatusLineTellsTheSideToMovesDaysLeft) {
  QMainWindow* frame = qobject_cast<QMainWindow*>(W().Widget()->window());
  ASSERT_NE(frame, nullptr);
  auto status = [&] {
    // Grabbing the view makes it paint, so the text is read after a paint and not before one.
    W().Widget()->grab();
    auto* label = frame->statusBar()->findChild<QLabel*>();
    return frame->statusBar()->isVisible() && label != nullptr ? label->text().toStdString() : std::string("(hidden)");
  };
  // A status bar does not count as visible while its window is hidden; without this, each reading
  // would be "(hidden)".
  frame->show();
  OpenMoves();
  Enter("e4", "3");
  EXPECT_EQ(status(), "(hidden)") << "a game without dates keeps the whole window";
  const QPoint board(W().nBoardX, W().nBoardY);
  // The board's corner is kept in screen coordinates, because its place inside the view may change
  // when the status line takes some of the height.
  const QPoint onScreen = W().Widget()->mapToGlobal(board);
  G().Clock.Control = TimeControl{10, 30, 30};
  EnterDated("e5", "2026-01-03", "2026-01-10");
  // White's 3 typed days count against the control like dated ones: 30 - 3 = 27.
  EXPECT_EQ(status(), "White to move. White: 3 days used, 27 left before move 10");
  EnterDated("Nf3", "2026-01-12", "2026-02-15");
  // Black used 7 days, 3 to 10 January, and has 23 left. White's 12 January to 15 February is 34
  // days, over the 30 that the control's last value allows for one move.
  EXPECT_EQ(status(), "Black to move. Black: 7 days used, 23 left before move 10. One overstep in the game")
      << "White's 34 days for one move are over its 30";
  EXPECT_EQ(W().Widget()->mapToGlobal(QPoint(W().nBoardX, W().nBoardY)), onScreen)
      << "the line does not move the board";
}

}  // namespace
