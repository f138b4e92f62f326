// The message of a move: the one text sent with each move by post or by
// e-mail, made from the game. The card, the e-mail and the command line all
// take it from here. Also where the player's exchange stands while the
// opponent is silent (the repeats), and the mailto: address of an e-mail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chessgam.h"
#include "conditional.h"
#include "numeric.h"

// The player's move to send
// ----------------------------------------------------------------------------

// The player's half-move that the next message carries, and the opponent's
// half-move it answers.
struct MoveToSend {
  // The newest half-move when it is the player's, and the game is in
  // progress or that half-move is the result keyword that decided it.
  bool Found = false;
  int Place = -1;  // its pair's place, from 0
  std::int16_t Number = 0;
  char Side = 'W';
  int TheirPlace = -1;  // the opponent's half-move before it; -1 for none
  std::int16_t TheirNumber = 0;
  // Why there is none: "Your reply to 3. d4 is not entered yet." and the like.
  std::string Refusal;
};
// The refusal names the opponent's move as shown gives it (pair for pair
// with the score), else as stored.
MoveToSend FindMoveToSend(const ChessGame& game, char side,
                          const std::vector<numeric::NumericPair>* shown = nullptr);

// The silence of the opponent
// ----------------------------------------------------------------------------

// Where a game stands whose newest half-move is the player's and still
// unanswered.
struct Silence {
  bool Waiting = false;  // the game is in progress and the player's move the newest
  int Place = -1;        // that half-move's pair place
  char Side = 'W';
  std::int16_t Repeats = 0;  // the repeats sent of it
  ClockDate LastSent;        // the day of the last message: its Sent date (else its Received) or its newest repeat
  std::int32_t Days = -1;    // from LastSent to today; -1 without a date
  // The game's interval has passed since the last message: with fewer than
  // kMostRepeats repeats sent, the next is due; with them all, the silence
  // goes to the director.
  bool RepeatDue = false;
  bool ReportDue = false;
};
Silence SilenceOf(const ChessGame& game, char side, const ClockDate& today);

// The message
// ----------------------------------------------------------------------------

struct MoveMessage {
  std::string Subject;  // "ICCF Open: White - Black, 23...Nf6 24.Bg5"
  std::string Body;     // lines ending in '\n'
  std::string Refusal;  // why there is no message (FindMoveToSend); both texts empty then
};

// "Repeat 1 of the message of 2026-12-20" (the day the move was sent; none
// without it); "" for repeat 0.
std::string RepeatMark(std::int16_t repeat, const ClockDate& original);

// The message of the player's (side's) move to send, the moves in the texts
// of shown (numeric::ShownPairs or the pairs of another notation, pair for
// pair with the score): the event and game, the opponent's move confirmed
// with the day it was sent and the day it arrived, the reply numbered, its
// Sent date, a draw offer or a resignation, the conditional lines sent with
// it, each side's days used and left,
// and the whole score in one paragraph from move 1. repeat 1 or 2 marks it
// as that repeat, sent on repeatDate. Dates are ISO.
// The conditional lines follow the reply, in lines (as the card prints them).
MoveMessage MakeMoveMessage(const ChessGame& game, const std::vector<numeric::NumericPair>& shown, char side,
                            std::int16_t repeat = 0, const ClockDate& repeatDate = ClockDate{},
                            LineNotation lines = LineNotation::kGame);

// The mailto: address of an e-mail to the address with that subject and
// body, each byte outside the unreserved characters percent-encoded, the
// body's line ends as CR LF.
std::string MailtoUrl(const std::string& address, const std::string& subject, const std::string& body);
