/*
 * Keeps the game files of a folder in step with a server's games. Fetching asks for the whole
 * list, matches each game by id to a file linked to the same endpoint, and then writes a new file,
 * merges into the old one or reports a difference. A differing game carries the server's version
 * with it, which TakeServersScore can later put in place of the file. Sending goes the other way:
 * the file is marked as sent only after the server has answered with success.
 */
#include "servergames.h"

#include <map>
#include <memory>

#include "batch.h"
#include "chessfile.h"
#include "conditional.h"
#include "encoding.h"
#include "files.h"
#include "folders.h"
#include "folderwatch.h"
#include "xfcc.h"

// ok tells only that the server's list was read, so the games are looked at too: one refused or
// differing game makes the fetch a failure. An ok fetch with no games has not failed.
bool FetchOutcome::Failed() const {
  if (!ok) return true;
  for (const FetchedGame& g : games) {
    if (g.kind == FetchedGame::kRefused || g.kind == FetchedGame::kDiffers) return true;
  }
  return false;
}

namespace {

std::string Players(const ChessGame& g) { return std::string(g.GetPlayerW()) + " - " + g.GetPlayerB(); }

// The result is tested first, because whose turn it is says nothing once a game is over.
std::string Turn(const ChessGame& g) {
  if (g.GetResolution() != kInProgress) return "decided";
  return g.Server.MyTurn ? "your move" : "waiting";
}

bool Write(const std::string& path, const ChessGame& g, std::string& error) {
  const FileStatus status = WriteFileAtomically(path, GameFileBytes(g));
  if (status == FileStatus::Ok) return true;
  error = Refusal(path, status);
  return false;
}

// The game files of the folder that hold a link to a game of the endpoint,
// by the game's id. Only a file that names the endpoint is read whole, so
// that a large folder of other games costs little more than its bytes.
std::map<std::string, std::string> KnownGames(const std::string& folder, const std::string& endpoint) {
  std::map<std::string, std::string> known;
  // The newline before and the space after make the search match a whole endpoint at the start of
  // a line; a longer endpoint that merely begins with this one is not found.
  const std::string named = "\nserver " + endpoint + " ";
  for (const FolderFile& f : ListFolder(folder, ".chs", false)) {
    if (!f.Regular) continue;
    const std::string path = FolderPath(folder, f.Path);
    std::string bytes;
    if (ReadWholeFile(path, kGameFileLimit, bytes) != FileStatus::Ok || bytes.find(named) == std::string::npos)
      continue;
    auto g = std::make_unique<ChessGame>();
    if (ReadGameBytes(bytes, *g) != 1 || !g->Server.IsSet()) continue;
    // The text search was only a sieve; the link as parsed decides. emplace keeps the first entry,
    // so of two files with the same id the one listed first is used.
    if (endpoint == g->Server.Endpoint) known.emplace(g->Server.Id, path);
  }
  return known;
}

// A free name in the folder for a new game: the usual one, else with a number.
std::string FreeName(const std::string& folder, const std::string& name) {
  std::string path = InFolder(folder, name);
  // Cuts the four characters of the extension. With g.chs taken, the names tried next are g-2.chs,
  // then g-3.chs.
  const std::string stem = name.substr(0, name.size() - 4);
  for (int n = 2; FileExists(path) && n < 1000; ++n) path = InFolder(folder, stem + "-" + std::to_string(n) + ".chs");
  return path;
}

}  // namespace

FetchOutcome FetchServerGames(const ServerAccount& account, const std::string& password, const SoapWait& wait) {
  FetchOutcome out;
  // The folder is made before the server is asked, so an unusable folder costs no request.
  if (!MakeFolder(account.folder)) {
    out.error = account.folder + ": the folder cannot be made.";
    return out;
  }
  const SoapAnswer answer =
      PostSoap(account.endpoint, xfcc::SoapAction("GetMyGames"), xfcc::GetMyGamesRequest(account.user, password), wait);
  if (!answer.ok) {
    out.error = answer.error;
    return out;
  }
  std::vector<xfcc::Game> games;
  if (!xfcc::ReadGetMyGamesAnswer(answer.body, games, out.error, &out.skipped)) return out;
  // From here on a failure belongs to one game: it goes into that game's entry, and the loop
  // carries on with the next.
  out.ok = true;
  RemoveStraysIn(account.folder);
  const std::map<std::string, std::string> known = KnownGames(account.folder, account.endpoint);
  for (const xfcc::Game& s : games) {
    FetchedGame f;
    f.id = s.id;
    f.myTurn = s.myTurn;
    auto g = std::make_unique<ChessGame>();
    std::string reason;
    const auto it = known.find(s.id);
    if (it == known.end()) {
      if (NewServerGame(s, account.endpoint, *g, reason) != 1) {
        f.kind = FetchedGame::kRefused;
        f.line = "game " + s.id + ": " + reason + " It was not fetched.";
      } else {
        f.file = FreeName(account.folder, ServerGameFileName(account.endpoint, s.id));
        if (Write(f.file, *g, reason)) {
          f.kind = FetchedGame::kNew;
          f.line = "new: " + f.file + ": " + Players(*g) + ", " + Turn(*g);
        } else {
          f.kind = FetchedGame::kRefused;
          f.line = "game " + s.id + ": " + reason;
          // Nothing was written, so the entry must not name a file.
          f.file.clear();
        }
      }
      out.games.push_back(std::move(f));
      continue;
    }
    f.file = it->second;
    if (!ReadGameFile(f.file, *g, reason)) {
      f.kind = FetchedGame::kRefused;
      f.line = f.file + ": " + reason;
      out.games.push_back(std::move(f));
      continue;
    }
    // Taken before the merge, to tell afterwards whether anything in the file's contents changed.
    const std::string before = GameFileBytes(*g);
    const MergeReport r = MergeServerGame(*g, s);
    // A server that played the conditional lines gave back both moves.
    if (r.kind == MergeReport::kAdded) FollowConditionals(*g);
    switch (r.kind) {
      case MergeReport::kDiffers:
        f.kind = FetchedGame::kDiffers;
        // The server's game is kept in the entry, since TakeServersScore builds the replacement
        // from it without asking the server again.
        f.server = s;
        f.line = "differs: " + f.file + ": " + r.DifferenceText() + "; the file was left as it is.";
        break;
      case MergeReport::kRefused:
        f.kind = FetchedGame::kRefused;
        f.line = f.file + ": " + r.reason + " The file was left as it is.";
        break;
      case MergeReport::kAdded:
      case MergeReport::kUnchanged:
        f.kind = r.kind == MergeReport::kAdded ? FetchedGame::kAdded : FetchedGame::kUnchanged;
        // The bytes decide, not the kind: a merge that added no half-move may still have changed
        // something else the file holds, and a file whose bytes are the same is not rewritten.
        if (GameFileBytes(*g) != before && !Write(f.file, *g, reason)) {
          f.kind = FetchedGame::kRefused;
          f.line = reason;
          break;
        }
        f.line = (r.kind == MergeReport::kAdded ? "added " + std::to_string(r.added) +
                                                      (r.added == 1 ? " half-move: " : " half-moves: ")
                                                : std::string("unchanged: ")) +
                 f.file + ": " + Players(*g) + ", " + Turn(*g) +
                 (r.replyNotSent ? " (your reply is entered, not sent)" : "");
        break;
    }
    out.games.push_back(std::move(f));
  }
  return out;
}

// Returns an empty string on success, else the reason. The order protects the local score: the
// server's game is built first, the old file is copied next, and only then is the file
// overwritten. A failure in an earlier step leaves the file as it was.
std::string TakeServersScore(const ServerAccount& account, const FetchedGame& differing) {
  auto g = std::make_unique<ChessGame>();
  std::string reason;
  if (NewServerGame(differing.server, account.endpoint, *g, reason) != 1) return reason;
  std::string bytes;
  const FileStatus read = ReadWholeFile(differing.file, kGameFileLimit, bytes);
  if (read != FileStatus::Ok) return Refusal(differing.file, read);
  const std::string stem = differing.file.substr(0, differing.file.size() - 4);
  std::string copy = stem + "-local.chs";
  for (int n = 2; FileExists(copy) && n < 1000; ++n) copy = stem + "-local-" + std::to_string(n) + ".chs";
  // The copy loses the link, so that it is not taken for the server's game.
  auto local = std::make_unique<ChessGame>();
  // Bytes that cannot be read as a game are copied just as they are.
  if (ReadGameBytes(bytes, *local) == 1) {
    local->Server = ServerLink{};
    bytes = GameFileBytes(*local);
  }
  const FileStatus kept = WriteFileAtomically(copy, bytes);
  if (kept != FileStatus::Ok) return Refusal(copy, kept);
  return Write(differing.file, *g, reason) ? std::string() : reason;
}

SendOutcome SendServerMove(const std::string& endpoint, const std::string& user, const std::string& password,
                           const std::string& path, const SendChoice& choice, const ClockDate& today,
                           const SoapWait& wait) {
  SendOutcome out;
  auto g = std::make_unique<ChessGame>();
  std::string reason;
  if (!ReadGameFile(path, *g, reason)) {
    out.line = path + ": " + reason;
    return out;
  }
  // A game linked to another endpoint stops here, before anything is sent; one without a link is
  // left for MoveToSend to judge.
  if (g->Server.IsSet() && endpoint != g->Server.Endpoint) {
    out.line = path + ": the game is one of " + g->Server.Endpoint + ", not of " + endpoint + ".";
    return out;
  }
  xfcc::MoveToSend move;
  if (MoveToSend(*g, choice, move, reason) != 1) {
    out.line = path + ": " + reason;
    return out;
  }
  // Names what is sent, for every message below: move count 24 and move Nd7 in game 17 give "24.
  // Nd7 of game 17". With no move it is the resignation or the message.
  const std::string what = (move.move.empty() ? std::string(move.resign ? "the resignation" : "the message")
                                              : std::to_string(move.moveCount) + ". " + move.move) +
                           " of game " + move.gameId;
  const SoapAnswer answer =
      PostSoap(endpoint, xfcc::SoapAction("MakeAMove"), xfcc::MakeAMoveRequest(user, password, move), wait);
  if (!answer.ok) {
    out.line = "Sending " + what + ": " + answer.error;
    // The request may have got through although no good answer came back, so the doubt is saved in
    // the file and outlasts this run.
    if (answer.maybeArrived) {
      g->Server.SendUnsure = true;
      std::string error;
      out.line += Write(path, *g, error) ? " It may have reached the server: fetch the game before sending again."
                                         : " " + error;
    }
    return out;
  }
  std::string result;
  if (!xfcc::ReadMakeAMoveAnswer(answer.body, result, reason)) {
    out.line = "Sending " + what + ": " + reason;
    return out;
  }
  if (result != "Success") {
    out.line = "Sending " + what + ": " + xfcc::MakeAMoveResultText(result) + " Nothing was changed.";
    return out;
  }
  // Only now is the game changed, so a refusal by the server leaves the file alone. If the write
  // then fails, the move is already with the server; the line says so, and ok stays false.
  MarkSent(*g, move, today);
  if (!Write(path, *g, reason)) {
    out.line = "Sent " + what + ", but " + reason;
    return out;
  }
  out.ok = true;
  out.line = "Sent " + what + ": " + xfcc::MakeAMoveResultText(result);
  return out;
}
