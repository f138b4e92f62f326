// Server games: an account's games fetched into its folder, and the reply of
// one game file sent, over Xfcc. One road for the command line and the
// window; the caller asks for the password and shows what happened.
#pragma once

#include <string>
#include <vector>

#include "servergame.h"
#include "soaphttp.h"

struct ServerAccount {
  std::string endpoint;
  std::string user;
  std::string folder;  // where its game files are
};

// What a fetch did with one game.
struct FetchedGame {
  enum Kind { kNew, kAdded, kUnchanged, kDiffers, kRefused } kind = kUnchanged;
  std::string id;
  std::string file;    // the game file's path; "" when none was written for a refused game
  std::string line;    // one line for a person
  bool myTurn = false;
  xfcc::Game server;   // kDiffers: the server's game, for TakeServersScore
};

struct FetchOutcome {
  bool ok = false;     // the server gave its list of games
  std::string error;   // why not
  std::vector<FetchedGame> games;
  int skipped = 0;     // games of the answer without an id
  bool Failed() const;  // no list, or a game refused or differing
};

// Fetches the account's games: each new one becomes a game file in the
// account's folder (made when missing), named by server and id; a known one,
// found by the id its file holds, gets the moves it lacks. A file whose score
// differs is left as it is.
FetchOutcome FetchServerGames(const ServerAccount& account, const std::string& password, const SoapWait& wait);

// For a game whose file differs: the server's score replaces the file's,
// and the file as it was is kept beside it under a name of its own
// ("www.iccf.com-101-local.chs"). Returns "" or the reason nothing changed.
std::string TakeServersScore(const ServerAccount& account, const FetchedGame& differing);

struct SendOutcome {
  bool ok = false;     // the server accepted the move
  std::string line;    // what happened, for a person
};

// Sends the reply of the game file at path (MoveToSend) with the choices;
// on Success its half-move is marked sent with today's date and the file
// written. A send whose answer never came marks the file so that the move is
// not sent again before a fetch.
SendOutcome SendServerMove(const std::string& endpoint, const std::string& user, const std::string& password,
                           const std::string& path, const SendChoice& choice, const ClockDate& today,
                           const SoapWait& wait);
