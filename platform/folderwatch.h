// A folder's files as they stand on disk, and a watcher that tells when
// anything in a folder changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One file of a folder: its path relative to the folder ('/' between
// folders), and what tells whether it changed since it was last read.
struct FolderFile {
  std::string Path;
  std::int64_t Size = 0;
  std::int64_t Modified = 0;  // milliseconds since 1970
  // A regular file, once its link is followed: a link to a device, a pipe
  // or nothing is not, and is neither read nor watched.
  bool Regular = true;
  bool operator==(const FolderFile& o) const {
    return Path == o.Path && Size == o.Size && Modified == o.Modified && Regular == o.Regular;
  }
};

// The files of folder whose names end in suffix (letter case aside), in the
// order of their paths; with subfolders, those of every folder below it too.
// An unreadable or missing folder has none.
std::vector<FolderFile> ListFolder(const std::string& folder, const std::string& suffix, bool subfolders);

// The path of a file listed in folder.
std::string FolderPath(const std::string& folder, const std::string& relative);

// 1 when the folder exists.
int IsFolder(const std::string& folder);

// Tells, a moment after anything was added, removed, renamed or written in
// the folder (or below it, with subfolders), that it changed; several
// changes close together are told once. Folders are watched, and of the
// files only the regular ones: a link to /dev/null in the folder must not
// wake the watcher each time anything on the machine writes there.
class FolderWatcher {
 public:
  explicit FolderWatcher(std::function<void()> changed);
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // Watches folder and, with subfolders, the folders below it, and the
  // regular files listed in them; "" watches nothing.
  void Watch(const std::string& folder, bool subfolders, const std::vector<FolderFile>& files);
  // What is watched now, for tests.
  std::vector<std::string> Watched() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
