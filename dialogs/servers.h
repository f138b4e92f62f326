// The dialogs of server games: Options > Servers... (the accounts), the
// password asked for, and Send to Server... (what goes with the move).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialog.h"
#include "servergame.h"

// An account as the settings keep it; the password is the keyring's.
struct ServerAccountSetting {
  std::string endpoint, user, folder;
  bool fetchOnDesk = false;  // fetch whenever File > Games Desk opens the desk
  bool operator==(const ServerAccountSetting& o) const {
    return endpoint == o.endpoint && user == o.user && folder == o.folder && fetchOnDesk == o.fetchOnDesk;
  }
};
std::vector<ServerAccountSetting> ReadServerAccounts();
void WriteServerAccounts(const std::vector<ServerAccountSetting>& accounts);
// The key of an account's password in the keyring: user at endpoint.
std::string ServerKeyringAccount(const ServerAccountSetting& account);

extern const char kIccfEndpoint[];
extern const char kLssEndpoint[];

// Opens on the accounts as kept, the first one chosen; the fields below the
// list are the chosen account's. OK keeps the accounts, and each password
// typed goes to the keyring (or, where none answers, is kept for the
// session: sessionPasswords).
class TServersDialog : public TDialog {
 public:
  explicit TServersDialog(TWindow* parent);
  ~TServersDialog() override;
  void SetupWindow() override;
  bool CanClose() override;
  // The passwords the keyring did not take, by keyring account.
  std::vector<std::pair<std::string, std::string>> sessionPasswords;

 private:
  void Iccf();
  void Lss();
  void Add();
  void Remove();
  void CallHelp();
  void Chosen();
  void Keep();  // the fields into the chosen account
  void Show();  // the chosen account into the fields
  void ShowList(int select);  // the list again, that account chosen and shown (-1: none)
  std::unique_ptr<TListBox> list_;
  bool updating_ = false;
  std::vector<ServerAccountSetting> accounts_;
  std::vector<std::string> passwords_;  // typed, per account
  int chosen_ = -1;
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
  // The move was entered with a draw offered: the box to offer one starts ticked.
  bool drawOffered = false;

 private:
  void CallHelp();
  std::string what_;
};
