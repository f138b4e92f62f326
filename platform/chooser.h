// A modal list to choose one row from, with a box that filters the rows as
// the user types, and a progress box for long scans.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWindow;

struct ChooserContent {
  std::string caption;
  std::vector<std::string> headers;
  // The rows: how many, and the UTF-8 text of a cell, asked for only when
  // the cell is shown.
  std::size_t rows = 0;
  std::function<std::string(std::size_t row, std::size_t column)> cell;
  // Whether a row stays shown for the filter text typed.
  std::function<bool(std::size_t row, const std::string& filter)> matches;
  // Help: file and context, opened by the Help button.
  std::string helpFile;
  unsigned long helpContext = 0;
};

// Runs the list; returns the index of the chosen row, or -1 on Cancel.
int RunChooser(TWindow* owner, const ChooserContent& content);

// A progress box that comes up once a scan has taken a moment, with a
// Cancel button, and goes when the object does.
class ProgressBox {
 public:
  ProgressBox(TWindow* owner, const char* text);
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;
  // Shows done of total; the box itself changes at most every 50 ms, and
  // always for the end.
  void Set(std::size_t done, std::size_t total);
  // Whether Cancel has been pressed (or Escape), as of the last Set.
  bool Cancelled() const;
  // From now on the work cannot be stopped: Cancel is greyed.
  void DisableCancel();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
