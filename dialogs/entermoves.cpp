// The Enter Moves dialog: typed and clicked moves, results, times and take-back.
#include <cstdio>
#include <cstring>

#include "chessdia.h"
#include "chesswin.h"
#include "ids.h"
#include "movelists.h"

namespace {

constexpr int kTotalTextSize = 7;
constexpr int kListedPairs = 10;

// In long notation "e2 e4" is stored as "e2-e4".
void DashForBlank(char* text, std::int16_t notation) {
  if (notation == kLongAlgebraic && std::strlen(text) >= 3 && text[2] == ' ') text[2] = '-';
}

void RefuseMove(const char* reason) {
  MessageBox(self, reason, "Illegal Move!", MB_OK | MB_ICONEXCLAMATION);
  self->ThisGame.SetEnPassant(0);
}

}  // namespace

TEnterMovesDialog::TEnterMovesDialog(TWindow* parent, int, TEnterMovesTransBuffer& buffer)
    : TDialog(parent, IDD_ENTERMOVES) {
  EditMove = std::make_unique<TEdit>(this, IDC_EDITMOVE, 10);
  EditTime = std::make_unique<TEdit>(this, IDC_EDITTIME, 5);
  // The totals are shown whole, down to "-32768".
  TimeWhite = std::make_unique<TEdit>(this, IDC_TIMEWHITE, kTotalTextSize);
  TimeBlack = std::make_unique<TEdit>(this, IDC_TIMEBLACK, kTotalTextSize);
  MoveListBoxW = std::make_unique<TListBox>(this, IDC_MOVELISTBOXW);
  MoveListBoxB = std::make_unique<TListBox>(this, IDC_MOVELISTBOXB);
  TimeWhite->DisableTransfer();
  TimeBlack->DisableTransfer();
  MoveListBoxW->DisableTransfer();
  MoveListBoxB->DisableTransfer();
  // Whole lines, as long as a move text can be, all ten of them.
  MoveListBoxW->ShowWhole("118. e5xd6 ep", kListedPairs);
  MoveListBoxB->ShowWhole("e5xd6 ep", kListedPairs);
  // The totals are shown, never typed.
  TimeWhite->SetReadOnly(true);
  TimeBlack->SetReadOnly(true);
  TimeWhite->ShowWhole("-32768");
  TimeBlack->ShowWhole("-32768");
  GroupCheckBoxes({IDC_WHITETOMOVE, IDC_BLACKTOMOVE});
  SetTransferBuffer(buffer);
  DefineButtons<TEnterMovesDialog>({
      {IDC_HELP, &TEnterMovesDialog::CallHelp},
      {IDC_ADDMOVE, &TEnterMovesDialog::AddMove},
      {IDC_TAKEBACK, &TEnterMovesDialog::CallTakeBack},
  });
}

TEnterMovesDialog::~TEnterMovesDialog() = default;

void TEnterMovesDialog::SetupWindow() {
  TDialog::SetupWindow();
  self->InEnter = 1;
  RefreshLists();
  ShowTotals();
  EditMove->SetText("");
  EditTime->SetText("0");
  EditMove->SetFocus();  // ready for the first move to be typed
}

bool TEnterMovesDialog::CanClose() {
  self->InEnter = 0;
  self->IsMouseActive = 0;
  return true;
}

void TEnterMovesDialog::RefreshLists() {
  MoveListBoxW->ClearList();
  MoveListBoxB->ClearList();
  FillMoveLists(*MoveListBoxW, *MoveListBoxB, self->ThisGame);
  ShowSideToMove(*this, IDC_WHITETOMOVE, IDC_BLACKTOMOVE, self->ThisGame);
}

void TEnterMovesDialog::ShowTotals() {
  char number[8];
  std::snprintf(number, sizeof number, "%d", self->ThisGame.GetTimeW());
  TimeWhite->SetText(number);
  std::snprintf(number, sizeof number, "%d", self->ThisGame.GetTimeB());
  TimeBlack->SetText(number);
}

// Whichever control had the focus, the next move is typed into the move edit.
void TEnterMovesDialog::AddMove() {
  EnterMove();
  if (IsWindow()) EditMove->SetFocus();
}

// The lists, the side to move, the totals and two fresh edits.
void TEnterMovesDialog::ShowEntered() {
  RefreshLists();
  ShowTotals();
  EditMove->SetText("");
  EditTime->SetText("0");
}

// A decided game takes no more entries, and a Black entry needs White's move
// in the newest pair: either would leave the score and the board apart.
void TEnterMovesDialog::EnterMove() {
  ChessGame& game = self->ThisGame;
  char entered[kMoveTextSize];
  char text[kMoveTextSize];
  char timeText[5];
  EditMove->GetText(entered, kMoveTextSize);
  EditTime->GetText(timeText, sizeof timeText);
  CopyText(text, entered);
  const char side = GetCheck(IDC_WHITETOMOVE) == BF_CHECKED ? 'W' : 'B';

  if (game.GetResolution() != kInProgress) {
    ShowResultMessage(self, game.GetResolution());
    return;
  }
  if (side == 'B' && entered[0] != '\0' && !BlackCanReply(game, self->FirstMove)) {
    RefuseMove("It is White's move.");
    return;
  }

  if (game.GetNotation() == kAbbreviated) {
    game.TranslateMove(text, side);
    if (game.IsTranslationRefused() == 1) {  // e.g. no knight on the file of "Nbd2"
      RefuseMove(message);
      return;
    }
  } else if (game.GetNotation() == kLongAlgebraic && IsLongEnPassant(text) == 1) {
    game.SetEnPassant(1);
  }

  if (text[0] != '\0') {
    bool result = false;
    if (IsDrawKeyword(text)) {
      game.PutResolution(kDrawn);
      result = true;
    }
    if (side == 'W') {
      if (!result && IsResignKeyword(text)) {
        game.PutResolution(kBlackWon);
        result = true;
      }
      if (!result && game.IsLegalMove(text, 'W') != 1) {
        RefuseMove(message);
        return;
      }
      game.PutTimeW(AddTime(game.GetTimeW(), LeadingNumber(timeText)));
      ChessMove pair;
      pair.MoveNum = static_cast<std::int16_t>(game.GetNumberOfMoves() + 1);
      CopyText(pair.MoveW, entered);
      DashForBlank(pair.MoveW, game.GetNotation());
      if (self->FirstMove == 1) {
        pair.MoveNum = 1;
        self->FirstMove = 0;
        game.FlMoves();  // the placeholder pair goes
      }
      game.PutMove(pair);
    } else {
      if (!result && IsResignKeyword(text)) {
        game.PutResolution(kWhiteWon);
        result = true;
      }
      if (!result && game.IsLegalMove(text, 'B') != 1) {
        RefuseMove(message);
        return;
      }
      game.PutTimeB(AddTime(game.GetTimeB(), LeadingNumber(timeText)));
      const int n = game.GetNumberOfMoves();
      for (int i = 1; i <= n; ++i) {
        ChessMove pair = game.GetMove();
        if (i == n) {
          CopyText(pair.MoveB, entered);
          DashForBlank(pair.MoveB, game.GetNotation());
        }
        game.PutMove(pair);
      }
    }

    if (game.GetResolution() == kInProgress) {
      game.UpdatePosition(text);
      if (self->Promotion == 1) {
        self->PromotePawn(self->CurrentPos);
        self->Promotion = 0;
      }
      self->Invalidate(true);
      ShowEntered();
    } else {
      ShowEntered();  // the result keyword takes its place in the lists
    }
  }
  self->Invalidate(true);
  self->IsDirty = 1;
}

void TEnterMovesDialog::CallTakeBack() {
  self->GameTakeBack();
  RefreshLists();
  EditMove->SetFocus();
}

void TEnterMovesDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, 5); }
