// The clock of a whole game: its half-moves with their dates and days, each
// side's running totals, where each side stands before its next control,
// the oversteps, and the days since the last move. Every function rotates
// the move list and leaves it as it was.
#pragma once

#include <cstdint>
#include <memory>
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
  std::int64_t Total = 0;     // the side's running total after it
};

// Every half-move with a text, in order of play. The running totals start
// from what the side's total holds beyond the half-moves' own days (time an
// older file kept only as a total), so each side's last row ends on its
// TimeW or TimeB.
std::vector<ClockRow> ClockRows(const ChessGame& game);

// An overstep and the half-move it falls at.
struct GameOverstep {
  int Pair = 0;  // place of the half-move's pair in the move list, from 0
  char Side = 'W';
  std::string Text;
};

// The clock of a game counted once: its rows, each side's days, moves and
// oversteps. It is kept with the game and counted again only when the pairs,
// the clock settings or the totals have changed since.
struct ClockCount {
  std::vector<ClockRow> Rows;
  std::int64_t Own[2] = {0, 0};         // the days of White's and of Black's half-moves
  // The Used of every half of each side, a half without a text too (which
  // no game entered has): what the file's move lines hold for the totals.
  std::int64_t Held[2] = {0, 0};
  std::int16_t MovesMade[2] = {0, 0};
  bool Dated = false;                    // some half-move carries a date
  std::vector<GameOverstep> Oversteps[2];  // White's and Black's, in the words of ControlOversteps

  // The row of the half-move of side in the pair at place (from 0); null for none.
  const ClockRow* RowAt(int place, char side) const;

  // What it was counted from.
  std::vector<ChessMove> Pairs;
  GameClock Clock;
  std::int16_t TimeW = 0;
  std::int16_t TimeB = 0;
  std::vector<int> rowOf;  // 2 * place + (side == 'B'), -1 for none
};
std::shared_ptr<const ClockCount> CountClock(const ChessGame& game);

// The half-moves of the game that one side made.
std::int16_t MovesMadeBy(const ChessGame& game, char side);

// Where side ('W' or 'B') stands: its total (TimeW or TimeB), its moves and
// the days left before its next control.
ControlStanding SideStanding(const ChessGame& game, char side);

// Every overstep of both sides, White's first, in the words of ControlOversteps.
std::vector<std::string> GameOversteps(const ChessGame& game);

// The line of one side in the move dialogs: ShortStandingText, and how many
// oversteps the side has made: "White: 9 days, 6 left, 1 overstep".
std::string SideClockLine(const ChessGame& game, char side);

// Every overstep of both sides, White's first, each at its half-move.
std::vector<GameOverstep> GameOverstepsAt(const ChessGame& game);

// Days from the newest recorded half-move's Sent date (or its Received date
// when it has no Sent date) to today; -1 when it has neither or today is earlier.
std::int32_t DaysSinceLastMove(const ChessGame& game, const ClockDate& today);

// 1 when the game holds a date, a time control or a leave period: then the
// game file carries its clock.
int HasClockData(const ChessGame& game);

// Puts the clock of the newest half-move of side: White's half of the newest
// pair, or Black's.
void PutNewestClock(ChessGame& game, char side, const HalfMoveClock& clock);

// After dates or leave were corrected: each dated half-move's Used becomes
// its days (a half-move whose dates give none keeps its Used), and TimeW and
// TimeB change by the difference, held at the 16-bit limits.
void RecountClock(ChessGame& game);

// The time of a side that its half-moves do not hold: its total less their
// days (time an older file kept only as a total). Counted over the Used of
// every half, as the file keeps them.
std::int64_t CarriedTime(const ChessGame& game, char side);

// Sets each side's total to carried time plus the days of its half-moves
// (every half's Used), held at the 16-bit limits; 0 when one had to be held.
int SettleTotals(ChessGame& game, const std::int64_t (&carried)[2]);

// As a server counts: a half-move with a Sent date and no Received date
// takes the Sent date of the half-move before it, the opponent's, as its
// Received date. Then the clock is counted again (RecountClock).
void DateReceiptsFromSent(ChessGame& game);

// Clears every half-move's clock and the game's control and leave.
void ClearClock(ChessGame& game);

// Copies the clock of from into to: each pair's dates and days (pair for
// pair, as far as both scores go), the control, the leave and both totals.
// from ends as it began.
void CopyClock(ChessGame& to, const ChessGame& from);

// Puts the clock of the half-move of side in the pair at place (from 0);
// nothing when there is no such pair.
void PutClockAt(ChessGame& game, int place, char side, const HalfMoveClock& clock);

// The clock of the side to move for a status line: its standing in the words
// of StandingText, and how many oversteps the game holds. "" for a game
// without clock data and for a decided game.
std::string ClockStatusLine(const ChessGame& game);

// Dates that cannot be right (DoubtsAbout), the move answered being the
// opponent's half-move just before.
// Each row's, for the rows of ClockRows.
std::vector<std::vector<DateDoubt>> RowDoubts(const std::vector<ClockRow>& rows, const ClockDate& today);
// Those of side's next half-move, which answers the newest one recorded.
std::vector<DateDoubt> NextHalfMoveDoubts(const ChessGame& game, char side, const ClockDate& received,
                                          const ClockDate& sent, const ClockDate& today);
