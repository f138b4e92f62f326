// The dialogs of the program and their transfer buffers.
#pragma once

#include "dialog.h"
#include "transfer.h"

// Enter Moves: the modeless dialog in which the score grows.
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

class TEnterMovesDialog : public TDialog {
 public:
  TEnterMovesDialog(TWindow* parent, int resId, TEnterMovesTransBuffer& buffer);
};

// Analysis Mode: the move-entry dialog for the analysis copy.
using TAnalysisEnterMovesTransBuffer = TEnterMovesTransBuffer;

class TAnalysisEnterMovesDialog : public TDialog {
 public:
  TAnalysisEnterMovesDialog(TWindow* parent, int resId, TAnalysisEnterMovesTransBuffer& buffer);
};
