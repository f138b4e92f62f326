/*
 * Edits the list of chess server accounts, and asks for a password or for what goes along with a
 * move sent to a server. TServersDialog works on a copy: accounts_ and passwords_ run in parallel,
 * and chosen_ is the index of the account in the fields, or -1. Keep takes the fields into the
 * copy and must run before chosen_ moves; ShowList and Show go the other way. Nothing is stored
 * until CanClose has checked every account; then the accounts go to the settings and the passwords
 * to the keyring. The two smaller dialogs leave their answers in members for the caller to read.
 */
#include "servers.h"

#include "chesswin.h"
#include "desklist.h"
#include "ids.h"
#include "keyring.h"
#include "prompts.h"
#include "settings.h"
#include "soaphttp.h"

const char kIccfEndpoint[] = "https://www.iccf.com/XfccBasic.asmx";
const char kLssEndpoint[] = "https://www.chess-server.net/de/api/server/xfcc/soap";

namespace {

// One line of the setting per account: its fields between tabs.
constexpr char kAccountsKey[] = "servers/accounts";

// Starts with one empty field and opens another at each tab, so empty fields are kept: "a", two
// tabs and "b" give three fields, the middle one empty. ReadServerAccounts counts on this.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (const char c : line) {
    if (c == '\t') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

std::string Shown(const ServerAccountSetting& a) {
  return (a.user.empty() ? std::string("(new account)") : a.user) + " at " +
         (a.endpoint.empty() ? std::string("?") : a.endpoint);
}

}  // namespace

std::vector<ServerAccountSetting> ReadServerAccounts() {
  std::vector<ServerAccountSetting> accounts;
  for (const std::string& line : ReadSettingList(kAccountsKey)) {
    const std::vector<std::string> f = Fields(line);
    // A line without exactly four fields is skipped, so the indexes below stay in range.
    if (f.size() != 4) continue;
    accounts.push_back({f[0], f[1], f[2], f[3] == "1"});
  }
  return accounts;
}

// The field order here must match the one in ReadServerAccounts. No password is written.
void WriteServerAccounts(const std::vector<ServerAccountSetting>& accounts) {
  std::vector<std::string> lines;
  for (const ServerAccountSetting& a : accounts)
    lines.push_back(a.endpoint + "\t" + a.user + "\t" + a.folder + "\t" + (a.fetchOnDesk ? "1" : "0"));
  WriteSettingList(kAccountsKey, lines);
}

// The name a password is filed under. It is built from user and endpoint, so changing either one
// leads to a different entry.
std::string ServerKeyringAccount(const ServerAccountSetting& a) { return a.user + " at " + a.endpoint; }

TServersDialog::TServersDialog(TWindow* parent) : TDialog(parent, IDD_SERVERS) {
  list_ = std::make_unique<TListBox>(this, IDC_SERVERLIST);
  // ShowList fills the list by hand, so it takes no part in the transfer of data.
  list_->DisableTransfer();
  list_->OnSelect([this] { Chosen(); });
  DefineButtons<TServersDialog>({{IDC_SERVERICCF, &TServersDialog::Iccf},
                                 {IDC_SERVERLSS, &TServersDialog::Lss},
                                 {IDC_SERVERADD, &TServersDialog::Add},
                                 {IDC_SERVERREMOVE, &TServersDialog::Remove},
                                 {IDC_HELP, &TServersDialog::CallHelp}});
}

TServersDialog::~TServersDialog() = default;

void TServersDialog::SetupWindow() {
  TDialog::SetupWindow();
  accounts_ = ReadServerAccounts();
  // One empty text per account: no password has been typed yet.
  passwords_.assign(accounts_.size(), std::string());
  SetControlText(IDC_SERVERNOTE,
                 "A password goes to the desktop's keyring, never to the settings. Leave it empty to keep the "
                 "one you gave.");
  // With no account chosen, the Keep at the start of Add returns without reading the fields.
  chosen_ = -1;
  if (accounts_.empty()) Add();
  else ShowList(0);
  FocusControl(IDC_SERVERENDPOINT);
}

// Rebuilds the list from accounts_ and shows the selected account. An index past the end becomes
// -1: after the last account is removed, ShowList(0) finds 0 accounts, selects nothing and blanks
// the fields.
void TServersDialog::ShowList(int select) {
  // Makes Chosen ignore any selection reported while the list is being rebuilt; otherwise it could
  // store the old fields under the wrong account.
  updating_ = true;
  list_->ClearList();
  for (const ServerAccountSetting& a : accounts_) list_->AddString(Shown(a).c_str());
  chosen_ = select < static_cast<int>(accounts_.size()) ? select : -1;
  if (chosen_ >= 0) list_->SetSelIndex(chosen_);
  updating_ = false;
  Show();
}

void TServersDialog::Keep() {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(accounts_.size())) return;
  ServerAccountSetting& a = accounts_[chosen_];
  a.endpoint = GetControlText(IDC_SERVERENDPOINT);
  a.user = GetControlText(IDC_SERVERUSER);
  a.folder = GetControlText(IDC_SERVERFOLDER);
  a.fetchOnDesk = GetCheck(IDC_SERVERFETCHONDESK) == BF_CHECKED;
  const std::string typed = GetControlText(IDC_SERVERPASSWORD);
  // An empty field means no change, because Show always blanks it, even for an account whose
  // password was typed a moment ago.
  if (!typed.empty()) passwords_[chosen_] = typed;
}

void TServersDialog::Show() {
  // With nothing chosen, a default account stands in and its values fill the fields.
  const ServerAccountSetting a = chosen_ >= 0 ? accounts_[chosen_] : ServerAccountSetting{};
  SetControlText(IDC_SERVERENDPOINT, a.endpoint.c_str());
  SetControlText(IDC_SERVERUSER, a.user.c_str());
  SetControlText(IDC_SERVERPASSWORD, "");
  SetControlText(IDC_SERVERFOLDER, a.folder.c_str());
  SetCheck(IDC_SERVERFETCHONDESK, a.fetchOnDesk ? BF_CHECKED : BF_UNCHECKED);
}

// Another account chosen in the list: the one left keeps its fields, and
// the list names it as it now stands.
void TServersDialog::Chosen() {
  if (updating_) return;
  // The list is already on the new row while chosen_ still names the old one. Keep writes by
  // chosen_, so it has to come before ShowList.
  const int now = list_->GetSelIndex();
  if (now == chosen_) return;
  Keep();
  ShowList(now);
}

void TServersDialog::Add() {
  // Saves the fields of the account being left, since ShowList below overwrites them.
  Keep();
  ServerAccountSetting a;
  // The games go to the desk's folder unless another is given.
  a.folder = ReadSetting(kDeskFolderKey);
  accounts_.push_back(a);
  passwords_.emplace_back();
  ShowList(static_cast<int>(accounts_.size()) - 1);
  FocusControl(IDC_SERVERENDPOINT);
}

// Erases the same index from both vectors to keep them in step, then shows the first account left.
// There is no Keep, as the fields belong to the account that goes.
void TServersDialog::Remove() {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(accounts_.size())) return;
  accounts_.erase(accounts_.begin() + chosen_);
  passwords_.erase(passwords_.begin() + chosen_);
  ShowList(0);
}

// Changes only the edit; the account itself gets the address at the next Keep.
void TServersDialog::Iccf() { SetControlText(IDC_SERVERENDPOINT, kIccfEndpoint); }
void TServersDialog::Lss() { SetControlText(IDC_SERVERENDPOINT, kLssEndpoint); }
void TServersDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_SERVERS); }

// Returns false, with nothing stored, at the first account that lacks something. A keyring failure
// is reported but does not hold the dialog open.
bool TServersDialog::CanClose() {
  Keep();
  // An account left wholly empty is no account.
  for (std::size_t i = accounts_.size(); i-- > 0;) {
    // The loop runs from the back, so erasing does not shift entries still to be visited. The
    // folder is not looked at, because Add fills it in by itself.
    if (accounts_[i].endpoint.empty() && accounts_[i].user.empty()) {
      accounts_.erase(accounts_.begin() + static_cast<long>(i));
      passwords_.erase(passwords_.begin() + static_cast<long>(i));
    }
  }
  for (std::size_t i = 0; i < accounts_.size(); ++i) {
    const ServerAccountSetting& a = accounts_[i];
    // An empty refusal means the endpoint is accepted. Only the first lack is named, in the order
    // endpoint, user, folder, and the focus follows the same order.
    const std::string refusal = EndpointRefusal(a.endpoint);
    const std::string missing = !refusal.empty() ? refusal
                                : a.user.empty() ? std::string("Give the account's user name.")
                                : a.folder.empty() ? std::string("Give the folder for the account's games.")
                                                   : std::string();
    if (!missing.empty()) {
      // Shows the faulty account before the message. It also sets chosen_ and the list right again
      // after accounts were erased above.
      ShowList(static_cast<int>(i));
      MessageBox(self, missing.c_str(), "Servers", MB_OK | MB_ICONEXCLAMATION);
      FocusControl(!refusal.empty() ? IDC_SERVERENDPOINT : a.user.empty() ? IDC_SERVERUSER : IDC_SERVERFOLDER);
      return false;
    }
  }
  WriteServerAccounts(accounts_);
  std::string failed;
  for (std::size_t i = 0; i < accounts_.size(); ++i) {
    // Nothing was typed for this account, so the keyring is not touched.
    if (passwords_[i].empty()) continue;
    const std::string key = ServerKeyringAccount(accounts_[i]);
    const KeyringAnswer kept = WritePassword(key, passwords_[i]);
    if (!kept.ok) {
      // The fallback when the keyring does not take the password: it is held in memory under the
      // same key.
      sessionPasswords.emplace_back(key, passwords_[i]);
      // Later failures overwrite earlier ones, so several give one message with the last error.
      failed = kept.error;
    }
  }
  if (!failed.empty()) {
    const std::string text =
        failed + "\nThe password is kept only until Pawnpost ends, and asked for again in the next session.";
    MessageBox(self, text.c_str(), "Servers", MB_OK | MB_ICONINFORMATION);
  }
  return true;
}

TServerPasswordDialog::TServerPasswordDialog(TWindow* parent, std::string why)
    : TDialog(parent, IDD_SERVERPASSWORD), why_(std::move(why)) {}

void TServerPasswordDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetControlText(IDC_PASSWORDWHY, why_.c_str());
  FocusControl(IDC_PASSWORDEDIT);
}

// An empty password is accepted too; the caller finds the text in the public member.
bool TServerPasswordDialog::CanClose() {
  password = GetControlText(IDC_PASSWORDEDIT);
  return true;
}

TServerSendDialog::TServerSendDialog(TWindow* parent, std::string what)
    : TDialog(parent, IDD_SERVERSEND), what_(std::move(what)) {
  DefineButtons<TServerSendDialog>({{IDC_HELP, &TServerSendDialog::CallHelp}});
}

void TServerSendDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetControlText(IDC_SENDWHAT, what_.c_str());
  // The caller sets drawOffered before the dialog opens, so an offer already made with the move
  // starts out ticked.
  if (drawOffered) SetCheck(IDC_SENDOFFERDRAW, BF_CHECKED);
  FocusControl(IDC_SENDMESSAGE);
}

bool TServerSendDialog::CanClose() {
  choice.offerDraw = GetCheck(IDC_SENDOFFERDRAW) == BF_CHECKED;
  choice.acceptDraw = GetCheck(IDC_SENDACCEPTDRAW) == BF_CHECKED;
  choice.claimDraw = GetCheck(IDC_SENDCLAIMDRAW) == BF_CHECKED;
  choice.resign = GetCheck(IDC_SENDRESIGN) == BF_CHECKED;
  choice.message = GetControlText(IDC_SENDMESSAGE);
  // Each tick counts as 1: offer and resign together give 2 and are refused, while a message with
  // no tick gives 0 and passes. After a refusal, the next OK fills choice afresh.
  if (choice.offerDraw + choice.acceptDraw + choice.claimDraw + choice.resign > 1) {
    MessageBox(self, "Tick one of offer, accept, claim and resign at most.", "Send to Server",
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

void TServerSendDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_SERVERSEND); }
