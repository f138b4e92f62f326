#include "movelists.h"

#include <cstdio>
#include <cstring>

#include "chessgam.h"
#include "entry.h"
#include "dialog.h"
#include "platform.h"
#include "prompts.h"

void FillMoveLists(TListBox& white, TListBox& black, ChessGame& game) {
  const int n = game.GetNumberOfMoves();
  for (int place = 1; place <= n; ++place) {
    const ChessMove m = game.GetMove();
    game.PutMove(m);
    if (place + 10 <= n) continue;
    char line[24];
    std::snprintf(line, sizeof line, "%d. %s", m.MoveNum, m.MoveW);
    white.AddString(line);
    black.AddString(m.MoveB);
  }
}

void ShowSideToMove(TDialog& dialog, int whiteId, int blackId, ChessGame& game) {
  const bool white = SideToMove(game) == 'W';
  dialog.SetCheck(whiteId, white ? BF_CHECKED : BF_UNCHECKED);
  dialog.SetCheck(blackId, white ? BF_UNCHECKED : BF_CHECKED);
}

void ShowResultMessage(TWindow* owner, std::int16_t resolution) {
  const char* text = nullptr;
  if (resolution == kBlackWon) text = "This game has been won by Black.";
  if (resolution == kWhiteWon) text = "This game has been won by White.";
  if (resolution == kDrawn) text = "This game has been drawn.";
  if (text != nullptr) MessageBox(owner, text, "Cannot enter more moves", MB_OK | MB_ICONEXCLAMATION);
}
