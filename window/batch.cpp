#include "batch.h"
#include "runners.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chessfile.h"
#include "chessgam.h"
#include "entry.h"
#include "files.h"
#include "numeric.h"
#include "pgn.h"
#include "folders.h"
#include "gameposition.h"
#include "position.h"

namespace {

constexpr char kProgram[] = "pawnpost: ";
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

std::unique_ptr<ChessGame> ReadRunnerGame(const std::string& path) {
  auto game = std::make_unique<ChessGame>();
  std::string reason;
  if (ReadGameFile(path, *game, reason)) return game;
  PrintError(kProgram + path + ": " + reason + "\n");
  return nullptr;
}

namespace {

std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Work done on other threads, its results taken on this one in the order
// the work was given, so that what a command writes and says is what it
// would be done one piece after another. Only a few pieces are under way at
// once, so what is held stays small whatever the input.
template <typename Result>
class InOrder {
 public:
  explicit InOrder(std::function<void(Result&)> take) : take_(std::move(take)) {}
  ~InOrder() { Finish(); }

  void Add(std::function<Result()> work) {
    if (waiting_.size() >= Limit()) TakeOldest();
    waiting_.push_back(std::async(std::launch::async, std::move(work)));
  }
  void Finish() {
    while (!waiting_.empty()) TakeOldest();
  }

 private:
  static std::size_t Limit() {
    return 2 * std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  }
  void TakeOldest() {
    Result result = waiting_.front().get();
    waiting_.pop_front();
    take_(result);
  }

  std::function<void(Result&)> take_;
  std::deque<std::future<Result>> waiting_;
};

// The games of one piece of work: up to this many files or listed games.
constexpr std::size_t kGamesPerPiece = 64;
// A game this long gives back the file's pages as it is read.
constexpr std::size_t kLongGame = std::size_t{1} << 20;

// Appends one game to the text of an export; false with the reason when the
// game cannot be written.
using GameWriter = std::function<bool(ChessGame& g, std::string& out, std::string& reason)>;

// Game files read and written as text on other threads, in pieces.
struct ExportPiece {
  std::string text;                 // what its games add to the export
  std::size_t written = 0;
  std::vector<std::string> refused; // a message for each game that is not
};

// The game files of the line, each read and written into one file, or to
// standard output for "-".
int ExportGames(const CommandLine& line, const GameWriter& write) {
  std::string out;
  std::size_t written = 0;
  InOrder<ExportPiece> pieces([&](ExportPiece& piece) {
    out += piece.text;
    written += piece.written;
    for (const std::string& refused : piece.refused) PrintError(refused);
  });
  for (std::size_t first = 0; first < line.games.size(); first += kGamesPerPiece) {
    pieces.Add([&line, &write, first] {
      ExportPiece piece;
      auto g = std::make_unique<ChessGame>();
      for (std::size_t i = first; i < std::min(line.games.size(), first + kGamesPerPiece); ++i) {
        std::string reason;
        if (!ReadGameFile(line.games[i], *g, reason) || !write(*g, piece.text, reason)) {
          piece.refused.push_back(kProgram + std::string("game ") + std::to_string(i + 1) + " (" + line.games[i] +
                                  "): " + reason + "\n");
          continue;
        }
        ++piece.written;
      }
      return piece;
    });
  }
  pieces.Finish();
  const bool toOutput = line.pgn == "-";
  if (written > 0) {
    const std::string file = pgn::FileBytes(out);
    if (!toOutput) RemoveStraysBeside(line.pgn);
    const FileStatus status = toOutput ? (PrintOut(file) ? FileStatus::Ok : FileStatus::CannotWrite)
                                       : WriteFileAtomically(line.pgn, file);
    if (status != FileStatus::Ok) {
      PrintError(kProgram + Refusal(line.pgn, status) + "\n");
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

// "White - Black, Event" over a game's block, "?" for a name not given.
std::string NumericBlockHead(ChessGame& g) {
  const auto name = [](const char* n) { return n[0] == '\0' ? std::string("?") : std::string(n); };
  std::string head = name(g.GetPlayerW()) + " - " + name(g.GetPlayerB());
  if (g.GetEvent()[0] != '\0') head += std::string(", ") + g.GetEvent();
  return head + '\n';
}

// The scores one after another, a blank line between two games; of several
// games, each block headed by its players and event.
int ExportNumeric(const CommandLine& line) {
  const bool several = line.games.size() > 1;
  return ExportGames(line, [several](ChessGame& g, std::string& out, std::string&) {
    if (!out.empty()) out += '\n';
    if (several) out += NumericBlockHead(g);
    out += numeric::NumericScore(g);
    return true;
  });
}

// The games of a PGN file read into game files on other threads, in pieces
// of listed games.
struct ImportPiece {
  std::size_t first = 0;  // the number of its first game, from 0
  std::size_t begin = 0;  // where its first game starts in the file's text
  std::size_t end = 0;    // where its last game ends
  struct Game {
    bool read = false;
    std::string reason;   // why the game cannot be read
    std::string warning;  // what the read passed over in a game it took
    std::string bytes;    // the game file, while it waits to be written
    FileStatus written = FileStatus::CannotWrite;  // once it is
    int error = 0;        // why it was not, into a new folder
  };
  std::vector<pgn::GameListing> listed;
  std::vector<Game> games;
};

// Where the game files of an import go: into a folder that did not exist,
// made whole before it is seen, the files written on the threads that read
// the games; or into one that exists, beside the player's own files, each
// file saved as a save does, in the order of the games.
class ImportTarget {
 public:
  explicit ImportTarget(const CommandLine& line) : line_(line) {}

  // False, having said why, when the folder cannot be written into.
  bool Open() {
    struct stat st {};
    fresh_ = ::lstat(line_.folder.c_str(), &st) != 0 && errno == ENOENT;
    if (fresh_ ? !made_.Begin(line_.folder) : !MakeFolder(line_.folder)) {
      PrintError(kProgram + line_.folder + ": the folder cannot be made.\n");
      return false;
    }
    // What a killed run left here, whatever its names.
    if (!fresh_) RemoveStraysIn(line_.folder);
    return true;
  }

  // On any thread: a game's file written into the new folder at once. Once
  // one cannot be written the folder is not put in place, so no more are.
  void Write(const std::string& name, ImportPiece::Game& game) {
    if (!fresh_) return;
    if (!failed_) {
      errno = 0;
      game.written = made_.Add(name, game.bytes);
      if (game.written != FileStatus::Ok) {
        game.error = errno != 0 ? errno : EIO;
        failed_ = true;
      }
    }
    game.bytes = std::string();
  }

  // In the order of the games: a game's file, by its number and its name.
  void Add(std::size_t number, const std::string& name, ImportPiece::Game& game) {
    const std::string path = InFolder(line_.folder, name);
    const std::string prefix = "game " + std::to_string(number) + ": ";
    if (fresh_) {
      if (game.written == FileStatus::Ok) {
        ++added_;
      } else if (failedAt_ == 0 && game.error != 0) {
        failedAt_ = number;
        failure_ = game.error;
      }
      return;
    }
    // The folder may hold the player's own files: none is replaced without
    // --overwrite, and a link out of the folder is never written through.
    if (FileExists(path) && !line_.overwrite) {
      PrintError(kProgram + prefix + path + " exists; --overwrite replaces it\n");
      return;
    }
    if (!IsInFolder(path, line_.folder)) {
      PrintError(kProgram + prefix + path + " is a link that leads out of the folder; it is left as it is\n");
      return;
    }
    const FileStatus status = saves_.Add(path, game.bytes);
    if (status != FileStatus::Ok) {
      PrintError(kProgram + prefix + Refusal(path, status == FileStatus::CannotOpen ? FileStatus::CannotWrite : status) +
                 "\n");
      return;
    }
    pending_.emplace_back(number, path);
    if (pending_.size() == kSavesPerSync) CommitSaves();
  }

  // The count of game files now in place.
  std::size_t Finish() {
    if (!fresh_) {
      CommitSaves();
      return written_;
    }
    // A new folder stands whole or not at all.
    if (failed_) {
      made_.Abandon();
      PrintError(kProgram + std::string("game ") + std::to_string(failedAt_) + ": Unable to write file (" +
                 std::strerror(failure_) + "); nothing is put in place: the hidden folder beside " + line_.folder +
                 ", which held " + Plural(added_, "game file") + ", is removed, and " + line_.folder + " is not made\n");
      return 0;
    }
    const FileStatus status = made_.Commit();
    if (status == FileStatus::NotRegular) {
      PrintError(kProgram + line_.folder + " was made by someone else meanwhile; nothing was written into it\n");
    } else if (status != FileStatus::Ok) {
      PrintError(kProgram + line_.folder + ": Unable to write the folder\n");
    }
    return status == FileStatus::Ok ? added_ : 0;
  }

 private:
  // The saves share their syncs, in rounds, so that what a round holds
  // stays small for any file.
  void CommitSaves() {
    const std::vector<FileStatus> done = saves_.Commit();
    for (std::size_t k = 0; k < done.size(); ++k) {
      if (done[k] == FileStatus::Ok) {
        ++written_;
      } else {
        PrintError(kProgram + std::string("game ") + std::to_string(pending_[k].first) + ": " + pending_[k].second +
                   ": Unable to write file\n");
      }
    }
    pending_.clear();
  }

  const CommandLine& line_;
  bool fresh_ = false;
  NewFolder made_;
  std::atomic<bool> failed_{false};  // a file of the new folder was not written
  std::size_t failedAt_ = 0;          // the first such game, by number, and why
  int failure_ = 0;
  std::size_t added_ = 0;
  AtomicWrites saves_;
  std::vector<std::pair<std::size_t, std::string>> pending_;  // game number and path of each save
  std::size_t written_ = 0;
};

int ImportPgn(const CommandLine& line) {
  // The file is mapped and gone through twice, once to count its games and
  // once to read them, each time giving back what is behind, so that an
  // import holds little of any file.
  MappedFile file;
  const FileStatus status = file.Open(line.pgn, pgn::kMostFileBytes);
  if (status == FileStatus::TooLarge) {
    PrintError(kProgram + line.pgn + " is too large to be a PGN file (more than " +
               std::to_string(pgn::kMostFileBytes >> 20) + " MiB)\n");
    return 1;
  }
  if (status != FileStatus::Ok) {
    PrintError(kProgram + line.pgn + ": Unable to open file\n");
    return 1;
  }
  const pgn::FileView view = pgn::ViewFile(file.Bytes(), [&file](std::size_t passed) { file.DropBefore(passed); });
  std::size_t count = 0;
  pgn::ForEachGame(view, [&count](const pgn::GameListing&) { ++count; },
                   [&](std::size_t done, std::size_t) { file.DropBefore(view.bytes.data() + done); });
  if (count == 0) {
    PrintError(kProgram + line.pgn + ": the file holds no game.\n");
    return 1;
  }
  ImportTarget target(line);
  if (!target.Open()) return 1;
  const std::size_t width = std::max<std::size_t>(4, std::to_string(count).size());

  auto name = [width](std::size_t number) {
    std::string digits = std::to_string(number);
    return std::string(width - digits.size(), '0') + digits + ".chs";
  };
  InOrder<ImportPiece> pieces([&](ImportPiece& piece) {
    for (std::size_t k = 0; k < piece.games.size(); ++k) {
      const std::size_t number = piece.first + k + 1;
      if (!piece.games[k].read) {
        PrintError(kProgram + std::string("game ") + std::to_string(number) + ": " + piece.games[k].reason + "\n");
        continue;
      }
      if (!piece.games[k].warning.empty()) {
        PrintError(kProgram + std::string("game ") + std::to_string(number) + ": " + piece.games[k].warning + "\n");
      }
      target.Add(number, name(number), piece.games[k]);
    }
    file.GiveBack(view.bytes.data() + piece.begin, view.bytes.data() + piece.end);
  });
  ImportPiece piece;
  std::size_t next = 0;  // the games listed so far
  auto send = [&] {
    if (piece.listed.empty()) return;
    piece.begin = piece.listed.front().Begin;
    piece.end = piece.listed.back().End;
    pieces.Add([view, &file, &target, &name, listed = std::move(piece)]() mutable {
      auto g = std::make_unique<ChessGame>();
      listed.games.resize(listed.listed.size());
      for (std::size_t k = 0; k < listed.listed.size(); ++k) {
        ImportPiece::Game& game = listed.games[k];
        // Read where it stands in the file; a long game gives back what
        // the read has passed.
        const pgn::GameListing& one = listed.listed[k];
        pgn::ReadNotes notes;
        if (one.End - one.Begin > kLongGame) {
          notes.passed = [&, given = one.Begin](std::size_t at) mutable {
            file.GiveBack(view.bytes.data() + given, view.bytes.data() + at);
            given = at;
          };
        }
        game.read = pgn::ReadGame(view, one, *g, game.reason, &notes) == 1;
        game.warning = std::move(notes.warning);
        if (!game.read) continue;
        game.bytes = GameFileBytes(*g);
        target.Write(name(listed.first + k + 1), game);
      }
      listed.listed = {};
      return std::move(listed);
    });
    piece = ImportPiece();
    piece.first = next;
  };
  // The pages the listing passes are given back behind it, and those the
  // reads pass once each piece is done: the reads take a page given back
  // again from the file, if they need it.
  std::size_t given = 0;
  pgn::ForEachGame(view, [&](const pgn::GameListing& listing) {
    piece.listed.push_back(listing);
    ++next;
    if (piece.listed.size() == kGamesPerPiece) send();
  }, [&](std::size_t done, std::size_t) {
    file.GiveBack(view.bytes.data() + given, view.bytes.data() + done);
    given = done;
  });
  send();
  pieces.Finish();
  const std::size_t written = target.Finish();
  PrintError(kProgram + std::string("imported ") + std::to_string(written) + " of " + Plural(count, "game") +
             " into " + line.folder + ".\n");
  return written == count ? 0 : 1;
}

}  // namespace

int RunBatch(const CommandLine& line) {
  if (line.action == CommandLine::Action::ExportPgn) return ExportPgn(line);
  if (line.action == CommandLine::Action::ImportPgn) return ImportPgn(line);
  if (line.action == CommandLine::Action::ExportNumeric) return ExportNumeric(line);
  return line.Answer();
}

int RunFen(const CommandLine& line) {
  const std::string& file = line.games.front();
  const std::unique_ptr<ChessGame> game = ReadRunnerGame(file);
  if (game == nullptr) return 1;
  std::string reason;
  chess::Position pos;
  const int played = PositionOfGame(*game, line.ply, pos, reason);
  if (played < 0) {
    PrintError(kProgram + file + ": " + reason + "\n");
    return 1;
  }
  if (line.ply > played) {
    PrintError(kProgram + file + ": --ply " + std::to_string(line.ply) + " is beyond the game's " +
               Plural(static_cast<std::size_t>(played), "half-move") + ".\n");
    return 1;
  }
  return PrintOut(pos.Fen() + "\n") ? 0 : 1;
}
