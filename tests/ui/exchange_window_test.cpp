// The exchange by post and e-mail in the real window: a draw offered in
// Enter Moves, the addresses of Game Information, Send Move by E-mail (the
// mailto: address handed to the desktop), Copy Move Message, Repeat Move...,
// the repeats in Game > Clock and on the card, and Paste Opponent's Move...
#include <string>
#include <vector>

#include "message.h"
#include "mynames.h"
#include "printfacts.h"
#include "printlayout.h"
#include "settings.h"
#include "window_fixture.h"

namespace {

// Drives the post and e-mail exchange through the window's own commands and dialogs, then checks
// what reached the game record, the clipboard, the opened addresses and the message boxes. Each
// test calls Start first, which makes the game and opens Enter Moves, and then enters dated moves.
// Answers for dialogs and message boxes are queued on the user object before the command that asks
// for them.
class ExchangeWindowTest : public WindowTest {
 protected:
  ExchangeWindowTest() {
    WriteSettingList(kMyNamesKey, {"John Smith"});
    // A fixed today keeps the silence count repeatable: from a move sent 2027-01-01 it is 19 days,
    // beyond the 14 after which a repeat is due.
    user.today = MakeDate(2027, 1, 20);
  }
  // A game of John Smith, White, with the addresses typed in Game Information.
  void Start() {
    W().ChangeInfo = 0;
    user.AnswerDialog(IDD_GAMEINFO, [](DialogDriver& d) {
      d.Type(IDC_EDITPLAYERW, "John Smith");
      d.Type(IDC_EDITPLAYERB, "Petra Black");
      d.Type(IDC_EDITEVENT, "ICCF Open");
      d.Type(IDC_EMAILW, "john@example.org");
      d.Type(IDC_EMAILB, "petra.black+chess@example.org");
      d.Press(IDC_OK);
    });
    W().Command(CM_GAMENEW);
    OpenMoves();
  }
  // Only ticks the draw box, never clears it, so a later call without an offer relies on the
  // window emptying the box once a move is added.
  void EnterDated(const std::string& move, const std::string& received, const std::string& sent, bool offer = false) {
    DialogDriver d = Moves();
    d.Type(IDC_EDITMOVE, move);
    d.Type(IDC_RECEIVED, received);
    d.Type(IDC_SENT, sent);
    if (offer) d.Check(IDC_OFFERDRAW);
    d.Press(IDC_ADDMOVE);
  }
};

TEST_F(ExchangeWindowTest, SendByEmailHandsTheMailtoAddressToTheDesktop) {
  Start();
  EXPECT_STREQ(G().Exchange.EmailB, "petra.black+chess@example.org");
  EnterDated("e4", "", "2027-01-01");
  EnterDated("e5", "2027-01-03", "2027-01-04");
  EnterDated("Nf3", "2027-01-06", "2027-01-06", true);
  // Moves are stored in pairs counted from 0, so 2.Nf3 is White's half of At(1).
  EXPECT_TRUE(G().Moves.At(1).ClockW.DrawOffered);
  EXPECT_FALSE(Moves().IsChecked(IDC_OFFERDRAW)) << "the box is ready for the next move";

  W().Command(CM_FILESENDEMAIL);
  ASSERT_EQ(user.openedUrls.size(), 1u);
  // Built from the same game to compare with what the window sends; the literal subject and body
  // below pin the wording itself.
  const MoveMessage m = MakeMoveMessage(G(), numeric::ShownPairs(G(), false), 'W');
  EXPECT_EQ(m.Subject, "ICCF Open: John Smith - Petra Black, 1...e5 2.Nf3");
  // The dates come from two entries: 2027-01-04 is when e5 was sent, 2027-01-06 is the received
  // date typed with Nf3.
  EXPECT_NE(m.Body.find("Your 1...e5 of 2027-01-04, received 2027-01-06\nMy move: 2.Nf3\n"
                        "I offer a draw with this move.\nSent: 2027-01-06\n"),
            std::string::npos)
      << m.Body;
  EXPECT_EQ(user.openedUrls[0], MailtoUrl("petra.black+chess@example.org", m.Subject, m.Body));
  // In the subject a space becomes %20 and a colon %3A, while the plus sign in the address stays
  // as typed.
  EXPECT_EQ(user.openedUrls[0].substr(0, 77),
            "mailto:petra.black+chess@example.org?subject=ICCF%20Open%3A%20John%20Smith%20");

  W().Command(CM_FILECOPYMESSAGE);
  EXPECT_EQ(user.clipboard, "Subject: " + m.Subject + "\n\n" + m.Body);

  // No mail program: said, and nothing else happens.
  user.urlsTaken = false;
  W().Command(CM_FILESENDEMAIL);
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.back().caption, "Send Move by E-mail");
  EXPECT_NE(user.messages.back().text.find("No mail program took the message."), std::string::npos);
}

TEST_F(ExchangeWindowTest, RepeatsAreRecordedListedAndPrinted) {
  Start();
  EnterDated("e4", "", "2027-01-01");
  // Repeat 1, copied for webmail; repeat 2 by e-mail; then the director.
  user.AnswerMessageBox(IDNO);
  W().Command(CM_FILEREPEATMOVE);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text,
            "Send repeat 1 of your move today, 2027-01-20? Your last message went 19 days ago; this game repeats "
            "after 14 days of silence. The repeat is recorded in the game, and Print Move Card prints it marked.");
  // IDNO stands for Copy and fills the clipboard; IDYES, used for the second repeat, stands for
  // Send by E-mail and opens an address.
  EXPECT_EQ(user.messages[0].buttons, (std::vector<std::string>{"Cancel", "Send by &E-mail", "&Copy"}));
  EXPECT_EQ(user.messages[0].detail.substr(0, 62),
            "Repeat 1 of the message of 2027-01-01, sent again 2027-01-20\nE");
  EXPECT_EQ(user.clipboard.substr(0, 19), "Subject: Repeat 1: ");
  ASSERT_EQ(G().Exchange.Repeats.size(), 1u);
  EXPECT_EQ(G().Exchange.Repeats[0], (MoveRepeat{0, 'W', 1, MakeDate(2027, 1, 20)}));
  // The card, A6 across, says so in its corner.
  const TextMeasure measure = [](const std::string& t, const TPrintFont& f) {
    // A made-up width of 0.6 of the font size per character keeps the layout independent of
    // installed fonts: 10 characters at size 20 measure 120.
    return static_cast<int>(t.size()) * f.size * 6 / 10;
  };
  const std::vector<PrintPage> card =
      LayoutMoveCard(GatherCard(G(), 'W', PrintNotation::AsRecorded), 4195, 2976, measure);
  ASSERT_FALSE(card.empty());
  bool marked = false;
  for (const PrintItem& item : card[0])
    marked = marked || (item.kind == PrintItem::Kind::Text && item.text == "Repeat 1 of 2027-01-01");
  EXPECT_TRUE(marked);

  user.AnswerMessageBox(IDYES);
  W().Command(CM_FILEREPEATMOVE);
  ASSERT_EQ(user.openedUrls.size(), 1u);
  EXPECT_EQ(user.openedUrls[0].substr(0, 63), "mailto:petra.black+chess@example.org?subject=Repeat%202%3A%20IC");
  EXPECT_EQ(G().Exchange.Repeats.size(), 2u);

  // With both repeats used, a third request only shows a notice and the record stays at two.
  W().Command(CM_FILEREPEATMOVE);
  EXPECT_EQ(user.messages.back().text,
            "Both repeats of your move are sent (2027-01-20, 2027-01-20). Report the silence to the director of "
            "the event.");
  EXPECT_EQ(G().Exchange.Repeats.size(), 2u);

  // Game > Clock lists them and sets the game's interval.
  user.AnswerDialog(IDD_CLOCK, [](DialogDriver& d) {
    // The list counts moves from 1, so the repeat stored with move index 0 appears as move 1.
    EXPECT_EQ(d.Strings(IDC_REPEATLIST), (std::vector<std::string>{"    1. W e4        repeat 1  2027-01-20",
                                                                   "    1. W e4        repeat 2  2027-01-20"}));
    EXPECT_EQ(d.Text(IDC_REPEATDAYS), "14");
    d.Type(IDC_REPEATDAYS, "5");
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECLOCK);
  EXPECT_EQ(G().Exchange.RepeatDays, 5);
}

TEST_F(ExchangeWindowTest, PasteShowsTheOpponentsMoveInEnterMoves) {
  Start();
  EnterDated("e4", "", "2027-01-01");
  user.clipboard = "Dear John,\n\nthanks for 1.e4 - received 2027-01-04. My reply: 1... c5\nSent: 2027-01-05\n";
  // The handler types nothing and just presses OK, so the text read is the clipboard's.
  user.AnswerDialog(IDD_PASTEMOVE, [](DialogDriver& d) { d.Press(IDC_OK); });
  W().Command(CM_GAMEPASTEMOVE);
  DialogDriver d = Moves();
  // The text also quotes 1.e4, but Black's move 1 is the one awaited, so c5 is taken.
  EXPECT_EQ(d.Text(IDC_EDITMOVE), "c5");
  EXPECT_EQ(d.Text(IDC_RECEIVED), "2027-01-04");
  EXPECT_EQ(d.Text(IDC_SENT), "2027-01-05");
  EXPECT_EQ(G().GetNumberOfMoves(), 1) << "nothing is entered before the player adds it";
  d.Press(IDC_ADDMOVE);
  EXPECT_STREQ(G().Moves.At(0).MoveB, "c5");

  // A text without the move says so.
  user.AnswerDialog(IDD_PASTEMOVE, [](DialogDriver& p) {
    p.Type(IDC_PASTETEXT, "I will answer next week.");
    p.Press(IDC_OK);
  });
  const std::size_t before = user.messages.size();
  W().Command(CM_GAMEPASTEMOVE);
  ASSERT_EQ(user.messages.size(), before + 1);
  // After 1.e4 c5 the next move due is White's second, which is what the message names.
  EXPECT_EQ(user.messages.back().text, "No move 2. for White was found in the text.");
}

}  // namespace
