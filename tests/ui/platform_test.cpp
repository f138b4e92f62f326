// The windowing layer: dialogs from templates, transfer buffers, modal and
// modeless lifecycles, controls by id, message boxes and file dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>

#include "dialog.h"
#include "ids.h"
#include "layout.h"
#include "platform.h"
#include "prompts.h"
#include "restypes.h"
#include "seam.h"
#include "window.h"

namespace {

// A buffer like the game-information dialog's: seven edits.
struct InfoBuffer {
  char PlayerW[80] = "";
  char PlayerWRat[6] = "";
  char PlayerB[80] = "";
  char PlayerBRat[6] = "";
  char Event[80] = "";
  char Date[20] = "";
  char Opening[80] = "";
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
    SetTransferBuffer(buffer);
  }
  bool CanClose() override {
    ++canCloseCalls;
    return allowClose;
  }
  int canCloseCalls = 0;
  bool allowClose = true;

 private:
  TEdit w_, wr_, b_, br_, ev_, date_, op_;
};

// A modeless dialog that tells its owner when it closes, like the move dialogs.
struct Owner {
  int open = 0;
};

struct MovesBuffer {
  char EditMove[10] = "";
  char TimeMove[5] = "";
  TListBoxData ListW;
  TransferLayout Fields() { return {TextField(EditMove), TextField(TimeMove), ListField(ListW)}; }
};

class MovesDialog : public TDialog {
 public:
  MovesDialog(TWindow* parent, Owner& owner, MovesBuffer& buffer)
      : TDialog(parent, IDD_ENTERMOVES),
        list_(this, IDC_MOVELISTBOXW),
        move_(this, IDC_EDITMOVE, 10),
        time_(this, IDC_EDITTIME, 5),
        owner_(owner) {
    list_.DisableTransfer();
    SetTransferBuffer(buffer);
    DefineButtons<MovesDialog>({{IDC_ADDMOVE, &MovesDialog::AddMove}});
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    ++setups;
    owner_.open = 1;
    list_.AddString("1. e4");
  }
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

class PlatformTest : public ::testing::Test {
 protected:
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  TWindow window;
  ScriptedUser user;
};

TEST_F(PlatformTest, ModalOkRunsCanCloseThenCopiesControlsBack) {
  InfoBuffer buffer;
  std::strcpy(buffer.PlayerW, "Smith");
  std::strcpy(buffer.Date, "1.1.1990");
  InfoDialog dialog(&window, buffer);
  std::string shownName;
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
  EXPECT_STREQ(buffer.Date, "1.1.1990");
  EXPECT_FALSE(dialog.IsWindow());
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].caption, "Game Informatiom");
}

TEST_F(PlatformTest, CancelEscAndCloseBoxSkipCanCloseAndTransfer) {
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
  dialog.allowClose = false;
  bool openAfterOk = false;
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    d.Type(IDC_EDITPLAYERW, "Jones");
    d.Press(IDC_OK);
    openAfterOk = d.Dialog().Widget()->isVisible();
    d.Press(IDC_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_TRUE(openAfterOk);
  EXPECT_STREQ(buffer.PlayerW, "");
}

TEST_F(PlatformTest, EditsHoldNoMoreThanTheirLimit) {
  InfoBuffer buffer;
  std::memset(buffer.PlayerW, 'x', sizeof buffer.PlayerW - 1);
  InfoDialog dialog(&window, buffer);
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_EDITPLAYERW).size(), 79u);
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
  EXPECT_EQ(user.unexpected[0], "dialog 200");
}

TEST_F(PlatformTest, ModelessDialogClosesEveryWayThroughCanCloseAndComesBack) {
  Owner owner;
  MovesBuffer buffer;
  std::strcpy(buffer.EditMove, "e4");
  MovesDialog dialog(&window, owner, buffer);

  const std::function<void(MovesDialog&)> closes[] = {
      [](MovesDialog& d) { DialogDriver(d).Press(IDC_CANCEL); },
      [](MovesDialog& d) { QTest::keyClick(d.Control(IDC_EDITMOVE), Qt::Key_Escape); },
      [](MovesDialog& d) { d.Widget()->close(); },
      [](MovesDialog& d) { d.CloseWindow(); },
  };
  int expectedCloses = 0;
  for (const auto& close : closes) {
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
  QTest::keyClick(d.Widget(IDC_EDITMOVE), Qt::Key_Return);
  EXPECT_EQ(dialog.added, (std::vector<std::string>{"Nf3", "e4"}));
  d.Press(IDC_HELP);  // no handler: nothing happens
  EXPECT_TRUE(dialog.IsWindow());
  dialog.CloseWindow();
}

TEST_F(PlatformTest, ControlsByIdWithoutObjects) {
  Owner owner;
  MovesBuffer buffer;
  MovesDialog dialog(&window, owner, buffer);
  dialog.Create();
  dialog.SetCheck(IDC_WHITETOMOVE, BF_CHECKED);
  dialog.SetCheck(IDC_BLACKTOMOVE, BF_CHECKED);  // independent check boxes
  EXPECT_EQ(dialog.GetCheck(IDC_WHITETOMOVE), BF_CHECKED);
  EXPECT_EQ(dialog.GetCheck(IDC_BLACKTOMOVE), BF_CHECKED);
  dialog.SetCheck(IDC_WHITETOMOVE, BF_UNCHECKED);
  EXPECT_EQ(dialog.GetCheck(IDC_WHITETOMOVE), BF_UNCHECKED);
  dialog.SetControlText(IDC_TIMEWHITE, "17");
  EXPECT_EQ(dialog.GetControlText(IDC_TIMEWHITE), "17");
  EXPECT_EQ(dialog.Control(9999), nullptr);
  dialog.list_.ClearList();
  dialog.list_.AddString("1. e4");
  dialog.list_.AddString("2. Nf3");
  EXPECT_EQ(dialog.list_.GetCount(), 2);
  EXPECT_EQ(dialog.list_.GetString(1), "2. Nf3");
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

TEST_F(PlatformTest, EveryTemplateIsLaidOutInDialogUnits) {
  for (const DialogTemplate& t : DialogTemplates()) {
    SCOPED_TRACE(t.id);
    TDialog dialog(&window, t.id);
    dialog.Create();
    QDialog* w = dialog.Widget();
    EXPECT_EQ(w->windowTitle().toStdString(), t.caption);
    const DialogUnits du = DialogUnitsFor(*w);
    ASSERT_GT(du.baseX, 0);
    for (const DialogControl& c : t.controls) {
      if (c.id < 0) continue;
      QWidget* control = dialog.Control(c.id);
      ASSERT_NE(control, nullptr) << c.id;
      const QRect placed(du.X(c.x), du.Y(c.y), du.X(c.cx), du.Y(c.cy));
      EXPECT_EQ(control->pos(), placed.topLeft()) << c.id;
      EXPECT_EQ(control->height(), placed.height()) << c.id;
      EXPECT_GE(control->width(), placed.width()) << c.id;
      if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton) {
        EXPECT_GE(control->width(), control->sizeHint().width()) << c.id;  // the whole text shows
      }
      EXPECT_TRUE(w->rect().contains(control->geometry())) << c.id;
    }
    // Kept for people to look at.
    w->grab().save(QStringLiteral("dialog-%1.png").arg(t.id));
    dialog.Destroy();
  }
}

TEST_F(PlatformTest, StandardButtonsShowOkCancelAndHelp) {
  TDialog dialog(&window, IDD_GAMEINFO);
  dialog.Create();
  const struct { int id; const char* text; bool isDefault; } buttons[] = {
      {IDC_OK, "OK", true}, {IDC_CANCEL, "Cancel", false}, {IDC_HELP, "Help", false}};
  for (const auto& b : buttons) {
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
    user.AnswerMessageBox(c.scripted);
    EXPECT_EQ(MessageBox(&window, "Text\nmore", "Caption", c.type), c.expected);
    EXPECT_EQ(user.messages.back().text, "Text\nmore");
    EXPECT_EQ(user.messages.back().caption, "Caption");
    EXPECT_EQ(user.messages.back().flags, c.type);
  }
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
  EXPECT_EQ(user.fileDialogs[0].flags, 0x1004u);
  EXPECT_EQ(user.fileDialogs[0].startName, "*.chs");

  user.CancelFileDialog();
  EXPECT_EQ(RunFileDialog(&window, FileDialogKind::Open, data), IDCANCEL);
  EXPECT_EQ(data.FileName, "/tmp/mygame.chs");
}

}  // namespace
