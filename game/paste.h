// The opponent's move read from a pasted message: an e-mail or any text as
// players write it ("24...Nd7", "24. ... Nd7", "24 Nd7", "24.Bg5 Nd7",
// long forms such as "Ng8-f6", ICCF numbers such as "7866"), with the day it
// was sent ("Sent: 2026-12-20") and the day the player's own move reached
// the opponent ("received 2026-12-18"), as this program's messages say them.
#pragma once

#include <string>

#include "calendar.h"
#include "chessgam.h"

struct PastedMove {
  bool Found = false;
  // The move as Enter Moves takes it: in the game's notation, or in ICCF
  // numbers when numbers is asked for.
  std::string Text;
  std::string AsWritten;  // the words of the message it was found in
  ClockDate Sent;         // the day the opponent's move was sent; unset when the text gives none
  ClockDate Received;     // the day the player's move reached the opponent; unset when none
  std::string Reason;     // why no move was found
};

// Finds the move of the side to move of game in text: the move numbered as
// the side's next move, else the one legal move of that side the text
// holds. game is left as it was.
PastedMove FindPastedMove(ChessGame& game, const std::string& text, bool numbers);
