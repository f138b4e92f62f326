// What the printed score sheet and move card show of a game, gathered from
// the game alone as plain texts: no drawing, no window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chessgam.h"
#include "conditional.h"
#include "numeric.h"
#include "player.h"  // PlayerSide: whose side the player has

// The notation of printed moves: one choice for the sheet and the card.
// Numeric is the ICCF numbers, printed while the moves are shown in them.
enum class PrintNotation { AsRecorded, Abbreviated, Long, Numeric };
// The names a setting keeps it by: "recorded", "abbreviated", "long",
// "numeric".
const char* PrintNotationName(PrintNotation notation);
PrintNotation PrintNotationFromName(const std::string& name);

// Every pair of the game as printed in notation: numeric::ShownPairs of the
// game, or of a converted copy for the other notation, or the numbers.
std::vector<numeric::NumericPair> PairsIn(const ChessGame& game, PrintNotation notation);
// The notation of the conditional lines beside the moves printed in notation.
LineNotation LinesIn(const ChessGame& game, PrintNotation notation);

// The clock of one half-move: the day its opponent's move was received, the
// day it was sent, and the days it took. Each text is empty where the game
// keeps none.
struct PrintedClock {
  std::string received, sent, days;
  bool over = false;  // an overstep of the time control falls at this half-move
  bool Empty() const { return received.empty() && sent.empty() && days.empty(); }
};
// The clock of the half-move of side ('W' or 'B') in the pair at index
// (0 for the first pair).
PrintedClock ClockOf(const ChessGame& game, int index, char side);
PrintedClock ClockOf(const ClockCount& count, int index, char side);

// Each side's running total, as printed.
struct SideTotals {
  std::string label;  // what the totals count
  std::string white, black;
};
SideTotals TotalsOf(const ChessGame& game);

// The result as a score sheet gives it: "1-0", "0-1", "\xBD-\xBD", or empty
// while the game is in progress.
std::string ResultText(std::int16_t resolution);

// A player as the header names them: the name, and the rating when there is one.
std::string PlayerWithRating(const char* name, std::int16_t rating);

struct SheetPair {
  int number = 0;
  std::string white, black;
  PrintedClock whiteClock, blackClock;
};

struct BoardFacts {
  // [rank 0..7][file 0..7]: colour 'W' or 'B' and piece letter, or 0 and 0.
  char color[8][8] = {};
  char piece[8][8] = {};
  bool flipped = false;  // Black at the bottom, as the board is shown
};

struct SheetFacts {
  std::string white, black;  // with ratings
  std::string event, date, opening;
  std::vector<SheetPair> pairs;
  bool hasDates = false;  // some half-move has a date or days
  std::string control;    // the time control in words; empty for none
  std::string leave;      // each side's leave periods in words; empty for none
  std::vector<std::string> oversteps;  // in the words of the clock, White's first
  SideTotals totals;
  std::string result;
  std::string comment;  // line breaks as '\n'
  // The conditional lines sent with the last move, one a line ("if 24...Nd7
  // 25.Qe2"); none when the game keeps none that apply.
  std::vector<std::string> conditionals;
  std::string lastMove;  // "41... Kg7", empty before the first move
  BoardFacts board;
  std::string printed;  // the day it is printed, 2026-12-24; empty: none shown
};

// The score of game in notation (every pair, as a placeholder pair reads:
// empty), its header, clock, result, comment and position. The game is
// left as it was.
SheetFacts GatherSheet(const ChessGame& game, bool flipped, PrintNotation notation);

struct CardFacts {
  std::string event;
  std::string game;  // "White - Black"
  std::string date;  // the game's date field
  char side = 'W';   // the player's
  std::string from, to;  // the player and the opponent
  std::string theirMove;  // the opponent's newest move before the reply, "12. e4"; empty for none
  std::string reply;      // the player's half-move to send, "12... e5"; empty for none
  std::string replyNumber;  // without a reply, the number it will have, "12..."; empty with one
  std::string printed;  // the day it is printed, 2026-12-24; empty: none shown
  PrintedClock replyClock;
  // The conditional lines sent with the reply, one after the other: "if
  // 24...Nd7 25.Qe2; if 24...h6 25.Bxf6"; empty for none.
  std::string conditionals;
  bool hasDates = false;
  SideTotals totals;
  std::string whiteName, blackName;
  bool drawOffer = false;  // the reply is a draw, or a move with a draw offered
  // The newest repeat of the reply recorded: "Repeat 1 of 2026-12-20", the
  // day the reply was first sent; empty for none.
  std::string repeat;
  bool resigns = false;    // the reply is a resignation
  // Why there is no card to send: the player's reply to the opponent's
  // newest move is not entered yet, or the game is decided. Empty when the
  // reply is there, and on a card with a blank reply.
  std::string refusal;
};

// The card of the move the player, of side, has to send: the game's newest
// half-move when it is the player's and the game is still in progress (a
// reply entered as a result keyword is sent too). Otherwise the card is
// refused with the reason, or, with blankReply, carries the opponent's
// newest move and no reply, for the reply to be written in by hand.
CardFacts GatherCard(const ChessGame& game, char side, PrintNotation notation, bool blankReply = false);

