// File > Server Games (Fetch, Send to Server...) and Options > Servers...:
// the player's server account, its games fetched into the desk, and the
// reply of the game in hand sent, over Xfcc.
#include <map>
#include <vector>
#include <memory>

#include "chesswin.h"
#include "chooser.h"
#include "gamesdesk.h"
#include "ids.h"
#include "keyring.h"
#include "prompts.h"
#include "servergames.h"
#include "servers.h"
#include "today.h"

namespace {

// Passwords given in this session where no keyring keeps them, by account.
std::map<std::string, std::string>& SessionPasswords() {
  static std::map<std::string, std::string> passwords;
  return passwords;
}

// A call to the server runs: a second command waits for it to end.
bool callRunning = false;
// The desk is being shown by a fetch, which then fetches nothing more.
bool deskAfterFetch = false;

// The account's password: the session's, the keyring's, else asked for
// (and then given to the keyring, or kept for the session where none
// answers, which the player is told). Empty when the player cancels.
std::string PasswordOf(TWindow* owner, const ServerAccountSetting& account) {
  const std::string key = ServerKeyringAccount(account);
  const auto kept = SessionPasswords().find(key);
  if (kept != SessionPasswords().end()) return kept->second;
  const KeyringAnswer read = ReadPassword(key);
  if (read.ok && read.found) return read.password;
  std::string why = "The password of " + account.user + " at " + account.endpoint + ":";
  if (!read.ok)
    why = read.error + " The password is asked for once each session.\n" + why;
  TServerPasswordDialog dialog(owner, why);
  if (dialog.Execute() != IDOK || dialog.password.empty()) return std::string();
  if (!read.ok || !WritePassword(key, dialog.password).ok) SessionPasswords()[key] = dialog.password;
  return dialog.password;
}

// The accounts, or none when none is set up yet (Options > Servers... is named).
std::vector<ServerAccountSetting> Accounts(TWindow* owner) {
  std::vector<ServerAccountSetting> accounts = ReadServerAccounts();
  if (accounts.empty())
    MessageBox(owner, "No server account is set up yet: give it in Options > Servers...", "Server Games",
               MB_OK | MB_ICONINFORMATION);
  return accounts;
}

// The wait of a call: its progress box's Cancel.
struct CallBox {
  CallBox(TWindow* owner, const std::string& text) : box(owner, text.c_str()) { callRunning = true; }
  ~CallBox() { callRunning = false; }
  SoapWait Wait() {
    SoapWait wait;
    wait.cancelled = [this] {
      box.Set(0, 1);
      return box.Cancelled();
    };
    return wait;
  }
  ProgressBox box;
};

}  // namespace

void ChessWindow::CmOptionsServers() {
  TServersDialog dialog(this);
  if (dialog.Execute() != IDOK) return;
  for (const auto& [key, password] : dialog.sessionPasswords) SessionPasswords()[key] = password;
}

void ChessWindow::CmServerFetch() {
  if (callRunning) return;
  const std::vector<ServerAccountSetting> accounts = Accounts(this);
  for (const ServerAccountSetting& account : accounts) FetchAccount(account);
  if (accounts.empty()) return;
  if (GamesDesk && GamesDesk->View().IsShown()) {
    GamesDesk->Refresh();
  } else {
    deskAfterFetch = true;
    CmFileDesk();
    deskAfterFetch = false;
  }
}

void ChessWindow::FetchAccount(const ServerAccountSetting& account) {
  const std::string password = PasswordOf(this, account);
  if (password.empty()) return;
  FetchOutcome out;
  {
    CallBox call(this, "Fetching the games of " + account.user + "...");
    out = FetchServerGames({account.endpoint, account.user, account.folder}, password, call.Wait());
  }
  const std::string caption = "Server Games: " + account.user;
  if (!out.ok) {
    MessageBox(this, out.error.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string text;
  std::size_t news = 0, changed = 0, mine = 0;
  for (const FetchedGame& g : out.games) {
    news += g.kind == FetchedGame::kNew ? 1 : 0;
    changed += g.kind == FetchedGame::kAdded ? 1 : 0;
    mine += g.myTurn ? 1 : 0;
    if (g.kind == FetchedGame::kDiffers || g.kind == FetchedGame::kRefused) text += "\n" + g.line;
  }
  text = std::to_string(out.games.size()) + " games on the server, " + std::to_string(mine) + " on your move: " +
         std::to_string(news) + " new, " + std::to_string(changed) + " with new moves." + text;
  // The game in hand follows its file, unless it holds changes of its own.
  if (IsSavedGame == 1 && IsDirty == 0 && AnalysisMode == 0) {
    for (const FetchedGame& g : out.games) {
      if (g.file == FileData->FileName && g.kind == FetchedGame::kAdded) {
        CloseMoveDialog();
        OpenGame();
      }
    }
  }
  MessageBox(this, text.c_str(), caption.c_str(), MB_OK | (out.Failed() ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
  // Each differing game: the player chooses the server's score or the file's.
  for (const FetchedGame& g : out.games) {
    if (g.kind != FetchedGame::kDiffers) continue;
    const std::string question = g.line + "\n\nTake the server's score? Your file is kept beside it as a copy. "
                                          "No keeps your file as it is.";
    if (MessageBox(this, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) continue;
    if (g.file == FileData->FileName && IsDirty == 1) {
      MessageBox(this, "The game is open with changes not saved: save or close it first.", caption.c_str(),
                 MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    const std::string failed = TakeServersScore({account.endpoint, account.user, account.folder}, g);
    if (!failed.empty()) {
      MessageBox(this, failed.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    } else if (g.file == FileData->FileName && AnalysisMode == 0) {
      CloseMoveDialog();
      OpenGame();
    }
  }
}

void ChessWindow::FetchOnOpeningTheDesk() {
  if (deskAfterFetch || callRunning) return;
  bool fetched = false;
  for (const ServerAccountSetting& account : ReadServerAccounts()) {
    if (!account.fetchOnDesk) continue;
    FetchAccount(account);
    fetched = true;
  }
  if (fetched && GamesDesk) GamesDesk->Refresh();
}

void ChessWindow::CmServerSend() {
  if (callRunning) return;
  ChessGame& game = GameToSave();
  if (!game.Server.IsSet()) {
    MessageBox(this, "The game in hand is not a server game: fetch it with File > Server Games > Fetch.",
               "Send to Server", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The account of the game's server; the first, when several are of it.
  ServerAccountSetting account;
  bool found = false;
  for (const ServerAccountSetting& a : ReadServerAccounts()) {
    if (!found && a.endpoint == game.Server.Endpoint) {
      account = a;
      found = true;
    }
  }
  if (!found) {
    const std::string text = std::string("No account of ") + game.Server.Endpoint +
                             " is set up: give it in Options > Servers...";
    MessageBox(this, text.c_str(), "Send to Server", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // What goes: the reply, or nothing but what the dialog adds.
  xfcc::MoveToSend preview;
  std::string reason;
  SendChoice none;
  none.message = " ";
  if (MoveToSend(game, none, preview, reason) != 1) {
    MessageBox(this, reason.c_str(), "Send to Server", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const std::string what =
      !preview.move.empty()
          ? "Your move " + std::to_string(preview.moveCount) + ". " + preview.move + " in game " + preview.gameId +
                " goes to " + account.endpoint + "."
      : preview.resign ? "Your resignation of game " + preview.gameId + " goes to " + account.endpoint + "."
                       : "No move to send: only a resignation, a draw's acceptance or claim, or a message.";
  TServerSendDialog dialog(this, what);
  // A draw offered with the move in Enter Moves goes with it.
  if (const ChessMove* newest = game.Moves.Newest(); newest != nullptr && !preview.move.empty())
    dialog.drawOffered = (newest->MoveB[0] != '\0' ? newest->ClockB : newest->ClockW).DrawOffered;
  if (dialog.Execute() != IDOK) return;
  if (IsDirty == 1 && CmFileSave() != 1) return;
  const std::string password = PasswordOf(this, account);
  if (password.empty()) return;
  xfcc::MoveToSend checked;
  if (MoveToSend(game, dialog.choice, checked, reason) != 1) {
    MessageBox(this, reason.c_str(), "Send to Server", MB_OK | MB_ICONINFORMATION);
    return;
  }
  SendOutcome out;
  {
    CallBox call(this, "Sending to " + account.endpoint + "...");
    out = SendServerMove(account.endpoint, account.user, password, FileData->FileName, dialog.choice, Today(),
                         call.Wait());
  }
  // The file tells what was sent; the game in hand is read from it again.
  if (AnalysisMode == 0) {
    CloseMoveDialog();
    OpenGame();
  }
  MessageBox(this, out.line.c_str(), "Send to Server", MB_OK | (out.ok ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
  if (GamesDesk && GamesDesk->View().IsShown()) GamesDesk->Refresh();
}
