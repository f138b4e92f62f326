// The dialogs of server games: Options > Servers... (the account), the
// password asked for, and Send to Server... (what goes with the move).
#pragma once

#include <string>

#include "dialog.h"
#include "servergame.h"

// The account as the settings keep it; the password is the keyring's.
struct ServerAccountSetting {
  std::string endpoint, user, folder;
  bool fetchOnDesk = false;  // fetch whenever File > Games Desk opens the desk
};
ServerAccountSetting ReadServerAccount();
void WriteServerAccount(const ServerAccountSetting& account);
// The key of the account's password in the keyring: user at endpoint.
std::string ServerKeyringAccount(const ServerAccountSetting& account);

extern const char kIccfEndpoint[];
extern const char kLssEndpoint[];

// Opens on the account as kept; OK keeps the account, and a password typed
// goes to the keyring (or, where none answers, is kept for this session).
class TServersDialog : public TDialog {
 public:
  explicit TServersDialog(TWindow* parent);
  void SetupWindow() override;
  bool CanClose() override;
  // The password typed, for the session when the keyring did not take it.
  std::string typedPassword;
  bool keyringTookIt = false;

 private:
  void Iccf();
  void Lss();
  void CallHelp();
};

// Asks for the password with the reason it is asked.
class TServerPasswordDialog : public TDialog {
 public:
  TServerPasswordDialog(TWindow* parent, std::string why);
  void SetupWindow() override;
  bool CanClose() override;
  std::string password;

 private:
  std::string why_;
};

// Shows what will be sent, and takes the choices and the message.
class TServerSendDialog : public TDialog {
 public:
  TServerSendDialog(TWindow* parent, std::string what);
  void SetupWindow() override;
  bool CanClose() override;
  SendChoice choice;

 private:
  void CallHelp();
  std::string what_;
};
