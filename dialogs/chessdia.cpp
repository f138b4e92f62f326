#include "chessdia.h"

#include "ids.h"

TEnterMovesDialog::TEnterMovesDialog(TWindow* parent, int, TEnterMovesTransBuffer& buffer)
    : TDialog(parent, IDD_ENTERMOVES) {
  SetTransferBuffer(buffer);
}

TAnalysisEnterMovesDialog::TAnalysisEnterMovesDialog(TWindow* parent, int, TAnalysisEnterMovesTransBuffer& buffer)
    : TDialog(parent, IDD_ANALYSIS) {
  SetTransferBuffer(buffer);
}
