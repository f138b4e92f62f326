// The position of a game's record as a chess::Position.
#pragma once

#include <string>

#include "chessgam.h"
#include "position.h"

// The position after the first ply half-moves of the game's score (all of
// them when ply is negative), played from the record's squares; result
// keywords are passed over. played receives the half-moves played. Returns
// false with the reason (which half-move cannot be played) when the score
// is not legal chess.
bool PositionAfter(const ChessGame& game, int ply, chess::Position& pos, int& played, std::string& reason);
