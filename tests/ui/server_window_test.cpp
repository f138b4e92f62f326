// Server games in the real main window: the account's games fetched into the
// desk, a game opened from it, the reply entered in Enter Moves and sent
// with a draw offer, and its row turned to Waiting; the password asked for
// once a session where no keyring answers.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "gamesdesk.h"
#include "keyring.h"
#include "servers.h"
#include "settings.h"
#include "standin.h"
#include "chessfile.h"
#include "desklist.h"
#include "files.h"
#include "window_fixture.h"

namespace {

// The &, < and ' are markup characters in XML, so this password would spoil an XML request that
// carried it unescaped.
const std::string kPassword = "s3cret&<'";

// A picture for people to look at, under the build folder.
void Shot(QWidget* w, const char* name) {
  // mkpath also succeeds when the folder is already there. The result of save is dropped, so a
  // picture that can't be written fails no test.
  QDir().mkpath(QStringLiteral(PAWNPOST_SHOTS));
  w->grab().save(QDir(QStringLiteral(PAWNPOST_SHOTS)).filePath(QLatin1String(name)));
}

class ServerWindowTest : public WindowTest {
 protected:
  ServerWindowTest() {
    user.today = MakeDate(2026, 12, 20);
    WriteSetting(kDeskFolderKey, dir.path().toStdString());
    WriteServerAccounts({{server.Endpoint(), "tom", dir.path().toStdString()}});
  }
  // Reads the stored accounts anew, so the account must be written before this is called; at(0)
  // throws on an empty list.
  std::string Account() { return ServerKeyringAccount(ReadServerAccounts().at(0)); }
  std::string Path(const char* id) { return dir.path().toStdString() + "/127.0.0.1-" + id + ".chs"; }
  // Dereferences the desk unchecked, so it may be called only once the window has one; Within and
  // Row test for that first.
  TGamesDesk& Desk() { return *W().GamesDesk; }
  // Waits until the condition holds and the desk exists and is idle, or until ms have passed. The
  // condition is called before the desk is checked, so it must bear there being no desk yet.
  template <class Condition>
  bool Within(Condition holds, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!(holds() && W().GamesDesk && !Desk().Busy()) && clock.elapsed() < ms) QTest::qWait(10);
    // Asked once more after the loop, so a timeout is reported as failure only if the condition
    // itself still doesn't hold.
    return holds();
  }
  // Looks a row up by bare file name, not by the full path that Path gives. No desk and no such
  // row both give nullptr, which lets a condition poll it from the start.
  const DeskRow* Row(const std::string& file) {
    if (!W().GamesDesk) return nullptr;
    for (const DeskRow& r : Desk().Rows())
      if (r.File == file) return &r;
    return nullptr;
  }

  QTemporaryDir dir;
  StandInServer server{"tom", kPassword};
};

TEST_F(ServerWindowTest, FetchIntoTheDeskOpenEnterTheReplySendAndTheRowWaits) {
  user.keyring[Account()] = kPassword;
  // The answer is queued before the command, because the request has already been made when
  // Command returns.
  server.AnswerXml(RecordedXml("getmygames.xml"));
  W().Command(CM_SERVERFETCH);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].fault, "");
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.back().caption, "Server Games: tom");
  // The expected sentence is 63 characters long; cutting there leaves whatever the message says
  // after it out of the comparison.
  EXPECT_EQ(user.messages.back().text.substr(0, 63),
            "4 games on the server, 2 on your move: 4 new, 0 with new moves.");
  EXPECT_EQ(user.messages.back().text.find("game 104:"), std::string::npos);  // a thematic game comes in too

  // The desk shows the server's games, whose move the server says.
  ASSERT_TRUE(Within([&] { return Row("127.0.0.1-101.chs") != nullptr && Row("127.0.0.1-102.chs") != nullptr; }));
  EXPECT_EQ(Row("127.0.0.1-101.chs")->State, DeskState::YourMove);
  EXPECT_EQ(Row("127.0.0.1-101.chs")->MyDaysLeft, 38);
  EXPECT_EQ(Row("127.0.0.1-101.chs")->OpponentDaysLeft, 45);
  EXPECT_EQ(Row("127.0.0.1-101.chs")->ServerMessage, "Gruß & viel Glück <3");
  EXPECT_EQ(Row("127.0.0.1-102.chs")->State, DeskState::Waiting);
  EXPECT_EQ(DeskStateText(*Row("127.0.0.1-102.chs")), "Waiting, draw offered");
  EXPECT_EQ(Row("127.0.0.1-102.chs")->MyColour, 'B');

  // Open game 101 from the desk, enter the reply, send it with a draw offer.
  W().OpenFromDesk(Path("101"));
  ASSERT_STREQ(G().Server.Id, "101");
  ASSERT_NE(W().ptdEnterMoves, nullptr);
  // A draw offered with the move in Enter Moves comes ticked in the send.
  Moves().Check(IDC_OFFERDRAW);
  Enter("Bb5");
  std::string shown;
  bool ticked = false;
  // The handler runs inside the later CM_SERVERSEND and writes through its references, so shown
  // and ticked have to be declared outside it and outlive that command.
  user.AnswerDialog(IDD_SERVERSEND, [&shown, &ticked](DialogDriver& d) {
    shown = d.Text(IDC_SENDWHAT);
    ticked = d.IsChecked(IDC_SENDOFFERDRAW);
    d.Type(IDC_SENDMESSAGE, "Remis?");
    Shot(d.Dialog().Widget(), "server-send.png");
    d.Press(IDC_OK);
  });
  Shot(Desk().View().Widget(), "server-desk.png");
  server.AnswerXml(RecordedXml("makeamove_Success.xml"));
  W().Command(CM_SERVERSEND);
  EXPECT_EQ(shown, "Your move 3. Bb5 in game 101 goes to " + server.Endpoint() + ".");
  EXPECT_TRUE(ticked);
  ASSERT_EQ(server.Requests().size(), 2u);
  const StandInServer::Request& q = server.Requests()[1];
  EXPECT_EQ(q.fault, "");
  EXPECT_EQ(q.fields.at("myMove"), "Bb5");
  EXPECT_EQ(q.fields.at("movecount"), "3");
  EXPECT_EQ(q.fields.at("offerDraw"), "true");
  EXPECT_EQ(q.fields.at("myMessage"), "Remis?");
  EXPECT_EQ(user.messages.back().text, "Sent 3. Bb5 of game 101: The server accepted it.");
  // Moves count from 0, so At(2) is move 3. The sent date is the fixture's fixed today.
  EXPECT_EQ(G().Moves.At(2).ClockW.Sent, MakeDate(2026, 12, 20));
  ASSERT_TRUE(Within([&] { return Row("127.0.0.1-101.chs")->State == DeskState::Waiting; }));

  // A second send has no move to send: the dialog says so, and without a
  // resignation or a message nothing goes.
  user.AnswerDialog(IDD_SERVERSEND, [&shown](DialogDriver& d) {
    shown = d.Text(IDC_SENDWHAT);
    d.Press(IDC_OK);
  });
  // No server answer is queued for this send; the request count staying at 2 shows that nothing
  // went out.
  W().Command(CM_SERVERSEND);
  EXPECT_EQ(shown, "No move to send: only a resignation, a draw's acceptance or claim, or a message.");
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(user.messages.back().text, "There is no move to send: enter your reply first.");
}

TEST_F(ServerWindowTest, ADifferingGameKeepsTheFileUnlessTheServersScoreIsTakenAndThenKeepsACopy) {
  user.keyring[Account()] = kPassword;
  server.AnswerXml(RecordedXml("getmygames.xml"));
  W().Command(CM_SERVERFETCH);
  W().OpenFromDesk(Path("101"));
  Enter("Bc4");
  // Bc4 has to be in the file, as the local side of the difference the next fetches report.
  ASSERT_EQ(W().CmFileSave(), 1);
  QByteArray later = RecordedXml("getmygames.xml");
  // The text must match the recording exactly: replace changes nothing when it finds no match, and
  // the server would then have no third move to differ by.
  later.replace("Nc6 {[%ccsnt 2026.12.08]}</moves>", "Nc6 {[%ccsnt 2026.12.08]} 3.Bb5 a6</moves>");
  const std::size_t before = user.messages.size();
  // No comes first because it leaves the file alone, so the second fetch meets the same difference
  // and can be answered Yes.
  for (const int answer : {IDNO, IDYES}) {
    server.AnswerXml(later);
    user.AnswerMessageBox(IDOK);
    user.AnswerMessageBox(answer);
    W().Command(CM_SERVERFETCH);
  }
  // Each fetch shows two boxes, the first answered OK and the second with the choice. Two rounds
  // make four, and before + 1 is the question of the No round.
  ASSERT_EQ(user.messages.size(), before + 4);
  EXPECT_EQ(user.messages[before + 1].text,
            "differs: " + Path("101") +
                ": move 3 for White: Bc4 here, Bb5 on the server; the file was left as it is.\n\nTake the server's "
                "score? Your file is kept beside it as a copy. No keeps your file as it is.");
  EXPECT_EQ(user.messages[before + 1].flags, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
  // No kept the file; Yes took the server's score and kept the file beside it.
  EXPECT_STREQ(G().Moves.At(2).MoveW, "Bb5");
  EXPECT_STREQ(G().Moves.At(2).MoveB, "a6");
  ChessGame copy;
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(dir.path().toStdString() + "/127.0.0.1-101-local.chs", 1 << 20, bytes), FileStatus::Ok);
  ASSERT_EQ(ReadGameBytes(bytes, copy), 1);
  EXPECT_STREQ(copy.Moves.At(2).MoveW, "Bc4");
  // The copy keeps the local move but not the tie to the server's game.
  EXPECT_FALSE(copy.Server.IsSet());
}

TEST_F(ServerWindowTest, TheDeskFetchesWhenItOpensOnlyIfAsked) {
  user.keyring[Account()] = kPassword;
  W().Command(CM_FILEDESK);
  EXPECT_TRUE(server.Requests().empty());
  // The whole list is read, changed and written back, so the account's other values stay as they
  // were.
  std::vector<ServerAccountSetting> accounts = ReadServerAccounts();
  accounts[0].fetchOnDesk = true;
  WriteServerAccounts(accounts);
  server.AnswerXml(RecordedXml("getmygames.xml"));
  W().Command(CM_FILEDESK);
  EXPECT_EQ(server.Requests().size(), 1u);
  ASSERT_TRUE(Within([&] { return Row("127.0.0.1-101.chs") != nullptr; }));
}

TEST_F(ServerWindowTest, OptionsServersKeepsAccountsAndTheirPasswordsInTheKeyringOnly) {
  // Clears the fixture's account, so the two accounts found at the end both come from the dialog.
  WriteServerAccounts({});
  user.AnswerDialog(IDD_SERVERS, [](DialogDriver& d) {
    d.Press(IDC_SERVERICCF);
    d.Type(IDC_SERVERUSER, "tom");
    d.Type(IDC_SERVERPASSWORD, "iccf-pw");
    d.Press(IDC_SERVERADD);
    d.Type(IDC_SERVERENDPOINT, "http://www.example.org/xfcc");
    d.Type(IDC_SERVERUSER, "thomas");
    d.Type(IDC_SERVERPASSWORD, "other-pw");
    d.Check(IDC_SERVERFETCHONDESK);
    Shot(d.Dialog().Widget(), "servers.png");
    d.Press(IDC_OK);  // refused: not encrypted
    // Only the endpoint is replaced after the refusal; the user, password and tick entered before
    // it are kept and end up in the second account.
    d.Press(IDC_SERVERLSS);
    d.Press(IDC_OK);
  });
  W().Command(CM_OPTIONSSERVERS);
  ASSERT_FALSE(user.messages.empty());
  EXPECT_NE(user.messages.back().text.find("is not encrypted"), std::string::npos);
  const std::vector<ServerAccountSetting> accounts = ReadServerAccounts();
  ASSERT_EQ(accounts.size(), 2u);
  // No folder was entered in the dialog, yet both accounts carry the desk folder from the
  // settings.
  EXPECT_EQ(accounts[0], (ServerAccountSetting{kIccfEndpoint, "tom", dir.path().toStdString(), false}));
  EXPECT_EQ(accounts[1], (ServerAccountSetting{kLssEndpoint, "thomas", dir.path().toStdString(), true}));
  EXPECT_EQ(user.keyring[ServerKeyringAccount(accounts[0])], "iccf-pw");
  EXPECT_EQ(user.keyring[ServerKeyringAccount(accounts[1])], "other-pw");
  // Both passwords end in "-pw", so one search finds either of them.
  for (const auto& [key, value] : user.settingLists)
    for (const std::string& v : value) EXPECT_EQ(v.find("-pw"), std::string::npos) << key;
}

TEST_F(ServerWindowTest, WithoutAKeyringThePasswordIsAskedOnceASessionAndWhy) {
  user.keyringAnswers = false;
  std::string why;
  // One answer is queued for two fetches: the second has to manage with the password given to the
  // first.
  user.AnswerDialog(IDD_SERVERPASSWORD, [&why](DialogDriver& d) {
    why = d.Text(IDC_PASSWORDWHY);
    d.Type(IDC_PASSWORDEDIT, kPassword);
    d.Press(IDC_OK);
  });
  server.AnswerXml(RecordedXml("getmygames.xml"));
  server.AnswerXml(RecordedXml("getmygames.xml"));
  W().Command(CM_SERVERFETCH);
  W().Command(CM_SERVERFETCH);
  EXPECT_EQ(why, "No keyring answers on this desktop. The password is asked for once each session.\nThe password "
                 "of tom at " + server.Endpoint() + ":");
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].fault, "");
  EXPECT_TRUE(user.unexpected.empty());
  // It went nowhere else: no setting holds it.
  for (const auto& [key, value] : user.settings) EXPECT_EQ(value.find(kPassword), std::string::npos) << key;
}

}  // namespace
