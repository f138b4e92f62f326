/*
 * Ties the Analysis Mode dialog to its resource and its transfer buffer.
 */
#include "chessdia.h"

#include "chesswin.h"
#include "ids.h"

TAnalysisEnterMovesDialog::TAnalysisEnterMovesDialog(TWindow* parent, int, TAnalysisEnterMovesTransBuffer& buffer)
    : TDialog(parent, IDD_ANALYSIS) {
  SetTransferBuffer(buffer);
}
