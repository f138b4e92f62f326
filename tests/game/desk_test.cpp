// The games desk: one game's summary (whose move, the player's side, the
// days), the order of urgency, and the desk as text and as JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chessfile.h"
#include "desk.h"
#include "entry.h"
#include "game_support.h"
#include "gameclock.h"

namespace {

// Checks how a correspondence game becomes one row of the desk, how rows are ordered and filtered,
// and how they print as text and JSON. The summary tests build a game, mostly with Play, put
// dates, leave, used days or a result on it, summarise it for a given today and compare the row's
// fields. Today is passed in as a date that D parses, so no expected figure depends on the day of
// the run. The tests of order, filter and output fill their rows by hand, through Made or field by
// field, and need no game.
ClockDate D(const char* iso) {
  ClockDate d;
  EXPECT_TRUE(ParseIsoDate(iso, d)) << iso;
  return d;
}

// Two spellings of one player, so a table can put the player on either side, or on both sides at
// once when the names alone must not settle the colour.
const std::vector<std::string> kMe = {"Smith, J.", "John Smith"};

// A game of real chess of so many half-moves between the two players.
void Play(ChessGame& g, int plies, const char* white = "John Smith", const char* black = "Petra Black",
          unsigned seed = 3) {
  support::NewGame(g, kAbbreviated);
  g.PutPlayerW(white);
  g.PutPlayerB(black);
  g.PutEvent("ICCF Open");
  support::MoveEntry entry(g);
  const support::ModelGame model = support::RandomGame(seed, plies);
  // The index gives the side: 0, 2, 4 are White's half-moves and 1, 3, 5 Black's, so an odd plies
  // leaves Black to move. A failed ASSERT here returns from Play only; the calling test goes on
  // with a shorter game.
  for (std::size_t k = 0; k < model.moves.size() && static_cast<int>(k) < plies; ++k)
    ASSERT_EQ(entry.Add(model.moves[k].abv.c_str(), k % 2 == 0 ? 'W' : 'B'), 1);
}

// Case and blanks are ignored, but the whole name must match: "Johnsmith" equals "John Smith" once
// the blank is gone, while the surname "Smith" alone is not enough.
TEST(DeskNames, CaseAndBlanksAside) {
  struct Row {
    const char* header;
    int mine;
  } rows[] = {
      {"Smith, J.", 1}, {"  smith,j. ", 1}, {"JOHN  SMITH", 1}, {"Johnsmith", 1},
      {"John Smyth", 0}, {"", 0},           {"Smith", 0},
  };
  for (const Row& r : rows) EXPECT_EQ(IsMyName(r.header, kMe), r.mine) << r.header;
  // An empty header is never the player, even if the list of names holds an empty one; otherwise a
  // game without names would count as the player's.
  EXPECT_EQ(IsMyName("", {""}), 0);
  EXPECT_EQ(IsMyName("Smith, J.", {}), 0);
}

// The colour comes from the names when exactly one of them is the player's. When both or neither
// are, the side of the board decides: flipped means Black, unflipped White. The state then follows
// from that colour and the side to move, unless a result has been entered.
TEST(DeskSummary, EveryWhoseMoveCase) {
  struct Row {
    const char* what;
    int plies;
    const char* white;
    const char* black;
    bool flipped;
    const char* result;  // a result keyword entered last, or null
    char resultSide;
    char colour;
    DeskState state;
    // A half-filled pair counts, so pairs is (plies + 1) / 2: 6 gives 3 and 7 gives 4. A result
    // takes a half of its own: after 6 half-moves either side's resignation opens pair 4, while
    // after 7 Black's entry fills the open half of pair 4.
    int pairs;
  } rows[] = {
      {"a new game, player White", 0, "John Smith", "Petra Black", false, nullptr, 0, 'W', DeskState::YourMove, 0},
      {"a new game, player Black", 0, "Petra Black", "Smith, J.", false, nullptr, 0, 'B', DeskState::Waiting, 0},
      {"White to move, player White", 6, "John Smith", "Petra Black", false, nullptr, 0, 'W', DeskState::YourMove, 3},
      {"Black to move, player White", 7, "John Smith", "Petra Black", false, nullptr, 0, 'W', DeskState::Waiting, 4},
      {"Black to move, Black by name", 7, "Petra Black", "smith, j.", false, nullptr, 0, 'B', DeskState::YourMove, 4},
      {"Black by name over the board", 7, "Petra Black", "John Smith", false, nullptr, 0, 'B', DeskState::YourMove, 4},
      {"Black by the flipped board", 6, "A. Player", "B. Player", true, nullptr, 0, 'B', DeskState::Waiting, 3},
      {"both names mine: the board", 7, "John Smith", "Smith, J.", true, nullptr, 0, 'B', DeskState::YourMove, 4},
      {"no name mine: White", 7, "A. Player", "B. Player", false, nullptr, 0, 'W', DeskState::Waiting, 4},
      {"the opponent resigns", 6, "John Smith", "Petra Black", false, "resigns", 'B', 'W', DeskState::Won, 4},
      {"the player resigns", 7, "Petra Black", "John Smith", false, "resigns", 'B', 'B', DeskState::Lost, 4},
      {"White resigns", 6, "John Smith", "Petra Black", false, "resign", 'W', 'W', DeskState::Lost, 4},
      {"drawn", 7, "John Smith", "Petra Black", false, "draw", 'B', 'W', DeskState::Drawn, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ChessGame g;
    Play(g, r.plies, r.white, r.black);
    // Set for every row, also where a name decides, so that "Black by name over the board" shows
    // the name winning over an unflipped board.
    g.SetBoardFlipped(r.flipped ? 1 : 0);
    if (r.result != nullptr) {
      support::MoveEntry entry(g);
      // Play does not hand back a first-move flag, so the one RecordEntry needs is worked out from
      // the game itself.
      std::int16_t first = HoldsOnlyTheEmptyFirstPair(g);
      Entry e;
      e.text = r.result;
      e.side = r.resultSide;
      ASSERT_EQ(RecordEntry(g, first, e), EntryOutcome::kResult);
    }
    // A game read back from its file gives what the game in hand gives.
    const std::string bytes = GameFileBytes(g);
    const DeskRow row = SummariseGameBytes("g.chs", bytes, kMe, D("2027-01-10"));
    ASSERT_TRUE(row.Readable()) << row.Error;
    EXPECT_EQ(row.MyColour, r.colour);
    EXPECT_EQ(row.State, r.state);
    EXPECT_EQ(row.Pairs, r.pairs);
    // The opponent is the name on the side that is not MyColour, even when both names are the
    // player's.
    EXPECT_EQ(row.Opponent(), r.colour == 'W' ? r.black : r.white);
    EXPECT_EQ(row.Event, "ICCF Open");
    // -1 stands for an unknown number of days; 0 is a real count, for a move sent today.
    EXPECT_EQ(row.Days, -1) << "no dates, no days";
    EXPECT_FALSE(row.HasDaysLeft);
    if (r.plies == 0) {
      EXPECT_EQ(row.LastMove, "");
    }
    // The result keyword is the newest half of the score, so it is shown as the last move just as
    // it was typed.
    if (r.result != nullptr) {
      EXPECT_EQ(row.LastMove, r.result);
    }
  }
}

// The text must come from the newest half-move, not from a fixed half of the newest pair, so it is
// checked after White, after Black and after White again. Three half-moves make 2 pairs.
TEST(DeskSummary, LastMoveIsTheNewestHalfMovesText) {
  ChessGame g;
  support::NewGame(g, kAbbreviated);
  support::MoveEntry entry(g);
  ASSERT_EQ(entry.Add("e4", 'W'), 1);
  EXPECT_EQ(SummariseGame(g, kMe, D("2027-01-01")).LastMove, "e4");
  ASSERT_EQ(entry.Add("c5", 'B'), 1);
  EXPECT_EQ(SummariseGame(g, kMe, D("2027-01-01")).LastMove, "c5");
  ASSERT_EQ(entry.Add("Nf3", 'W'), 1);
  const DeskRow row = SummariseGame(g, kMe, D("2027-01-01"));
  EXPECT_EQ(row.LastMove, "Nf3");
  EXPECT_EQ(row.Pairs, 2);
  // A promotion, as the score shows it.
  ChessGame promoted;
  support::NewGame(promoted, kAbbreviated);
  support::MoveEntry moves(promoted);
  for (const char* m : {"e4", "d5", "exd5", "c6", "dxc6", "Nf6", "cxb7", "Nbd7"})
    ASSERT_EQ(moves.Add(m, SideToMove(promoted)), 1) << m;
  // The typed text names no piece; the knight goes in as the third argument, and the summary adds
  // it to the move as "=N".
  ASSERT_EQ(moves.Add("bxa8", 'W', 'N'), 1);
  EXPECT_EQ(SummariseGame(promoted, kMe, D("2027-01-01")).LastMove, "bxa8=N");
}

// The newest half-move carries the dates; the game has a control of 10
// moves in 30 days.
TEST(DeskSummary, DaysSinceTheLastMoveAndBeforeTheControl) {
  // The days run from the date sent, or from the date received when nothing was sent. Sent on 3
  // January and today the 8th gives 5; received on the 2nd and today the 5th gives 3. Without
  // dates, or with a today before the last date, the count is -1.
  struct Row {
    const char* what;
    int plies;           // half-moves; the newest gets the dates
    const char* received;
    const char* sent;
    const char* today;
    bool control;
    std::int32_t days;
    bool hasLeft;
    // The 30 days allowed, less the 12 used by the side to move, less the days now running: 30 -
    // 12 - 5 = 13. An unknown count of -1 takes nothing off, which leaves 18 and not 19.
    std::int32_t left;
    DeskState state;
  } rows[] = {
      {"arrived 5 days ago, my move", 6, "2027-01-01", "2027-01-03", "2027-01-08", true, 5, true, 30 - 12 - 5,
       DeskState::YourMove},
      {"sent today, waiting", 7, "2027-01-01", "2027-01-03", "2027-01-03", true, 0, true, 30 - 12,
       DeskState::Waiting},
      {"received only", 7, "2027-01-02", "", "2027-01-05", true, 3, true, 30 - 12 - 3, DeskState::Waiting},
      {"no control", 6, "2027-01-01", "2027-01-03", "2027-01-08", false, 5, false, 0, DeskState::YourMove},
      {"no dates", 6, "", "", "2027-01-08", true, -1, true, 30 - 12, DeskState::YourMove},
      {"today before the last date", 6, "2027-01-01", "2027-01-03", "2026-12-30", true, -1, true, 30 - 12,
       DeskState::YourMove},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ChessGame g;
    Play(g, r.plies);
    HalfMoveClock c;
    // Parsed directly and not through D, which expects every text to be a date; here an empty text
    // means that no date was entered.
    ParseIsoDate(r.received, c.Received);
    ParseIsoDate(r.sent, c.Sent);
    // The newest half-move belongs to White after an odd number of half-moves and to Black after
    // an even one.
    PutNewestClock(g, r.plies % 2 == 1 ? 'W' : 'B', c);
    if (r.control) g.Clock.Control = TimeControl{10, 30, 0};
    // Each side has used 12 days before.
    g.PutTimeW(12);
    g.PutTimeB(12);
    const DeskRow row = SummariseGame(g, kMe, D(r.today));
    EXPECT_EQ(row.State, r.state);
    EXPECT_EQ(row.Days, r.days);
    EXPECT_EQ(row.HasDaysLeft, r.hasLeft);
    if (r.hasLeft) {
      EXPECT_EQ(row.DaysLeft, r.left);
    }
  }
}

// From 2 to 12 January is 10 days. Black's leave from the 3rd to the 6th counts both end days, so
// 4 come off and 6 are charged: 24 left. Days itself stays 10, since it tells how long the move
// has been out, leave or not.
TEST(DeskSummary, DaysLeftLeaveOutTheMoversLeave) {
  ChessGame g;
  Play(g, 7);  // Black to move, the player is White: waiting on Black
  PutNewestClock(g, 'W', HalfMoveClock{D("2027-01-01"), D("2027-01-02"), 1});
  g.Clock.Control = TimeControl{10, 30, 0};
  g.Clock.LeaveB.push_back(LeavePeriod{D("2027-01-03"), D("2027-01-06")});
  const DeskRow row = SummariseGame(g, kMe, D("2027-01-12"));
  EXPECT_EQ(row.Days, 10);
  EXPECT_EQ(row.DaysLeft, 30 - 6) << "four of the ten days are Black's leave";
}

// Each side's days left as the Clock counts them, whoever is to move: the
// days running since the last posting (transit included) count for neither.
// A control of 10 moves in 30 days; White is the player.
TEST(DeskSummary, MyDaysAndTheOpponentsDaysAsTheClockCountsThem) {
  // mine is 30 - timeW and theirs 30 - timeB, so 12 and 49 days used give 18 and -19. The today of
  // a row must not change either figure, even weeks after the last posting; that is where these
  // two differ from DaysLeft, which also takes off the running days.
  struct Row {
    const char* what;
    int plies;        // 7: Black to move, waiting; 8: White to move, my move
    std::int16_t timeW, timeB;
    bool leaveB;      // four days of Black's leave inside Black's last move
    const char* today;
    std::int32_t mine, theirs;
    std::vector<std::string> oversteps;
  } rows[] = {
      {"waiting, both within", 7, 12, 20, false, "2027-02-20", 18, 10, {}},
      {"waiting on Black, 19 over by the Clock", 7, 12, 49, false, "2027-03-20", 18, -19,
       {"Black: 49 days used, 19 over the 30 allowed by move 10"}},
      {"my move, White over", 8, 35, 20, false, "2027-01-20", -5, 10,
       {"White: 35 days used, 5 over the 30 allowed by move 10"}},
      {"Black's leave is left out of Black's days", 7, 12, 20, true, "2027-02-20", 18, 14, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ChessGame g;
    Play(g, r.plies);
    g.Clock.Control = TimeControl{10, 30, 0};
    // Black's newest move: received on 2 January, posted on 10 January.
    PutClockAt(g, 2, 'B', HalfMoveClock{D("2027-01-02"), D("2027-01-10"), 8});
    // The totals are put in after the dated move, so the figures of the table are the ones that
    // stand.
    g.PutTimeW(r.timeW);
    g.PutTimeB(r.timeB);
    if (r.leaveB) {
      g.Clock.LeaveB.push_back(LeavePeriod{D("2027-01-04"), D("2027-01-07")});
      // Leave added after the move was dated is not in Black's total until this recount. The 4
      // leave days bring 20 down to 16, and so 30 - 16 = 14 days left.
      RecountClock(g);
    }
    const DeskRow row = SummariseGame(g, kMe, D(r.today));
    ASSERT_TRUE(row.HasDaysLeft);
    // The desk is held to the Clock's own count first and to the table's figure afterwards, so the
    // two views of one game cannot drift apart unnoticed.
    EXPECT_EQ(row.MyDaysLeft, SideStanding(g, 'W').DaysLeft) << "as the Clock counts it";
    EXPECT_EQ(row.OpponentDaysLeft, SideStanding(g, 'B').DaysLeft);
    EXPECT_EQ(row.MyDaysLeft, r.mine);
    EXPECT_EQ(row.OpponentDaysLeft, r.theirs);
    EXPECT_EQ(row.Oversteps, r.oversteps);
    const std::vector<std::string> cells = DeskCells(row);
    // A negative figure is shown without its sign: -5 becomes "5 over".
    EXPECT_EQ(cells[static_cast<int>(DeskColumn::MyDaysLeft)], r.mine < 0 ? std::to_string(-r.mine) + " over" : std::to_string(r.mine));
    EXPECT_EQ(cells[static_cast<int>(DeskColumn::OpponentDaysLeft)],
              r.theirs < 0 ? std::to_string(-r.theirs) + " over" : std::to_string(r.theirs));
  }
  // The player as Black: the columns turn with the side.
  ChessGame g;
  // After 7 half-moves Black is to move, so with the player as Black the state is YourMove, and
  // Black's 49 days give the player's -19.
  Play(g, 7, "Petra Black", "John Smith");
  g.Clock.Control = TimeControl{10, 30, 0};
  g.PutTimeW(12);
  g.PutTimeB(49);
  const DeskRow row = SummariseGame(g, kMe, D("2027-02-01"));
  EXPECT_EQ(row.State, DeskState::YourMove);
  EXPECT_EQ(row.MyDaysLeft, -19);
  EXPECT_EQ(row.OpponentDaysLeft, 18);
  // A game without a control has neither.
  g.Clock.Control = TimeControl{};
  EXPECT_FALSE(SummariseGame(g, kMe, D("2027-02-01")).HasDaysLeft);
}

// The limit is inclusive: sent on 1 January, the move is 13 days old on the 14th with nothing due,
// and 14 days old on the 15th with a repeat due.
TEST(DeskSummary, RepeatAtFourteenDaysOfWaiting) {
  struct Row {
    const char* today;
    int plies;
    std::int32_t days;
    bool repeat;
  } rows[] = {
      {"2027-01-14", 7, 13, false}, {"2027-01-15", 7, 14, true}, {"2027-03-01", 7, 59, true},
      // On the player's own move there is nothing to repeat.
      {"2027-01-15", 6, 14, false},
  };
  for (const Row& r : rows) {
    ChessGame g;
    Play(g, r.plies);
    PutNewestClock(g, r.plies % 2 == 1 ? 'W' : 'B', HalfMoveClock{D("2026-12-30"), D("2027-01-01"), 2});
    const DeskRow row = SummariseGame(g, kMe, D(r.today));
    EXPECT_EQ(row.Days, r.days) << r.today;
    EXPECT_EQ(row.Repeat, r.repeat) << r.today;
    // A repeat that is due replaces the word "Waiting" in the text, though the state of the row is
    // still Waiting.
    EXPECT_EQ(DeskStateText(row), r.repeat ? "Repeat due" : r.plies % 2 == 1 ? "Waiting" : "Your move");
  }
}

// A game whose event allows no engines says so in its event's cell, read
// from its file.
TEST(DeskSummary, TheRuleAgainstEnginesShowsWithTheEvent) {
  ChessGame g;
  Play(g, 4);
  g.PutEvent("Postal Cup");
  // Goes through the bytes of the game file on every call, so the mark has to survive being
  // written and read, not just being set in memory.
  const auto event = [](const ChessGame& game) {
    const DeskRow row = SummariseGameBytes("g.chs", GameFileBytes(game), kMe, D("2027-01-01"));
    return DeskCells(row)[static_cast<int>(DeskColumn::Event)];
  };
  EXPECT_EQ(event(g), "Postal Cup");
  g.NoEngines = 1;
  EXPECT_EQ(event(g), "Postal Cup (no engines)");
  g.PutEvent("");
  // Without an event the note stands alone, with no blank before it.
  EXPECT_EQ(event(g), "(no engines)");
}

TEST(DeskSummary, ADamagedFileIsARowWithItsReason) {
  ChessGame g;
  Play(g, 8);
  const std::string good = GameFileBytes(g);
  // Nothing at all, plain text, and the first half of a good file: each must end in the same
  // reason, and the row keeps its file name so the player can tell which file it was.
  for (const std::string& bytes : {std::string(), std::string("not a game"), good.substr(0, good.size() / 2)}) {
    const DeskRow row = SummariseGameBytes("x/broken.chs", bytes, kMe, D("2027-01-01"));
    EXPECT_FALSE(row.Readable());
    EXPECT_EQ(row.File, "x/broken.chs");
    EXPECT_EQ(row.Error, "not a game file, or a damaged one");
  }
}

// Sets just the fields that the order depends on. The rest keep their defaults, among them an
// empty Error, so the row counts as readable.
DeskRow Made(const char* file, DeskState state, std::int32_t days, bool hasLeft = false, std::int32_t left = 0) {
  DeskRow r;
  r.File = file;
  r.State = state;
  r.Days = days;
  r.HasDaysLeft = hasLeft;
  r.DaysLeft = left;
  return r;
}

// The player's own moves come first, fewest days left before more (-2, 2, 10), then the longer
// wait (9 before 2), then the file name (b before c). Games without a control follow, longest wait
// first and unknown days last. Waiting games go by days alone, so one with 1 day left still comes
// after one waiting 30. Finished games and then unreadable files close the list.
TEST(DeskOrder, MostUrgentFirst) {
  DeskRow broken;
  broken.File = "a-broken.chs";
  broken.Error = "not a game file, or a damaged one";
  // In the order of urgency.
  const std::vector<DeskRow> expected = {
      Made("m-over.chs", DeskState::YourMove, 3, true, -2),
      Made("k-two-left.chs", DeskState::YourMove, 1, true, 2),
      Made("a-ten-left-old.chs", DeskState::YourMove, 9, true, 10),
      Made("b-ten-left-new.chs", DeskState::YourMove, 2, true, 10),
      Made("c-ten-left-new.chs", DeskState::YourMove, 2, true, 10),
      Made("z-no-control-old.chs", DeskState::YourMove, 20),
      Made("y-no-control.chs", DeskState::YourMove, 4),
      Made("x-no-dates.chs", DeskState::YourMove, -1),
      Made("w-waiting-long.chs", DeskState::Waiting, 30),
      Made("a-waiting.chs", DeskState::Waiting, 5, true, 1),
      Made("b-waiting-no-dates.chs", DeskState::Waiting, -1),
      Made("a-won.chs", DeskState::Won, -1),
      Made("b-drawn.chs", DeskState::Drawn, -1),
      Made("c-lost.chs", DeskState::Lost, -1),
      broken,
  };
  // Starts from the exact reverse, so a sort that leaves rows where they are cannot pass.
  std::vector<DeskRow> rows(expected.rbegin(), expected.rend());
  SortByUrgency(rows);
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].File, expected[i].File) << i;
}

TEST(DeskFilter, OpponentEventAndFileName) {
  DeskRow r;
  r.White = "John Smith";
  r.Black = "Petra Black";
  r.Event = "ICCF Open";
  r.File = "cup/round2.chs";
  // Makes Petra Black the opponent. The filter looks at that name and not at the player's, which
  // is why "smith" finds nothing below.
  r.MyColour = 'W';
  // Any part of the opponent, event or file name matches, whatever its case, and an empty filter
  // lets every row through.
  for (const char* yes : {"", "petra", "BLACK", "iccf", "round2", "cup/"}) EXPECT_EQ(DeskRowMatches(r, yes), 1) << yes;
  // The player's own name is no filter for the opponent.
  for (const char* no : {"smith", "round3", "xyz"}) EXPECT_EQ(DeskRowMatches(r, no), 0) << no;
}

TEST(DeskOutput, TextAndJsonInTheSameOrder) {
  // The literal is split because a hex escape takes in all the hex digits after it: unsplit, the
  // "a" of "ant" would become part of \xa9.
  DeskRow a = Made("g\xc3\xa9" "ant.chs", DeskState::YourMove, 3, true, 7);
  // Differs from the 7 of DaysLeft on purpose: the text table prints the 10, while the JSON
  // carries both.
  a.MyDaysLeft = 10;
  a.OpponentDaysLeft = -4;
  a.Oversteps = {"Petra: 4 over"};
  a.White = "John Smith";
  a.Black = "Ren\xc3\xa9 \"Q\" M\xc3\xbcller";
  a.Event = "Cup";
  a.Pairs = 12;
  a.LastMove = "Nf3";
  // No days left are set here, so the text leaves those cells blank and the JSON writes null, not
  // 0.
  DeskRow b = Made("old.chs", DeskState::Waiting, 15);
  b.White = "Ann";
  b.Black = "John Smith";
  b.MyColour = 'B';
  b.Repeat = true;
  b.Pairs = 1;
  b.LastMove = "e4";
  DeskRow c;
  c.File = "bad.chs";
  // With an error the text shows "Unreadable", the file and the reason, and the JSON writes null
  // for all but the file and the error.
  c.Error = "not a game file, or a damaged one";
  // Wide characters take two columns each, a combining mark none.
  DeskRow d = Made("\xe6\x9d\x8e.chs", DeskState::Waiting, 2);
  d.White = "John Smith";
  // Two wide characters take 4 columns and " (Li Ming)" 10, together 14. That is one short of the
  // 15 of the longest name, so three blanks follow: one to fill the column and two between
  // columns.
  d.Black = "\xe6\x9d\x8e\xe6\x98\x8e (Li Ming)";
  d.Event = "Cafe\xcc\x81";
  // The unreadable row stands before a waiting one, which shows that the output keeps the order it
  // is given and does not sort.
  const std::vector<DeskRow> rows = {a, b, c, d};
  EXPECT_EQ(DeskText(rows),
            "Opponent         To move     Days  My days left  Opponent's days left  Last move  Moves  Colour  Event  File\n"
            "Ren\xc3\xa9 \"Q\" M\xc3\xbcller  Your move      3            10                4 over  Nf3           12  White   Cup    "
            "g\xc3\xa9" "ant.chs  Petra: 4 over\n"
            "Ann              Repeat due    15                                      e4             1  Black          old.chs\n"
            "                 Unreadable                                                                             bad.chs    "
            "not a game file, or a damaged one\n"
            "\xe6\x9d\x8e\xe6\x98\x8e (Li Ming)   Waiting        2                                                     0  White   "
            "Cafe\xcc\x81   \xe6\x9d\x8e.chs\n");
  EXPECT_EQ(DeskJson({a, b, c}),
            "[\n"
            "  {\"file\": \"g\xc3\xa9""ant.chs\", \"white\": \"John Smith\", \"black\": \"Ren\xc3\xa9 \\\"Q\\\" "
            "M\xc3\xbcller\", \"event\": \"Cup\", \"my_colour\": \"white\", \"pairs\": 12, \"last_move\": \"Nf3\", "
            "\"state\": \"your-move\", \"days\": 3, \"days_left\": 7, \"my_days_left\": 10, "
            "\"opponent_days_left\": -4, \"repeat\": false, \"report_to_director\": false, \"repeats_sent\": 0, " "\"draw_offered\": false, \"error\": null},\n"
            "  {\"file\": \"old.chs\", \"white\": \"Ann\", \"black\": \"John Smith\", \"event\": \"\", "
            "\"my_colour\": \"black\", \"pairs\": 1, \"last_move\": \"e4\", \"state\": \"waiting\", \"days\": 15, "
            "\"days_left\": null, \"my_days_left\": null, \"opponent_days_left\": null, \"repeat\": true, \"report_to_director\": false, \"repeats_sent\": 0, " "\"draw_offered\": false, \"error\": null},\n"
            "  {\"file\": \"bad.chs\", \"white\": null, \"black\": null, \"event\": null, \"my_colour\": null, "
            "\"pairs\": null, \"last_move\": null, \"state\": null, \"days\": null, \"days_left\": null, "
            "\"my_days_left\": null, \"opponent_days_left\": null, \"repeat\": null, \"report_to_director\": null, " "\"repeats_sent\": null, \"draw_offered\": null, \"error\": \"not a game file, or a damaged one\"}\n"
            "]\n");
  EXPECT_EQ(DeskJson({}), "[]\n");
}

}  // namespace
