// A window of its own beside the main window, not modal, that lists the
// files of a folder as rows: the folder with a button to choose another, a
// check box for subfolders, a filter box, and a table whose columns sort on
// a click of their header. It knows nothing of what the rows mean.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TWindow;

struct ListRow {
  std::vector<std::string> cells;  // UTF-8, one per column
  // What each column sorts by: a number, or for a column without numbers
  // (NumericColumns false) the cell's text.
  std::vector<double> keys;
  bool greyed = false;  // shown greyed, as a row that cannot be taken
  bool marked = false;  // shown in bold, as a row that wants attention
  std::string tip;      // shown over the row
};

struct ListWindowContent {
  std::string caption;
  std::vector<std::string> headers;
  std::vector<bool> numericColumns;  // per column: sorted by keys
  std::string subfoldersLabel;
  // Whether a row stays shown for the filter text typed (UTF-8).
  std::function<bool(std::size_t row, const std::string& filter)> matches;
  // The row taken with Enter or a double click.
  std::function<void(std::size_t row)> taken;
  // The folder or the subfolders box changed.
  std::function<void()> changed;
  // Help: F1 or the Help button.
  std::function<void()> help;
  // F5, when given: the rows fetched afresh from elsewhere (a server, say).
  std::function<void()> fetch;
  // The rows' own order, shown until a header is clicked: whether row a
  // comes before row b. Without it, the order the rows were given in.
  std::function<bool(std::size_t a, std::size_t b)> before;
};

class TListWindow {
 public:
  TListWindow(TWindow* owner, ListWindowContent content);
  ~TListWindow();
  TListWindow(const TListWindow&) = delete;
  TListWindow& operator=(const TListWindow&) = delete;

  // Shows the window, beside the owner the first time, and brings it to the
  // front with the filter box in focus.
  void Show();
  bool IsShown() const;
  void Close();

  void SetFolder(const std::string& folder);
  std::string Folder() const;
  void SetSubfolders(bool on);
  bool Subfolders() const;
  // The rows, each at its place (0, 1, ...), which is what the callbacks
  // and ShownRows name. SetRows gives them all at once; PutRow puts one at
  // its place, or after the last when place is RowCount(); RemoveRow takes
  // one out, and the last row takes its place. The table follows a moment
  // later, once for every change made meanwhile, without rebuilding a row
  // that did not change: the chosen row stays chosen, and the filter, the
  // column sorted by and the part scrolled to stay as they were.
  void SetRows(const std::vector<ListRow>& rows);
  void PutRow(std::size_t place, ListRow row);
  void RemoveRow(std::size_t place);
  std::size_t RowCount() const;
  void SetStatus(const std::string& text);

  // What the table shows now, for tests: the rows left by the filter in
  // their shown order, as indexes into the rows given.
  std::vector<std::size_t> ShownRows() const;
  // Types the filter text, sorts by a column (-1: the rows' own order),
  // chooses a shown row and takes it as Enter does.
  void TypeFilter(const std::string& text);
  void SortBy(int column, bool ascending = true);
  void Choose(int shownRow);
  void TakeChosen();
  QWidget* Widget() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A folder chosen by the user, starting at start; "" when cancelled. The
// test seam answers it as a file dialog.
std::string ChooseFolder(TWindow* owner, const char* caption, const std::string& start);
