// The exchange by post and e-mail: the message of a move, draw offers and
// repeats kept in the game file, the opponent's silence on the desk, the
// move read from a pasted message, and the mailto: address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chessfile.h"
#include "conditional.h"
#include "desk.h"
#include "entry.h"
#include "game_support.h"
#include "gameclock.h"
#include "message.h"
#include "numeric.h"
#include "paste.h"

namespace {

// Plays short games through RecordEntry and compares what the library makes of them: whole message
// texts, file bytes, desk states, pasted moves and mail links. Make builds the game, and its dates
// and draw offers are the input that the message, file and desk tests depend on. Message joins
// subject and body, or a refusal, into one string so that a single comparison covers both
// outcomes. The tests share no state, since each builds its own games, but within a test the steps
// are ordered: repeats are recorded before the file is written, and half-moves come back last
// first.
ClockDate D(const char* iso) {
  ClockDate d;
  EXPECT_TRUE(ParseIsoDate(iso, d)) << iso;
  return d;
}

// A game of the moves given, John Smith with White against Petra Black;
// every half-move received and sent on the dates given in pairs ("" for
// none), a draw offered with the half-moves marked '=' after the text.
void Make(ChessGame& g, const std::vector<const char*>& moves, const std::vector<const char*>& dates = {},
          std::int16_t notation = kAbbreviated) {
  // A failed assertion below leaves this helper but not the test that called it, which then goes
  // on with a shorter game.
  support::NewGame(g, notation);
  g.PutPlayerW("John Smith");
  g.PutPlayerB("Petra Black");
  g.PutEvent("ICCF Open");
  std::int16_t first = 1;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    std::string text = moves[k];
    Entry e;
    // The '=' is a mark of this helper and is stripped before entry, so "Nf3=" is recorded as Nf3
    // with offersDraw set.
    e.offersDraw = !text.empty() && text.back() == '=';
    if (e.offersDraw) text.pop_back();
    e.text = text.c_str();
    e.side = k % 2 == 0 ? 'W' : 'B';
    e.keepsTime = true;
    // Half-move k takes dates 2k and 2k+1, so the fourth one (k = 3) reads entries 6 and 7. A list
    // that ends early leaves the later half-moves undated. An empty string is expected here, which
    // is why the parse result is not checked as it is in D.
    if (2 * k + 1 < dates.size()) {
      ParseIsoDate(dates[2 * k], e.received);
      ParseIsoDate(dates[2 * k + 1], e.sent);
    }
    const EntryOutcome o = RecordEntry(g, first, e);
    // Texts such as "draw" and "resigns" close the game instead of adding a move, so kResult
    // counts as success too.
    ASSERT_TRUE(o == EntryOutcome::kRecorded || o == EntryOutcome::kResult) << text;
  }
}

// The prefix "refused: " keeps a refusal distinct from a message, and the "--" line marks where
// the subject ends. An empty date leaves d in its default state, which suits messages that are not
// repeats.
std::string Message(const ChessGame& g, char side, bool numbers = false, std::int16_t repeat = 0,
                    const char* on = "") {
  ClockDate d;
  if (*on != '\0') d = D(on);
  const MoveMessage m = MakeMoveMessage(g, numeric::ShownPairs(g, numbers), side, repeat, d);
  return m.Refusal.empty() ? m.Subject + "\n--\n" + m.Body : "refused: " + m.Refusal;
}

TEST(MoveMessage, ForEachKindOfReply) {
  // Received and sent dates for four half-moves; the first has nothing to receive. White's second
  // move takes 8 to 9 November, 1 day. Black's take 3 to 5 and 12 to 20 November, 2 + 8 = 10 days.
  // These are the totals expected in the first row.
  const std::vector<const char*> dated = {"",           "2026-11-01", "2026-11-03", "2026-11-05", "2026-11-08",
                                          "2026-11-09", "2026-11-12", "2026-11-20"};
  struct Row {
    const char* name;
    std::vector<const char*> moves;
    bool dates;
    // The side sending the message. Its latest half-move is the reply, and the other side's
    // half-move before it is the one quoted as "Your".
    char side;
    // Asks for squares as digits, file then rank: g1 is 71 and f3 is 63, so Nf3 becomys 7163.
    bool numbers;
    const char* expected;
  } rows[] = {
      {"White replies, with dates", {"e4", "e5", "Nf3", "Nc6"}, true, 'B', false,
       "ICCF Open: John Smith - Petra Black, 2.Nf3 2...Nc6\n--\n"
       "Event: ICCF Open\nGame: John Smith - Petra Black\n\n"
       "Your 2.Nf3 of 2026-11-09, received 2026-11-12\nMy move: 2...Nc6\nSent: 2026-11-20\n"
       "White: 1 day used\nBlack: 10 days used\n\nScore:\n1.e4 e5 2.Nf3 Nc6\n"},
      {"Black to reply first", {"e4"}, false, 'W', false,
       "ICCF Open: John Smith - Petra Black, 1.e4\n--\n"
       "Event: ICCF Open\nGame: John Smith - Petra Black\n\nMy move: 1.e4\n\nScore:\n1.e4\n"},
      {"a draw offered with a move, in numbers", {"e4", "e5", "Nf3="}, false, 'W', true,
       "ICCF Open: John Smith - Petra Black, 1...5755 2.7163\n--\n"
       "Event: ICCF Open\nGame: John Smith - Petra Black\n\n"
       "Your 1...5755\nMy move: 2.7163\nI offer a draw with this move.\n\nScore:\n1.5254 5755 2.7163\n"},
      {"the offer accepted", {"e4", "e5", "Nf3=", "draw"}, false, 'B', false,
       "ICCF Open: John Smith - Petra Black, 2.Nf3: I accept your draw offer\n--\n"
       "Event: ICCF Open\nGame: John Smith - Petra Black\n\n"
       "Your 2.Nf3\nI accept your draw offer.\n\nScore:\n1.e4 e5 2.Nf3\n"},
      {"the offer declined", {"e4", "e5", "Nf3=", "Nc6"}, false, 'B', false,
       "ICCF Open: John Smith - Petra Black, 2.Nf3 2...Nc6\n--\n"
       "Event: ICCF Open\nGame: John Smith - Petra Black\n\n"
       "Your 2.Nf3\nI decline your draw offer.\nMy move: 2...Nc6\n\nScore:\n1.e4 e5 2.Nf3 Nc6\n"},
      {"a resignation", {"e4", "e5", "resigns"}, false, 'W', false,
       "ICCF Open: John Smith - Petra Black, 1...e5: I resign\n--\n"
       "Event: ICCF Open\nGame: John Smith - Petra Black\n\nYour 1...e5\nI resign.\n\nScore:\n1.e4 e5\n"},
      {"no reply entered yet", {"e4", "e5"}, false, 'W', false, "refused: Your reply to 1... e5 is not entered yet."},
      {"before the first move", {}, false, 'W', false, "refused: Your first move is not entered yet."},
  };
  for (const Row& r : rows) {
    ChessGame g;
    Make(g, r.moves, r.dates ? dated : std::vector<const char*>{});
    // The whole text is compared, so blank lines and the absence of date and clock lines in
    // undated games are checked as well.
    EXPECT_EQ(Message(g, r.side, r.numbers), r.expected) << r.name;
  }

  // The conditional lines follow the reply, in the notation asked for.
  ChessGame g;
  Make(g, {"e4", "e5", "Nf3"});
  std::string reason;
  // White has just played 2.Nf3, so a line starts with Black's supposed answer and goes on with
  // White's reply to it.
  ASSERT_TRUE(AddConditionalLine(g, {"Nc6", "Bb5"}, reason)) << reason;
  ASSERT_TRUE(AddConditionalLine(g, {"d6", "d4"}, reason)) << reason;
  EXPECT_NE(Message(g, 'W').find("My move: 2.Nf3\nConditional: if 2...Nc6 3.Bb5; if 2...d6 3.d4\n"), std::string::npos)
      << Message(g, 'W');
  // Called directly because Message has no parameter for the notation of conditional lines. The
  // pairs shown and the conditional lines are switched to numbers separately. Nc6 is b8 to c6,
  // 2836; after the move number "3." Bb5 is f1 to b5, 6125.
  const MoveMessage numbers = MakeMoveMessage(g, numeric::ShownPairs(g, true), 'W', 0, ClockDate{}, LineNotation::kNumbers);
  EXPECT_NE(numbers.Body.find("Conditional: if 2...2836 3.6125; if 2...4746 3.4244\n"), std::string::npos) << numbers.Body;
}

TEST(MoveMessage, TheControlTheRepeatAndALongScore) {
  ChessGame g;
  Make(g, {"e4", "e5"}, {"", "2026-11-01", "2026-11-03", "2026-11-05"});
  // 30 days for 10 moves. Black received on the 3rd and sent on the 5th, so 2 days are used and 28
  // are left; White has no received date and keeps all 30.
  g.Clock.Control = TimeControl{10, 30, 0};
  const std::string m = Message(g, 'B', false, 2, "2026-12-10");
  EXPECT_NE(m.find("Repeat 2: ICCF Open"), std::string::npos) << m;
  EXPECT_NE(m.find("--\nRepeat 2 of the message of 2026-11-05, sent again 2026-12-10\nEvent:"), std::string::npos) << m;
  EXPECT_NE(m.find("White: 0 days used, 30 left before move 10\nBlack: 2 days used, 28 left before move 10\n"),
            std::string::npos)
      << m;

  // A long score wraps into lines of at most 72 characters, one paragraph.
  ChessGame longer;
  support::NewGame(longer, kAbbreviated);
  support::MoveEntry entry(longer);
  const support::ModelGame model = support::RandomGame(5, 81);
  for (std::size_t k = 0; k < model.moves.size(); ++k) ASSERT_EQ(entry.Add(model.moves[k].abv.c_str(), k % 2 ? 'B' : 'W'), 1);
  // The message must be asked for by the side that moved last, or it would be refused for lack of
  // a reply. An odd number of half-moves means that White did.
  const MoveMessage lm = MakeMoveMessage(longer, numeric::ShownPairs(longer, false), model.moves.size() % 2 ? 'W' : 'B');
  // The 7 skips "Score:" and its line break, so the lines are measured from the first move number.
  const std::string score = lm.Body.substr(lm.Body.find("Score:\n") + 7);
  std::size_t start = 0, lines = 0;
  // The step moves start past the line break just found before searching again, so end - start is
  // the length of one line without its break.
  for (std::size_t end = score.find('\n'); end != std::string::npos; end = score.find('\n', start = end + 1)) {
    EXPECT_LE(end - start, 72u) << score;
    // An empty line would split the score into two paragraphs.
    EXPECT_GT(end, start) << score;
    ++lines;
  }
  // Guards the test itself: a score that fitted on a line or two would hardly exercise the
  // wrapping.
  EXPECT_GT(lines, 2u);
  EXPECT_EQ(score.substr(0, 2), "1.");
}

TEST(Exchange, KeptInTheFileAndAGameWithoutItWrittenAsBefore) {
  ChessGame g;
  Make(g, {"e4", "e5=", "Nf3"});
  ChessGame plain;
  Make(plain, {"e4", "e5", "Nf3"});
  // A game without offers, repeats or addresses must not contain this byte at all.
  EXPECT_EQ(GameFileBytes(plain).find('\x1A'), std::string::npos);

  g.Exchange.RepeatDays = 5;
  // The blank, the percent sign and the two bytes of a UTF-8 letter each need escaping in the
  // file: %20, %25 and %C3%A9. The letter after \xA9 must not be a hex digit, or C++ would read it
  // as part of the escape.
  CopyText(g.Exchange.EmailW, "john smith%@exam\xC3\xA9ple.org");
  CopyText(g.Exchange.EmailB, "petra+cc@example.org");
  // The 1 is an index from zero, so it means the second pair, and the file writes it as move 2.
  // The result is the number of the repeat; a third one is turned down with 0.
  ASSERT_EQ(RecordRepeat(g, 1, 'W', D("2027-01-03")), 1);
  ASSERT_EQ(RecordRepeat(g, 1, 'W', D("2027-01-08")), 2);
  EXPECT_EQ(RecordRepeat(g, 1, 'W', D("2027-01-09")), 0);
  const std::string bytes = GameFileBytes(g);
  EXPECT_NE(bytes.find("email W john%20smith%25@exam%C3%A9ple.org \r\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("offer 1 B \r\r\nrepeat 2 W 1 2027-01-03 \r\r\nrepeat 2 W 2 2027-01-08 \r\r\nend"),
            std::string::npos);
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(bytes, back), 1);
  EXPECT_STREQ(back.Exchange.EmailW, g.Exchange.EmailW);
  EXPECT_STREQ(back.Exchange.EmailB, g.Exchange.EmailB);
  EXPECT_EQ(back.Exchange.RepeatDays, 5);
  EXPECT_EQ(back.Exchange.Repeats, g.Exchange.Repeats);
  // Black offered the draw with 1...e5, so the mark must come back on that half and not on
  // White's.
  EXPECT_TRUE(back.Moves.At(0).ClockB.DrawOffered);
  EXPECT_FALSE(back.Moves.At(0).ClockW.DrawOffered);
  // Writing the game just read must give identical bytes, which also covers fields not compared
  // one by one above.
  EXPECT_EQ(GameFileBytes(back), bytes);

  // Taking the move back takes its repeats with it, and the offer its half.
  TakeBackHalfMove(back);
  EXPECT_TRUE(back.Exchange.Repeats.empty());
  // The first take-back removed 2.Nf3, so this one removes 1...e5, and its offer is handed back
  // with the withdrawn half.
  const WithdrawnHalf offered = TakeBackHalfMove(back);
  EXPECT_TRUE(offered.clock.DrawOffered);

  // Damaged lines are refused, as any other damage of the section.
  const std::size_t end = bytes.find("end \r\r\n");
  // The game has two moves, so move 5 does not exist. Other lines have an unknown side, a third
  // repeat, a missing date or a broken escape, or repeat an entry already there, such as "offer 1
  // B".
  for (const char* line : {"offer 5 W", "offer 2 X", "offer 1 B", "repeat 1 W 3 2027-01-01", "repeat 1 W 1 -",
                           "interval 0", "interval 5", "email W %4", "email W a%00b", "email B x", "repeat 2 W 1 2027-01-03"}) {
    std::string damaged = bytes;
    // Each line goes into its own copy just before the end marker, so a refusal comes from that
    // line alone.
    damaged.insert(end, std::string(line) + " \r\r\n");
    ChessGame refused;
    EXPECT_EQ(ReadGameBytes(damaged, refused), 0) << line;
  }
}

TEST(Silence, RepeatsAndTheDirectorOnTheDesk) {
  const std::vector<std::string> me = {"John Smith"};
  struct Row {
    const char* today;
    std::vector<const char*> repeats;
    // Days of silence before the next step; 0 stands for the usual 14. The count starts at the
    // last repeat, or at the sending of the move if there is none: 1 January + 14 gives the 15th,
    // a repeat then gives the 29th, and a second one gives 12 February. The director's turn comes
    // after two repeats, however long the silence before them.
    std::int16_t interval;
    const char* state;
  } rows[] = {
      {"2027-01-14", {}, 0, "Waiting"},
      {"2027-01-15", {}, 0, "Repeat due"},
      {"2027-01-29", {}, 0, "Repeat due"},
      {"2027-01-28", {"2027-01-15"}, 0, "Waiting"},
      {"2027-01-29", {"2027-01-15"}, 0, "Repeat 2 due"},
      {"2027-02-11", {"2027-01-15", "2027-01-29"}, 0, "Waiting"},
      {"2027-02-12", {"2027-01-15", "2027-01-29"}, 0, "Report to the director"},
      // Five days, then three, then two, as some e-mail events count.
      {"2027-01-06", {}, 5, "Repeat due"},
      {"2027-01-09", {"2027-01-06"}, 3, "Repeat 2 due"},
      {"2027-01-11", {"2027-01-06", "2027-01-09"}, 2, "Report to the director"},
  };
  for (const Row& r : rows) {
    ChessGame g;
    // The last date, 1 January 2027, is when White's unanswered move was sent, and the rows count
    // from it.
    Make(g, {"e4", "e5", "Nf3"}, {"", "2026-12-28", "2026-12-29", "2026-12-30", "2026-12-31", "2027-01-01"});
    g.Exchange.RepeatDays = r.interval;
    for (const char* on : r.repeats) RecordRepeat(g, 1, 'W', D(on));
    const DeskRow row = SummariseGame(g, me, D(r.today));
    EXPECT_EQ(DeskStateText(row), r.state) << r.today << " with " << r.repeats.size();
  }
  // On the player's own move, and with the opponent's draw offer.
  ChessGame g;
  Make(g, {"e4", "e5="}, {"", "2026-12-28", "2026-12-29", "2026-12-30"});
  // The date is months later, yet no repeat is due, because the player is the one to move.
  EXPECT_EQ(DeskStateText(SummariseGame(g, me, D("2027-03-01"))), "Your move, draw offered");
  EXPECT_NE(DeskJson({SummariseGame(g, me, D("2027-03-01"))}).find("\"draw_offered\": true"), std::string::npos);
}

TEST(Paste, TheMoveAndItsDatesAsPlayersWriteThem) {
  struct Row {
    const char* text;
    const char* move;  // "" when none is found
    const char* sent;
    const char* received;
  } rows[] = {
      {"2...Nc6", "Nc6", "", ""},
      {"Dear John, my reply: 2. ... Nc6 (sent 2026-12-20). Best, Petra", "Nc6", "2026-12-20", ""},
      {"2.Nf3 Nc6", "Nc6", "", ""},
      {"2 Nf3 Nc6\nDate: 20.12.2026", "Nc6", "2026-12-20", ""},
      {"2... Nb8-c6", "Nc6", "", ""},
      {"2836", "Nc6", "", ""},
      {"Nc6!", "Nc6", "", ""},
      {"2...0-0", "", "", ""},  // no legal castling yet, and nothing else
      {"Thanks for your letter, I will answer soon.", "", "", ""},
      {"Dates: sent 2026-12-20", "", "2026-12-20", ""},
      {"1.e4 e5 2.Nf3 d6 or maybe Nc6", "d6", "", ""},
      {"d6 or Nc6, I cannot decide", "", "", ""},
      // This program's own message, as the opponent's program sends it.
      {"Event: ICCF Open\nGame: John Smith - Petra Black\n\nYour 2.Nf3 of 2026-12-10, received 2026-12-14\n"
       "My move: 2...Nc6\nSent: 2026-12-15\nWhite: 3 days used\n\nScore:\n1.e4 e5 2.Nf3 Nc6\n",
       "Nc6", "2026-12-15", "2026-12-14"},
  };
  for (const Row& r : rows) {
    ChessGame g;
    // Black is to move after 2.Nf3, so a pasted text must yield a legal second move for Black.
    // Numbered text that follows the game settles the choice, as with "2.Nf3 d6 or maybe Nc6",
    // while two bare candidates are refused.
    Make(g, {"e4", "e5", "Nf3"});
    const PastedMove p = FindPastedMove(g, r.text, false);
    EXPECT_EQ(p.Found ? p.Text : std::string(), r.move) << r.text << ": " << p.Reason;
    // An unset date reads as an empty string. Dates are checked even where no move is found, since
    // "sent 2026-12-20" alone still gives one.
    EXPECT_EQ(IsoDate(p.Sent), r.sent) << r.text;
    EXPECT_EQ(IsoDate(p.Received), r.received) << r.text;
    if (!p.Found) EXPECT_FALSE(p.Reason.empty()) << r.text;
  }
  // White's move; in long notation and in numbers.
  ChessGame g;
  Make(g, {"e2-e4", "e7-e5"}, {}, kLongAlgebraic);
  EXPECT_EQ(FindPastedMove(g, "2.Nf3", false).Text, "g1-f3");
  // The last argument asks for the move in digits; with false it comes in the game's own notation,
  // whatever way it was pasted.
  EXPECT_EQ(FindPastedMove(g, "2. Nf3", true).Text, "7163");
  EXPECT_EQ(FindPastedMove(g, "5254", false).Found, false);  // e2-e4 cannot be played again
  // The first move of a new game.
  ChessGame fresh;
  support::NewGame(fresh, kAbbreviated);
  EXPECT_EQ(FindPastedMove(fresh, "My first move: 1.d4", false).Text, "d4");
}

TEST(Mailto, EveryByteOfTheSubjectAndBodySurvives) {
  // In the expected link each line break becomes %0D%0A and the accented letter is escaped byte by
  // byte, while the '+' and '@' of the address stay as they are.
  EXPECT_EQ(MailtoUrl("petra+cc@example.org", "ICCF: A - B, 1.e4", "Line 1\nL\xC3\xA9ne 2 & ?=\n"),
            "mailto:petra+cc@example.org?subject=ICCF%3A%20A%20-%20B%2C%201.e4"
            "&body=Line%201%0D%0AL%C3%A9ne%202%20%26%20%3F%3D%0D%0A");
}

}  // namespace
