// The position of a game after some of its half-moves, as a chess::Position:
// what the engine is asked about and what --fen and --analyse print.
#pragma once

#include <string>
#include <vector>

#include "chessgam.h"
#include "position.h"

// Plays the first ply half-moves of game's score (all of them when ply is
// -1) on the game's start position (setup.h) into pos; a result keyword is no move and is
// passed over. Returns the half-moves played, or -1 with the reason in why
// when one of them cannot be played ("move 12 for Black cannot be played.").
// A ply beyond the score plays the whole score and returns its length.
// moves, when given, receives the half-moves played.
int PositionOfGame(const ChessGame& game, int ply, chess::Position& pos, std::string& why,
                   std::vector<chess::Move>* moves = nullptr);
