// The windowing layer: dialogs from templates, transfer buffers, modal and
// modeless lifecycles, controls by id, message boxes and file dialogs.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <utility>
#include <vector>

#include <QTextBrowser>
#include <QToolButton>

#include "dialog.h"
#include "helpviewer.h"
#include "ids.h"
#include "layout.h"
#include "platform.h"
#include "prompts.h"
#include "restypes.h"
#include "seam.h"
#include "today.h"
#include "window.h"

namespace {

// A buffer like the game-information dialog's: seven edits.
struct InfoBuffer {
  // Each size matches the limit its edit gets in InfoDialog's constructor, 80, 6 or 20, and counts
  // the ending zero, so a rating of size 6 holds five characters. The empty initialisers zero the
  // whole array, not just its first byte.
  char PlayerW[80] = "";
  char PlayerWRat[6] = "";
  char PlayerB[80] = "";
  char PlayerBRat[6] = "";
  char Event[80] = "";
  char Date[20] = "";
  char Opening[80] = "";
  // The entries name no control ids, so a field can find its edit only by position. This order
  // must stay the order in which InfoDialog declares its edits.
  TransferLayout Fields() {
    return {TextField(PlayerW), TextField(PlayerWRat), TextField(PlayerB), TextField(PlayerBRat),
            TextField(Event),   TextField(Date),       TextField(Opening)};
  }
};

class InfoDialog : public TDialog {
 public:
  InfoDialog(TWindow* parent, InfoBuffer& buffer)
      : TDialog(parent, IDD_GAMEINFO),
        w_(this, IDC_EDITPLAYERW, 80),
        wr_(this, IDC_EDITPLAYERWRAT, 6),
        b_(this, IDC_EDITPLAYERB, 80),
        br_(this, IDC_EDITPLAYERBRAT, 6),
        ev_(this, IDC_EDITEVENT, 80),
        date_(this, IDC_EDITDATE, 20),
        op_(this, IDC_EDITOPENING, 80) {
    // The tests read the results from their own buffer after Execute(), so the dialog works on the
    // caller's object, which has to outlive it.
    SetTransferBuffer(buffer);
  }
  // Counts before it answers, so a refused attempt to close is counted like an accepted one. A
  // test can then tell "never asked" (0) from "asked and refused" (1).
  bool CanClose() override {
    ++canCloseCalls;
    return allowClose;
  }
  int canCloseCalls = 0;
  bool allowClose = true;

 private:
  // C++ constructs members in the order of this declaration, whatever the initialiser list says,
  // so this line is what pairs the edits with InfoBuffer::Fields().
  TEdit w_, wr_, b_, br_, ev_, date_, op_;
};

// A modeless dialog that tells its owner when it closes, like the move dialogs.
struct Owner {
  // Set to 1 by MovesDialog::SetupWindow() and back to 0 by its CanClose(), so it follows the
  // dialog only when closing goes through CanClose().
  int open = 0;
};

struct MovesBuffer {
  char EditMove[10] = "";
  char TimeMove[5] = "";
  TListBoxData ListW;
  // The list comes last here although MovesDialog constructs its list box first. That works
  // because the list box is taken out of the transfer, which leaves the move edit and the time
  // edit to meet the first two entries.
  TransferLayout Fields() { return {TextField(EditMove), TextField(TimeMove), ListField(ListW)}; }
};

// Its counters outlive the window: one object is created and closed several times in the tests,
// and setups and canCloseCalls add up over all those rounds.
class MovesDialog : public TDialog {
 public:
  MovesDialog(TWindow* parent, Owner& owner, MovesBuffer& buffer)
      : TDialog(parent, IDD_ENTERMOVES),
        list_(this, IDC_MOVELISTBOXW),
        move_(this, IDC_EDITMOVE, 10),
        time_(this, IDC_EDITTIME, 5),
        owner_(owner) {
    // Without this the list box, being constructed first, would stand in the place of the move
    // edit when fields and controls are matched by position.
    list_.DisableTransfer();
    SetTransferBuffer(buffer);
    DefineButtons<MovesDialog>({{IDC_ADDMOVE, &MovesDialog::AddMove}});
  }
  // The base version runs first, since the list can take its line only once the window's controls
  // are set up. Each creation adds one line to a new list box, so the count is 1 every time if
  // nothing is carried over.
  void SetupWindow() override {
    TDialog::SetupWindow();
    ++setups;
    owner_.open = 1;
    list_.AddString("1. e4");
  }
  // Being asked serves as the notice of closing: the owner's flag is cleared here, which is sound
  // only because the answer is always yes. An answer of false would leave an open dialog with its
  // owner told otherwise.
  bool CanClose() override {
    ++canCloseCalls;
    owner_.open = 0;
    return true;
  }
  void AddMove() { added.push_back(move_.GetText()); }

  int setups = 0;
  int canCloseCalls = 0;
  std::vector<std::string> added;
  TListBox list_;
  TEdit move_;
  TEdit time_;

 private:
  Owner& owner_;
};

// Any template, with a Help handler that counts and the two side-to-move
// boxes told to be one choice.
class CountingDialog : public TDialog {
 public:
  // Both calls name ids that some templates do not have, since the F1 test builds this class from
  // every template. Registering a handler or a group must therefore work without the control being
  // there.
  CountingDialog(TWindow* parent, int resId) : TDialog(parent, resId) {
    DefineButtons<CountingDialog>({{IDC_HELP, &CountingDialog::CallHelp}});
    GroupCheckBoxes({IDC_WHITETOMOVE, IDC_BLACKTOMOVE});
  }
  void CallHelp() { ++helps; }
  int helps = 0;
};

// A window with a board-like area that dialogs must open beside.
class BoardOwner : public TWindow {
 public:
  TRect ClearArea() const override { return area; }
  // Left, top, right and bottom in the owner's own coordinates: 500 - 300 = 200 wide and 376 - 120
  // = 256 high, the size the placement test converts to screen coordinates.
  TRect area{300, 120, 500, 376};
};

// Strictly this window, not one it stands over.
bool BecomesActive(QWidget* window) {
  // Activation arrives through events, so comparing at once could look too early. qWaitFor keeps
  // processing events until the condition holds, and returns false when its time runs out.
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

class PlatformTest : public ::testing::Test {
 protected:
  // Widgets released with deleteLater() wait for an event loop that may not run again between
  // tests. Delivering those events here destroys them while the fixture's window and user still
  // exist.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Members are destroyed in reverse order, so the scripted user goes before the window it acted
  // on.
  TWindow window;
  ScriptedUser user;
};

// One today: the scripted user's day over the one given with --today over
// the system clock's.
TEST(TodayTest, TheScriptedUsersDayThenTheGivenOneThenTheSystemClocks) {
  const QDate now = QDate::currentDate();
  EXPECT_EQ(Today(), MakeDate(now.year(), now.month(), now.day()));
  EXPECT_TRUE(IsValidDate(Today()));
  // This setting outlives the scope of the test, which is why the last steps have to take it back.
  SetToday(MakeDate(2027, 3, 1));
  EXPECT_EQ(Today(), MakeDate(2027, 3, 1));
  {
    // A scripted user without a day of its own hides nothing, so the given day still shows. Once
    // its day is set, that one wins, and the end of this block removes it again with the user.
    ScriptedUser user;
    EXPECT_EQ(Today(), MakeDate(2027, 3, 1));
    user.today = MakeDate(2000, 2, 29);
    EXPECT_EQ(Today(), MakeDate(2000, 2, 29));
  }
  EXPECT_EQ(Today(), MakeDate(2027, 3, 1));
  // A default ClockDate means no given day. It restores the system clock for the assertion below
  // and for the tests that run after this one.
  SetToday(ClockDate{});
  EXPECT_EQ(Today(), MakeDate(now.year(), now.month(), now.day()));
}

TEST_F(PlatformTest, ModalOkRunsCanCloseThenCopiesControlsBack) {
  InfoBuffer buffer;
  std::strcpy(buffer.PlayerW, "Smith");
  std::strcpy(buffer.Date, "1.1.1990");
  InfoDialog dialog(&window, buffer);
  std::string shownName;
  // The script has to be queued before Execute(), which does not return until the dialog is closed
  // and runs the script in the meantime. What the lambda captures by reference must live that
  // long.
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    shownName = d.Text(IDC_EDITPLAYERW);
    EXPECT_EQ(d.Text(IDC_EDITDATE), "1.1.1990");
    d.Type(IDC_EDITPLAYERW, "Jones");
    d.Type(IDC_EDITPLAYERBRAT, "1850");
    d.Press(IDC_OK);
  });

  EXPECT_EQ(dialog.Execute(), IDOK);

  EXPECT_EQ(shownName, "Smith");
  EXPECT_EQ(dialog.canCloseCalls, 1);
  EXPECT_STREQ(buffer.PlayerW, "Jones");
  EXPECT_STREQ(buffer.PlayerBRat, "1850");
  // The date was not touched in the dialog, so it makes the whole round trip, from buffer to edit
  // and back, and has to come out unchanged.
  EXPECT_STREQ(buffer.Date, "1.1.1990");
  EXPECT_FALSE(dialog.IsWindow());
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].caption, "Game Informatiom");
}

TEST_F(PlatformTest, CancelEscAndCloseBoxSkipCanCloseAndTransfer) {
  // Three ways out that count as Cancel in a modal dialog: the button, the Esc key sent to an
  // edit, and closing the window itself. A modeless dialog treats the same three differently, as a
  // later test shows.
  const std::function<void(DialogDriver&)> ways[] = {
      [](DialogDriver& d) { d.Press(IDC_CANCEL); },
      [](DialogDriver& d) { QTest::keyClick(d.Widget(IDC_EDITPLAYERW), Qt::Key_Escape); },
      [](DialogDriver& d) { d.Dialog().Widget()->close(); },
  };
  for (const auto& leave : ways) {
    InfoBuffer buffer;
    std::strcpy(buffer.PlayerW, "Smith");
    InfoDialog dialog(&window, buffer);
    user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
      // The edit is changed before leaving so that a wrong copy would show: the buffer would then
      // read "Jones" instead of "Smith".
      d.Type(IDC_EDITPLAYERW, "Jones");
      leave(d);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(dialog.canCloseCalls, 0);
    EXPECT_STREQ(buffer.PlayerW, "Smith");
  }
  EXPECT_TRUE(user.unexpected.empty());
}

TEST_F(PlatformTest, RefusedCanCloseKeepsTheDialogOpen) {
  InfoBuffer buffer;
  InfoDialog dialog(&window, buffer);
  // With this answer OK cannot end the dialog, and Cancel is the way out of Execute(), because a
  // modal Cancel does not ask CanClose().
  dialog.allowClose = false;
  bool openAfterOk = false;
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    d.Type(IDC_EDITPLAYERW, "Jones");
    d.Press(IDC_OK);
    // Must be read between the two presses. By the time Execute() returns the dialog is gone
    // whichever button ended it.
    openAfterOk = d.Dialog().Widget()->isVisible();
    d.Press(IDC_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_TRUE(openAfterOk);
  EXPECT_STREQ(buffer.PlayerW, "");
}

TEST_F(PlatformTest, EditsHoldNoMoreThanTheirLimit) {
  InfoBuffer buffer;
  // Fills 79 of the 80 bytes and leaves the last one zero from the initialiser, so this is the
  // longest text the field can hold and must arrive uncut.
  std::memset(buffer.PlayerW, 'x', sizeof buffer.PlayerW - 1);
  InfoDialog dialog(&window, buffer);
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_EDITPLAYERW).size(), 79u);
    // Limit 6 leaves room for five characters, so "123456789" stops at "12345". In the same way
    // the 40 nines typed into the date, limit 20, stop at 19, and neither can run over its array
    // when copied back.
    d.Type(IDC_EDITPLAYERWRAT, "123456789");
    EXPECT_EQ(d.Text(IDC_EDITPLAYERWRAT), "12345");
    d.Type(IDC_EDITDATE, std::string(40, '9'));
    d.Press(IDC_OK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_STREQ(buffer.PlayerWRat, "12345");
  EXPECT_EQ(std::strlen(buffer.Date), 19u);
}

TEST_F(PlatformTest, UnansweredModalDialogIsCancelledAndNoted) {
  InfoBuffer buffer;
  InfoDialog dialog(&window, buffer);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  ASSERT_EQ(user.unexpected.size(), 1u);
  // The note carries the template's number, so a test that forgets to script a dialog can see
  // which one was opened.
  EXPECT_EQ(user.unexpected[0], "dialog 200");
}

TEST_F(PlatformTest, ModelessDialogClosesEveryWayThroughCanCloseAndComesBack) {
  Owner owner;
  MovesBuffer buffer;
  std::strcpy(buffer.EditMove, "e4");
  MovesDialog dialog(&window, owner, buffer);

  // Unlike in a modal dialog, Cancel, Esc and the close box do run CanClose() here, just as
  // CloseWindow() does. Each must ask exactly once.
  const std::function<void(MovesDialog&)> closes[] = {
      [](MovesDialog& d) { DialogDriver(d).Press(IDC_CANCEL); },
      [](MovesDialog& d) { QTest::keyClick(d.Control(IDC_EDITMOVE), Qt::Key_Escape); },
      [](MovesDialog& d) { d.Widget()->close(); },
      [](MovesDialog& d) { d.CloseWindow(); },
  };
  int expectedCloses = 0;
  for (const auto& close : closes) {
    // The same object is created anew on every round, which checks that closing leaves it fit for
    // another Create().
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_TRUE(dialog.Widget()->isVisible());
    EXPECT_FALSE(dialog.Widget()->isModal());
    EXPECT_EQ(owner.open, 1);
    EXPECT_EQ(dialog.move_.GetText(), "e4");  // the buffer is transferred at every creation
    EXPECT_EQ(dialog.list_.GetCount(), 1);
    close(dialog);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(owner.open, 0);
    // The expected number goes up before it is compared, giving 1, 2, 3 and 4. A way of closing
    // that asked twice, or not at all, would fail on its own round.
    EXPECT_EQ(dialog.canCloseCalls, ++expectedCloses);
  }
  EXPECT_EQ(dialog.setups, 4);

  dialog.Create();
  dialog.Destroy();  // removal without asking, as for a rebuild
  EXPECT_FALSE(dialog.IsWindow());
  EXPECT_EQ(dialog.canCloseCalls, expectedCloses);
}

TEST_F(PlatformTest, ModelessButtonsCallTheirHandlersAndEnterPressesTheDefault) {
  Owner owner;
  MovesBuffer buffer;
  MovesDialog dialog(&window, owner, buffer);
  dialog.Create();
  DialogDriver d(dialog);
  d.Type(IDC_EDITMOVE, "Nf3");
  d.Press(IDC_ADDMOVE);
  d.Type(IDC_EDITMOVE, "e4");
  // Return goes to the edit, not to a button, so the second entry in the list of added moves can
  // only come from the default button's handler. Type() replaces the text, hence "e4" and not
  // "Nf3e4".
  QTest::keyClick(d.Widget(IDC_EDITMOVE), Qt::Key_Return);
  EXPECT_EQ(dialog.added, (std::vector<std::string>{"Nf3", "e4"}));
  d.Press(IDC_HELP);  // no handler: nothing happens
  EXPECT_TRUE(dialog.IsWindow());
  dialog.CloseWindow();
}

// Alt with a letter types nothing into an edit, single-line or not; the
// letters alone still do.
TEST_F(PlatformTest, AltWithALetterTypesNothingInAnEdit) {
  Owner owner;
  MovesBuffer buffer;
  MovesDialog dialog(&window, owner, buffer);
  dialog.Create();
  DialogDriver d(dialog);
  d.Type(IDC_EDITMOVE, "e4");
  QTest::keyClick(d.Widget(IDC_EDITMOVE), Qt::Key_F, Qt::AltModifier);
  QTest::keyClick(d.Widget(IDC_EDITMOVE), Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(d.Text(IDC_EDITMOVE), "e4");
  // Shows that plain keys still work after the Alt keys: Backspace turns "e4" into "e" and the 5
  // makes "e5".
  QTest::keyClick(d.Widget(IDC_EDITMOVE), Qt::Key_Backspace);
  QTest::keyClicks(d.Widget(IDC_EDITMOVE), "5");
  EXPECT_EQ(d.Text(IDC_EDITMOVE), "e5");
  dialog.CloseWindow();

  TDialog comment(&window, IDD_COMMENT);
  user.AnswerDialog(IDD_COMMENT, [](DialogDriver& c) {
    QWidget* edit = c.Widget(IDC_EDITCOMMENT);
    // The keys that follow are sent straight to the widget, and the focus is given to it first as
    // a user's click would do.
    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(c.Text(IDC_EDITCOMMENT), "ab");
    c.Press(IDC_CANCEL);
  });
  comment.Execute();
}

TEST_F(PlatformTest, ControlsByIdWithoutObjects) {
  Owner owner;
  MovesBuffer buffer;
  MovesDialog dialog(&window, owner, buffer);
  dialog.Create();
  // MovesDialog does not call GroupCheckBoxes(), so both boxes can be ticked at once.
  // CountingDialog groups the same two ids, and there ticking one clears the other.
  dialog.SetCheck(IDC_WHITETOMOVE, BF_CHECKED);
  dialog.SetCheck(IDC_BLACKTOMOVE, BF_CHECKED);  // independent check boxes
  EXPECT_EQ(dialog.GetCheck(IDC_WHITETOMOVE), BF_CHECKED);
  EXPECT_EQ(dialog.GetCheck(IDC_BLACKTOMOVE), BF_CHECKED);
  dialog.SetCheck(IDC_WHITETOMOVE, BF_UNCHECKED);
  EXPECT_EQ(dialog.GetCheck(IDC_WHITETOMOVE), BF_UNCHECKED);
  dialog.SetControlText(IDC_TIMEWHITE, "17");
  EXPECT_EQ(dialog.GetControlText(IDC_TIMEWHITE), "17");
  EXPECT_EQ(dialog.Control(9999), nullptr);
  // SetupWindow() has already put a line in the list. Clearing it makes the count of 2 and the
  // indexes 0 and 1 those of the lines added here.
  dialog.list_.ClearList();
  dialog.list_.AddString("1. e4");
  dialog.list_.AddString("2. Nf3");
  EXPECT_EQ(dialog.list_.GetCount(), 2);
  EXPECT_EQ(dialog.list_.GetString(1), "2. Nf3");
  // Index 2 is one past the end of two entries and gives an empty string, so a caller need not
  // test the index first.
  EXPECT_EQ(dialog.list_.GetString(2), "");
  dialog.CloseWindow();
}

TEST_F(PlatformTest, RadioButtonsOfADialogFormOneGroup) {
  TDialog dialog(&window, IDD_PROMOTEPAWN);
  user.AnswerDialog(IDD_PROMOTEPAWN, [&](DialogDriver& d) {
    d.Check(IDC_QUEEN);
    d.Check(IDC_KNIGHT);
    EXPECT_FALSE(d.IsChecked(IDC_QUEEN));
    EXPECT_TRUE(d.IsChecked(IDC_KNIGHT));
    d.Dialog().SetCheck(IDC_KNIGHT, BF_UNCHECKED);  // even the last one can be cleared
    EXPECT_FALSE(d.IsChecked(IDC_KNIGHT));
    d.Press(IDC_OK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
}

// Controls keep the template's arrangement in dialog units; one too small for
// its text grows and pushes the controls right of it or below it along.
TEST_F(PlatformTest, EveryTemplateIsLaidOutInDialogUnits) {
  for (const DialogTemplate& t : DialogTemplates()) {
    SCOPED_TRACE(t.id);
    TDialog dialog(&window, t.id);
    dialog.Create();
    QDialog* w = dialog.Widget();
    EXPECT_EQ(w->windowTitle().toStdString(), t.caption);
    // A narrow template still has to show its whole title, so the caption sets a least width
    // besides the one the controls need.
    EXPECT_GE(w->width(), CaptionWidth(*w, w->windowTitle()));
    // A title bar with the close box alone; a fixed size, so nothing to maximise.
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    const DialogUnits du = DialogUnitsFor(*w);
    // Stops the test here on a zero unit, because every planned rectangle would then be empty and
    // the comparisons below would pass without testing anything.
    ASSERT_GT(du.baseX, 0);
    std::vector<std::pair<QRect, QRect>> shapes;  // in the template, as placed
    for (const DialogControl& c : t.controls) {
      if (c.id < 0) continue;
      QWidget* control = dialog.Control(c.id);
      ASSERT_NE(control, nullptr) << c.id;
      // The template's numbers are dialog units, which depend on the dialog's font, so they are
      // converted with the units of this very dialog. Growth may only push outward, hence the
      // checks below ask for at least the planned place and size.
      const QRect planned(du.X(c.x), du.Y(c.y), du.X(c.cx), du.Y(c.cy));
      EXPECT_GE(control->x(), planned.x()) << c.id;
      EXPECT_GE(control->y(), planned.y()) << c.id;
      EXPECT_GE(control->width(), planned.width()) << c.id;
      EXPECT_GE(control->height(), planned.height()) << c.id;
      if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton || c.kind == ControlKind::PushButton) {
        EXPECT_GE(control->width(), control->sizeHint().width()) << c.id;  // the whole text shows
      }
      EXPECT_TRUE(w->rect().contains(control->geometry())) << c.id;
      shapes.emplace_back(planned, control->geometry());
    }
    // Each pair is compared once, as j starts after i. Controls that already overlap in the
    // template, such as a frame and what stands inside it, are left out; the others must not be
    // pushed into each other by growth.
    for (std::size_t i = 0; i < shapes.size(); ++i)
      for (std::size_t j = i + 1; j < shapes.size(); ++j)
        if (!shapes[i].first.intersects(shapes[j].first)) {
          EXPECT_FALSE(shapes[i].second.intersects(shapes[j].second));
        }
    // Kept for people to look at.
    QDir().mkpath(QStringLiteral(PAWNPOST_SHOTS));
    w->grab().save(QDir(QStringLiteral(PAWNPOST_SHOTS)).filePath(QStringLiteral("dialog-%1.png").arg(t.id)));
    dialog.Destroy();
  }
}

TEST_F(PlatformTest, StandardButtonsShowOkCancelAndHelp) {
  TDialog dialog(&window, IDD_GAMEINFO);
  dialog.Create();
  const struct { int id; const char* text; bool isDefault; } buttons[] = {
      {IDC_OK, "OK", true}, {IDC_CANCEL, "Cancel", false}, {IDC_HELP, "Help", false}};
  for (const auto& b : buttons) {
    // The cast gives null both for a missing control and for one of another class, so the check
    // below covers the two cases.
    auto* button = qobject_cast<QPushButton*>(dialog.Control(b.id));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), b.text);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->isDefault(), b.isDefault);
  }
  dialog.Destroy();
}

TEST_F(PlatformTest, MessageBoxAnswersAndRecord) {
  const struct { unsigned type; int scripted; int expected; } cases[] = {
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES, IDYES},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDNO, IDNO},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL, IDCANCEL},
      {MB_OK | MB_ICONEXCLAMATION, IDOK, IDOK},
  };
  for (const auto& c : cases) {
    // One answer is queued for each box before it is opened. The record is then read from the back
    // of the list, where the newest box stands.
    user.AnswerMessageBox(c.scripted);
    EXPECT_EQ(MessageBox(&window, "Text\nmore", "Caption", c.type), c.expected);
    EXPECT_EQ(user.messages.back().text, "Text\nmore");
    EXPECT_EQ(user.messages.back().caption, "Caption");
    EXPECT_EQ(user.messages.back().flags, c.type);
  }
  // A box with only an OK button has one possible answer, so it needs no script and is not noted
  // as unexpected.
  EXPECT_EQ(MessageBox(&window, "Plain", "Box", MB_OK), IDOK);  // unscripted OK box
  EXPECT_TRUE(user.unexpected.empty());
}

TEST_F(PlatformTest, FileDialogKeepsItsRecordAndAddsTheDefaultExtension) {
  TOpenSaveDialogData data(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Game Files (*.chs)|*.chs|", nullptr, "", "chs");
  data.FileName = "*.chs";
  user.AnswerFileDialog("/tmp/mygame");
  EXPECT_EQ(RunFileDialog(&window, FileDialogKind::Save, data), IDOK);
  EXPECT_EQ(data.FileName, "/tmp/mygame.chs");
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_TRUE(user.fileDialogs[0].save);
  // The two flags given, 0x4 and 0x1000, reach the dialog unchanged, also when it saves.
  EXPECT_EQ(user.fileDialogs[0].flags, 0x1004u);
  EXPECT_EQ(user.fileDialogs[0].startName, "*.chs");

  user.CancelFileDialog();
  EXPECT_EQ(RunFileDialog(&window, FileDialogKind::Open, data), IDCANCEL);
  // A cancelled dialog leaves the name from the earlier save in place, so a caller can go on using
  // the record.
  EXPECT_EQ(data.FileName, "/tmp/mygame.chs");
}

// F1 anywhere in a dialog does what its Help button does; a dialog without
// one ignores it.
TEST_F(PlatformTest, F1InEveryDialogPressesItsHelpButton) {
  for (const DialogTemplate& t : DialogTemplates()) {
    SCOPED_TRACE(t.id);
    CountingDialog dialog(&window, t.id);
    dialog.Create();
    bool hasHelp = false;
    int presses = 0;
    for (const DialogControl& c : t.controls) {
      // Noted before the skip below and compared only after the loop, since the Help button may
      // come after other controls in the template.
      hasHelp = hasHelp || c.id == IDC_HELP;
      if (c.id < 0 || c.kind == ControlKind::ShadeHLine || c.kind == ControlKind::ShadeVLine) continue;
      QTest::keyClick(dialog.Control(c.id), Qt::Key_F1);
      ++presses;
    }
    // With a Help button every key press must reach the handler once, so five controls give five
    // calls. Without one the count must stay 0.
    EXPECT_EQ(dialog.helps, hasHelp ? presses : 0);
    dialog.Destroy();
  }
}

// A letter marked with '&' picks its button when no control takes the
// letter (Alt with it is the toolkit's own mnemonic); the arrow keys move the choice of a group.
TEST_F(PlatformTest, MarkedLettersAndArrowKeysPickRadioButtons) {
  TDialog dialog(&window, IDD_PROMOTEPAWN);
  user.AnswerDialog(IDD_PROMOTEPAWN, [&](DialogDriver& d) {
    d.Dialog().SetCheck(IDC_QUEEN, BF_CHECKED);
    d.Dialog().FocusControl(IDC_QUEEN);
    ASSERT_TRUE(BecomesActive(d.Dialog().Widget()));
    // The steps run on from each other. X marks no button and leaves Queen chosen; then Down goes
    // to Rook, Down to Bishop, and Up back to Rook.
    const struct { Qt::Key key; Qt::KeyboardModifiers mods; int checked; } steps[] = {
        {Qt::Key_N, Qt::NoModifier, IDC_KNIGHT}, {Qt::Key_B, Qt::NoModifier, IDC_BISHOP},
        {Qt::Key_R, Qt::NoModifier, IDC_ROOK},  {Qt::Key_Q, Qt::NoModifier, IDC_QUEEN},
        {Qt::Key_X, Qt::NoModifier, IDC_QUEEN},  {Qt::Key_Down, Qt::NoModifier, IDC_ROOK},
        {Qt::Key_Down, Qt::NoModifier, IDC_BISHOP}, {Qt::Key_Up, Qt::NoModifier, IDC_ROOK},
    };
    for (const auto& step : steps) {
      // Looked up again at each step, because the focus moves along with the choice and the next
      // key has to go to the button that now has it.
      QWidget* focused = d.Dialog().Widget()->focusWidget();
      ASSERT_NE(focused, nullptr);
      QTest::keyClick(focused, step.key, step.mods);
      for (int id : {IDC_QUEEN, IDC_ROOK, IDC_BISHOP, IDC_KNIGHT})
        EXPECT_EQ(d.IsChecked(id), id == step.checked) << step.key << " " << id;
      EXPECT_EQ(d.Dialog().Widget()->focusWidget(), d.Widget(step.checked));
    }
    EXPECT_EQ(d.Text(IDC_QUEEN), "&Queen");
    d.Press(IDC_OK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
}

TEST_F(PlatformTest, GroupedCheckBoxesAlwaysTellOneChoice) {
  CountingDialog dialog(&window, IDD_ENTERMOVES);
  for (int creation = 0; creation < 2; ++creation) {  // the group holds for every creation
    dialog.Create();
    DialogDriver d(dialog);
    dialog.SetCheck(IDC_WHITETOMOVE, BF_CHECKED);
    d.Check(IDC_BLACKTOMOVE);
    EXPECT_FALSE(d.IsChecked(IDC_WHITETOMOVE));
    // Clicking the ticked box would leave the group without a choice, so the click has no effect.
    d.Uncheck(IDC_BLACKTOMOVE);  // clicking the ticked one leaves it ticked
    EXPECT_TRUE(d.IsChecked(IDC_BLACKTOMOVE));
    dialog.SetCheck(IDC_WHITETOMOVE, BF_CHECKED);
    EXPECT_FALSE(d.IsChecked(IDC_BLACKTOMOVE));
    dialog.SetCheck(IDC_BLACKTOMOVE, BF_CHECKED);
    // White's box is already clear at this point. Clearing it again must not disturb Black's.
    dialog.SetCheck(IDC_WHITETOMOVE, BF_UNCHECKED);
    EXPECT_TRUE(d.IsChecked(IDC_BLACKTOMOVE));
    EXPECT_FALSE(d.IsChecked(IDC_WHITETOMOVE));
    dialog.CloseWindow();
  }
}

// Modeless dialogs open left of the owner's clear area, modal ones right of
// it, level with its top; with no room on either side a dialog stays put.
TEST_F(PlatformTest, DialogsOpenBesideTheClearArea) {
  BoardOwner owner;
  // The area is in the owner's coordinates and frameGeometry() in the screen's, so the corner is
  // mapped before the two are compared.
  const QRect clear(owner.Widget()->mapToGlobal(QPoint(300, 120)), QSize(200, 256));
  CountingDialog moves(&owner, IDD_ENTERMOVES);
  moves.Create();
  const QRect modeless = moves.Widget()->frameGeometry();
  EXPECT_LT(modeless.right(), clear.left());
  EXPECT_EQ(modeless.top(), clear.top());
  moves.Destroy();

  QRect modal;
  TDialog promote(&owner, IDD_PROMOTEPAWN);
  user.AnswerDialog(IDD_PROMOTEPAWN, [&](DialogDriver& d) {
    // Taken inside the script, while the dialog is open. After Execute() there would be no window
    // left to measure.
    modal = d.Dialog().Widget()->frameGeometry();
    d.Press(IDC_CANCEL);
  });
  promote.Execute();
  EXPECT_GT(modal.left(), clear.right());
  EXPECT_EQ(modal.top(), clear.top());

  // Without room on either side: against the edge of the side with more room.
  const QRect screen = owner.Widget()->screen()->availableGeometry();
  // A strip of 60 is left on one side and 20 on the other, both too narrow for the dialog, and the
  // left one is the wider. TRect holds 16-bit values, so the casts are needed inside the braces.
  owner.area = TRect{static_cast<std::int16_t>(screen.left() + 60), 120,
                     static_cast<std::int16_t>(screen.right() - 20), 376};
  CountingDialog crowded(&owner, IDD_ENTERMOVES);
  crowded.Create();
  EXPECT_EQ(crowded.Widget()->frameGeometry().left(), screen.left());
  EXPECT_EQ(crowded.Widget()->frameGeometry().top(), clear.top());
  crowded.Destroy();
}

// After a modal wait the modeless dialog in use is the active window again,
// with the focus back in its edit and the edit's text selected.
TEST_F(PlatformTest, ModalWaitGivesTheFocusBackToTheModelessDialog) {
  Owner owner;
  MovesBuffer buffer;
  MovesDialog dialog(&window, owner, buffer);
  QWidget& main = *window.Widget();
  main.show();
  dialog.Create();
  ASSERT_TRUE(BecomesActive(dialog.Widget()));
  DialogDriver d(dialog);
  d.Type(IDC_EDITMOVE, "Ke3");
  const std::function<void()> waits[] = {
      [&] { MessageBox(&window, "Illegal King move.", "Illegal Move!", MB_OK | MB_ICONEXCLAMATION); },
      [&] {
        TDialog promote(&window, IDD_PROMOTEPAWN);
        user.AnswerDialog(IDD_PROMOTEPAWN, [](DialogDriver& p) { p.Press(IDC_OK); });
        promote.Execute();
      },
  };
  for (const auto& wait : waits) {
    // Puts the main window in front first. Without this the dialog might have stayed active all
    // along and the checks after the wait would prove nothing.
    main.activateWindow();  // as Qt does when a box closes
    ASSERT_TRUE(BecomesActive(&main));
    wait();
    ASSERT_TRUE(BecomesActive(dialog.Widget()));
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(IDC_EDITMOVE));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Ke3"));
  }
  dialog.CloseWindow();
  main.hide();
}

TEST_F(PlatformTest, MessageBoxIsWideEnoughForItsCaption) {
  MessageBox(&window, "No.", "Cannot enter more moves", MB_OK | MB_ICONEXCLAMATION);
  // An unshown widget is enough to measure the caption with the application's own style and font.
  QWidget probe;
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_GE(user.messages[0].width, CaptionWidth(probe, QStringLiteral("Cannot enter more moves")));
}

// The help viewer goes Back and Forward through the topics shown, by its
// buttons and by Alt+Left and Alt+Right, and Esc closes it.
TEST_F(PlatformTest, HelpViewerHasBackForwardAndClosesWithEsc) {
  window.Widget()->show();
  // Topic 5 and then topic 4 leave a history of two with the newest shown, so Back is enabled and
  // Forward is not until Back has been used.
  Help(&window, "CHESSHLP.HLP", HELP_CONTEXT, 5);
  Help(&window, "CHESSHLP.HLP", HELP_CONTEXT, 4);
  HelpViewer* viewer = HelpViewer::Existing();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->parentWidget(), nullptr);  // a window of its own: a modal dialog leaves it usable
  EXPECT_EQ(viewer->CurrentAnchor(), QStringLiteral("context-4"));
  EXPECT_TRUE(viewer->BackButton()->isEnabled());
  EXPECT_FALSE(viewer->ForwardButton()->isEnabled());
  // The keys go to the browser inside the viewer, so they must work while the text has the focus,
  // not only on the viewer itself.
  QTest::keyClick(viewer->Browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(viewer->CurrentAnchor(), QStringLiteral("context-5"));
  EXPECT_TRUE(viewer->ForwardButton()->isEnabled());
  QTest::keyClick(viewer->Browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(viewer->CurrentAnchor(), QStringLiteral("context-4"));
  viewer->BackButton()->click();
  EXPECT_EQ(viewer->CurrentAnchor(), QStringLiteral("context-5"));
  viewer->ForwardButton()->click();
  EXPECT_EQ(viewer->CurrentAnchor(), QStringLiteral("context-4"));
  EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("Pawn Promotion")));
  QTest::keyClick(viewer->Browser(), Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
  window.Widget()->hide();
}

}  // namespace
