/*
 * Shows the state of a ChessGame in the controls of a move-entry dialog and puts the related
 * questions and messages to the user. FillMoveLists only appends, so the caller clears both lists
 * first. ResultText alone decides whether a game is over: its nullptr means play goes on, and both
 * ShowSideToMove and ShowResultMessage rely on that.
 */
#include "movelists.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "chessgam.h"
#include "chesswin.h"
#include "entry.h"
#include "numeric.h"
#include "dialog.h"
#include "platform.h"
#include "prompts.h"

void FillMoveLists(TListBox& white, TListBox& black, const ChessGame& game, bool numbers) {
  const std::vector<numeric::NumericPair> pairs = numeric::ShownPairs(game, numbers);
  const std::size_t n = pairs.size();
  // The size is unsigned, so it is compared before subtracting: 37 pairs start at place 27, 6
  // pairs at 0.
  for (std::size_t place = n > 10 ? n - 10 : 0; place < n; ++place) {
    char line[24];
    std::snprintf(line, sizeof line, "%d. %s", pairs[place].MoveNum, pairs[place].White.c_str());
    white.AddString(line);
    black.AddString(pairs[place].Black.c_str());
  }
}

void ShowSideToMove(TDialog& dialog, int whiteId, int blackId, const ChessGame& game) {
  const bool decided = ResultText(game.GetResolution()) != nullptr;
  const bool white = SideToMove(game) == 'W';
  dialog.SetCheck(whiteId, white && !decided ? BF_CHECKED : BF_UNCHECKED);
  dialog.SetCheck(blackId, white || decided ? BF_UNCHECKED : BF_CHECKED);
}

const char* ResultText(std::int16_t resolution) {
  if (resolution == kBlackWon) return "This game has been won by Black.";
  if (resolution == kWhiteWon) return "This game has been won by White.";
  if (resolution == kDrawn) return "This game has been drawn.";
  return nullptr;
}

bool ConfirmDoubt(TWindow* owner, DateDoubt doubt) {
  // Any answer but Yes, closing the box included, counts as No.
  return MessageBox(owner, DoubtQuestion(doubt), kProgramName, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void ShowResultMessage(TWindow* owner, std::int16_t resolution) {
  const char* text = ResultText(resolution);
  if (text != nullptr) MessageBox(owner, text, "Cannot enter more moves", MB_OK | MB_ICONEXCLAMATION);
}
