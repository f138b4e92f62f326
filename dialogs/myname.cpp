// My Name: the player's names, the notation of printed pages and whether a
// move card without a reply is printed, kept between runs.
#include "myname.h"

#include <string>
#include <vector>

#include "chesswin.h"
#include "ids.h"
#include "mynames.h"
#include "player.h"
#include "print.h"
#include "settings.h"

namespace {

// Pairs each notation button with its value. SetupWindow reads the table one way and CanClose the
// other, so a new notation needs one more row here and its button in the dialog.
const struct {
  int id;
  PrintNotation notation;
} kNotations[] = {
    {IDC_PRINTRECORDED, PrintNotation::AsRecorded},
    {IDC_PRINTABBREVIATED, PrintNotation::Abbreviated},
    {IDC_PRINTLONG, PrintNotation::Long},
};

}  // namespace

TMyNameDialog::TMyNameDialog(TWindow* parent, int) : TDialog(parent, IDD_MYNAME) {
  DefineButtons<TMyNameDialog>({{IDC_HELP, &TMyNameDialog::CallHelp}});
}

TMyNameDialog::~TMyNameDialog() = default;

void TMyNameDialog::SetupWindow() {
  TDialog::SetupWindow();
  std::string text;
  // The line break goes before every name but the first, so no blank line starts or ends the text.
  for (const std::string& name : MyNames()) text += (text.empty() ? "" : "\r\n") + name;
  SetControlText(IDC_MYNAMES, text.c_str());
  const PrintNotation chosen = ChosenPrintNotation();
  for (const auto& n : kNotations) SetCheck(n.id, n.notation == chosen ? BF_CHECKED : BF_UNCHECKED);
  SetCheck(IDC_BLANKREPLY, BlankReply() ? BF_CHECKED : BF_UNCHECKED);
  FocusControl(IDC_MYNAMES);
}

// Refuses nothing: whatever the dialog shows is written at once, and NamesOf splits the edit's
// text into names again.
bool TMyNameDialog::CanClose() {
  WriteSettingList(kMyNamesKey, NamesOf(GetControlText(IDC_MYNAMES)));
  // If no notation button is checked, the stored choice stays as it was.
  for (const auto& n : kNotations)
    if (GetCheck(n.id) == BF_CHECKED) WriteSetting(kPrintNotationKey, PrintNotationName(n.notation));
  WriteSetting(kBlankReplyKey, GetCheck(IDC_BLANKREPLY) == BF_CHECKED ? "1" : "0");
  return true;
}

void TMyNameDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_MYNAME); }
