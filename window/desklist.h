// The games of the desk's folder, kept up to date: a refresh reads only the
// files that are new or changed since the last one, and never writes.
// Shared by the desk window and pawnpost --desk.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "commandline.h"
#include "desk.h"
#include "folderwatch.h"

// The settings of the desk: its folder and whether subfolders are listed.
constexpr char kDeskFolderKey[] = "desk/folder";
constexpr char kDeskSubfoldersKey[] = "desk/subfolders";

// The row of one listed file: read and summarised, or why it could not be.
// Touches nothing but the file, so that it may run on a worker thread.
DeskRow ReadDeskRow(const std::string& folder, const FolderFile& file, const std::vector<std::string>& myNames,
                    const ClockDate& today);

class DeskList {
 public:
  // Lists folder again with the player's names on the day today and reads
  // what changed, all at once. Returns how many files were read; a file
  // whose size and time are as they were is not read again, unless the
  // names or the day changed.
  int Refresh(const std::string& folder, bool subfolders, const std::vector<std::string>& myNames,
              const ClockDate& today);

  // The same in steps, for a window that reads in the background:
  // Begin forgets every row when the folder, the names or the day changed
  // (and then returns true); Listed takes the folder's files as listed,
  // forgets the rows of files that are gone (calling gone with each row's
  // place before it is forgotten) and returns the files to read; Put keeps
  // the row read for one of them and returns its place.
  bool Begin(const std::string& folder, bool subfolders, const std::vector<std::string>& myNames,
             const ClockDate& today);
  template <class Gone>
  std::vector<FolderFile> Listed(const std::vector<FolderFile>& files, Gone gone);
  std::size_t Put(const FolderFile& file, DeskRow row);

  // The rows, each at its place: a new row comes last, and a forgotten
  // row's place is taken by the last row.
  const std::vector<DeskRow>& Rows() const { return rows_; }
  // The rows in the order of urgency.
  std::vector<DeskRow> Sorted() const;
  // The files as last listed, for a watcher.
  const std::vector<FolderFile>& Files() const { return files_; }
  const std::string& Folder() const { return folder_; }
  bool Subfolders() const { return subfolders_; }
  const std::vector<std::string>& Names() const { return names_; }
  const ClockDate& Today() const { return today_; }

 private:
  void Forget(const std::string& path);

  std::string folder_;
  bool subfolders_ = false;
  bool begun_ = false;
  std::vector<std::string> names_;
  ClockDate today_;
  std::map<std::string, std::pair<FolderFile, std::size_t>> known_;  // by path: the file as read, its place
  std::vector<FolderFile> files_;
  std::vector<DeskRow> rows_;
};

template <class Gone>
std::vector<FolderFile> DeskList::Listed(const std::vector<FolderFile>& files, Gone gone) {
  files_ = files;
  std::map<std::string, const FolderFile*> listed;
  for (const FolderFile& f : files) listed.emplace(f.Path, &f);
  std::vector<std::string> goneFiles;
  for (const auto& [path, known] : known_)
    if (listed.find(path) == listed.end()) goneFiles.push_back(path);
  for (const std::string& path : goneFiles) {
    gone(known_[path].second);
    Forget(path);
  }
  std::vector<FolderFile> toRead;
  for (const FolderFile& f : files) {
    const auto k = known_.find(f.Path);
    if (k == known_.end() || !(k->second.first == f)) toRead.push_back(f);
  }
  return toRead;
}

