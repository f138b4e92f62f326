// The list of the games of a PGN file, to choose the one to import.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pgn.h"

class TWindow;

// 1 when the filter text, without regard to case, occurs in one of the
// listed texts of the game (players, event, date, result); file is the
// file the game was listed from.
int GameMatches(const pgn::GameListing& game, const pgn::FileView& file, const std::string& filter);

// Runs the modal list, one row per game; the index of the game chosen, or
// -1 when the list was cancelled.
int ChooseGame(TWindow* owner, const std::vector<pgn::GameListing>& games, const pgn::FileView& file);
