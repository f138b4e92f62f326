// The road of a typed or clicked entry, shared by both move-entry dialogs.
#include "moveentry.h"

#include <cstdio>
#include <cstring>

#include "chesswin.h"
#include "movelists.h"

namespace {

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

TMoveEntryDialog::TMoveEntryDialog(TWindow* parent, int resId, const EntryIds& ids)
    : TDialog(parent, resId), ids_(ids) {}

void TMoveEntryDialog::ShapeControls() {
  MoveListBoxW->ShowWhole("118. e5xd6 ep", kListedPairs);
  MoveListBoxB->ShowWhole("e5xd6 ep", kListedPairs);
  GroupCheckBoxes({ids_.whiteToMove, ids_.blackToMove});
}

void TMoveEntryDialog::SetupWindow() {
  TDialog::SetupWindow();
  RefreshLists();
  ClearEntry();
  EditMove->SetFocus();  // ready for the first move to be typed
}

void TMoveEntryDialog::RefreshLists() {
  MoveListBoxW->ClearList();
  MoveListBoxB->ClearList();
  FillMoveLists(*MoveListBoxW, *MoveListBoxB, self->ThisGame);
  ShowSideToMove(*this, ids_.whiteToMove, ids_.blackToMove, self->ThisGame);
}

void TMoveEntryDialog::ClearEntry() {
  EditMove->SetText("");
  if (EditTime == nullptr) return;
  char number[8];
  std::snprintf(number, sizeof number, "%d", self->ThisGame.GetTimeW());
  TimeWhite->SetText(number);
  std::snprintf(number, sizeof number, "%d", self->ThisGame.GetTimeB());
  TimeBlack->SetText(number);
  EditTime->SetText("0");
}

void TMoveEntryDialog::AddMove() {
  EnterMove();
  if (IsWindow()) EditMove->SetFocus();
}

void TMoveEntryDialog::EnterMove() {
  ChessGame& game = self->ThisGame;
  char entered[kMoveTextSize];
  char text[kMoveTextSize];
  char timeText[5] = "";
  EditMove->GetText(entered, kMoveTextSize);
  if (EditTime != nullptr) EditTime->GetText(timeText, sizeof timeText);
  CopyText(text, entered);
  const char side = GetCheck(ids_.whiteToMove) == BF_CHECKED ? 'W' : 'B';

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
      if (EditTime != nullptr) game.PutTimeW(AddTime(game.GetTimeW(), LeadingNumber(timeText)));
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
      if (EditTime != nullptr) game.PutTimeB(AddTime(game.GetTimeB(), LeadingNumber(timeText)));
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
    }
    // A result keyword takes its place in the lists too; the position stays.
    RefreshLists();
    ClearEntry();
  }
  self->Invalidate(true);
  EntryRecorded();
}

void TMoveEntryDialog::CallTakeBack() {
  self->GameTakeBack();
  RefreshLists();
  EditMove->SetFocus();
}
