// File > Games Desk: the window that lists every game of the player's folder,
// the most urgent first, follows the folder as files change, and opens the
// game taken in the main window. The files are listed and read on a worker,
// so that the window answers all along: the rows come as they are read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "background.h"
#include "desklist.h"
#include "folderwatch.h"
#include "listwindow.h"

class TWindow;

// The columns of the desk's window, and a row as the window shows it.
ListWindowContent DeskColumns();
ListRow DeskListRow(const DeskRow& row);

class TGamesDesk {
 public:
  // Beside owner (the main window); open opens the game file taken.
  TGamesDesk(TWindow* owner, std::function<void(const std::string& path)> open);

  // Shows the window on the remembered folder, listed afresh.
  void Show();
  // Lists the folder again on the worker, reading only the files that changed.
  void Refresh();

  // For tests: the desk's rows at their places (as the window's ShownRows
  // name them), the window, how many files the last refresh read, and
  // whether the worker is still listing or reading.
  const std::vector<DeskRow>& Rows() const { return list_.Rows(); }
  TListWindow& View() { return view_; }
  int LastRead() const { return lastRead_; }
  bool Busy() const { return work_.Busy(); }
  const FolderWatcher& Watcher() const { return watcher_; }

 private:
  ListWindowContent Content();
  void Take(std::size_t row);
  void Changed();
  void Listed(const std::vector<FolderFile>& files);
  void Read(std::vector<std::pair<FolderFile, DeskRow>>& rows, bool last);
  void ShowStatus();

  TWindow* owner_;
  std::function<void(const std::string&)> open_;
  DeskList list_;
  TListWindow view_;
  FolderWatcher watcher_;
  BackgroundWork work_;
  int lastRead_ = 0;
  std::size_t toRead_ = 0;  // files of this refresh not read yet
  bool listing_ = false;    // the folder is being listed
};
