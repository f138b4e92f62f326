// Choosing the notation with a move dialog open, and the view of the whole
// score, through the real dialogs.
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include "window_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class NotationTest : public WindowTest {
 protected:
  // Options > Notation choice, answered by checking one button and OK.
  void Choose(int button) {
    user.AnswerDialog(IDD_NOTATION, [button](DialogDriver& d) {
      d.Check(button);
      d.Press(IDC_OK);
    });
    W().Command(CM_NOTATION);
  }
};

TEST_F(NotationTest, SwitchingRebuildsTheOpenEnterMovesDialogBothWays) {
  OpenMoves();
  EnterAll({"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"});
  TEnterMovesDialog* dialog = W().ptdEnterMoves.get();
  Moves().Type(IDC_EDITMOVE, "Ba4");  // typed, not added
  Moves().Type(IDC_EDITTIME, "7");
  dialog->Widget()->move(300, 200);  // the user has put it aside

  user.AnswerDialog(IDD_NOTATION, [](DialogDriver& d) {
    EXPECT_TRUE(d.IsChecked(IDC_ABBREVIATED));  // a new game's notation
    EXPECT_FALSE(d.IsChecked(IDC_ALGEBRAIC));
    // The focus starts on the checked notation, so Up moves the choice.
    QWidget* window = d.Dialog().Widget();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    QWidget* focused = window->focusWidget();
    ASSERT_EQ(focused, d.Widget(IDC_ABBREVIATED));
    QTest::keyClick(focused, Qt::Key_Up);
    EXPECT_TRUE(d.IsChecked(IDC_ALGEBRAIC));
    EXPECT_EQ(d.Text(IDC_ALGEBRAIC), "Algebraic               g1-f3");
    EXPECT_EQ(d.Text(IDC_ABBREVIATED), "Abbreviated Algebraic   Nf3");
    EXPECT_EQ(d.Widget(IDC_CANCEL), nullptr);
    d.Press(IDC_OK);
  });
  W().Command(CM_NOTATION);
  EXPECT_EQ(user.dialogs.back().caption, "Choose Notation");
  EXPECT_EQ(G().GetNotation(), kLongAlgebraic);
  EXPECT_EQ(W().ptdEnterMoves.get(), dialog);
  ASSERT_TRUE(dialog->IsWindow());
  EXPECT_EQ(dialog->Widget()->pos(), QPoint(300, 200));
  EXPECT_EQ(W().InEnter, 1);
  EXPECT_EQ(W().IsMouseActive, 1);
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXW), (Lines{"1. e2-e4", "2. g1-f3", "3. f1-b5"}));
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXB), (Lines{"e7-e5", "b8-c6", "a7-a6"}));
  EXPECT_EQ(Moves().Text(IDC_EDITMOVE), "");
  EXPECT_EQ(Moves().Text(IDC_EDITTIME), "0");
  EXPECT_EQ(On("b5"), "WB");

  // Board clicks reach the rebuilt dialog and are written in long form.
  Click("b5");
  Click("a4");
  EXPECT_STREQ(Pairs().back().MoveW, "b5-a4");
  EXPECT_EQ(On("a4"), "WB");
  Enter("g8-f6");

  Choose(IDC_ABBREVIATED);
  EXPECT_EQ(G().GetNotation(), kAbbreviated);
  ASSERT_TRUE(dialog->IsWindow());
  EXPECT_EQ(W().InEnter, 1);
  // The clicked move is stored without trailing blanks, so it converts cleanly.
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXW), (Lines{"1. e4", "2. Nf3", "3. Bb5", "4. Ba4"}));
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXB), (Lines{"e5", "Nc6", "a6", "Nf6"}));
  Click("e1");
  Click("g1");
  EXPECT_STREQ(Pairs().back().MoveW, "0-0");
  EXPECT_EQ(On("f1"), "WR");
  EXPECT_TRUE(user.messages.empty());
  EXPECT_TRUE(user.unexpected.empty());
}

// Esc, the close box and the notation the game already has leave the game,
// the open dialog and its typed move alone.
TEST_F(NotationTest, EscAndTheSameNotationChangeNothing) {
  OpenMoves(kLongAlgebraic);
  EnterAll({"e2-e4", "c7-c5"});
  Moves().Type(IDC_EDITMOVE, "g1-f3");
  const struct { int check; bool esc; } cases[] = {
      {IDC_ABBREVIATED, true}, {IDC_ALGEBRAIC, false}, {IDC_ABBREVIATED, false}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    user.AnswerDialog(IDD_NOTATION, [c, i](DialogDriver& d) {
      EXPECT_TRUE(d.IsChecked(IDC_ALGEBRAIC));
      EXPECT_EQ(d.Dialog().Widget()->focusWidget(), d.Widget(IDC_ALGEBRAIC));
      d.Check(c.check);
      if (c.esc) {
        QTest::keyClick(d.Dialog().Widget(), Qt::Key_Escape);
      } else if (i == 2) {
        d.Dialog().Widget()->close();  // the close box
      } else {
        d.Press(IDC_OK);
      }
    });
    W().Command(CM_NOTATION);
    EXPECT_EQ(user.dialogs.back().result, c.check == IDC_ALGEBRAIC ? IDOK : IDCANCEL);
    EXPECT_EQ(G().GetNotation(), kLongAlgebraic);
    EXPECT_STREQ(Pairs().back().MoveB, "c7-c5");
    EXPECT_EQ(Moves().Text(IDC_EDITMOVE), "g1-f3");
  }
  EXPECT_TRUE(user.unexpected.empty());
}

// The Analysis Mode dialog is rebuilt in the same way, from its own object.
TEST_F(NotationTest, SwitchingRebuildsTheOpenAnalysisDialog) {
  OpenMoves();
  EnterAll({"e4", "e5"});
  W().ptdEnterMoves->CloseWindow();
  W().AnalysisMode = 1;
  TAnalysisEnterMovesTransBuffer buffer;
  W().ptdAnalysisEnterMoves = std::make_unique<TAnalysisEnterMovesDialog>(&W(), IDD_ANALYSIS, buffer);
  TAnalysisEnterMovesDialog* dialog = W().ptdAnalysisEnterMoves.get();
  dialog->Create();
  W().InAnalEnter = 1;
  W().IsMouseActive = 1;
  QWidget* before = dialog->Widget();
  DialogDriver(*dialog).Type(IDC_ANALEDITMOVE, "Nf3");

  Choose(IDC_ALGEBRAIC);
  EXPECT_STREQ(Pairs().back().MoveW, "e2-e4");
  EXPECT_EQ(W().ptdAnalysisEnterMoves.get(), dialog);
  ASSERT_TRUE(dialog->IsWindow());
  EXPECT_NE(dialog->Widget(), before);
  EXPECT_EQ(DialogDriver(*dialog).Text(IDC_ANALEDITMOVE), "");
  EXPECT_EQ(W().InAnalEnter, 1);
  EXPECT_EQ(W().IsMouseActive, 1);
  EXPECT_FALSE(W().ptdEnterMoves->IsWindow());
}

class ViewTest : public WindowTest {
 protected:
  // Game > View game score; the action sees the two lists.
  void View(const std::function<void(QListWidget&, QListWidget&)>& look, int button = IDC_OK) {
    user.AnswerDialog(IDD_VIEWGAME, [look, button](DialogDriver& d) {
      auto* white = qobject_cast<QListWidget*>(d.Widget(IDC_VIEWLISTBOXW));
      auto* black = qobject_cast<QListWidget*>(d.Widget(IDC_VIEWLISTBOXB));
      ASSERT_NE(white, nullptr);
      ASSERT_NE(black, nullptr);
      look(*white, *black);
      d.Press(button);
    });
    W().Command(CM_GAMEVIEW);
    ASSERT_FALSE(user.dialogs.empty());
    EXPECT_EQ(user.dialogs.back().caption, "View Game");
    EXPECT_EQ(user.dialogs.back().result, button);
  }
  static Lines Of(const QListWidget& list) {
    Lines lines;
    for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
    return lines;
  }
};

TEST_F(ViewTest, ANewGameShowsThePlaceholderPairInBothLists) {
  for (int button : {IDC_OK, IDC_CANCEL}) {
    View([](QListWidget& white, QListWidget& black) {
      EXPECT_EQ(Of(white), Lines{"1. "});
      EXPECT_EQ(Of(black), Lines{"1. "});
    }, button);
  }
}

// Every pair is listed, each Black line with its number; a game waiting for
// Black ends in a Black line of the number alone; the score is left as it was.
TEST_F(ViewTest, EveryPairOfALongGameInListsThatScrollOnTheirOwn) {
  OpenMoves();
  for (int i = 0; i < 12; ++i) EnterAll({"Nf3", "Nf6", "Ng1", "Ng8"});
  Enter("e4");
  ASSERT_EQ(G().GetNumberOfMoves(), 25);
  const auto before = Pairs();

  View([](QListWidget& white, QListWidget& black) {
    const Lines w = Of(white);
    const Lines b = Of(black);
    ASSERT_EQ(w.size(), 25u);
    ASSERT_EQ(b.size(), 25u);
    EXPECT_EQ(w[0], "1. Nf3");
    EXPECT_EQ(b[0], "1. Nf6");
    EXPECT_EQ(w[1], "2. Ng1");
    EXPECT_EQ(b[1], "2. Ng8");
    EXPECT_EQ(w[24], "25. e4");
    EXPECT_EQ(b[24], "25. ");
    QCoreApplication::processEvents();
    EXPECT_TRUE(white.verticalScrollBar()->isVisible());
    EXPECT_TRUE(black.verticalScrollBar()->isVisible());
    white.scrollToBottom();
    EXPECT_GT(white.verticalScrollBar()->value(), 0);
    EXPECT_EQ(black.verticalScrollBar()->value(), 0);
  });
  const auto after = Pairs();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] == before[i], 1);
  EXPECT_TRUE(W().ptdEnterMoves->IsWindow());
  EXPECT_TRUE(user.unexpected.empty());
}

// A promotion is listed with the piece the pawn became, in either notation.
TEST_F(ViewTest, APromotionIsListedWithItsPiece) {
  OpenMoves();
  EnterAll({"e4", "d5", "exd5", "c6", "dxc6", "Nf6", "cxb7", "Nbd7"});
  user.AnswerDialog(IDD_PROMOTEPAWN, [](DialogDriver& d) {
    d.Check(IDC_KNIGHT);
    d.Press(IDC_OK);
  });
  Enter("bxa8");
  View([](QListWidget& white, QListWidget&) { EXPECT_EQ(Of(white).back(), "5. bxa8=N"); });
  ASSERT_EQ(G().ConvertTo(kLongAlgebraic), 1);
  View([](QListWidget& white, QListWidget&) { EXPECT_EQ(Of(white).back(), "5. b7xa8=N"); });
  EXPECT_TRUE(user.unexpected.empty());
}

}  // namespace

// Clicked long moves convert like typed ones: after a switch to abbreviated
// notation a take-back replays the game the score shows, and after two
// switches a click still moves on the board.
TEST_F(NotationTest, ClickedLongMovesSurviveConversions) {
  OpenMoves(kLongAlgebraic);
  Click("e2");
  Click("e4");
  Click("e7");
  Click("e5");
  Choose(IDC_ABBREVIATED);
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXW), (Lines{"1. e4"}));
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXB), (Lines{"e5"}));
  Moves().Press(IDC_TAKEBACK);
  EXPECT_EQ(On("e4"), "WP");
  EXPECT_EQ(On("e7"), "BP");
  EXPECT_EQ(On("e5"), "");
  Click("e7");
  Click("e5");
  Choose(IDC_ALGEBRAIC);
  Choose(IDC_ABBREVIATED);
  Click("g1");
  Click("f3");
  EXPECT_EQ(On("f3"), "WN");
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXW), (Lines{"1. e4", "2. Nf3"}));
  EXPECT_TRUE(user.messages.empty());
}
