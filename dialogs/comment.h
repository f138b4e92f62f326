// The Comments dialog: the free text kept with a game.
#pragma once

#include <memory>

#include "dialog.h"
#include "transfer.h"

// 1199 characters and the terminator; a line break counts two (CR LF).
constexpr int kCommentEditSize = 1200;

struct TCommentTransBuffer {
  char EditComment[kCommentEditSize] = "";
  TransferLayout Fields() { return {TextField(EditComment)}; }
};

// One multi-line edit, in which Enter starts a new line; it opens on the
// game's comment.
class TCommentDialog : public TDialog {
 public:
  TCommentDialog(TWindow* parent, int resId, TCommentTransBuffer& buffer);
  ~TCommentDialog() override;

  void SetupWindow() override;
  bool CanClose() override;
  void CallHelp();

  std::unique_ptr<TEdit> EditComment;
};
