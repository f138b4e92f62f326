// The player's names as the settings keep them (My Name). What a name is
// and which side it gives the player in a game is game/player.h's.
#pragma once

#include <string>
#include <vector>

#include "player.h"

constexpr char kMyNamesKey[] = "player/names";
std::vector<std::string> MyNames();
