// Game information: the seven header edits.
#include "gameinfo.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "chesswin.h"
#include "entry.h"
#include "ids.h"
#include "movelists.h"
#include "setup.h"

// The controls are created in the same order as TGameTransBuffer::Fields() lists its fields. The
// layout names no control ids, so a new field needs its place in both. The resource id argument is
// ignored.
TGameInfoDialog::TGameInfoDialog(TWindow* parent, int, TGameTransBuffer& buffer) : TDialog(parent, IDD_GAMEINFO) {
  EditPlayerW = std::make_unique<TEdit>(this, IDC_EDITPLAYERW, kNameEditSize);
  EditPlayerWRat = std::make_unique<TEdit>(this, IDC_EDITPLAYERWRAT, kRatingEditSize);
  EditPlayerB = std::make_unique<TEdit>(this, IDC_EDITPLAYERB, kNameEditSize);
  EditPlayerBRat = std::make_unique<TEdit>(this, IDC_EDITPLAYERBRAT, kRatingEditSize);
  EditEvent = std::make_unique<TEdit>(this, IDC_EDITEVENT, kNameEditSize);
  EditDate = std::make_unique<TEdit>(this, IDC_EDITDATE, kDateEditSize);
  EditOpening = std::make_unique<TEdit>(this, IDC_EDITOPENING, kNameEditSize);
  EditStartFen = std::make_unique<TEdit>(this, IDC_EDITSTARTFEN, kStartFenSize);
  NoEngines = std::make_unique<TCheckBox>(this, IDC_NOENGINES);
  EditEmailW = std::make_unique<TEdit>(this, IDC_EMAILW, kEmailSize);
  EditEmailB = std::make_unique<TEdit>(this, IDC_EMAILB, kEmailSize);
  SetTransferBuffer(buffer);
  DefineButtons<TGameInfoDialog>({{IDC_HELP, &TGameInfoDialog::CallHelp}});
}

TGameInfoDialog::~TGameInfoDialog() = default;

// The base call comes first, so that the controls exist before any text is put into them.
void TGameInfoDialog::SetupWindow() {
  TDialog::SetupWindow();
  if (self->ChangeInfo == 1) {
    ChessGame& game = self->ThisGame;
    // Used for both ratings in turn. The longest 16-bit value, "-32768", takes seven bytes with
    // its terminator, and snprintf cuts off anything longer.
    char number[8];
    EditPlayerW->SetText(game.GetPlayerW());
    std::snprintf(number, sizeof number, "%d", game.GetPlayerWRating());
    EditPlayerWRat->SetText(number);
    EditPlayerB->SetText(game.GetPlayerB());
    std::snprintf(number, sizeof number, "%d", game.GetPlayerBRating());
    EditPlayerBRat->SetText(number);
    EditEvent->SetText(game.GetEvent());
    EditDate->SetText(game.GetDate());
    EditOpening->SetText(game.GetOpening());
    // The start can be set only while no move stands on it.
    EditStartFen->SetText(game.StartFen);
    EditStartFen->SetReadOnly(!ScoreIsEmpty(game));
    NoEngines->SetCheck(game.NoEngines == 1 ? BF_CHECKED : 0);
    EditEmailW->SetText(game.Exchange.EmailW);
    EditEmailB->SetText(game.Exchange.EmailB);
  } else {
    NoEngines->SetCheck(0);
    // The FEN edit is emptied here but not made read-only, so a set-up start can be typed for a
    // new game.
    for (TEdit* edit : {EditPlayerW.get(), EditPlayerWRat.get(), EditPlayerB.get(), EditPlayerBRat.get(),
                        EditEvent.get(), EditDate.get(), EditOpening.get(), EditStartFen.get(), EditEmailW.get(),
                        EditEmailB.get()})
      edit->SetText("");
  }
}

// Returning false keeps the dialog open, with the focus on the FEN edit. IsStartFen fills in
// reason, which ends the message shown.
bool TGameInfoDialog::CanClose() {
  const std::string fen = EditStartFen->GetText();
  std::string reason;
  // A FEN that is empty or only spaces means the usual start, and is accepted before IsStartFen is
  // asked.
  if (fen.find_first_not_of(' ') == std::string::npos || IsStartFen(fen, reason)) return true;
  const std::string text = "The game cannot start from this position: " + reason;
  MessageBox(self, text.c_str(), "Game Informatiom", MB_OK | MB_ICONEXCLAMATION);
  FocusControl(IDC_EDITSTARTFEN);
  return false;
}

void TGameInfoDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, 6); }

// The value is clamped as a long before it is narrowed. "2450" stays 2450 and "99999" becomes
// 32767; cast directly, 99999 would wrap round to -31073.
std::int16_t RatingOf(const char* text) {
  const long value = LeadingNumber(text);
  return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
}
