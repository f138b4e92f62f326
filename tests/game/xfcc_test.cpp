// Server games: the Xfcc requests written, answers recorded from servers
// read back (prefixed or not, fields missing, faults), the merge of a
// server's score into a game file, the link kept in the file, and the move
// of a file made ready to send.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chessfile.h"
#include "setup.h"
#include "desk.h"
#include "entry.h"
#include "game_support.h"
#include "gameclock.h"
#include "servergame.h"
#include "xfcc.h"
#include "xml.h"

namespace {

// Reads in binary so that line ends and UTF-8 bytes reach the reader as recorded. A file that is
// absent or empty is reported by name, but the test goes on with an empty string.
std::string Recorded(const std::string& name) {
  std::ifstream in(std::string(PAWNPOST_GAMES) + "/xfcc/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_FALSE(s.str().empty()) << name;
  return s.str();
}

// EXPECT rather than ASSERT, because GoogleTest's fatal checks work only in functions returning
// void. After a failed read the caller still gets whatever is in games, so callers that index the
// result check its size first.
std::vector<xfcc::Game> RecordedGames(const std::string& name) {
  std::vector<xfcc::Game> games;
  std::string reason;
  EXPECT_TRUE(xfcc::ReadGetMyGamesAnswer(Recorded(name), games, reason)) << reason;
  return games;
}

// The result refers into games, so the vector must outlive it. A caller passing a temporary has to
// copy the game within the same statement, as the merge tests do with "const xfcc::Game first =
// ...".
const xfcc::Game& GameOf(const std::vector<xfcc::Game>& games, const std::string& id) {
  for (const xfcc::Game& g : games) {
    if (g.id == id) return g;
  }
  ADD_FAILURE() << "no game " << id;
  // Static, so the reference returned for an unknown id stays valid after the function ends; the
  // test is already marked failed by then.
  static const xfcc::Game none;
  return none;
}

// Requests
// ----------------------------------------------------------------------------

TEST(XfccRequest, EveryTextIsEscapedAndReadsBack) {
  // Holds the five characters XML reserves, a control byte and a two-byte UTF-8 letter. The escape
  // \x01 ends at g because g is no hex digit; a letter from a to f there would be swallowed into
  // the escape.
  const std::string hostile = "a&b<c>d\"e'f\x01g \xC3\xA9";
  const std::string body = xfcc::GetMyGamesRequest("user&", hostile);
  EXPECT_EQ(body.find("a&b"), std::string::npos);
  // The ampersand has to be escaped first or in a single pass, otherwise "&lt;" would turn into
  // "&amp;lt;". XML 1.0 cannot carry byte 01 even as a reference, so it goes out as "?", while the
  // UTF-8 letter passes unchanged.
  EXPECT_NE(body.find("a&amp;b&lt;c&gt;d&quot;e&apos;f?g \xC3\xA9"), std::string::npos);
  xml::Element root;
  std::string reason;
  ASSERT_TRUE(xml::Read(body, root, reason)) << reason;
  const xml::Element* op = root.Find("GetMyGames");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->ChildText("username"), "user&");
  // Reading undoes the escapes exactly; the control byte is the one loss.
  EXPECT_EQ(op->ChildText("password"), "a&b<c>d\"e'f?g \xC3\xA9");
  // The double quotes are part of the returned value, not just of the literal.
  EXPECT_EQ(xfcc::SoapAction("GetMyGames"), "\"http://www.bennedik.com/webservices/XfccBasic/GetMyGames\"");

  xfcc::MoveToSend m;
  m.gameId = "101";
  m.moveCount = 17;
  m.move = "Nf3";
  m.offerDraw = true;
  // Unescaped, this text would close its own element and add a second resign element with the
  // value true. The child count and the exact texts checked below would both show that.
  m.message = "</myMessage><resign>true</resign>";
  ASSERT_TRUE(xml::Read(xfcc::MakeAMoveRequest("u", "p", m), root, reason)) << reason;
  // The second Read refilled root, so the earlier op pointed into a tree that is gone and must be
  // looked up again.
  op = root.Find("MakeAMove");
  ASSERT_NE(op, nullptr);
  // Compared by position below, so the order of the elements counts as much as their values. Flags
  // travel as the words true and false.
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"username", "u"},       {"password", "p"},    {"gameId", "101"},     {"resign", "false"},
      {"acceptDraw", "false"}, {"movecount", "17"},  {"myMove", "Nf3"},     {"offerDraw", "true"},
      {"claimDraw", "false"},  {"myMessage", m.message}};
  // Fatal, because the loop indexes op->children by the length of fields.
  ASSERT_EQ(op->children.size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(op->children[i].name, fields[i].first);
    EXPECT_EQ(op->children[i].text, fields[i].second);
  }
}

// The reader
// ----------------------------------------------------------------------------

TEST(XmlReader, TakesLocalNamesReferencesAndCdata) {
  xml::Element root;
  std::string reason;
  // One input for several leniencies: a byte order mark, a declaration in single quotes, a comment
  // before the root, a namespace prefix, and both decimal and hexadecimal references.
  ASSERT_TRUE(xml::Read("\xEF\xBB\xBF<?xml version='1.0'?><!-- c --><a:x xmlns:a='u' b=\"1\"><a:y>&#65;&#x42;&lt;"
                        "<![CDATA[<&>]]></a:y><z/></a:x>",
                        root, reason))
      << reason;
  EXPECT_EQ(root.name, "x");
  // &#65; gives A, &#x42; gives B, &lt; gives <, and the CDATA section adds <&> untouched. The
  // pieces join into one text.
  EXPECT_EQ(root.ChildText("y"), "AB<<&>");
  EXPECT_NE(root.Child("z"), nullptr);
  // A missing child reads as empty text, so ChildText cannot tell absent from empty; Child returns
  // a pointer for that.
  EXPECT_EQ(root.ChildText("missing"), "");
}

TEST(XmlReader, RefusesWhatIsNotWellFormed) {
  // A hundred nested elements, correctly closed. The text is refused for its depth alone, with the
  // same reason as the malformed ones.
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<a>";
  for (int i = 0; i < 100; ++i) deep += "</a>";
  // Among the cases are references to code point 0 and to 110000 hex, one past the last Unicode
  // code point, and a document type that declares its own entity, which is refused instead of
  // expanded.
  for (const std::string& text :
       {std::string(""), std::string("plain text"), std::string("<a>"), std::string("<a></b>"),
        std::string("<a>&bogus;</a>"), std::string("<a>&#0;</a>"), std::string("<a>&#x110000;</a>"),
        std::string("<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>"), std::string("<a b='1></a>"),
        std::string("<a></a><b></b>"), std::string("<a><![CDATA[x</a>"), std::string("<a x=1></a>"), deep}) {
    // Fresh for each text, so that a reason left by the previous case cannot satisfy the check.
    xml::Element root;
    std::string reason;
    EXPECT_FALSE(xml::Read(text, root, reason)) << text;
    EXPECT_NE(reason.find("not well-formed XML"), std::string::npos) << reason;
  }
}

TEST(XfccAnswer, ReadsRecordedGamesPrefixedOrNot) {
  const std::vector<xfcc::Game> games = RecordedGames("getmygames.xml");
  ASSERT_EQ(games.size(), 4u);
  const xfcc::Game& g = games[0];
  EXPECT_EQ(g.id, "101");
  EXPECT_EQ(g.black, "Иванов, Пётр");
  EXPECT_EQ(g.whiteElo, 2105);
  EXPECT_TRUE(g.myTurn);
  EXPECT_TRUE(g.hasWhite && g.hasWhiteGiven);
  EXPECT_EQ(g.message, "Gruß & viel Glück <3");
  EXPECT_EQ(g.daysPlayer, 38);
  EXPECT_EQ(g.result, "Ongoing");
  // Missing fields are their defaults.
  EXPECT_EQ(games[1].whiteElo, -1);
  EXPECT_EQ(games[1].site, "");
  EXPECT_TRUE(games[1].noEngines && games[1].noTablebases && !games[1].noDatabases);
  EXPECT_TRUE(games[1].drawOffered);
  // The reader keeps the movetext as the server wrote it, stamps in braces included. NewServerGame
  // is what turns the stamps into clock dates.
  EXPECT_EQ(games[1].moves, "1.d4 {[%ccsnt 2026.12.02]} Nf6 {[%ccsnt 2026.12.04]}");

  std::vector<xfcc::Game> prefixed;
  std::string reason;
  int skipped = 0;
  ASSERT_TRUE(xfcc::ReadGetMyGamesAnswer(Recorded("getmygames_prefixed.xml"), prefixed, reason, &skipped)) << reason;
  ASSERT_EQ(prefixed.size(), 1u);
  // One entry of the answer was left out and counted, and the other still came through: an
  // unusable game does not fail the whole list.
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(prefixed[0].id, "7001");
  EXPECT_FALSE(prefixed[0].hasWhite);
  // hasWhite alone would be ambiguous when false. hasWhiteGiven tells "the player has Black" from
  // "the server did not say".
  EXPECT_TRUE(prefixed[0].hasWhiteGiven);
}

TEST(XfccAnswer, FaultsAndWrongAnswersAreTold) {
  // The expected reason is only a beginning. The malformed case leaves open what detail follows,
  // and the comparison below cuts the actual reason to the expected length.
  struct Case {
    std::string xml;
    const char* reason;
  } cases[] = {
      {Recorded("fault.xml"),
       "The server refused the request: Server was unable to process request. ---> AuthenticationFailed"},
      {"<html><body>Bad gateway</body></html>", "The answer is no SOAP envelope."},
      {"<Envelope><Body><Other/></Body></Envelope>", "The answer holds no list of games (GetMyGamesResult)."},
      {"<Envelope><Body>", "The answer is not well-formed XML"},
  };
  for (const Case& c : cases) {
    std::vector<xfcc::Game> games;
    std::string reason;
    EXPECT_FALSE(xfcc::ReadGetMyGamesAnswer(c.xml, games, reason));
    EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason);
  }
  std::string result, reason;
  EXPECT_FALSE(xfcc::ReadMakeAMoveAnswer(Recorded("fault.xml"), result, reason));
  EXPECT_NE(reason.find("AuthenticationFailed"), std::string::npos);
  // Each code names both its recording and the expected result. True from the reader means that
  // the answer was understood, not that the move was accepted: NotYourTurn and InvalidMove are
  // read successfully too.
  for (const char* r : {"Success", "NotYourTurn", "InvalidMove"}) {
    ASSERT_TRUE(xfcc::ReadMakeAMoveAnswer(Recorded(std::string("makeamove_") + r + ".xml"), result, reason));
    EXPECT_EQ(result, r);
  }
  EXPECT_EQ(xfcc::MakeAMoveResultText("NotYourTurn"),
            "It is not your turn in this game on the server: fetch the game to see its score.");
  // A code without a text of its own is quoted back, so the player still sees what the server
  // said.
  EXPECT_EQ(xfcc::MakeAMoveResultText("Bogus"), "The server answered \"Bogus\".");
}

// New games
// ----------------------------------------------------------------------------

TEST(ServerGame, NewGamesTakeHeaderMovesDatesResultAndLink) {
  const std::vector<xfcc::Game> games = RecordedGames("getmygames.xml");
  const std::string endpoint = "https://www.iccf.com/XfccBasic.asmx";
  struct Case {
    const char* id;
    // A resignation is kept as a half-move of its own. In game 103 White's "resign" follows Qh4,
    // giving five entries for four moves played, and the result is a win for Black.
    std::vector<std::string> halves;
    char colour;
    bool myTurn;
    std::int16_t result;
  } cases[] = {
      {"101", {"e4", "e5", "Nf3", "Nc6"}, 'W', true, kInProgress},
      {"102", {"d4", "Nf6"}, 'B', false, kInProgress},
      {"103", {"f3", "e5", "g4", "Qh4", "resign"}, 'W', false, kBlackWon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto g = std::make_unique<ChessGame>();
    std::string reason;
    // NewServerGame returns 1 when the game was built and 0 when it was refused, with the cause in
    // reason.
    ASSERT_EQ(NewServerGame(GameOf(games, c.id), endpoint, *g, reason), 1) << reason;
    EXPECT_EQ(support::HalfMoveTexts(*g), c.halves);
    EXPECT_EQ(g->Server.MyColour, c.colour);
    EXPECT_EQ(g->Server.MyTurn, c.myTurn);
    EXPECT_EQ(g->GetResolution(), c.result);
    EXPECT_STREQ(g->Server.Id, c.id);
    EXPECT_STREQ(g->Server.Endpoint, endpoint.c_str());
    // The board is turned so that the player's own side is at the bottom.
    EXPECT_EQ(g->IsBoardFlipped(), c.colour == 'B' ? 1 : 0);
  }
  auto g = std::make_unique<ChessGame>();
  std::string reason;
  ASSERT_EQ(NewServerGame(GameOf(games, "101"), endpoint, *g, reason), 1);
  EXPECT_STREQ(g->GetPlayerB(), "Иванов, Пётр");
  EXPECT_STREQ(g->GetEvent(), "WS/M/1001, round 1, ICCF");
  EXPECT_EQ(g->GetPlayerBRating(), 2230);
  // At counts pairs from 0, so At(1) is move 2: Nf3 was sent on 5 December and Nc6 on the 8th.
  EXPECT_EQ(g->Moves.At(1).ClockB.Sent, (ClockDate{2026, 12, 8}));
  EXPECT_EQ(g->Moves.At(1).ClockW.Sent, (ClockDate{2026, 12, 5}));
  EXPECT_EQ(g->Server.DaysLeft, 38);
  // Counts the half-moves the server is known to have, here e4, e5, Nf3 and Nc6. It can lag behind
  // the local score once a reply has been entered.
  EXPECT_EQ(g->Server.ServerHalves, 4);
  EXPECT_STREQ(g->Server.Message, "Gruß & viel Glück <3");

  // g still holds game 101, so NewServerGame must replace the whole record, link and rules
  // included.
  ASSERT_EQ(NewServerGame(GameOf(games, "102"), endpoint, *g, reason), 1);
  EXPECT_TRUE(g->NoEngines == 1 && g->Server.NoTablebases && g->Server.DrawOffered);

  // A thematic game starts from the server's set-up position; an id no
  // file keeps is refused.
  ASSERT_EQ(NewServerGame(GameOf(games, "104"), endpoint, *g, reason), 1) << reason;
  EXPECT_EQ(StartFenOf(*g), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  // The board text runs from a8 to h1, eight characters a rank. Offset 48 skips six ranks and
  // leaves ranks 2 and 1: the pawn on e2, then the king on e1.
  EXPECT_EQ(support::BoardOf(*g).substr(48), "....P.......K...");
  xfcc::Game odd = GameOf(games, "101");
  // The link is stored as one line with fields parted by spaces, so an id with a space in it would
  // read back as two fields.
  odd.id = "12 34";
  EXPECT_EQ(NewServerGame(odd, endpoint, *g, reason), 0);

  // A server's non-standard "ep" after an en passant capture.
  const std::vector<xfcc::Game> lss = RecordedGames("getmygames_prefixed.xml");
  ASSERT_EQ(NewServerGame(lss[0], "https://www.chess-server.net/de/api/server/xfcc/soap", *g, reason), 1) << reason;
  // The suffix belongs to the capture's text, so "exf6 ep" is a single entry and the next
  // half-move is Nxf6.
  EXPECT_EQ(support::HalfMoveTexts(*g), (std::vector<std::string>{"e4", "d5", "e5", "f5", "exf6 ep", "Nxf6", "d4"}));
  EXPECT_EQ(g->Server.MyColour, 'B');
  EXPECT_EQ(ServerGameFileName(g->Server.Endpoint, g->Server.Id), "www.chess-server.net-7001.chs");
  // The name is made of host and id; scheme, port and path are dropped. The slash in the id
  // becomes an underscore, since it would otherwise name a folder.
  EXPECT_EQ(ServerGameFileName("http://127.0.0.1:8080/x", "a/b"), "127.0.0.1-a_b.chs");
}

TEST(ServerGame, TheLinkLivesInTheGameFile) {
  const std::vector<xfcc::Game> games = RecordedGames("getmygames.xml");
  auto g = std::make_unique<ChessGame>();
  std::string reason;
  ASSERT_EQ(NewServerGame(GameOf(games, "102"), "https://x.org/soap", *g, reason), 1);
  // -1 stands for a number of days that is not known. It must survive the file as -1 and not come
  // back as 0.
  g->Server.DaysLeft = -1;
  g->Server.SendUnsure = true;
  // A message with every kind of byte a server may send.
  CopyText(g->Server.Message, "50% of\r\n\x1A\x14 \"all\" 陈伟 end");
  const std::string bytes = GameFileBytes(*g);
  // The state line reads: 2 half-moves on the server, not the player's turn, a draw offered, both
  // day counts unknown, sending unsure. In the message, spaces are encoded because they part
  // fields, line ends because they end the line, and byte 1A because it marks the start of the
  // section. The percent sign becomes %25 so that decoding is unambiguous, and bytes above ASCII
  // are written one by one.
  EXPECT_NE(bytes.find("\x1A" "Pawnpost clock 2 \r\r\nserver https://x.org/soap 102 B \r\r\n"
                       "server-rules tablebases \r\r\nserver-state 2 0 1 -1 -1 1 \r\r\n"
                       "server-message 50%25%20of%0D%0A%1A%14%20\"all\"%20%E9%99%88%E4%BC%9F%20end \r\r\n"
                       "engines not-allowed \r\r\n"),
            std::string::npos);
  auto back = std::make_unique<ChessGame>();
  ASSERT_EQ(ReadGameBytes(bytes, *back), 1);
  EXPECT_STREQ(back->Server.Message, g->Server.Message);
  EXPECT_STREQ(back->Server.Endpoint, "https://x.org/soap");
  EXPECT_EQ(back->Server.MyColour, 'B');
  EXPECT_TRUE(back->NoEngines == 1 && back->Server.NoTablebases && back->Server.SendUnsure);
  EXPECT_EQ(back->Server.DaysLeft, -1);
  // Writing the game just read gives the same bytes, which covers the fields not compared one by
  // one above.
  EXPECT_EQ(GameFileBytes(*back), bytes);

  // Damaged lines and server lines in a version-1 section are refused; a
  // version-2 section without its server line too.
  const std::size_t at = bytes.find("\x1A");
  const std::string section = bytes.substr(at);
  // Each pair spoils one thing: the version, the colour letter, the number of state fields, a
  // rule's name, a percent code cut to one digit, and the server line as a whole.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"clock 2", "clock 1"},
           {"102 B", "102 X"},
           {"server-state 2 0 1 -1 -1 1", "server-state 2 0 1 -1 1"},
           {"tablebases", "tablebasez"},
           {"%25", "%2"},
           {"server https://x.org/soap 102 B \r\r\n", ""}}) {
    std::string damaged = bytes;
    damaged.replace(damaged.find(from, at), from.size(), to);
    auto h = std::make_unique<ChessGame>();
    EXPECT_EQ(ReadGameBytes(damaged, *h), 0) << from;
  }
  // A game never fetched has no section, as before.
  auto plain = std::make_unique<ChessGame>();
  EXPECT_EQ(GameFileBytes(*plain).find('\x1A'), std::string::npos);
  ChessGame copy;
  // The link travels with a copied record, and Reset has to clear it; otherwise the next game in
  // the same record would still be tied to 102.
  CopyGameRecord(copy, *back);
  EXPECT_STREQ(copy.Server.Id, "102");
  copy.Reset();
  EXPECT_FALSE(copy.Server.IsSet());
}

// The merge
// ----------------------------------------------------------------------------

// The server's game 101 after more moves of both sides.
xfcc::Game Later(const xfcc::Game& g, const std::string& moreMoves, bool myTurn) {
  xfcc::Game later = g;
  // Works on a copy, so the caller's game can serve again. With empty moreMoves only a trailing
  // space is added and the score stays the same. Whose turn it is has to be passed in, as it is
  // not worked out from the moves.
  later.moves += " " + moreMoves;
  later.myTurn = myTurn;
  return later;
}

TEST(ServerGame, AKnownGameGetsOnlyTheMovesItLacks) {
  // GameOf refers into a temporary vector here; declaring first as a value copies the game before
  // that vector is destroyed.
  const xfcc::Game first = GameOf(RecordedGames("getmygames.xml"), "101");
  for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
    SCOPED_TRACE(notation);
    auto local = std::make_unique<ChessGame>();
    std::string reason;
    ASSERT_EQ(NewServerGame(first, "https://www.iccf.com/XfccBasic.asmx", *local, reason), 1);
    // The new game is already in abbreviated notation, so the result of ConvertTo counts only for
    // the other one.
    ASSERT_EQ(local->ConvertTo(notation) || notation == kAbbreviated, true);
    local->PutComment("My own notes: 2...Nc6 was expected.");
    // The player's reply, then the opponent's answer, arrive from the server.
    const xfcc::Game later = Later(first, "3.Bb5 {[%ccsnt 2026.12.10]} a6 {[%ccsnt 2026.12.12]}", true);
    MergeReport r = MergeServerGame(*local, later);
    ASSERT_EQ(r.kind, MergeReport::kAdded) << r.reason;
    EXPECT_EQ(r.added, 2);
    // The server's move is rewritten in the notation of the file: its a6 is stored as a7-a6 in a
    // long algebraic game.
    EXPECT_EQ(support::HalfMoveTexts(*local).back(), notation == kAbbreviated ? "a6" : "a7-a6");
    EXPECT_EQ(local->GetNotation(), notation);
    EXPECT_STREQ(local->GetComment(), "My own notes: 2...Nc6 was expected.");
    EXPECT_EQ(local->Moves.At(2).ClockB.Sent, (ClockDate{2026, 12, 12}));
    // Black's move counts as received on the day White's was sent: Bb5 went out on 10 December,
    // and a6 answered it on the 12th.
    EXPECT_EQ(local->Moves.At(2).ClockB.Received, (ClockDate{2026, 12, 10}));
    EXPECT_EQ(local->Server.ServerHalves, 6);
    EXPECT_TRUE(local->Server.MyTurn);
    // Once more: nothing to add.
    r = MergeServerGame(*local, later);
    EXPECT_EQ(r.kind, MergeReport::kUnchanged);
    // The player's reply entered and not yet sent is no difference.
    std::int16_t firstMove = 0;
    Entry reply;
    reply.text = notation == kAbbreviated ? "Ba4" : "b5-a4";
    reply.side = 'W';
    ASSERT_EQ(RecordEntry(*local, firstMove, reply), EntryOutcome::kRecorded) << message;
    // Seven half-moves here against six on the server. One extra half-move of the player's own
    // counts as a reply waiting to be sent, not as a difference; the next test shows that two
    // extra ones do differ.
    r = MergeServerGame(*local, later);
    EXPECT_EQ(r.kind, MergeReport::kUnchanged);
    EXPECT_TRUE(r.replyNotSent);
  }
}

TEST(ServerGame, ADifferingScoreIsReportedAndNothingIsLost) {
  const xfcc::Game first = GameOf(RecordedGames("getmygames.xml"), "101");
  auto local = std::make_unique<ChessGame>();
  std::string reason;
  ASSERT_EQ(NewServerGame(first, "https://www.iccf.com/XfccBasic.asmx", *local, reason), 1);
  // The player analysed in the real game: two moves the server never saw.
  std::int16_t firstMove = 0;
  for (const auto& [text, side] : {std::pair<const char*, char>{"Bc4", 'W'}, {"Bc5", 'B'}}) {
    Entry e;
    e.text = text;
    e.side = side;
    ASSERT_EQ(RecordEntry(*local, firstMove, e), EntryOutcome::kRecorded);
  }
  // The file bytes stand for the whole record, so any trace a rejected merge left behind would
  // show in the comparisons below.
  const std::string before = GameFileBytes(*local);
  // The position counts half-moves from 1, so 5 is White's third move and 6 Black's third. In the
  // second case the server has just four half-moves: the first of the two extra ones is reported,
  // with an empty server move. In the third Bc4 agrees and the difference moves on to Bc5.
  struct Case {
    std::string more;
    int at;
    const char* local;
    const char* server;
  } cases[] = {
      {"3.Bb5 a6", 5, "Bc4", "Bb5"},
      {"", 5, "Bc4", ""},
      {"3.Bc4 Nf6", 6, "Bc5", "Nf6"},
  };
  for (const Case& c : cases) {
    const MergeReport r = MergeServerGame(*local, Later(first, c.more, true));
    ASSERT_EQ(r.kind, MergeReport::kDiffers) << c.more;
    EXPECT_EQ(r.differsAt, c.at);
    EXPECT_EQ(r.localMove, c.local);
    EXPECT_EQ(r.serverMove, c.server);
    EXPECT_EQ(GameFileBytes(*local), before);
  }
  const MergeReport r = MergeServerGame(*local, Later(first, "3.Bb5 a6", true));
  // Half-move 5 is odd, hence White's, and (5 + 1) / 2 gives move 3.
  EXPECT_EQ(r.DifferenceText(), "move 3 for White: Bc4 here, Bb5 on the server");
  // A server answer that cannot be read changes nothing either.
  xfcc::Game broken = first;
  // After 1.e4 e5 the king on e1 cannot reach e3. An unreadable score is told apart from a
  // differing one by kRefused.
  broken.moves = "1.e4 e5 2.Ke3";
  EXPECT_EQ(MergeServerGame(*local, broken).kind, MergeReport::kRefused);
  EXPECT_EQ(GameFileBytes(*local), before);
}

TEST(ServerGame, AnEnPassantCaptureMergesIntoAFileReadBack) {
  xfcc::Game s;
  s.id = "1";
  s.hasWhite = s.hasWhiteGiven = true;
  s.moves = "1.e4 a6 2.e5 d5";
  auto first = std::make_unique<ChessGame>();
  std::string reason;
  ASSERT_EQ(NewServerGame(s, "https://x.org", *first, reason), 1) << reason;
  auto local = std::make_unique<ChessGame>();
  // The file ends with the double step d7-d5. Reading it back must restore the right to capture en
  // passant, or exd6 would be illegal when the merge plays it.
  ASSERT_EQ(ReadGameBytes(GameFileBytes(*first), *local), 1);
  s.moves += " 3.exd6 e.p. Nf6";
  const MergeReport r = MergeServerGame(*local, s);
  ASSERT_EQ(r.kind, MergeReport::kAdded) << r.reason;
  EXPECT_EQ(support::HalfMoveTexts(*local), (std::vector<std::string>{"e4", "a6", "e5", "d5", "exd6 ep", "Nf6"}));
}

TEST(ServerGame, RandomGamesMergeBackToTheServersScore) {
  // A fixed seed makes the same games on each run. Taking remainders of the generator's output
  // also avoids the standard distributions, whose results may differ between libraries.
  std::mt19937 random(20270104);
  for (int game = 0; game < 30; ++game) {
    xfcc::Game s;
    s.id = std::to_string(game);
    s.hasWhite = s.hasWhiteGiven = true;
    // The length asked for lies between 10 and 209.
    s.moves = support::RandomSanMovetext(10 + static_cast<int>(random() % 200),
                                         [&random](int count) { return static_cast<int>(random() % count); });
    SCOPED_TRACE(s.moves);
    auto full = std::make_unique<ChessGame>();
    std::string reason;
    ASSERT_EQ(NewServerGame(s, "https://x.org", *full, reason), 1) << reason;
    auto local = std::make_unique<ChessGame>();
    ASSERT_EQ(NewServerGame(s, "https://x.org", *local, reason), 1);
    // One to six half-moves are taken back, so the merge starts with either side to move and has
    // to restore the end of the game, its result included.
    const int back = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < back; ++i) TakeBackHalfMove(*local);
    const MergeReport r = MergeServerGame(*local, s);
    ASSERT_TRUE(r.kind == MergeReport::kAdded || r.kind == MergeReport::kUnchanged) << r.reason;
    EXPECT_EQ(support::HalfMoveTexts(*local), support::HalfMoveTexts(*full));
    // Equal texts alone would not show a lost result or a piece left on the wrong square, so the
    // result and the board are compared as well.
    EXPECT_EQ(local->GetResolution(), full->GetResolution());
    EXPECT_EQ(support::BoardOf(*local), support::BoardOf(*full));
  }
}

// The desk
// ----------------------------------------------------------------------------

TEST(ServerGame, TheDeskTakesWhoseMoveAndTheDaysFromTheServer) {
  const std::vector<xfcc::Game> games = RecordedGames("getmygames.xml");
  auto g = std::make_unique<ChessGame>();
  std::string reason;
  ASSERT_EQ(NewServerGame(GameOf(games, "102"), "https://x.org", *g, reason), 1);
  // No name of the player's is in the game, and the board is not turned:
  // the side is still the link's.
  g->SetBoardFlipped(0);
  // The empty braces pass no names of the player, which leaves the link as the source of the
  // colour.
  DeskRow row = SummariseGame(*g, {}, ClockDate{2027, 1, 30});
  EXPECT_EQ(row.MyColour, 'B');
  EXPECT_EQ(row.State, DeskState::Waiting);
  EXPECT_FALSE(row.Repeat);  // 57 days since the last move: the server keeps its own watch
  EXPECT_EQ(DeskStateText(row), "Waiting, draw offered");
  EXPECT_FALSE(row.HasDaysLeft);  // the server gave no opponent's days
  g->Server.OpponentDaysLeft = 12;
  g->Server.MyTurn = true;
  g->Server.DrawOffered = false;
  row = SummariseGame(*g, {}, ClockDate{2027, 1, 30});
  EXPECT_EQ(row.State, DeskState::YourMove);
  EXPECT_TRUE(row.HasDaysLeft);
  EXPECT_EQ(row.MyDaysLeft, 40);
  EXPECT_EQ(row.OpponentDaysLeft, 12);
  // DaysLeft follows whoever is to move: 40 is the player's own count, now that MyTurn is set.
  // While the row was Waiting it looked to the opponent's count, which was unknown, hence no days
  // at all.
  EXPECT_EQ(row.DaysLeft, 40);
  CopyText(g->Server.Message, "Bonne chance");
  row = SummariseGame(*g, {}, ClockDate{2027, 1, 30});
  // Both keys are matched in one string, so their order and spacing in the JSON are fixed by this
  // check too.
  EXPECT_NE(DeskJson({row}).find("\"draw_offered\": false, \"server_message\": \"Bonne chance\""),
            std::string::npos)
      << DeskJson({row});
  EXPECT_NE(DeskText({row}).find("message: Bonne chance"), std::string::npos);
}

// Sending
// ----------------------------------------------------------------------------

// A thematic game's reply is written in SAN from the server's start.
TEST(ServerGame, AThematicGamesReplyIsWrittenFromItsStart) {
  const xfcc::Game thematic = GameOf(RecordedGames("getmygames.xml"), "104");
  auto g = std::make_unique<ChessGame>();
  std::string reason;
  ASSERT_EQ(NewServerGame(thematic, "https://www.iccf.com/XfccBasic.asmx", *g, reason), 1) << reason;
  // No move has been played from the set-up position, so the flag is asked of the game here
  // instead of being set to 0 as for games that already have moves.
  std::int16_t firstMove = HoldsOnlyTheEmptyFirstPair(*g);
  Entry e;
  e.text = "Kd2";
  e.side = 'W';
  ASSERT_EQ(RecordEntry(*g, firstMove, e), EntryOutcome::kRecorded) << message;
  xfcc::MoveToSend m;
  ASSERT_EQ(MoveToSend(*g, SendChoice{}, m, reason), 1) << reason;
  EXPECT_EQ(m.move, "Kd2");
}

TEST(ServerGame, TheReplyIsSentOnceWithItsNumber) {
  const xfcc::Game first = GameOf(RecordedGames("getmygames.xml"), "101");
  auto g = std::make_unique<ChessGame>();
  std::string reason;
  ASSERT_EQ(NewServerGame(first, "https://www.iccf.com/XfccBasic.asmx", *g, reason), 1);
  xfcc::MoveToSend m;
  SendChoice choice;
  // Both sides have four half-moves, so there is nothing the server lacks.
  EXPECT_EQ(MoveToSend(*g, choice, m, reason), 0);
  EXPECT_EQ(reason, "There is no move to send: enter your reply first.");
  // A resignation alone goes with the number of the move the player would make.
  choice.resign = true;
  ASSERT_EQ(MoveToSend(*g, choice, m, reason), 1) << reason;
  EXPECT_EQ(m.move, "");
  // Four half-moves make two full moves, so the player's next one is number 3.
  EXPECT_EQ(m.moveCount, 3);
  EXPECT_TRUE(m.resign);
  // So does "resign" entered as the reply.
  {
    // A game of its own, because the resignation ends it and g is still needed undecided below.
    auto resigned = std::make_unique<ChessGame>();
    ASSERT_EQ(NewServerGame(first, "https://www.iccf.com/XfccBasic.asmx", *resigned, reason), 1);
    std::int16_t none = 0;
    Entry r;
    r.text = "resign";
    r.side = 'W';
    ASSERT_EQ(RecordEntry(*resigned, none, r), EntryOutcome::kResult);
    ASSERT_EQ(MoveToSend(*resigned, SendChoice{}, m, reason), 1) << reason;
    EXPECT_TRUE(m.resign);
    // The word "resign" is turned into the flag and must not go out as a move text.
    EXPECT_EQ(m.move, "");
    EXPECT_EQ(m.moveCount, 3);
  }
  // Clears the resignation chosen above, which would otherwise go out with the move.
  choice = SendChoice{};
  choice.offerDraw = true;
  choice.message = "Best wishes";

  std::int16_t firstMove = 0;
  Entry e;
  e.text = "Bb5";
  e.side = 'W';
  ASSERT_EQ(RecordEntry(*g, firstMove, e), EntryOutcome::kRecorded);
  ASSERT_EQ(MoveToSend(*g, choice, m, reason), 1) << reason;
  EXPECT_EQ(m.move, "Bb5");
  // Still 3, although Bb5 is now in the score: the number is that of the move being sent, not of
  // the one after it.
  EXPECT_EQ(m.moveCount, 3);
  EXPECT_EQ(m.gameId, "101");
  EXPECT_TRUE(m.offerDraw);
  EXPECT_EQ(m.message, "Best wishes");

  // Set when it is not known whether an earlier send arrived. Sending again could repeat the move,
  // so MoveToSend refuses until the game has been fetched; the test clears the mark by hand
  // instead.
  g->Server.SendUnsure = true;
  EXPECT_EQ(MoveToSend(*g, choice, m, reason), 0);
  EXPECT_NE(reason.find("fetch the game first"), std::string::npos);
  g->Server.SendUnsure = false;
  ASSERT_EQ(MoveToSend(*g, choice, m, reason), 1);
  // MarkSent comes after MoveToSend and takes the move it filled in. It dates White's third move,
  // raises the server's count from 4 to 5 and passes the turn, and these changes make the next
  // MoveToSend refuse.
  MarkSent(*g, m, ClockDate{2027, 1, 4});
  EXPECT_EQ(g->Moves.At(2).ClockW.Sent, (ClockDate{2027, 1, 4}));
  EXPECT_EQ(g->Server.ServerHalves, 5);
  EXPECT_FALSE(g->Server.MyTurn);
  choice = SendChoice{};
  EXPECT_EQ(MoveToSend(*g, choice, m, reason), 0);  // never sent twice

  // Black's reply, and a promotion, in SAN.
  xfcc::Game black;
  black.id = "9";
  // False together with hasWhiteGiven true gives the player Black. The nine half-moves end with
  // White's fifth, so the reply is Black's move 5.
  black.hasWhite = false;
  black.hasWhiteGiven = true;
  black.moves = "1.h4 g5 2.hxg5 h6 3.gxh6 Nf6 4.h7 Ng8 5.Rh6";
  ASSERT_EQ(NewServerGame(black, "https://x.org", *g, reason), 1) << reason;
  e.text = "Nf6";
  e.side = 'B';
  ASSERT_EQ(RecordEntry(*g, firstMove, e), EntryOutcome::kRecorded) << message;
  // The assignment inside the call puts choice back to its defaults, and the last MoveToSend below
  // relies on that as well.
  ASSERT_EQ(MoveToSend(*g, choice = SendChoice{}, m, reason), 1) << reason;
  EXPECT_EQ(m.move, "Nf6");
  EXPECT_EQ(m.moveCount, 5);
  black.hasWhite = true;
  black.moves = "1.h4 g5 2.hxg5 h6 3.gxh6 Nf6 4.h7 Ng8";
  ASSERT_EQ(NewServerGame(black, "https://x.org", *g, reason), 1) << reason;
  e.text = "hxg8";
  e.side = 'W';
  // The typed text does not name the new piece; it comes from this field, and the move is sent as
  // hxg8=N. Eight half-moves have been played, so this is again move 5.
  e.promotion = 'N';
  ASSERT_EQ(RecordEntry(*g, firstMove, e), EntryOutcome::kRecorded) << message;
  ASSERT_EQ(MoveToSend(*g, choice, m, reason), 1) << reason;
  EXPECT_EQ(m.move, "hxg8=N");
  EXPECT_EQ(m.moveCount, 5);
}

}  // namespace
