// What the exchange of moves by post and e-mail keeps in a game: each
// player's e-mail address, the days of silence after which a move is sent
// again, and the repeats sent. The draw offered with a half-move is kept
// with its clock (HalfMoveClock::DrawOffered). All of it travels in the
// clock section of the game file (clockfile.h).
#pragma once

#include <cstdint>
#include <vector>

#include "calendar.h"

// An address, terminator included.
constexpr int kEmailSize = 80;

// The days of silence after which a waiting player sends the move again,
// unless the game sets its own.
constexpr std::int32_t kRepeatDays = 14;
// The repeats sent of one move before its silence goes to the director.
constexpr std::int16_t kMostRepeats = 2;

// One repeat of a half-move: its number (1 for the first) and the day it
// was sent.
struct MoveRepeat {
  std::int16_t Place = 0;  // the place of the half-move's pair in the score, from 0
  char Side = 'W';
  std::int16_t Number = 1;
  ClockDate Date;
  bool operator==(const MoveRepeat& o) const {
    return Place == o.Place && Side == o.Side && Number == o.Number && Date == o.Date;
  }
};

struct GameExchange {
  char EmailW[kEmailSize] = "";
  char EmailB[kEmailSize] = "";
  // The game's own repeat interval in days; 0 for kRepeatDays.
  std::int16_t RepeatDays = 0;
  // In the order sent.
  std::vector<MoveRepeat> Repeats;

  const char* Email(char side) const { return side == 'W' ? EmailW : EmailB; }
  bool IsEmpty() const { return EmailW[0] == '\0' && EmailB[0] == '\0' && RepeatDays == 0 && Repeats.empty(); }
  std::int32_t Interval() const { return RepeatDays > 0 ? RepeatDays : kRepeatDays; }
};

class ChessGame;

// 1 when the game holds an address, an interval, a repeat or a draw offer:
// then its file carries a clock section for them.
int HasExchangeData(const ChessGame& game);

// The repeats recorded of the half-move of side in the pair at place, in
// the order sent.
std::vector<MoveRepeat> RepeatsOf(const ChessGame& game, int place, char side);

// Records the next repeat of that half-move, sent on date; returns its
// number. Nothing is recorded, and 0 returned, once kMostRepeats are.
std::int16_t RecordRepeat(ChessGame& game, int place, char side, const ClockDate& date);

// Forgets the repeats of that half-move (it was taken back).
void DropRepeatsOf(ChessGame& game, int place, char side);
