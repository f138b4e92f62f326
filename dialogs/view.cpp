// View Game: every pair of the score.
#include "view.h"

#include <cstdio>

#include "chesswin.h"
#include "ids.h"

TViewDialog::TViewDialog(TWindow* parent, int, TViewDialogTransBuffer& buffer) : TDialog(parent, IDD_VIEWGAME) {
  MoveListBoxW = std::make_unique<TListBox>(this, IDC_VIEWLISTBOXW);
  MoveListBoxB = std::make_unique<TListBox>(this, IDC_VIEWLISTBOXB);
  SetTransferBuffer(buffer);
}

TViewDialog::~TViewDialog() = default;

void TViewDialog::SetupWindow() {
  TDialog::SetupWindow();
  ChessGame& game = self->ThisGame;
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove pair = game.GetMove();
    game.PutMove(pair);
    char line[24];
    std::snprintf(line, sizeof line, "%d. %s", pair.MoveNum, pair.MoveW);
    MoveListBoxW->AddString(line);
    std::snprintf(line, sizeof line, "%d. %s", pair.MoveNum, pair.MoveB);
    MoveListBoxB->AddString(line);
  }
}
