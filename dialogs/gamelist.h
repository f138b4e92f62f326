// The list of the games of a PGN file, to choose the one to import.
#pragma once

#include <functional>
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
// -1 when the list was cancelled. passed, when given, is told now and then
// how far into the file's text a filter has looked, so that the pages of a
// mapped file behind it can be given back.
int ChooseGame(TWindow* owner, const std::vector<pgn::GameListing>& games, const pgn::FileView& file,
               const std::function<void(std::size_t)>& passed = {});
