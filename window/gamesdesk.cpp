/*
 * Keeps a window of the games in one folder, with a status line of totals. Refresh starts the list
 * over and has a worker list the folder; the listing comes back to Listed, which removes rows that
 * have gone and starts a second job for the files to be read. That job's batches come back to
 * Read, which puts each row into list_ and shows it in view_ at the same place. The folder watcher
 * and a change of the window's settings both lead back to Refresh.
 */
#include "gamesdesk.h"

#include <algorithm>
#include <chrono>

#include "chesswin.h"
#include "ids.h"
#include "mynames.h"
#include "print.h"
#include "prompts.h"
#include "settings.h"
#include "today.h"

ListWindowContent DeskColumns() {
  ListWindowContent content;
  content.caption = "Games Desk";
  for (int c = 0; c < static_cast<int>(DeskColumn::Count); ++c) {
    const auto column = static_cast<DeskColumn>(c);
    // Both vectors grow in step, so a column's number is its index in each, as it is in the cells
    // and keys of DeskListRow.
    content.headers.push_back(DeskColumnTitle(column));
    content.numericColumns.push_back(column == DeskColumn::Moves || column == DeskColumn::State ||
                                     column == DeskColumn::Days || column == DeskColumn::MyDaysLeft ||
                                     column == DeskColumn::OpponentDaysLeft);
  }
  content.subfoldersLabel = "Include &subfolders";
  return content;
}

namespace {

constexpr double kNoDays = 1e9;  // sorts after every count of days

// The rank of a row's state, for sorting by that column: the order of urgency's groups.
double StateRank(const DeskRow& row) {
  // Tested before State, so an unreadable file ranks last whatever its State holds.
  if (!row.Readable()) return 5;
  switch (row.State) {
    case DeskState::YourMove: return 0;
    // A waiting game with a repeat or report due ranks 1, ahead of one that merely waits.
    case DeskState::Waiting: return row.Repeat || row.Report ? 1 : 2;
    default: return 3;
  }
}

}  // namespace

ListRow DeskListRow(const DeskRow& row) {
  ListRow shown;
  shown.cells = DeskCells(row);
  // Columns given no number of their own below keep the key 0.
  shown.keys.assign(shown.cells.size(), 0);
  shown.keys[static_cast<int>(DeskColumn::Moves)] = row.Pairs;
  shown.keys[static_cast<int>(DeskColumn::State)] = StateRank(row);
  // An empty cell gets -1, so it sorts apart from a true count of 0 days.
  shown.keys[static_cast<int>(DeskColumn::Days)] = shown.cells[static_cast<int>(DeskColumn::Days)].empty() ? -1 : row.Days;
  // The player's cell decides for both clocks: when it is empty, both keys become kNoDays.
  const bool left = !shown.cells[static_cast<int>(DeskColumn::MyDaysLeft)].empty();
  shown.keys[static_cast<int>(DeskColumn::MyDaysLeft)] = left ? row.MyDaysLeft : kNoDays;
  shown.keys[static_cast<int>(DeskColumn::OpponentDaysLeft)] = left ? row.OpponentDaysLeft : kNoDays;
  shown.greyed = !row.Readable();
  shown.marked = row.Repeat || row.Report || !row.Oversteps.empty();
  if (!row.Readable()) {
    shown.tip = row.File + ": " + row.Error;
    return shown;
  }
  if (row.Repeat) shown.tip = "No answer for " + std::to_string(row.Days) + " days: send the move again";
  // Replaces the text for a repeat, while the oversteps and the server's message below are added
  // on lines of their own.
  if (row.Report)
    shown.tip = "No answer to " + std::to_string(row.Repeats) + " repeats: report the silence to the director";
  for (const std::string& over : row.Oversteps) shown.tip += (shown.tip.empty() ? "Overstep: " : "\nOverstep: ") + over;
  if (!row.ServerMessage.empty()) shown.tip += (shown.tip.empty() ? "Message: " : "\nMessage: ") + row.ServerMessage;
  return shown;
}

namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Rows are handed to the window in batches of about this many milliseconds'
// reading; the first batch sooner, so that rows show at once.
constexpr int kFirstBatchMs = 10;
constexpr int kBatchMs = 40;

// The callbacks made here and in Content keep this, so the desk must stay at one address while
// they can be called.
TGamesDesk::TGamesDesk(TWindow* owner, std::function<void(const std::string& path)> open)
    : owner_(owner), open_(std::move(open)), view_(owner, Content()), watcher_([this] { Refresh(); }) {}

ListWindowContent TGamesDesk::Content() {
  ListWindowContent content = DeskColumns();
  content.matches = [this](std::size_t row, const std::string& filter) {
    return row < list_.Rows().size() && DeskRowMatches(list_.Rows()[row], filter) == 1;
  };
  content.before = [this](std::size_t a, std::size_t b) { return MoreUrgent(list_.Rows()[a], list_.Rows()[b]); };
  content.taken = [this](std::size_t row) { Take(row); };
  content.changed = [this] { Changed(); };
  content.help = [this] { Help(owner_, kHelpFile, HELP_CONTEXT, HELP_DESK); };
  content.fetch = [this] { owner_->Command(CM_SERVERFETCH); };
  return content;
}

void TGamesDesk::Show() {
  // The desk's own folder, or before one was chosen the folder of the games
  // last opened or saved.
  const std::string folder = ReadSetting(kDeskFolderKey);
  // The folder and the subfolders box are set before Refresh, which takes both from the window.
  view_.SetFolder(!folder.empty() ? folder : LastFolderUsed());
  view_.SetSubfolders(ReadSetting(kDeskSubfoldersKey, "0") == "1");
  view_.Show();
  Refresh();
}

void TGamesDesk::Refresh() {
  const std::string folder = view_.Folder();
  const bool subfolders = view_.Subfolders();
  // The earlier job is cancelled before the list it reports to starts over.
  work_.Cancel();
  // Unless Begin asks for a clean start, the old rows stay on view during the listing.
  if (list_.Begin(folder, subfolders, MyNames(), Today())) view_.SetRows({});
  lastRead_ = 0;
  toRead_ = 0;
  listing_ = true;
  ShowStatus();
  work_.Start([this, folder, subfolders](const BackgroundWork::Job& job) {
    std::vector<FolderFile> files = ListFolder(folder, ".chs", subfolders);
    job.Post([this, files = std::move(files)] { Listed(files); });
  });
}

void TGamesDesk::Listed(const std::vector<FolderFile>& files) {
  listing_ = false;
  // Each row dropped from the list leaves the window by the same place, which keeps the two in
  // step.
  const std::vector<FolderFile> toRead = list_.Listed(files, [this](std::size_t place) { view_.RemoveRow(place); });
  watcher_.Watch(list_.Folder(), list_.Subfolders(), files);
  toRead_ = toRead.size();
  ShowStatus();
  if (toRead.empty()) return;
  // The job works on its own copies of folder, names and day, so it never touches list_ from the
  // worker.
  work_.Start([this, toRead, folder = list_.Folder(), names = list_.Names(), today = list_.Today()](
                  const BackgroundWork::Job& job) {
    std::vector<std::pair<FolderFile, DeskRow>> batch;
    auto since = std::chrono::steady_clock::now();
    int wait = kFirstBatchMs;
    for (std::size_t i = 0; i < toRead.size(); ++i) {
      // Asked before each file, so a cancelled job ends without posting its unfinished batch.
      if (job.Stopped()) return;
      batch.emplace_back(toRead[i], ReadDeskRow(folder, toRead[i], names, today));
      const bool last = i + 1 == toRead.size();
      // With files taking 15 ms each, the first batch holds one file and the next three (45 ms);
      // the last file sends whatever is left.
      if (last || std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(wait)) {
        job.Post([this, rows = std::move(batch), last]() mutable { Read(rows, last); });
        batch.clear();
        since = std::chrono::steady_clock::now();
        wait = kBatchMs;
      }
    }
  });
}

void TGamesDesk::Read(std::vector<std::pair<FolderFile, DeskRow>>& rows, bool last) {
  for (auto& [file, row] : rows) {
    // Built before the row is moved into the list, which would leave its strings unspecified.
    ListRow shown = DeskListRow(row);
    view_.PutRow(list_.Put(file, std::move(row)), std::move(shown));
  }
  lastRead_ += static_cast<int>(rows.size());
  // Capped, since toRead_ is unsigned and would wrap round below zero.
  toRead_ -= std::min(toRead_, rows.size());
  if (last) toRead_ = 0;
  ShowStatus();
}

void TGamesDesk::ShowStatus() {
  const std::string& folder = list_.Folder();
  std::string status;
  // The order matters: the totals come last, once nothing is left to list or read, and the disk is
  // asked about the folder only when no rows exist.
  if (folder.empty()) {
    status = "Choose the folder of your games.";
  } else if (listing_ && list_.Rows().empty()) {
    status = "Listing the folder...";
  } else if (!listing_ && list_.Rows().empty() && toRead_ == 0 && IsFolder(folder) != 1) {
    status = "The folder cannot be found.";
  } else if (toRead_ > 0) {
    status = "Reading the games: " + std::to_string(list_.Rows().size()) + " of " +
             std::to_string(list_.Files().size()) + " files...";
  } else {
    // A game can count under several heads, so the figures need not add up to the number of games.
    std::size_t mine = 0, repeats = 0, reports = 0, unreadable = 0, over = 0;
    for (const DeskRow& row : list_.Rows()) {
      mine += row.Readable() && row.State == DeskState::YourMove ? 1 : 0;
      repeats += row.Repeat ? 1 : 0;
      reports += row.Report ? 1 : 0;
      unreadable += row.Readable() ? 0 : 1;
      over += row.Readable() && !row.Oversteps.empty() ? 1 : 0;
    }
    status = Count(list_.Rows().size(), "game", "games") + ", " + std::to_string(mine) + " on your move";
    if (repeats > 0) status += ", " + Count(repeats, "repeat", "repeats") + " due";
    if (reports > 0) status += ", " + Count(reports, "silence", "silences") + " to report to the director";
    if (over > 0) status += ", " + Count(over, "game", "games") + " with an overstep";
    if (unreadable > 0) status += ", " + Count(unreadable, "file", "files") + " that cannot be read";
    status += ".";
  }
  view_.SetStatus(status);
}

void TGamesDesk::Take(std::size_t row) {
  const std::vector<DeskRow>& rows = list_.Rows();
  // A place past the end of the list is ignored.
  if (row >= rows.size()) return;
  if (!rows[row].Readable()) {
    view_.SetStatus(rows[row].File + ": " + rows[row].Error);
    return;
  }
  if (open_) open_(FolderPath(view_.Folder(), rows[row].File));
}

void TGamesDesk::Changed() {
  // Saved before the refresh, so the next Show starts from the same choice.
  WriteSetting(kDeskFolderKey, view_.Folder());
  WriteSetting(kDeskSubfoldersKey, view_.Subfolders() ? "1" : "0");
  Refresh();
}

void ChessWindow::CmFileDesk() {
  // Made at the first use and kept, so later commands show the same desk with its rows.
  if (!GamesDesk) GamesDesk = std::make_unique<TGamesDesk>(this, [this](const std::string& path) { OpenFromDesk(path); });
  GamesDesk->Show();
  FetchOnOpeningTheDesk();
}

void ChessWindow::OpenFromDesk(const std::string& path) {
  if (CanClose() != 1) return;
  // Kept before the new path overwrites it, because OpenChosenFile is handed the earlier name.
  const std::string previous = FileData->FileName;
  FileData->FileName = path;
  OpenChosenFile(previous);
}
