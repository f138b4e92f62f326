// Paste Opponent's Move: one multi-line edit for the opponent's message,
// opened on the clipboard's text.
#pragma once

#include <memory>

#include "dialog.h"
#include "transfer.h"

constexpr int kPastedTextSize = 16000;

struct TPasteMoveTransBuffer {
  char EditText[kPastedTextSize] = "";
  TransferLayout Fields() { return {TextField(EditText)}; }
};

class TPasteMoveDialog : public TDialog {
 public:
  TPasteMoveDialog(TWindow* parent, int resId, TPasteMoveTransBuffer& buffer);
  ~TPasteMoveDialog() override;
  void CallHelp();

  std::unique_ptr<TEdit> EditText;
};
