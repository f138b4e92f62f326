#include "batch.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chessfile.h"
#include "chessgam.h"
#include "files.h"
#include "numeric.h"
#include "pgn.h"
#include "pgnfiles.h"

namespace {

constexpr char kProgram[] = "pawnpost: ";
constexpr std::size_t kPgnFileLimit = std::size_t{512} << 20;
// The game files an import writes before it syncs them and puts them in place.
constexpr std::size_t kSavesPerSync = 8192;

bool PrintOut(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

void PrintError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

bool ReadGameFile(const std::string& path, ChessGame& g, std::string& reason) {
  std::string bytes;
  const FileStatus status = ReadWholeFile(path, kGameFileLimit, bytes);
  if (status == FileStatus::TooLarge) {
    reason = "too large to be a game file";
    return false;
  }
  if (status != FileStatus::Ok) {
    reason = "Unable to open file";
    return false;
  }
  GameFileFault fault = GameFileFault::None;
  if (ReadGameBytes(bytes, g, &fault) != 1) {
    reason = fault == GameFileFault::TooLarge ? "too large to be a game file" : "not a game file, or a damaged one";
    return false;
  }
  return true;
}

namespace {

std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Appends one game to the text of an export; false with the reason when the
// game cannot be written.
using GameWriter = std::function<bool(ChessGame& g, std::string& out, std::string& reason)>;

// The game files of the line, each read and written into one file, or to
// standard output for "-".
int ExportGames(const CommandLine& line, const GameWriter& write) {
  std::string out;
  std::size_t written = 0;
  for (std::size_t i = 0; i < line.games.size(); ++i) {
    auto g = std::make_unique<ChessGame>();
    std::string reason;
    if (!ReadGameFile(line.games[i], *g, reason) || !write(*g, out, reason)) {
      PrintError(kProgram + std::string("game ") + std::to_string(i + 1) + " (" + line.games[i] + "): " + reason + "\n");
      continue;
    }
    ++written;
  }
  const bool toOutput = line.pgn == "-";
  if (written > 0) {
    const std::string file = pgn::FileBytes(out);
    const FileStatus status = toOutput ? (PrintOut(file) ? FileStatus::Ok : FileStatus::CannotWrite)
                                       : WriteFileAtomically(line.pgn, file);
    if (status == FileStatus::NotRegular) {
      PrintError(kProgram + line.pgn + " is not a regular file (a device, a pipe, a folder or a link that leads "
                                       "nowhere); it is left as it is\n");
      return 1;
    }
    if (status != FileStatus::Ok) {
      PrintError(kProgram + line.pgn + ": Unable to write file\n");
      return 1;
    }
  }
  PrintError(kProgram + std::string("exported ") + std::to_string(written) + " of " +
             Plural(line.games.size(), "game") + (toOutput ? " to standard output" : " to " + line.pgn) +
             ".\n");
  return written == line.games.size() ? 0 : 1;
}

int ExportPgn(const CommandLine& line) {
  return ExportGames(line, [](ChessGame& g, std::string& out, std::string& reason) {
    return pgn::WriteGame(g, out, reason) == 1;
  });
}

// The scores one after another, a blank line between two games.
int ExportNumeric(const CommandLine& line) {
  return ExportGames(line, [](ChessGame& g, std::string& out, std::string&) {
    if (!out.empty()) out += '\n';
    out += numeric::NumericScore(g);
    return true;
  });
}

int ImportPgn(const CommandLine& line) {
  std::string bytes;
  if (ReadWholeFile(line.pgn, kPgnFileLimit, bytes) != FileStatus::Ok) {
    PrintError(kProgram + line.pgn + ": Unable to open file\n");
    return 1;
  }
  const std::string text = pgn::FileText(std::move(bytes));
  const std::vector<pgn::GameListing> games = pgn::ListGames(text);
  if (games.empty()) {
    PrintError(kProgram + line.pgn + ": the file holds no game.\n");
    return 1;
  }
  if (!MakeFolder(line.folder)) {
    PrintError(kProgram + line.folder + ": the folder cannot be made.\n");
    return 1;
  }
  const std::size_t width = std::max<std::size_t>(4, std::to_string(games.size()).size());
  std::size_t written = 0;
  // The game files are written as one run of saves that share their syncs,
  // in rounds, so that what the run holds stays small for any file.
  AtomicWrites saves;
  std::vector<std::pair<std::size_t, std::string>> pending;  // game number and path of each save
  auto commit = [&] {
    const std::vector<FileStatus> done = saves.Commit();
    for (std::size_t k = 0; k < done.size(); ++k) {
      if (done[k] == FileStatus::Ok) {
        ++written;
      } else {
        PrintError(kProgram + std::string("game ") + std::to_string(pending[k].first) + ": " + pending[k].second +
                   ": Unable to write file\n");
      }
    }
    pending.clear();
  };
  ChessGame g;
  for (std::size_t i = 0; i < games.size(); ++i) {
    std::string number = std::to_string(i + 1);
    number.insert(0, width - number.size(), '0');
    const std::string path = InFolder(line.folder, number + ".chs");
    const std::string game = "game " + std::to_string(i + 1) + ": ";
    std::string reason;
    const std::string_view one = std::string_view(text).substr(games[i].Begin, games[i].End - games[i].Begin);
    if (pgn::ReadGame(one, g, reason) != 1) {
      PrintError(kProgram + game + reason + "\n");
      continue;
    }
    // The folder may hold the player's own files: none is replaced without
    // --overwrite, and a link out of the folder is never written through.
    if (PgnFileExists(path) && !line.overwrite) {
      PrintError(kProgram + game + path + " exists; --overwrite replaces it\n");
      continue;
    }
    if (!IsInFolder(path, line.folder)) {
      PrintError(kProgram + game + path + " is a link that leads out of the folder; it is left as it is\n");
      continue;
    }
    const FileStatus status = saves.Add(path, GameFileBytes(g));
    if (status == FileStatus::NotRegular) {
      PrintError(kProgram + game + path + " is not a regular file; it is left as it is\n");
      continue;
    }
    if (status != FileStatus::Ok) {
      PrintError(kProgram + game + path + ": Unable to write file\n");
      continue;
    }
    pending.emplace_back(i + 1, path);
    if (pending.size() == kSavesPerSync) commit();
  }
  commit();
  PrintError(kProgram + std::string("imported ") + std::to_string(written) + " of " + Plural(games.size(), "game") +
             " into " + line.folder + ".\n");
  return written == games.size() ? 0 : 1;
}

}  // namespace

int RunBatch(const CommandLine& line) {
  if (line.action == CommandLine::Action::ExportPgn) return ExportPgn(line);
  if (line.action == CommandLine::Action::ImportPgn) return ImportPgn(line);
  if (line.action == CommandLine::Action::ExportNumeric) return ExportNumeric(line);
  return line.Answer();
}
