/*
 * Reads the player's names afresh from the settings at each call.
 */
#include "mynames.h"

#include "settings.h"

std::vector<std::string> MyNames() { return ReadSettingList(kMyNamesKey); }
