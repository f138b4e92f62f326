// The clock of a whole game: its half-moves with their dates and days, each
// side's running totals, where each side stands before its next control,
// the oversteps, and the days since the last move. Every function rotates
// the move list and leaves it as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chessgam.h"
#include "clock.h"

// One recorded half-move as the clock sees it.
struct ClockRow {
  int Pair = 0;               // place of its pair in the move list, from 0
  std::int16_t MoveNum = 0;   // the pair's number
  char Side = 'W';
  std::int16_t SideMove = 0;  // the side's own count of moves, from 1
  std::string Text;           // the move text as held
  HalfMoveClock Clock;
  std::int32_t Days = 0;      // days of a dated half-move, else its typed time
  std::string Refusal;        // why its dates give no days ("" when they do)
  std::int32_t Total = 0;     // the side's running total after it
};

// Every half-move with a text, in order of play. The running totals start
// from what the side's total holds beyond the half-moves' own days (time an
// older file kept only as a total), so each side's last row ends on its
// TimeW or TimeB.
std::vector<ClockRow> ClockRows(ChessGame& game);

// The half-moves of the game that one side made.
std::int16_t MovesMadeBy(ChessGame& game, char side);

// Where side ('W' or 'B') stands: its total (TimeW or TimeB), its moves and
// the days left before its next control.
ControlStanding SideStanding(ChessGame& game, char side);

// Every overstep of both sides, White's first, in the words of ControlOversteps.
std::vector<std::string> GameOversteps(ChessGame& game);

// An overstep and the half-move it falls at.
struct GameOverstep {
  int Pair = 0;  // place of the half-move's pair in the move list, from 0
  char Side = 'W';
  std::string Text;
};
// Every overstep of both sides, White's first, each at its half-move.
std::vector<GameOverstep> GameOverstepsAt(ChessGame& game);

// Days from the newest recorded half-move's Sent date (or its Received date
// when it has no Sent date) to today; -1 when it has neither or today is earlier.
std::int32_t DaysSinceLastMove(ChessGame& game, const ClockDate& today);

// 1 when the game holds a date, a time control or a leave period: then the
// game file carries its clock.
int HasClockData(ChessGame& game);

// Puts the clock of the newest half-move of side: White's half of the newest
// pair, or Black's.
void PutNewestClock(ChessGame& game, char side, const HalfMoveClock& clock);

// After dates or leave were corrected: each dated half-move's Used becomes
// its days (a half-move whose dates give none keeps its Used), and TimeW and
// TimeB change by the difference, held at the 16-bit limits.
void RecountClock(ChessGame& game);

// Clears every half-move's clock and the game's control and leave.
void ClearClock(ChessGame& game);

// Copies the clock of from into to: each pair's dates and days (pair for
// pair, as far as both scores go), the control, the leave and both totals.
// from ends as it began.
void CopyClock(ChessGame& to, ChessGame& from);

// Puts the clock of the half-move of side in the pair at place (from 0);
// nothing when there is no such pair.
void PutClockAt(ChessGame& game, int place, char side, const HalfMoveClock& clock);

// The clock of the side to move for a status line: its standing in the words
// of StandingText, and how many oversteps the game holds. "" for a game
// without clock data and for a decided game.
std::string ClockStatusLine(ChessGame& game);

// Dates that cannot be right (DoubtsAbout), the move answered being the
// opponent's half-move just before.
// Each row's, for the rows of ClockRows.
std::vector<std::vector<DateDoubt>> RowDoubts(const std::vector<ClockRow>& rows, const ClockDate& today);
// Those of side's next half-move, which answers the newest one recorded.
std::vector<DateDoubt> NextHalfMoveDoubts(ChessGame& game, char side, const ClockDate& received,
                                          const ClockDate& sent, const ClockDate& today);
