// The View Game dialog: the whole score in two lists.
#pragma once

#include <memory>

#include "dialog.h"
#include "transfer.h"

struct TViewDialogTransBuffer {
  TListBoxData MoveListBoxW;
  TListBoxData MoveListBoxB;
  TransferLayout Fields() { return {ListField(MoveListBoxW), ListField(MoveListBoxB)}; }
};

// Every pair of the game, oldest first: "12. Nf3" on the White side and
// "12. Nc6" on the Black side. Each list scrolls on its own.
class TViewDialog : public TDialog {
 public:
  TViewDialog(TWindow* parent, int resId, TViewDialogTransBuffer& buffer);
  ~TViewDialog() override;

  void SetupWindow() override;

  std::unique_ptr<TListBox> MoveListBoxW;
  std::unique_ptr<TListBox> MoveListBoxB;
};
