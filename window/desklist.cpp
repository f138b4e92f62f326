/*
 * Builds the desk's rows from the game files of a folder. Refresh lists the folder, reuses the
 * cached row of an unchanged file, summarises the others and sorts the result. RunDesk makes one
 * such refresh for the command line, with remembered settings filling in a folder or names not
 * given there, and prints it.
 */
#include "desklist.h"

#include <cstdio>
#include <cstdlib>

#include "chessfile.h"
#include "files.h"
#include "print.h"
#include "settings.h"

int DeskList::Refresh(const std::string& folder, bool subfolders, const std::vector<std::string>& myNames,
                      const ClockDate& today) {
  // A row depends on the names and the day, and its key is a path within the folder, so a change
  // in these empties the cache.
  if (folder != folder_ || subfolders != subfolders_ || myNames != names_ || today != today_) known_.clear();
  folder_ = folder;
  subfolders_ = subfolders;
  names_ = myNames;
  today_ = today;
  files_ = ListFolder(folder, ".chs", subfolders);
  // Built afresh from the listing, so files that have gone lose their rows when it replaces
  // known_.
  std::map<std::string, Known> now;
  int read = 0;
  for (const FolderFile& file : files_) {
    auto old = known_.find(file.Path);
    if (old != known_.end() && old->second.file == file) {
      now.emplace(file.Path, std::move(old->second));
      continue;
    }
    std::string bytes;
    Known k{file, {}};
    const FileStatus status = ReadWholeFile(FolderPath(folder, file.Path), kGameFileLimit, bytes);
    ++read;
    // A file that cannot be read still gets a row, holding its path and the error.
    if (status == FileStatus::CannotOpen) {
      k.row.File = file.Path;
      k.row.Error = "Unable to open file";
    } else if (status == FileStatus::TooLarge) {
      k.row.File = file.Path;
      k.row.Error = "too large for a game file";
    } else {
      k.row = SummariseGameBytes(file.Path, bytes, myNames, today);
    }
    now.emplace(file.Path, std::move(k));
  }
  known_ = std::move(now);
  rows_.clear();
  rows_.reserve(known_.size());
  for (const auto& entry : known_) rows_.push_back(entry.second.row);
  SortByUrgency(rows_);
  return read;
}

ClockDate DeskToday() {
  ClockDate day;
  const char* given = std::getenv("PAWNPOST_TODAY");
  // An unset or unparsable date falls through to the local day.
  if (given != nullptr && ParseIsoDate(given, day) && day.IsSet()) return day;
  return LocalToday();
}

int RunDesk(const CommandLine& line) {
  const std::string folder = line.folder.empty() ? ReadSetting(kDeskFolderKey) : line.folder;
  if (folder.empty()) {
    std::fputs("pawnpost: --desk needs a folder; none has been chosen in the Games Desk yet.\n", stderr);
    return 1;
  }
  if (IsFolder(folder) != 1) {
    std::fprintf(stderr, "pawnpost: %s: no such folder.\n", folder.c_str());
    return 1;
  }
  const bool subfolders = ReadSetting(kDeskSubfoldersKey, "0") == "1";
  const std::vector<std::string> names = line.names.empty() ? MyNames() : line.names;
  DeskList desk;
  desk.Refresh(folder, subfolders, names, DeskToday());
  const std::string out = line.json ? DeskJson(desk.Rows()) : DeskText(desk.Rows());
  // Buffered output may fail only when flushed, so both results count.
  const bool ok = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
  return ok ? 0 : 1;
}
