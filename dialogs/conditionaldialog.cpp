/*
 * Edits a game's conditional lines on scratch_, a copy of the game, and gives the lines and the
 * comment back in CanClose. The list box is filled from ConditionalLines and no second table is
 * kept, so an index in the list serves as the number of a line. CallAdd turns what was typed into
 * one list of words and leaves it to AddConditionalLine to accept or refuse them. The one-line box
 * is read when a line is added and on closing, not when it is ticked.
 */
#include "conditionaldialog.h"

#include <vector>

#include "chesswin.h"
#include "conditional.h"
#include "entry.h"
#include "ids.h"
#include "numeric.h"
#include "platform.h"

namespace {

constexpr char kCaption[] = "Conditional Moves";

}  // namespace

TConditionalDialog::TConditionalDialog(TWindow* parent, ChessGame& game, bool numbers)
    : TDialog(parent, IDD_CONDITIONAL), game_(game), numbers_(numbers) {
  Lines = std::make_unique<TListBox>(this, IDC_CONDLIST);
  Move = std::make_unique<TEdit>(this, IDC_CONDMOVE, kMoveTextSize);
  Reply = std::make_unique<TEdit>(this, IDC_CONDREPLY, kMoveTextSize);
  Line = std::make_unique<TEdit>(this, IDC_CONDLINE, 200);
  for (TControl* c : std::initializer_list<TControl*>{Lines.get(), Move.get(), Reply.get(), Line.get()})
    c->DisableTransfer();
  Lines->ShowWhole("if 24...Nd7 25.Qe2 25...Rf8 26.Bxf6 26...gxf6 27.Qg4+", 6);
  DefineButtons<TConditionalDialog>({
      {IDC_CONDADD, &TConditionalDialog::CallAdd},
      {IDC_CONDREMOVE, &TConditionalDialog::CallRemove},
      {IDC_HELP, &TConditionalDialog::CallHelp},
  });
  CopyGameRecord(scratch_, game_);
}

TConditionalDialog::~TConditionalDialog() = default;

void TConditionalDialog::SetupWindow() {
  TDialog::SetupWindow();
  // The head says which move the lines answer, and whether they still apply.
  std::string head;
  const int count = CountHalfMoves(scratch_);
  if (count == 0 || scratch_.GetResolution() != kInProgress) {
    head = count == 0 ? "Enter your move first: the conditional lines follow it."
                      : "The game is decided: there is no move to answer.";
  } else {
    const ChessMove* newest = scratch_.Moves.Newest();
    // A Black move in the newest pair means Black moved last: pair 24 then reads "24..." before
    // the move, otherwise "24.". Newest can be used here because the count of half-moves is not 0.
    const bool black = newest->MoveB[0] != '\0';
    const std::string last = std::to_string(newest->MoveNum) + (black ? "..." : ".") + numeric::NewestShown(scratch_);
    head = "The lines answer the opponent's next move after your " + last + ".";
    if (HasConditionals(scratch_) && !ConditionalsApply(scratch_))
      head = "These lines followed an earlier move; a line added now replaces them (they go into the comment).";
  }
  SetControlText(IDC_CONDHEAD, head.c_str());
  SetCheck(IDC_CONDONELINE, scratch_.Conditionals.tree.oneLine ? BF_CHECKED : BF_UNCHECKED);
  ShowLines(0);
  Move->SetFocus();
}

void TConditionalDialog::ShowLines(int select) {
  Lines->ClearList();
  const std::vector<std::string> lines =
      ConditionalLines(scratch_, numbers_ ? LineNotation::kNumbers : LineNotation::kGame);
  for (const std::string& l : lines) Lines->AddString(l.c_str());
  if (select >= static_cast<int>(lines.size())) select = static_cast<int>(lines.size()) - 1;
  if (select >= 0) Lines->SetSelIndex(select);
}

void TConditionalDialog::Say(const std::string& text) {
  MessageBox(self, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

void TConditionalDialog::CallAdd() {
  // Applied first, so that the new line meets a tree already in the mode the box shows.
  ApplyOneLine();
  std::vector<std::string> moves;
  const std::string whole = Line->GetText();
  const std::string move = Move->GetText();
  const std::string reply = Reply->GetText();
  TEdit* typed = Line.get();
  // A whole line wins over the pair fields, and a field of blanks counts as empty. typed remembers
  // which field gets the focus if the line is refused.
  if (whole.find_first_not_of(' ') != std::string::npos) {
    moves = LineWords(whole);
  } else if (move.find_first_not_of(' ') != std::string::npos || reply.find_first_not_of(' ') != std::string::npos) {
    typed = Move.get();
    // A pair goes on from the line chosen, when that line can go on.
    const int chosen = Lines->GetSelIndex();
    const std::vector<std::string> lines =
        ConditionalLines(scratch_, numbers_ ? LineNotation::kNumbers : LineNotation::kGame);
    if (chosen >= 0 && chosen < static_cast<int>(lines.size())) {
      std::vector<std::string> before = LineWords(lines[static_cast<std::size_t>(chosen)]);
      // The last word but one is the opponent's latest move; after "any" the line cannot go on,
      // and the pair starts a new line. Otherwise the pair is appended: a chosen line of four
      // words becomes one of six.
      if (before.size() >= 2 && before[before.size() - 2] != "any") moves = before;
    }
    for (const std::string& w : LineWords(move)) moves.push_back(w);
    if (reply.find_first_not_of(' ') == std::string::npos) {
      Say("Type your reply to " + move + ".");
      Reply->SetFocus();
      return;
    }
    for (const std::string& w : LineWords(reply)) moves.push_back(w);
  } else {
    Say("Type the opponent's move and your reply, or a whole line.");
    Move->SetFocus();
    return;
  }
  // Counted before the addition to tell a new line from a continued one. Three lines grown to four
  // select index 3; still three, as when the chosen line went on, keep the selection.
  const int before = static_cast<int>(ConditionalLines(scratch_, LineNotation::kSan).size());
  std::string reason;
  if (!AddConditionalLine(scratch_, moves, reason)) {
    Say(reason);
    typed->SetFocus();
    return;
  }
  Move->SetText("");
  Reply->SetText("");
  Line->SetText("");
  // The line just made is chosen, so the next pair goes on from it.
  const std::vector<std::string> after = ConditionalLines(scratch_, LineNotation::kSan);
  int select = static_cast<int>(after.size()) - 1;
  if (static_cast<int>(after.size()) == before) select = Lines->GetSelIndex();
  ShowLines(select);
  Move->SetFocus();
}

void TConditionalDialog::CallRemove() {
  const int chosen = Lines->GetSelIndex();
  if (chosen < 0) {
    Say("Choose the line to remove in the list.");
    return;
  }
  // The list index is passed on as it is, so the list must keep the order of ConditionalLines in
  // either notation. Drawing with the same index then chooses the line that moved up.
  RemoveConditionalLine(scratch_, chosen);
  ShowLines(chosen);
  Lines->SetFocus();
}

void TConditionalDialog::ApplyOneLine() {
  const bool on = GetCheck(IDC_CONDONELINE) == BF_CHECKED;
  const std::size_t lines = ConditionalLines(scratch_, LineNotation::kSan).size();
  SetOneLineOnly(scratch_, on);
  // The message appears only when lines were really dropped, as from three to one; ticking the box
  // over a single line says nothing.
  if (on && lines > ConditionalLines(scratch_, LineNotation::kSan).size())
    Say("A server takes one line: only the first line is kept.");
  ShowLines(Lines->GetSelIndex());
}

bool TConditionalDialog::CanClose() {
  // Comes before the copying, as the box may have been changed since the last line was added.
  // Closing is not refused, and text typed but not added is not taken.
  ApplyOneLine();
  game_.Conditionals = scratch_.Conditionals;
  // A line replaced or the lines of an earlier move went into the comment.
  game_.PutComment(scratch_.GetComment());
  changed_ = 1;
  return true;
}

void TConditionalDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_CONDITIONAL); }
