/*
 * Turns a folder's game files into rows and keeps them in step with the disk between refreshes. A
 * refresh runs Begin, Listed, then ReadDeskRow and Put for the files Listed returned; the order
 * matters because Begin may empty the map that Listed compares against. That map ties a path to an
 * index in the row vector, so Put and Forget change both together.
 */
#include "desklist.h"

#include <cstdio>

#include "chessfile.h"
#include "files.h"
#include "mynames.h"
#include "print.h"
#include "settings.h"
#include "today.h"

DeskRow ReadDeskRow(const std::string& folder, const FolderFile& file, const std::vector<std::string>& myNames,
                    const ClockDate& today) {
  DeskRow row;
  std::string bytes;
  // A link to a device or a pipe is no game file, and is not opened.
  const FileStatus status =
      file.Regular ? ReadWholeFile(FolderPath(folder, file.Path), kGameFileLimit, bytes) : FileStatus::NotRegular;
  if (status == FileStatus::CannotOpen) {
    row.File = file.Path;
    row.Error = "Unable to open file";
  } else if (status == FileStatus::TooLarge) {
    row.File = file.Path;
    row.Error = "too large for a game file";
  } else {
    row = SummariseGameBytes(file.Path, bytes, myNames, today);
  }
  return row;
}

bool DeskList::Begin(const std::string& folder, bool subfolders, const std::vector<std::string>& myNames,
                     const ClockDate& today) {
  // begun_ makes the first call count as fresh even when its arguments equal the members' initial
  // values.
  const bool fresh = !begun_ || folder != folder_ || subfolders != subfolders_ || myNames != names_ || today != today_;
  if (fresh) {
    known_.clear();
    rows_.clear();
    files_.clear();
  }
  begun_ = true;
  folder_ = folder;
  subfolders_ = subfolders;
  names_ = myNames;
  today_ = today;
  return fresh;
}

std::size_t DeskList::Put(const FolderFile& file, DeskRow row) {
  auto k = known_.find(file.Path);
  if (k == known_.end()) {
    k = known_.emplace(file.Path, std::make_pair(file, rows_.size())).first;
    rows_.push_back(std::move(row));
    return rows_.size() - 1;
  }
  // A file read again keeps its place, so an index the caller holds still points at the same
  // file's row.
  k->second.first = file;
  rows_[k->second.second] = std::move(row);
  return k->second.second;
}

void DeskList::Forget(const std::string& path) {
  const auto k = known_.find(path);
  if (k == known_.end()) return;
  const std::size_t place = k->second.second;
  const std::size_t last = rows_.size() - 1;
  // With rows A, B, C, forgetting A moves C to place 0 and leaves B at 1. C's map entry is found
  // through its File, which must therefore equal its key.
  if (place != last) {
    rows_[place] = std::move(rows_[last]);
    known_[rows_[place].File].second = place;
  }
  rows_.pop_back();
  known_.erase(k);
}

std::vector<DeskRow> DeskList::Sorted() const {
  // Sorting a copy leaves the places in known_ valid.
  std::vector<DeskRow> rows = rows_;
  SortByUrgency(rows);
  return rows;
}

int DeskList::Refresh(const std::string& folder, bool subfolders, const std::vector<std::string>& myNames,
                      const ClockDate& today) {
  Begin(folder, subfolders, myNames, today);
  const std::vector<FolderFile> toRead = Listed(ListFolder(folder, ".chs", subfolders), [](std::size_t) {});
  for (const FolderFile& file : toRead) Put(file, ReadDeskRow(folder, file, myNames, today));
  return static_cast<int>(toRead.size());
}

