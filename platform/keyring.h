// Passwords in the desktop's keyring (the Secret Service, KWallet), by the
// account they belong to. A password never goes to the settings, a log or
// the output. Each call waits for the keyring in an event loop of its own.
#pragma once

#include <string>

struct KeyringAnswer {
  bool ok = false;        // the keyring answered (for a read: with the password)
  bool found = false;     // a read: the keyring holds a password for the account
  std::string password;
  std::string error;      // why the keyring did not answer, for a person
};

KeyringAnswer ReadPassword(const std::string& account);
KeyringAnswer WritePassword(const std::string& account, const std::string& password);
KeyringAnswer DeletePassword(const std::string& account);
