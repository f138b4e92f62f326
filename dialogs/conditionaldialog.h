// Game > Conditional Moves: the lines sent with the player's last move, as a
// list from the position they start in; a line added pair by pair or whole,
// a line removed, and the one-line mode of a server. Works on a copy of the
// game, whose lines OK puts back.
#pragma once

#include <memory>
#include <string>

#include "chessgam.h"
#include "dialog.h"

class TConditionalDialog : public TDialog {
 public:
  // game is the game in hand; numbers shows the lines in ICCF numbers.
  TConditionalDialog(TWindow* parent, ChessGame& game, bool numbers);
  ~TConditionalDialog() override;

  void SetupWindow() override;
  bool CanClose() override;
  // 1 once OK has put the lines back into the game.
  int Changed() const { return changed_; }

  void CallAdd();
  void CallRemove();
  void CallHelp();

  std::unique_ptr<TListBox> Lines;
  std::unique_ptr<TEdit> Move;
  std::unique_ptr<TEdit> Reply;
  std::unique_ptr<TEdit> Line;

 private:
  void ShowLines(int select);
  void Say(const std::string& text);
  // The one-line check box, applied: on, only the first line stays.
  void ApplyOneLine();

  ChessGame& game_;
  ChessGame scratch_;
  bool numbers_;
  int changed_ = 0;
};
