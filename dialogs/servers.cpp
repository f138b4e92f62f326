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

constexpr char kEndpointKey[] = "servers/endpoint";
constexpr char kUserKey[] = "servers/user";
constexpr char kFolderKey[] = "servers/folder";
constexpr char kFetchOnDeskKey[] = "servers/fetchondesk";

}  // namespace

ServerAccountSetting ReadServerAccount() {
  ServerAccountSetting a;
  a.endpoint = ReadSetting(kEndpointKey);
  a.user = ReadSetting(kUserKey);
  a.folder = ReadSetting(kFolderKey);
  a.fetchOnDesk = ReadSetting(kFetchOnDeskKey, "0") == "1";
  return a;
}

void WriteServerAccount(const ServerAccountSetting& a) {
  WriteSetting(kEndpointKey, a.endpoint);
  WriteSetting(kUserKey, a.user);
  WriteSetting(kFolderKey, a.folder);
  WriteSetting(kFetchOnDeskKey, a.fetchOnDesk ? "1" : "0");
}

std::string ServerKeyringAccount(const ServerAccountSetting& a) { return a.user + " at " + a.endpoint; }

TServersDialog::TServersDialog(TWindow* parent) : TDialog(parent, IDD_SERVERS) {
  DefineButtons<TServersDialog>({{IDC_SERVERICCF, &TServersDialog::Iccf},
                                 {IDC_SERVERLSS, &TServersDialog::Lss},
                                 {IDC_HELP, &TServersDialog::CallHelp}});
}

void TServersDialog::SetupWindow() {
  TDialog::SetupWindow();
  const ServerAccountSetting a = ReadServerAccount();
  SetControlText(IDC_SERVERENDPOINT, a.endpoint.c_str());
  SetControlText(IDC_SERVERUSER, a.user.c_str());
  // The games go to the desk's folder unless another is given.
  SetControlText(IDC_SERVERFOLDER, (a.folder.empty() ? ReadSetting(kDeskFolderKey) : a.folder).c_str());
  SetCheck(IDC_SERVERFETCHONDESK, a.fetchOnDesk ? BF_CHECKED : BF_UNCHECKED);
  SetControlText(IDC_SERVERNOTE,
                 "The password goes to the desktop's keyring, never to the settings. Leave it empty to keep the "
                 "one you gave.");
  FocusControl(IDC_SERVERENDPOINT);
}

void TServersDialog::Iccf() { SetControlText(IDC_SERVERENDPOINT, kIccfEndpoint); }
void TServersDialog::Lss() { SetControlText(IDC_SERVERENDPOINT, kLssEndpoint); }
void TServersDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_SERVERS); }

bool TServersDialog::CanClose() {
  ServerAccountSetting a;
  a.endpoint = GetControlText(IDC_SERVERENDPOINT);
  a.user = GetControlText(IDC_SERVERUSER);
  a.folder = GetControlText(IDC_SERVERFOLDER);
  a.fetchOnDesk = GetCheck(IDC_SERVERFETCHONDESK) == BF_CHECKED;
  const std::string refusal = EndpointRefusal(a.endpoint);
  const char* missing = !refusal.empty() ? refusal.c_str()
                        : a.user.empty() ? "Give the account's user name."
                        : a.folder.empty() ? "Give the folder for the account's games."
                                           : nullptr;
  if (missing != nullptr) {
    MessageBox(self, missing, "Servers", MB_OK | MB_ICONEXCLAMATION);
    FocusControl(!refusal.empty() ? IDC_SERVERENDPOINT : a.user.empty() ? IDC_SERVERUSER : IDC_SERVERFOLDER);
    return false;
  }
  WriteServerAccount(a);
  typedPassword = GetControlText(IDC_SERVERPASSWORD);
  if (!typedPassword.empty()) {
    const KeyringAnswer kept = WritePassword(ServerKeyringAccount(a), typedPassword);
    keyringTookIt = kept.ok;
    if (!kept.ok) {
      const std::string text = kept.error + "\nThe password is kept only until Pawnpost ends, and asked for again "
                                            "in the next session.";
      MessageBox(self, text.c_str(), "Servers", MB_OK | MB_ICONINFORMATION);
    }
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
  FocusControl(IDC_SENDMESSAGE);
}

bool TServerSendDialog::CanClose() {
  choice.offerDraw = GetCheck(IDC_SENDOFFERDRAW) == BF_CHECKED;
  choice.acceptDraw = GetCheck(IDC_SENDACCEPTDRAW) == BF_CHECKED;
  choice.claimDraw = GetCheck(IDC_SENDCLAIMDRAW) == BF_CHECKED;
  choice.resign = GetCheck(IDC_SENDRESIGN) == BF_CHECKED;
  choice.message = GetControlText(IDC_SENDMESSAGE);
  if (choice.offerDraw + choice.acceptDraw + choice.claimDraw + choice.resign > 1) {
    MessageBox(self, "Tick one of offer, accept, claim and resign at most.", "Send to Server",
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

void TServerSendDialog::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_SERVERSEND); }
