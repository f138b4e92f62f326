// File > Games Desk: the window that lists every game of the player's folder,
// the most urgent first, follows the folder as files change, and opens the
// game taken in the main window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desklist.h"
#include "folderwatch.h"
#include "listwindow.h"

class ChessWindow;

// The columns of the desk's window, and its rows as the window shows them.
ListWindowContent DeskColumns();
std::vector<ListRow> DeskListRows(const std::vector<DeskRow>& rows);

class TGamesDesk {
 public:
  explicit TGamesDesk(ChessWindow& main);

  // Shows the window on the remembered folder, listed afresh.
  void Show();
  // Lists the folder again, reading only the files that changed.
  void Refresh();

  // For tests: the desk's rows in the order of urgency, the window, and how
  // many files the last refresh read.
  const std::vector<DeskRow>& Rows() const { return list_.Rows(); }
  TListWindow& View() { return view_; }
  int LastRead() const { return lastRead_; }

 private:
  ListWindowContent Content();
  void Take(std::size_t row);
  void Changed();

  ChessWindow& main_;
  DeskList list_;
  TListWindow view_;
  FolderWatcher watcher_;
  int lastRead_ = 0;
};
