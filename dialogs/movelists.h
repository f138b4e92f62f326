// What the two move-entry dialogs share: the lists of the newest pairs, the
// side to move, the result keywords and the reading of times.
#pragma once

#include <cstdint>

#include "clock.h"

class ChessGame;
class TDialog;
class TListBox;
class TWindow;

// Fills the two lists with the newest ten pairs, oldest at the top: "12. Nf3"
// on the White side, "Nc6" (or an empty line) on the Black side; in ICCF
// numbers ("12. 7163", "2836") when numbers is set.
void FillMoveLists(TListBox& white, TListBox& black, const ChessGame& game, bool numbers);

// Checks the box of the side to move and clears the other; a decided game
// has no side to move, and neither box is checked.
void ShowSideToMove(TDialog& dialog, int whiteId, int blackId, const ChessGame& game);

// The result of a decided game (Resolution 1, 2 or 3), "This game has been
// won by Black." and the like; nullptr for a game in progress.
const char* ResultText(std::int16_t resolution);

// Asks about a date that cannot be right (DoubtQuestion), No the default;
// true when the user answers Yes.
bool ConfirmDoubt(TWindow* owner, DateDoubt doubt);

// The message of a decided game, shown when no more moves may be entered;
// nothing for a game in progress.
void ShowResultMessage(TWindow* owner, std::int16_t resolution);
