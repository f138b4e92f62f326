#include "gamesdesk.h"

#include "chesswin.h"
#include "ids.h"
#include "print.h"
#include "settings.h"

ListWindowContent DeskColumns() {
  ListWindowContent content;
  content.caption = "Games Desk";
  for (int c = 0; c < static_cast<int>(DeskColumn::Count); ++c) {
    const auto column = static_cast<DeskColumn>(c);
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
  if (!row.Readable()) return 5;
  switch (row.State) {
    case DeskState::YourMove: return 0;
    case DeskState::Waiting: return row.Repeat ? 1 : 2;
    default: return 3;
  }
}

ListRow ShownRow(const DeskRow& row) {
  ListRow shown;
  shown.cells = DeskCells(row);
  shown.keys.assign(shown.cells.size(), 0);
  shown.keys[static_cast<int>(DeskColumn::Moves)] = row.Pairs;
  shown.keys[static_cast<int>(DeskColumn::State)] = StateRank(row);
  shown.keys[static_cast<int>(DeskColumn::Days)] = shown.cells[static_cast<int>(DeskColumn::Days)].empty() ? -1 : row.Days;
  const bool left = !shown.cells[static_cast<int>(DeskColumn::MyDaysLeft)].empty();
  shown.keys[static_cast<int>(DeskColumn::MyDaysLeft)] = left ? row.MyDaysLeft : kNoDays;
  shown.keys[static_cast<int>(DeskColumn::OpponentDaysLeft)] = left ? row.OpponentDaysLeft : kNoDays;
  shown.greyed = !row.Readable();
  shown.marked = row.Repeat;
  shown.tip = row.Readable() ? (row.Repeat ? "No answer for " + std::to_string(row.Days) + " days: send the move again"
                                           : std::string())
                             : row.File + ": " + row.Error;
  return shown;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<ListRow> DeskListRows(const std::vector<DeskRow>& rows) {
  std::vector<ListRow> shown;
  shown.reserve(rows.size());
  for (const DeskRow& row : rows) shown.push_back(ShownRow(row));
  return shown;
}

TGamesDesk::TGamesDesk(ChessWindow& main) : main_(main), view_(&main, Content()), watcher_([this] { Refresh(); }) {}

ListWindowContent TGamesDesk::Content() {
  ListWindowContent content = DeskColumns();
  content.matches = [this](std::size_t row, const std::string& filter) {
    return row < list_.Rows().size() && DeskRowMatches(list_.Rows()[row], filter) == 1;
  };
  content.taken = [this](std::size_t row) { Take(row); };
  content.changed = [this] { Changed(); };
  content.help = [this] { Help(&main_, kHelpFile, HELP_CONTEXT, HELP_DESK); };
  return content;
}

void TGamesDesk::Show() {
  view_.SetFolder(ReadSetting(kDeskFolderKey));
  view_.SetSubfolders(ReadSetting(kDeskSubfoldersKey, "0") == "1");
  Refresh();
  view_.Show();
}

void TGamesDesk::Refresh() {
  const std::string folder = view_.Folder();
  const bool subfolders = view_.Subfolders();
  lastRead_ = list_.Refresh(folder, subfolders, MyNames(), DeskToday());
  watcher_.Watch(folder, subfolders, list_.Files());
  std::size_t mine = 0, repeats = 0, unreadable = 0;
  for (const DeskRow& row : list_.Rows()) {
    mine += row.Readable() && row.State == DeskState::YourMove ? 1 : 0;
    repeats += row.Repeat ? 1 : 0;
    unreadable += row.Readable() ? 0 : 1;
  }
  view_.SetRows(DeskListRows(list_.Rows()));
  std::string status;
  if (folder.empty()) {
    status = "Choose the folder of your games.";
  } else if (IsFolder(folder) != 1) {
    status = "The folder cannot be found.";
  } else {
    status = Count(list_.Rows().size(), "game", "games") + ", " + std::to_string(mine) + " on your move";
    if (repeats > 0) status += ", " + Count(repeats, "repeat", "repeats") + " due";
    if (unreadable > 0) status += ", " + Count(unreadable, "file", "files") + " that cannot be read";
    status += ".";
  }
  view_.SetStatus(status);
}

void TGamesDesk::Take(std::size_t row) {
  const std::vector<DeskRow>& rows = list_.Rows();
  if (row >= rows.size()) return;
  if (!rows[row].Readable()) {
    view_.SetStatus(rows[row].File + ": " + rows[row].Error);
    return;
  }
  main_.OpenFromDesk(FolderPath(view_.Folder(), rows[row].File));
}

void TGamesDesk::Changed() {
  WriteSetting(kDeskFolderKey, view_.Folder());
  WriteSetting(kDeskSubfoldersKey, view_.Subfolders() ? "1" : "0");
  Refresh();
}

void ChessWindow::CmFileDesk() {
  if (!GamesDesk) GamesDesk = std::make_unique<TGamesDesk>(*this);
  GamesDesk->Show();
}

void ChessWindow::OpenFromDesk(const std::string& path) {
  if (CanClose() != 1) return;
  const std::string previous = FileData->FileName;
  FileData->FileName = path;
  OpenChosenFile(previous);
}
