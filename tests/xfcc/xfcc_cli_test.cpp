// The real program's --xfcc-fetch and --xfcc-send against a stand-in server:
// new games of both colours, whose turn, finished and set-up starts, names in
// any alphabet; a fetch after the opponent moved, and one that finds the
// file's score differing; sends the server accepts, refuses, or faults;
// servers that never answer, answer garbage or too much.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <memory>
#include <sstream>

#include "chessfile.h"
#include "game_support.h"
#include "setup.h"
#include "entry.h"
#include "standin.h"

namespace {

const std::string kUser = "tom";
const std::string kPassword = "p&<>\"'w";

// A status of -1 means the program crashed or had to be stopped, which no expected exit code
// equals.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Reads in binary so that two results can be compared byte for byte. A file that cannot be opened
// gives "".
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class XfccCli : public ::testing::Test {
 protected:
  StandInServer server{kUser, kPassword};
  QTemporaryDir dir;
  // Initialised from dir, which must therefore stay declared above it.
  std::string folder = dir.path().toStdString() + "/games";

  // Runs the program once and returns its exit code and output. The password travels in the
  // environment, as the program does not take it as an argument.
  Outcome Pawnpost(QStringList args, bool withPassword = true) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (withPassword) env.insert("PAWNPOST_XFCC_PASSWORD", QString::fromStdString(kPassword));
    else env.remove("PAWNPOST_XFCC_PASSWORD");
    p.setProcessEnvironment(env);
    // With the null device as input, a read meets the end of the file at once instead of waiting
    // for a person.
    p.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    // A limit of 60 seconds for a child that hangs. The loop is the timer's context, so a late
    // timeout cannot reach a loop that is gone.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    p.start(PAWNPOST_BINARY, args);
    loop.exec();
    Outcome r;
    r.status = p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // After a timeout the child is stopped and waited for, so that its output so far can be read
    // and p is not destroyed while it runs.
    if (p.state() != QProcess::NotRunning) p.kill(), p.waitForFinished();
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
  }
  Outcome Fetch(QStringList more = {}) {
    return Pawnpost(QStringList{"--xfcc-fetch", QString::fromStdString(server.Endpoint()), "--user", "tom",
                                "--output", QString::fromStdString(folder)} +
                    more);
  }
  Outcome Send(const std::string& file, QStringList more = {}) {
    return Pawnpost(QStringList{"--xfcc-send", QString::fromStdString(server.Endpoint()), "--user", "tom",
                                QString::fromStdString(file)} +
                    more);
  }
  // The name is built from the server's host, without the port, and the game's number.
  std::string GameFile(const char* id) { return folder + "/127.0.0.1-" + id + ".chs"; }
  // Uses EXPECT, since ASSERT cannot be used in a function that returns a value; after a failed
  // read the test goes on with the game as it is.
  std::unique_ptr<ChessGame> Read(const std::string& path) {
    auto g = std::make_unique<ChessGame>();
    EXPECT_EQ(ReadGameBytes(FileBytes(path), *g), 1) << path;
    return g;
  }
  void Write(const std::string& path, const ChessGame& g) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next run of the program reads it.
    std::ofstream(path, std::ios::binary) << GameFileBytes(g);
  }
  // Enters a half-move in the game file, as the player would in the window.
  void Enter(const std::string& path, const char* text, char side) {
    auto g = Read(path);
    std::int16_t first = 0;
    Entry e;
    e.text = text;
    e.side = side;
    // On failure this leaves Enter() before the write, so the file keeps its old contents; the
    // calling test itself continues.
    ASSERT_EQ(RecordEntry(*g, first, e), EntryOutcome::kRecorded) << text;
    Write(path, *g);
  }
  // The recorded games, game 101 with the moves after 2...Nc6 added.
  static QByteArray GamesWith(const char* more) {
    QByteArray xml = RecordedXml("getmygames.xml");
    // The text searched for must match the recording exactly, closing tag included. A replace that
    // finds nothing would return the score unchanged, without the added moves.
    xml.replace("Nc6 {[%ccsnt 2026.12.08]}</moves>", QByteArray("Nc6 {[%ccsnt 2026.12.08]} ") + more + "</moves>");
    return xml;
  }
};

TEST_F(XfccCli, FetchWritesEachNewGameAThematicOneFromItsSetUpStart) {
  server.AnswerXml(RecordedXml("getmygames.xml"));
  const Outcome r = Fetch();
  EXPECT_EQ(r.status, 0) << r.err;
  // ASSERT, because the next line indexes the first request.
  ASSERT_EQ(server.Requests().size(), 1u);
  const StandInServer::Request& q = server.Requests()[0];
  EXPECT_EQ(q.fault, "");
  EXPECT_EQ(q.operation, "GetMyGames");
  EXPECT_EQ(q.fields.at("password"), kPassword);
  // White is named first: Tom plays White in game 101 and Black in 102, where the order is
  // reversed.
  EXPECT_NE(r.out.find("new: " + GameFile("101") + ": Tester, Tom - Иванов, Пётр, your move\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("new: " + GameFile("102") + ": 陈伟 - Tester, Tom, waiting\n"), std::string::npos);
  EXPECT_NE(r.out.find("new: " + GameFile("103") + ": Tester, Tom - Svensson, Åsa, decided\n"), std::string::npos);
  EXPECT_NE(r.out.find("new: " + GameFile("104") + ": Tester, Tom - Endgame, Eve, your move\n"), std::string::npos)
      << r.out << r.err;
  // The password must not show up in either output stream.
  EXPECT_EQ(r.out.find(kPassword), std::string::npos);
  EXPECT_EQ(r.err.find(kPassword), std::string::npos);

  auto white = Read(GameFile("101"));
  EXPECT_EQ(support::HalfMoveTexts(*white), (std::vector<std::string>{"e4", "e5", "Nf3", "Nc6"}));
  EXPECT_TRUE(white->Server.MyTurn);
  EXPECT_EQ(white->Server.MyColour, 'W');
  auto black = Read(GameFile("102"));
  EXPECT_STREQ(black->GetPlayerW(), "陈伟");
  EXPECT_EQ(black->Server.MyColour, 'B');
  EXPECT_FALSE(black->Server.MyTurn);
  // Tom is White here, so the decided game is one he lost.
  EXPECT_EQ(Read(GameFile("103"))->GetResolution(), kBlackWon);
  // The thematic game keeps the server's start.
  EXPECT_EQ(StartFenOf(*Read(GameFile("104"))), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
}

TEST_F(XfccCli, AFetchAfterTheOpponentMovedAddsThatMoveAndKeepsTheComment) {
  server.AnswerXml(RecordedXml("getmygames.xml"));
  Fetch();
  auto g = Read(GameFile("101"));
  g->PutComment("Prepared: 3.Bb5 a6 4.Ba4.");
  // The comment exists only in the local file, so the later fetch has to add to this file rather
  // than write it anew.
  Write(GameFile("101"), *g);
  Enter(GameFile("101"), "Bb5", 'W');
  server.AnswerXml(RecordedXml("makeamove_Success.xml"));
  Outcome r = Send(GameFile("101"));
  ASSERT_EQ(r.status, 0) << r.err;
  // The opponent answers; the fetch brings exactly that move.
  server.AnswerXml(GamesWith("3.Bb5 {[%ccsnt 2026.12.10]} a6 {[%ccsnt 2026.12.12]}"));
  // The server's score now has six half-moves and the file five, as Bb5 was entered before
  // sending, so just a6 is new.
  r = Fetch();
  EXPECT_NE(r.out.find("added 1 half-move: " + GameFile("101") + ": Tester, Tom - Иванов, Пётр, your move"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("unchanged: " + GameFile("102")), std::string::npos);
  g = Read(GameFile("101"));
  EXPECT_EQ(support::HalfMoveTexts(*g), (std::vector<std::string>{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"}));
  EXPECT_STREQ(g->GetComment(), "Prepared: 3.Bb5 a6 4.Ba4.");
  // At() counts from 0, so 2 is move 3; the date is the one in the server's note after a6.
  EXPECT_EQ(g->Moves.At(2).ClockB.Sent, (ClockDate{2026, 12, 12}));
}

TEST_F(XfccCli, ADifferingScoreIsListedAndNothingIsLost) {
  server.AnswerXml(RecordedXml("getmygames.xml"));
  Fetch();
  Enter(GameFile("101"), "Bc4", 'W');
  // Both scores now have six half-moves, so they differ in content and not in length: the file has
  // 3.Bc4 Bc5, the server 3.Bb5 a6.
  Enter(GameFile("101"), "Bc5", 'B');  // analysed in the real game
  // Taken after both entries, so it includes the analysis that must survive the fetch.
  const std::string before = FileBytes(GameFile("101"));
  server.AnswerXml(GamesWith("3.Bb5 a6"));
  const Outcome r = Fetch();
  // A differing game makes the exit status 1, although the server answered normally.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("differs: " + GameFile("101") +
                       ": move 3 for White: Bc4 here, Bb5 on the server; the file was left as it is."),
            std::string::npos)
      << r.err;
  EXPECT_EQ(FileBytes(GameFile("101")), before);
}

TEST_F(XfccCli, SendTellsTheServersAnswerAndChangesNothingUnlessAccepted) {
  server.AnswerXml(RecordedXml("getmygames.xml"));
  Fetch();
  Enter(GameFile("101"), "Bb5", 'W');
  const std::string entered = FileBytes(GameFile("101"));
  // The first two refusals come with HTTP status 200 and only the fault with 500, so the program
  // has to read the body to see that a move was refused.
  struct Case {
    QByteArray xml;
    int status;
    const char* said;
  } refusals[] = {
      {RecordedXml("makeamove_NotYourTurn.xml"), 200,
       "Sending 3. Bb5 of game 101: It is not your turn in this game on the server"},
      {RecordedXml("makeamove_InvalidMove.xml"), 200,
       "Sending 3. Bb5 of game 101: The server refused the move as illegal. Nothing was changed."},
      {RecordedXml("fault.xml"), 500,
       "Sending 3. Bb5 of game 101: The server refused the request: Server was unable to process request. ---> "
       "AuthenticationFailed"},
  };
  for (const Case& c : refusals) {
    server.AnswerXml(c.xml, c.status);
    const Outcome r = Send(GameFile("101"), {"--offer-draw"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // An unchanged file also lets the next round send the same move again.
    EXPECT_EQ(FileBytes(GameFile("101")), entered);
  }
  server.AnswerXml(RecordedXml("makeamove_Success.xml"));
  // The message mixes letters beyond ASCII with characters that XML must escape, to be found
  // intact in the request below.
  Outcome r = Send(GameFile("101"), {"--offer-draw", "--message", "Grüße & <danke>"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Sent 3. Bb5 of game 101: The server accepted it.\n");
  // The fetch and the refused sends were recorded earlier, so the accepted request is the last
  // one. The reference points into the server's vector and should be read before another request
  // arrives.
  const StandInServer::Request& q = server.Requests().back();
  EXPECT_EQ(q.fault, "");
  EXPECT_EQ(q.operation, "MakeAMove");
  const std::map<std::string, std::string> expected = {
      {"username", kUser},     {"password", kPassword}, {"gameId", "101"},      {"resign", "false"},
      {"acceptDraw", "false"}, {"movecount", "3"},      {"myMove", "Bb5"},      {"offerDraw", "true"},
      {"claimDraw", "false"},  {"myMessage", "Grüße & <danke>"}};
  // Comparing whole maps also catches a missing or extra field. The movecount is the move's
  // number, 3, although Bb5 is the fifth half-move.
  EXPECT_EQ(q.fields, expected);
  auto g = Read(GameFile("101"));
  EXPECT_TRUE(g->Moves.At(2).ClockW.Sent.IsSet());
  EXPECT_FALSE(g->Server.MyTurn);
  // Sent once: a second send finds nothing to send and asks nothing.
  const std::size_t asked = server.Requests().size();
  r = Send(GameFile("101"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("There is no move to send"), std::string::npos) << r.err;
  // An equal count shows that the program decided this from its file, without asking the server.
  EXPECT_EQ(server.Requests().size(), asked);
}

TEST_F(XfccCli, ServersThatFailAreToldAndASendWithoutAnswerIsNotRepeated) {
  // Three ways to fail: silence, XML cut off before its closing tags, and 20 MB of spaces sent
  // without a length, which passes the 8 MB limit only while being read.
  struct Case {
    StandInServer::Reply answer;
    const char* said;
  } cases[] = {
      {{StandInServer::Reply::kNever, 200, {}}, "127.0.0.1 did not answer within 2 seconds."},
      {{StandInServer::Reply::kXml, 200, "<soap:Envelope><soap:Body><GetMyGamesResponse>"},
       "The answer is not well-formed XML"},
      {{StandInServer::Reply::kHuge, 200, {}}, "The server's answer is larger than 8 MB"},
  };
  for (const Case& c : cases) {
    server.Script(c.answer);
    // The short timeout keeps the silent case quick; its message names the same 2 seconds.
    const Outcome r = Fetch({"--timeout", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
  // The failed fetches are followed by a good one, which supplies the game file for the second
  // half of the test.
  server.AnswerXml(RecordedXml("getmygames.xml"));
  Fetch();
  Enter(GameFile("101"), "Bb5", 'W');
  server.Script({StandInServer::Reply::kNever, 200, {}});
  Outcome r = Send(GameFile("101"), {"--timeout", "2"});
  EXPECT_EQ(r.status, 1);
  // Without an answer the program cannot know whether the move arrived, and its message has to say
  // so.
  EXPECT_NE(r.err.find("It may have reached the server: fetch the game before sending again."), std::string::npos)
      << r.err;
  const std::size_t asked = server.Requests().size();
  // This is a new process, so the doubt about the first send must have outlived the one that made
  // it.
  r = Send(GameFile("101"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("fetch the game first"), std::string::npos) << r.err;
  EXPECT_EQ(server.Requests().size(), asked);
  // The fetch tells: the move did not arrive, and may be sent.
  server.AnswerXml(RecordedXml("getmygames.xml"));
  r = Fetch();
  // The server's score still ends at 2...Nc6 while the file goes on to Bb5. Being one reply ahead
  // is not reported as a difference, and it clears the way for the send below.
  EXPECT_NE(r.out.find("(your reply is entered, not sent)"), std::string::npos) << r.out;
  server.AnswerXml(RecordedXml("makeamove_Success.xml"));
  EXPECT_EQ(Send(GameFile("101")).status, 0);
}

TEST_F(XfccCli, NoPasswordCrossesTheNetworkInTheClearOrComesFromAnArgument) {
  Outcome r = Pawnpost({"--xfcc-fetch", "http://www.iccf.com/XfccBasic.asmx", "--user", "tom", "--output",
                    QString::fromStdString(folder)});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("is not encrypted"), std::string::npos) << r.err;
  r = Pawnpost({"--xfcc-fetch", QString::fromStdString(server.Endpoint()), "--user", "tom", "--password", "x",
                "--output", QString::fromStdString(folder)});
  // Status 2 marks a wrong command line, unlike the 1 given for a refused address or a failed
  // exchange.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the password is never taken from the command line"), std::string::npos) << r.err;
  EXPECT_TRUE(server.Requests().empty());
  // A wrong password reaches the server, which refuses it.
  r = Pawnpost({"--xfcc-fetch", QString::fromStdString(server.Endpoint()), "--user", "someone", "--output",
                QString::fromStdString(folder)});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("AuthenticationFailed"), std::string::npos) << r.err;
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the tests run, since the event loops, sockets and child processes they use
  // depend on it.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
