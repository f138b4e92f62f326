// Game > Conditional Moves, and what the opponent's move does to the lines.
#include "chessdia.h"
#include "chesswin.h"
#include "conditional.h"
#include "conditionaldialog.h"
#include "ids.h"

namespace {

constexpr char kCaption[] = "Conditional Moves";
constexpr char kCommentFull[] = " The comment had room for only part of them.";

}  // namespace

// OK marks the game changed; the analysis copy has no file to differ from.
void ChessWindow::CmGameConditional() {
  TConditionalDialog dialog(this, ThisGame, ShowNumeric == 1);
  if (dialog.Execute() != IDOK || dialog.Changed() != 1) return;
  if (AnalysisMode != 1) IsDirty = 1;
  Invalidate(true);
}

bool ChessWindow::AnswerConditionals() {
  // The analysis copy plays no lines: what is tried there is not sent.
  if (AnalysisMode == 1) return false;
  const ConditionalMatch match = MatchConditional(ThisGame);
  switch (match.kind) {
    case ConditionalMatch::kNone:
      return false;
    case ConditionalMatch::kMatched: {
      const std::string text = match.move + " is answered by your conditional line. Record " + match.reply +
                               " as your reply now, sent the same day (no days used)?";
      // No leaves the reply to be entered by hand.
      if (MessageBox(this, text.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
      std::string reason;
      if (PlayConditionalReply(ThisGame, FirstMove, match, reason) != EntryOutcome::kRecorded) {
        const std::string refused = reason + "\n\nThe conditional lines are kept in the game's comment.";
        MessageBox(this, refused.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
      }
      break;
    }
    case ConditionalMatch::kDeviated: {
      std::string text = match.move + " is not in your conditional lines. They are dropped, and kept in the game's comment.";
      if (!DropConditionals(ThisGame, "Conditional lines not played after " + match.move + ":")) text += kCommentFull;
      MessageBox(this, text.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
      break;
    }
    case ConditionalMatch::kStale: {
      std::string text = "The conditional lines followed an earlier move of the game. They are dropped, and kept in "
                         "the game's comment.";
      if (!DropConditionals(ThisGame, "Conditional lines of an earlier move:")) text += kCommentFull;
      MessageBox(this, text.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
      break;
    }
  }
  IsDirty = 1;
  Invalidate(true);
  return true;
}
