// The dialogs of the program and their transfer buffers.
#pragma once

#include <memory>

#include "comment.h"
#include "dialog.h"
#include "gameinfo.h"
#include "notation.h"
#include "transfer.h"
#include "view.h"

class ChessGame;

// Enter Moves and Analysis Mode exchange only the move (and time) edit.
struct TEnterMovesTransBuffer {
  char EditMove[10] = "";
  char TimeMove[5] = "";
  char TimeWhite[5] = "";
  char TimeBlack[5] = "";
  TListBoxData MoveListBoxW;
  TListBoxData MoveListBoxB;
  TransferLayout Fields() {
    return {TextField(EditMove), TextField(TimeMove), TextField(TimeWhite), TextField(TimeBlack),
            ListField(MoveListBoxW), ListField(MoveListBoxB)};
  }
};

// The modeless dialog in which the score grows: one half-move at a time,
// each with its time, checked against the position before it is recorded.
class TEnterMovesDialog : public TDialog {
 public:
  TEnterMovesDialog(TWindow* parent, int resId, TEnterMovesTransBuffer& buffer);
  ~TEnterMovesDialog() override;

  void SetupWindow() override;
  bool CanClose() override;
  void AddMove();
  void CallTakeBack();
  void CallHelp();

  std::unique_ptr<TListBox> MoveListBoxW;
  std::unique_ptr<TListBox> MoveListBoxB;
  std::unique_ptr<TEdit> EditMove;
  std::unique_ptr<TEdit> EditTime;
  std::unique_ptr<TEdit> TimeWhite;
  std::unique_ptr<TEdit> TimeBlack;

 private:
  void EnterMove();
  void ShowEntered();
  void RefreshLists();
  void ShowTotals();
};

// The move-entry dialog of analysis mode.
using TAnalysisEnterMovesTransBuffer = TEnterMovesTransBuffer;

class TAnalysisEnterMovesDialog : public TDialog {
 public:
  TAnalysisEnterMovesDialog(TWindow* parent, int resId, TAnalysisEnterMovesTransBuffer& buffer);
  void AddMove() {}
};

// Asks which piece a pawn on its last rank becomes; OK writes the choice
// into the piece at the window's CurrentPos, Cancel leaves the pawn.
class TPromotePawnDialog : public TDialog {
 public:
  TPromotePawnDialog(TWindow* parent, int resId);
  void SetupWindow() override;
  bool CanClose() override;
  void CallHelp();
};
