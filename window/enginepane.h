// The engine pane: a UCI engine's best lines for the position on the board,
// which it follows move by move. In analysis mode its lines can be played on
// the copy, through the road every entry takes; the real game never changes
// through the pane. An event that allows no engines gets none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "childprocess.h"
#include "dialog.h"
#include "engine.h"

class TEnginePane : public TDialog {
 public:
  explicit TEnginePane(TWindow* parent);
  ~TEnginePane() override;

  void SetupWindow() override;
  // Quits the engine: the pane closes with no engine left behind.
  bool CanClose() override;

  void CallStart();
  void CallStop();
  // The first move of the chosen line (the first line when none is chosen),
  // or the whole line, played on the analysis copy.
  void CallPlayMove();
  void CallPlayLine();
  void CallHelp();

  // What the pane shows, for tests: the lines' texts and the status line.
  std::vector<std::string> ShownLines() const { return shown_; }
  std::string Status() const { return status_; }
  EngineSession& Session() { return session_; }

  // Looks at the board: a new position restarts the search on it; the
  // lines and the status are shown again when they changed. Called by the
  // pane's timer.
  void Follow();

 private:
  // The board's position and the moves from the start that reach it; false
  // with the reason when the game's score cannot be played.
  bool BoardPosition(chess::Position& pos, std::vector<chess::Move>& moves, std::string& why) const;
  void Restart();
  void Show();
  void Play(bool wholeLine);
  uci::LineNotation Notation() const;
  int LinesAsked();

  EngineSession session_;
  std::unique_ptr<TListBox> list_;
  std::unique_ptr<TEdit> lines_;
  std::unique_ptr<Ticker> ticker_;
  std::string followed_;  // the score the lines are of
  std::string refusal_;   // why the engine does not run, when the pane refused it
  std::vector<std::string> shown_;
  std::string status_;
  bool dirty_ = true;
  // Stop was pressed: the engine waits for Start, and lines of a position
  // the board has left are not shown.
  bool paused_ = false;
  bool stale_ = false;
};
