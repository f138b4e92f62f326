// The games desk: what one game file tells at a glance (whose move it is,
// the player's colour, the opponent, the last move, the days since it and
// before the next control), the order of urgency, and the desk as text and
// as JSON for the command line. Shared by the desk window and --desk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chessgam.h"
#include "clock.h"
#include "exchange.h"
#include "player.h"

// One game's summary
// ----------------------------------------------------------------------------

enum class DeskState { YourMove, Waiting, Won, Lost, Drawn };

// "your-move", "waiting", "won", "lost", "drawn".
const char* DeskStateName(DeskState state);


struct DeskRow {
  std::string File;   // the path as listed, relative to the desk's folder (as the system names it: UTF-8)
  std::string Error;  // why the file could not be read; "" when it was
  // The header texts as the game holds them (UTF-8).
  std::string White, Black, Event;
  char MyColour = 'W';
  int Pairs = 0;         // move pairs with at least one half-move
  std::string LastMove;  // the newest half-move's text; "" for none
  DeskState State = DeskState::YourMove;
  // Days since the last move arrived (your move) or was sent (waiting); -1
  // without dates.
  std::int32_t Days = -1;
  // Days left to the side to move before its next control, counting the days
  // since the last move outside its leave; only with HasDaysLeft.
  bool HasDaysLeft = false;
  std::int32_t DaysLeft = 0;
  // Each side's days left before its next control as the Clock counts them:
  // its recorded days, each outside its own leave, against the control; only
  // with HasDaysLeft. Negative once the side is over.
  std::int32_t MyDaysLeft = 0;
  std::int32_t OpponentDaysLeft = 0;
  // What the Clock says of each overstep: those of the moves recorded, then
  // a side over its allowance now, in the words of StandingText. Empty in a
  // decided game.
  std::vector<std::string> Oversteps;
  // The opponent's silence (message.h): a repeat of the player's move is
  // due, or, with every repeat sent, a report to the director.
  bool Repeat = false;
  bool Report = false;
  std::int16_t Repeats = 0;  // the repeats sent of the player's newest move
  // The newest half-move came with a draw offer; in a server game, the
  // server's offer.
  bool DrawOffered = false;
  // A server game: whose move and the days left are the server's, with the
  // opponent's message (UTF-8).
  bool ServerGame = false;
  std::string ServerMessage;
  bool NoEngines = false;  // the event allows no engines; the event's cell says so
  bool Conditionals = false;  // conditional lines went with the last move (conditional.h)

  bool Readable() const { return Error.empty(); }
  const std::string& Opponent() const { return MyColour == 'W' ? Black : White; }
};

// The summary of a game as read from its file, on the day today. The board's
// orientation is the one the file keeps. The move list is left as it was.
// A server game's side, whose move and days left are what the server said at
// the last fetch, and it is never due for a repeat.
DeskRow SummariseGame(const ChessGame& game, const std::vector<std::string>& myNames, const ClockDate& today);

// The summary of a game file's bytes; a damaged or foreign file gives a row
// with only File and Error.
DeskRow SummariseGameBytes(const std::string& file, const std::string& bytes, const std::vector<std::string>& myNames,
                           const ClockDate& today);

// The order of urgency
// ----------------------------------------------------------------------------

// Games on the player's move first, fewest days left first (games without a
// control after those with one), then longest since the move arrived; games
// waiting on the opponent next, longest-waiting first; decided games, then
// unreadable files, last. Ties by file name.
bool MoreUrgent(const DeskRow& a, const DeskRow& b);
void SortByUrgency(std::vector<DeskRow>& rows);

// What the desk shows
// ----------------------------------------------------------------------------

// The texts of one row as the desk shows them, in the columns of DeskColumns.
// Whose move it is and the days come first, where a narrow window still shows them.
enum class DeskColumn { Opponent, State, Days, MyDaysLeft, OpponentDaysLeft, LastMove, Moves, Colour, Event, File, Count };
const char* DeskColumnTitle(DeskColumn column);
// "Your move", "Waiting", "Repeat due", "Report to the director", "Won",
// "Lost", "Drawn"; "Unreadable". A draw offered with the newest half-move,
// or a server game's draw offer, adds ", draw offered" to the first two; a
// game waiting with conditional lines adds " (conditional)".
std::string DeskStateText(const DeskRow& row);
// In UTF-8.
std::vector<std::string> DeskCells(const DeskRow& row);

// 1 when the filter text (UTF-8), letter case aside, occurs in the opponent,
// the event or the file name.
int DeskRowMatches(const DeskRow& row, const std::string& filter);

// The rows as a table of plain text in UTF-8, one line each under a line of
// column titles, lined up by the columns a terminal gives each character; an
// unreadable file's line gives its reason, a line with an overstep says it.
std::string DeskText(const std::vector<DeskRow>& rows);

// The rows as a JSON array in UTF-8, one object per game.
std::string DeskJson(const std::vector<DeskRow>& rows);
