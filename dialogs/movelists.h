// What the two move-entry dialogs share: the lists of the newest pairs, the
// side to move, the result keywords and the reading of times.
#pragma once

#include <cstdint>

class ChessGame;
class TDialog;
class TListBox;
class TWindow;

// Fills the two lists with the newest ten pairs, oldest at the top: "12. Nf3"
// on the White side, "Nc6" (or an empty line) on the Black side.
void FillMoveLists(TListBox& white, TListBox& black, ChessGame& game);

// 'W' or 'B', from the newest pair: White after a complete or empty pair.
char SideToMove(ChessGame& game);
// Checks the box of the side to move and clears the other.
void ShowSideToMove(TDialog& dialog, int whiteId, int blackId, ChessGame& game);

bool IsDrawKeyword(const char* text);
bool IsResignKeyword(const char* text);

// The leading decimal number of a text: blanks skipped, an optional sign,
// digits up to the first other character; 0 without a number.
long LeadingNumber(const char* text);
// total + amount, held at the 16-bit limits instead of wrapping round.
std::int16_t AddTime(std::int16_t total, long amount);

// The message of a decided game (Resolution 1, 2 or 3), shown when no more
// moves may be entered; nothing for a game in progress.
void ShowResultMessage(TWindow* owner, std::int16_t resolution);

// Whether a Black entry has a pair to go into: a move has been entered in
// this game, the list holds a pair, and that pair's Black half is empty.
bool BlackCanReply(ChessGame& game, std::int16_t firstMove);
