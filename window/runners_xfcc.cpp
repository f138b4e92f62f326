// The command-line runners of server games: --xfcc-fetch and --xfcc-send.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runners.h"
#include "servergames.h"
#include "terminal.h"
#include "today.h"

namespace {

// The account's password: from PAWNPOST_XFCC_PASSWORD, else asked for on the
// terminal without echo. false, with one line on standard error, when
// neither gives one.
bool Password(const CommandLine& line, std::string& password) {
  // A variable that is set wins, and the terminal is then not asked.
  if (const char* given = std::getenv("PAWNPOST_XFCC_PASSWORD")) {
    password = given;
    return true;
  }
  const std::string prompt = "Password of " + line.xfcc.user + " at " + line.xfcc.endpoint + ": ";
  if (AskHiddenOnTerminal(prompt.c_str(), password)) return true;
  std::fputs("pawnpost: no password: set PAWNPOST_XFCC_PASSWORD, or run the command at a terminal to type it.\n",
             stderr);
  return false;
}

// Writes the reason and returns true when the endpoint may not be used; an empty reason lets it
// pass. Both runners call it before Password, so that no password is asked for when the endpoint
// is refused.
bool Refused(const std::string& endpoint) {
  const std::string why = EndpointRefusal(endpoint);
  if (why.empty()) return false;
  std::fprintf(stderr, "pawnpost: %s\n", why.c_str());
  return true;
}

}  // namespace

int RunXfccFetch(const CommandLine& line) {
  if (Refused(line.xfcc.endpoint)) return 1;
  std::string password;
  if (!Password(line, password)) return 1;
  SoapWait wait;
  wait.seconds = line.xfcc.seconds;
  const FetchOutcome out = FetchServerGames({line.xfcc.endpoint, line.xfcc.user, line.folder}, password, wait);
  // Not ok means the fetch failed as a whole; trouble with a single game is told by its kind
  // below.
  if (!out.ok) {
    std::fprintf(stderr, "pawnpost: %s\n", out.error.c_str());
    return 1;
  }
  for (const FetchedGame& g : out.games) {
    const bool bad = g.kind == FetchedGame::kRefused || g.kind == FetchedGame::kDiffers;
    std::fprintf(bad ? stderr : stdout, "%s%s\n", bad ? "pawnpost: " : "", g.line.c_str());
  }
  if (out.skipped > 0) std::fprintf(stderr, "pawnpost: %d games of the answer had no id and were passed over.\n", out.skipped);
  std::size_t refused = 0;
  // Only refused games count as not fetched. With five games, one refused and one differing, the
  // summary says 5 games, 1 of them not fetched, and the status is still 1, because Failed() looks
  // at both kinds.
  for (const FetchedGame& g : out.games) refused += g.kind == FetchedGame::kRefused ? 1 : 0;
  std::fprintf(stderr, "pawnpost: %zu games on %s, %zu of them not fetched.\n", out.games.size(),
               line.xfcc.endpoint.c_str(), refused);
  // Skipped games had no id and stand in no entry of out.games, so Failed() cannot see them and
  // they are tested apart.
  return out.Failed() || out.skipped > 0 || std::fflush(stdout) != 0 ? 1 : 0;
}

int RunXfccSend(const CommandLine& line) {
  if (Refused(line.xfcc.endpoint)) return 1;
  std::string password;
  if (!Password(line, password)) return 1;
  SendChoice choice;
  choice.offerDraw = line.xfcc.offerDraw;
  choice.acceptDraw = line.xfcc.acceptDraw;
  choice.claimDraw = line.xfcc.claimDraw;
  choice.resign = line.xfcc.resign;
  choice.message = line.xfcc.message;
  SoapWait wait;
  wait.seconds = line.xfcc.seconds;
  const SendOutcome out =
      SendServerMove(line.xfcc.endpoint, line.xfcc.user, password, line.games.front(), choice, Today(), wait);
  // Either outcome is one line: the server's acceptance on standard output, a failure on standard
  // error with the program's name before it.
  std::fprintf(out.ok ? stdout : stderr, "%s%s\n", out.ok ? "" : "pawnpost: ", out.line.c_str());
  return out.ok && std::fflush(stdout) == 0 ? 0 : 1;
}
