// The player's identity: the names a game's header may give them by, and
// the side they play in a game. Kept by the settings of the window; asked
// by the desk, printing and the My Name dialog.
#pragma once

#include <string>
#include <vector>

#include "chessgam.h"

// 1 when the header name is one of the player's names, letter case and
// blanks (round it and inside it) aside: "Smith, J." is "smith,j.". Letter
// case counts for A to Z alone.
int IsMyName(const char* name, const std::vector<std::string>& myNames);

// The player's side: White or Black when exactly one player's name is one
// of myNames, else the side at the bottom of the board.
char PlayerSide(const ChessGame& game, const std::vector<std::string>& myNames, bool flipped);

// The names of a text of one name to a line, as typed into My Name: blanks
// round each dropped, and empty lines.
std::vector<std::string> NamesOf(const std::string& text);
