// The Game Information dialog: the header of a new game, or the current
// header to change.
#pragma once

#include <cstdint>
#include <memory>

#include "chessgam.h"
#include "dialog.h"
#include "transfer.h"

// Field sizes of the header edits, terminator included.
constexpr int kNameEditSize = 80;
constexpr int kRatingEditSize = 6;
constexpr int kDateEditSize = kDateTextSize;

struct TGameTransBuffer {
  char EditPlayerW[kNameEditSize] = "";
  char EditPlayerWRat[kRatingEditSize] = "";
  char EditPlayerB[kNameEditSize] = "";
  char EditPlayerBRat[kRatingEditSize] = "";
  char EditEvent[kNameEditSize] = "";
  char EditDate[kDateEditSize] = "";
  char EditOpening[kNameEditSize] = "";
  // The FEN of a set-up start; empty for the usual one.
  char EditStartFen[kStartFenSize] = "";
  std::uint16_t NoEngines = 0;  // the check box "Engines not allowed in this event"
  // The exchange: each player's e-mail address.
  char EditEmailW[kEmailSize] = "";
  char EditEmailB[kEmailSize] = "";
  TransferLayout Fields() {
    return {TextField(EditPlayerW), TextField(EditPlayerWRat), TextField(EditPlayerB),  TextField(EditPlayerBRat),
            TextField(EditEvent),   TextField(EditDate),       TextField(EditOpening),  TextField(EditStartFen),
            StateField(NoEngines),  TextField(EditEmailW),     TextField(EditEmailB)};
  }
};

// Seven edits in tab order: White, White's rating, Black, Black's rating,
// event, date, opening; each player's e-mail address beside the rating. While the window's ChangeInfo is 1 they show the
// current header; otherwise they start empty.
// An eighth, FEN, takes the FEN of a set-up start (empty: the usual one)
// while the game has no moves, and shows it, read-only, once it has some;
// OK refuses a FEN the game cannot start from, saying why.
class TGameInfoDialog : public TDialog {
 public:
  TGameInfoDialog(TWindow* parent, int resId, TGameTransBuffer& buffer);
  ~TGameInfoDialog() override;

  void SetupWindow() override;
  void CallHelp();

  std::unique_ptr<TEdit> EditPlayerW;
  std::unique_ptr<TEdit> EditPlayerWRat;
  std::unique_ptr<TEdit> EditPlayerB;
  std::unique_ptr<TEdit> EditPlayerBRat;
  std::unique_ptr<TEdit> EditEvent;
  std::unique_ptr<TEdit> EditDate;
  std::unique_ptr<TEdit> EditOpening;
  std::unique_ptr<TEdit> EditStartFen;

  bool CanClose() override;
  std::unique_ptr<TCheckBox> NoEngines;
  std::unique_ptr<TEdit> EditEmailW;
  std::unique_ptr<TEdit> EditEmailB;
};

// The rating of a rating text: its leading decimal number (blanks skipped,
// an optional sign), held at the 16-bit limits; 0 when there is no number.
std::int16_t RatingOf(const char* text);
