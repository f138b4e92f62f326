/*
 * Turns the player's latest move into a message and hands it to a mail program or the clipboard,
 * and brings the opponent's answer in from pasted text. The outgoing commands work on GameToSave,
 * so in analysis mode they use the real game and not the copy. A message that cannot be made
 * carries its reason in Refusal, which the send and copy commands show instead of going on. A
 * repeat is also written into the game, but only once it has been handed over. A pasted move is
 * only filled into the move dialog, where the player adds it.
 */
#include "exchange.h"

#include "chessdia.h"
#include "chesswin.h"
#include "chessgbl.h"
#include "desktop.h"
#include "exchange.h"
#include "ids.h"
#include "mynames.h"
#include "paste.h"
#include "pastemove.h"
#include "prompts.h"
#include "print.h"
#include "printfacts.h"
#include "today.h"

MoveMessage GameMoveMessage(const ChessGame& game, bool flipped, std::int16_t repeat) {
  const char side = PlayerSide(game, MyNames(), flipped);
  ClockDate on = Today();
  if (repeat > 0) {
    // Place and Side name the move that the repeats are recorded under. If the game holds no
    // repeat of this number, the date stays today.
    const MoveToSend send = FindMoveToSend(game, side);
    for (const MoveRepeat& r : RepeatsOf(game, send.Place, send.Side))
      if (r.Number == repeat) on = r.Date;
  }
  const PrintNotation notation = PrintedNotation();
  return MakeMoveMessage(game, PairsIn(game, notation), side, repeat, on, LinesIn(game, notation));
}

// The commands
// ----------------------------------------------------------------------------

namespace {

constexpr char kEmailCaption[] = "Send Move by E-mail";
constexpr char kRepeatCaption[] = "Repeat Move";
constexpr char kPasteCaption[] = "Paste Opponent's Move";

// The text put on the clipboard: the subject line, then the message.
std::string ClipboardMessage(const MoveMessage& m) { return "Subject: " + m.Subject + "\n\n" + m.Body; }

}  // namespace

// True means that a mail program took the message, not that it was sent. On false the player has
// already been told why, so callers add no message of their own.
bool ChessWindow::SendMessageByEmail(const MoveMessage& message, const char* caption) {
  const ChessGame& game = GameToSave();
  const char me = PlayerSide(game, MyNames(), IsFlipped == 1);
  const char them = me == 'W' ? 'B' : 'W';
  const char* address = game.Exchange.Email(them);
  if (address[0] == '\0') {
    const std::string text = std::string("No e-mail address of ") + (them == 'W' ? "White" : "Black") +
                             " is given. Enter it in Game > Update game info, or use File > Copy Move Message "
                             "to paste the message into your webmail.";
    MessageBox(this, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!OpenUrl(MailtoUrl(address, message.Subject, message.Body))) {
    MessageBox(this,
               "No mail program took the message. File > Copy Move Message puts it on the clipboard, to be "
               "pasted into any mail program or webmail.",
               caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

void ChessWindow::CmFileSendEmail() {
  const MoveMessage message = GameMoveMessage(GameToSave(), IsFlipped == 1, 0);
  if (!message.Refusal.empty()) {
    MessageBox(this, message.Refusal.c_str(), kEmailCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  SendMessageByEmail(message, kEmailCaption);
}

void ChessWindow::CmFileCopyMessage() {
  const MoveMessage message = GameMoveMessage(GameToSave(), IsFlipped == 1, 0);
  if (!message.Refusal.empty()) {
    MessageBox(this, message.Refusal.c_str(), "Copy Move Message", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  PutOnClipboard(ClipboardMessage(message));
}

// Offers the next repeat of a move still waiting for an answer, and records it once it is sent or
// copied. The event's interval is only named in the question: a repeat before it has passed is not
// held back.
void ChessWindow::CmFileRepeatMove() {
  // A reference, not a copy: RecordRepeat below has to change the game that will be saved.
  ChessGame& game = GameToSave();
  const char me = PlayerSide(game, MyNames(), IsFlipped == 1);
  const Silence silence = SilenceOf(game, me, Today());
  const MoveToSend send = FindMoveToSend(game, me);
  if (!silence.Waiting) {
    // A reason why there is no move to send says more than the general text, so it goes first.
    const std::string text = !send.Refusal.empty() ? send.Refusal : "There is no move of yours waiting for an answer.";
    MessageBox(this, text.c_str(), kRepeatCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const std::vector<MoveRepeat> sent = RepeatsOf(game, send.Place, send.Side);
  if (static_cast<int>(sent.size()) >= kMostRepeats) {
    std::string text = "Both repeats of your move are sent (";
    for (std::size_t i = 0; i < sent.size(); ++i) text += (i == 0 ? "" : ", ") + IsoDate(sent[i].Date);
    text += "). Report the silence to the director of the event.";
    MessageBox(this, text.c_str(), kRepeatCaption, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // With none sent this is repeat 1, with one sent it is repeat 2. The limit was tested above, so
  // the number never passes kMostRepeats.
  const auto number = static_cast<std::int16_t>(sent.size() + 1);
  const ClockDate today = Today();
  const PrintNotation notation = PrintedNotation();
  // Made before the question because the box shows its body. It is dated today directly, since the
  // game has no record of this repeat yet.
  const MoveMessage message =
      MakeMoveMessage(game, PairsIn(game, notation), me, number, today, LinesIn(game, notation));
  std::string question = "Send repeat " + std::to_string(number) + " of your move today, " + IsoDate(today) + "?";
  if (silence.Days == 0) question += " Your last message went today;";
  if (silence.Days == 1) question += " Your last message went yesterday;";
  if (silence.Days > 1) question += " Your last message went " + std::to_string(silence.Days) + " days ago;";
  // With 3 days the text runs "Your last message went 3 days ago; this game repeats after"; a
  // negative count adds no such clause, so the sentence starts with a capital.
  question += std::string(silence.Days >= 0 ? " this" : " This") + " game repeats after " +
              std::to_string(game.Exchange.Interval()) +
              " days of silence. The repeat is recorded in the game, and Print Move Card prints it marked.";
  // These labels stand on the Yes, No and Cancel buttons, so IDYES means e-mail and IDNO means
  // copy.
  const MessageButtons buttons{"Send by &E-mail", "&Copy", "Cancel"};
  const int answer = MessageBox(this, question.c_str(), kRepeatCaption, MB_YESNOCANCEL | MB_ICONQUESTION,
                                message.Body.c_str(), &buttons);
  if (answer == IDCANCEL) return;
  // Returns before the recording: a message that no mail program took must not use up one of the
  // repeats. A copied message counts as sent.
  if (answer == IDYES && !SendMessageByEmail(message, kRepeatCaption)) return;
  if (answer == IDNO) PutOnClipboard(ClipboardMessage(message));
  RecordRepeat(game, send.Place, send.Side, today);
  // The repeat is so far only in memory; the flags mark the game as changed, so that closing asks
  // to save it.
  IsDirty = 1;
  IsSavedGame = 0;
}

// Reads the opponent's move from text and puts it into the Enter Moves dialog. Analysis mode is
// refused because ThisGame is then the copy, and the move belongs in the real game.
void ChessWindow::CmGamePasteMove() {
  if (AnalysisMode == 1) {
    MessageBox(this, "Leave analysis mode to enter the opponent's move.", kPasteCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (ThisGame.GetResolution() != kInProgress) {
    CmGameMoves();  // which says how the game was decided
    return;
  }
  TPasteMoveTransBuffer buffer;
  // The clipboard only fills the field at first; what is searched for a move is the text as the
  // player leaves it on OK.
  CopyText(buffer.EditText, ClipboardText().c_str());
  TPasteMoveDialog dialog(this, IDD_PASTEMOVE, buffer);
  if (dialog.Execute() != IDOK) return;
  const PastedMove found = FindPastedMove(ThisGame, buffer.EditText, ShowNumeric == 1);
  if (!found.Found) {
    MessageBox(this, found.Reason.c_str(), kPasteCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Enter Moves shows the move and its dates, for the player to add.
  if (!ptdEnterMoves || !ptdEnterMoves->IsWindow()) CmGameMoves();
  // Tested again because CmGameMoves may return without an open dialog. The pointer alone is not
  // enough, as it can remain after the window has closed.
  if (!ptdEnterMoves || !ptdEnterMoves->IsWindow()) return;
  ptdEnterMoves->EditMove->SetText(found.Text.c_str());
  ptdEnterMoves->Received->SetDate(found.Received.Year, found.Received.Month, found.Received.Day);
  ptdEnterMoves->Sent->SetDate(found.Sent.Year, found.Sent.Month, found.Sent.Day);
  // Nothing is recorded yet; with the focus on the Add button, the player can check the move and
  // dates and confirm them.
  ptdEnterMoves->FocusControl(IDC_ADDMOVE);
}
