// The games of the desk's folder, kept up to date: a refresh reads only the
// files that are new or changed since the last one, and never writes.
// Shared by the desk window and pawnpost --desk.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "commandline.h"
#include "desk.h"
#include "folderwatch.h"

// The settings of the desk: its folder and whether subfolders are listed.
constexpr char kDeskFolderKey[] = "desk/folder";
constexpr char kDeskSubfoldersKey[] = "desk/subfolders";

class DeskList {
 public:
  // Lists folder again with the player's names on the day today. Returns how
  // many files were read; a file whose size and time are as they were is
  // not read again, unless the names or the day changed.
  int Refresh(const std::string& folder, bool subfolders, const std::vector<std::string>& myNames,
              const ClockDate& today);

  // The rows in the order of urgency.
  const std::vector<DeskRow>& Rows() const { return rows_; }
  // The files as last listed, for a watcher.
  const std::vector<FolderFile>& Files() const { return files_; }

 private:
  struct Known {
    FolderFile file;
    DeskRow row;
  };
  std::string folder_;
  bool subfolders_ = false;
  std::vector<std::string> names_;
  ClockDate today_;
  std::map<std::string, Known> known_;
  std::vector<FolderFile> files_;
  std::vector<DeskRow> rows_;
};

// The day the desk counts from: today, or for tests the date in the
// environment variable PAWNPOST_TODAY (YYYY-MM-DD).
ClockDate DeskToday();

// Runs --desk: the desk of the folder given, or of the remembered one, as a
// text table or with --json as JSON on standard output. Returns 0, or 1 when
// the folder cannot be listed (one line on standard error).
int RunDesk(const CommandLine& line);
