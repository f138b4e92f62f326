// The exchange by post and e-mail from the window and the command line: the
// message of the player's move as the card, the e-mail and --move-message
// give it, and File > Repeat Move..., Send Move by E-mail..., Copy Move
// Message and Game > Paste Opponent's Move... (chesswin.h).
#pragma once

#include <cstdint>

#include "calendar.h"
#include "chessgam.h"
#include "message.h"

// The message of the player's move to send: the player's side from My Name
// (else the side at the bottom of the board), the moves as printed pages
// show them. repeat 1 or 2 marks it as that repeat, sent on the day the game
// records for it, else on today.
MoveMessage GameMoveMessage(const ChessGame& game, bool flipped, std::int16_t repeat);
