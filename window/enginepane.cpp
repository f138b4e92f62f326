/*
 * Runs a chess engine beside the board and keeps its search on the current score. Control has two
 * sources: the buttons, and a ticker that calls Follow, which compares a key of the score with the
 * one last searched and calls Restart when they differ. The session's callback only sets dirty_;
 * Show then turns the session's state, refusal_ and the paused and stale flags into the name, the
 * status and the list. Play goes the other way and records engine moves in the game through
 * RecordEntry, after which Follow takes up the new position. The commands at the end open the pane
 * and edit the saved engine settings.
 */
#include "enginepane.h"

#include <cstdio>
#include <cstdlib>

#include "chessdia.h"
#include "chesswin.h"
#include "analysis.h"
#include "entry.h"
#include "gameposition.h"
#include "ids.h"
#include "setup.h"

namespace {

// The score of a game as a text that changes whenever a half-move is added
// or taken back, or the notation changes.
std::string ScoreKey(const ChessGame& game) {
  // NoEngines is part of the key, so changing that setting also counts as a change. With notation
  // 1 and engines allowed, 1.e4 gives "1:0e4||" and the reply e5 makes it "1:0e4|e5|". A key
  // always holds a colon, so it never equals an empty followed_.
  std::string key = std::to_string(game.GetNotation()) + ':' + std::to_string(game.NoEngines);
  for (const ChessMove& pair : game.Moves) {
    key += pair.MoveW;
    key += '|';
    key += pair.MoveB;
    key += '|';
  }
  return key;
}

// "1,234 kN/s".
std::string NpsText(std::int64_t nps) {
  std::string digits = std::to_string(nps / 1000);
  // Works from the right, so a comma already put in does not shift the places still to come:
  // 1234567 gives "1234", and the comma goes in at 1. Anything below 1000 shows as "0 kN/s".
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits + " kN/s";
}

// Milliseconds between two looks at the board. Engine output only marks the pane dirty, so however
// fast it arrives, it is painted at this pace.
constexpr int kFollowMs = 150;

}  // namespace

TEnginePane::TEnginePane(TWindow* parent)
    : TDialog(parent, IDD_ENGINE), session_([this] { dirty_ = true; }) {
  list_ = std::make_unique<TListBox>(this, IDC_ENGINELIST);
  list_->DisableTransfer();
  list_->ShowWhole("1  +10.00  d30  12... Nbd7 13. Qxe4 Nc5 14. Qe2 Bd6 15. Nd4 O-O", 5);
  list_->OnActivate([this] { CallPlayMove(); });
  lines_ = std::make_unique<TEdit>(this, IDC_ENGINELINES, 2);
  lines_->DisableTransfer();
  DefineButtons<TEnginePane>({
      {IDC_ENGINESTART, &TEnginePane::CallStart},
      {IDC_ENGINESTOP, &TEnginePane::CallStop},
      {IDC_ENGINEPLAYMOVE, &TEnginePane::CallPlayMove},
      {IDC_ENGINEPLAYLINE, &TEnginePane::CallPlayLine},
      {IDC_HELP, &TEnginePane::CallHelp},
  });
}

TEnginePane::~TEnginePane() = default;

// Runs each time the window is created, also for a pane that was closed and is opened again.
// shown_ must be emptied because the new list box starts empty, and Show refills it only when the
// texts differ from shown_.
void TEnginePane::SetupWindow() {
  TDialog::SetupWindow();
  lines_->SetText(std::to_string(ReadEngineChoice().lines).c_str());
  shown_.clear();
  dirty_ = true;
  ticker_ = std::make_unique<Ticker>(kFollowMs, [this] { Follow(); });
  Show();
}

bool TEnginePane::CanClose() {
  // The ticker goes first, so that no Follow runs on a session that is quitting. The flags and the
  // refusal are cleared because the object outlives its window and would show them again when
  // reopened.
  ticker_.reset();
  paused_ = stale_ = false;
  session_.Quit();
  refusal_.clear();
  return true;
}

void TEnginePane::CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_ENGINE); }

// Numeric display wins over the notation chosen for the game. This is for the list only: Play
// writes its moves without asking here.
uci::LineNotation TEnginePane::Notation() const {
  if (self->ShowNumeric == 1) return uci::LineNotation::kNumbers;
  return self->ThisGame.GetNotation() == kLongAlgebraic ? uci::LineNotation::kLong : uci::LineNotation::kSan;
}

int TEnginePane::LinesAsked() {
  const std::string text = lines_->GetText();
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // The whole field must be a number: "3x", "0" and an empty field all give 1, and a number above
  // kMostLines gives kMostLines. The field is rewritten when its text differs from the result, so
  // "03" becomes "3".
  const int lines = text.empty() || *end != '\0' || n < 1 ? 1 : n > kMostLines ? kMostLines : static_cast<int>(n);
  if (std::to_string(lines) != text) lines_->SetText(std::to_string(lines).c_str());
  return lines;
}

// On failure the reason gets its prefix here, so Restart can show it as it is. In analysis mode
// ThisGame is the copy, and the position is that of the copy.
bool TEnginePane::BoardPosition(chess::Position& pos, std::vector<chess::Move>& moves, std::string& why) const {
  if (PositionOfGame(self->ThisGame, -1, pos, why, &moves) < 0) {
    why = "The score cannot be played: " + why;
    return false;
  }
  return true;
}

void TEnginePane::CallStart() {
  refusal_.clear();
  if (self->ThisGame.NoEngines == 1) {
    refusal_ = "Engines are not allowed in this event (Game > Update game info). The engine does not start.";
    session_.Quit();
    dirty_ = true;
    Show();
    return;
  }
  paused_ = false;
  stale_ = false;
  EngineChoice choice = ReadEngineChoice();
  choice.lines = LinesAsked();
  session_.SetLines(choice.lines);
  // An engine that is already running is kept, so a program, thread count or hash changed in the
  // options waits until Start finds none running. The number of lines is handed over either way,
  // from the pane's own field.
  if (!session_.Running()) session_.Start(choice);
  // An empty followed_ differs from every key, which makes Follow restart the search even though
  // the score is the same as before Stop.
  followed_.clear();
  Follow();
}

void TEnginePane::CallStop() {
  // Read before Stop, and true only if there was an engine to pause. While it is set, Follow notes
  // a changed score but starts no search.
  paused_ = session_.Running();
  session_.Stop();
  Show();
}

// Puts the session on the board's position, or stops it and leaves the reason in refusal_, which
// also hides the old lines. Follow has stored the new key by then, so a refused position is not
// tried again at every tick, only after the next change or Start.
void TEnginePane::Restart() {
  chess::Position pos;
  std::vector<chess::Move> moves;
  std::string why;
  if (!BoardPosition(pos, moves, why)) {
    refusal_ = why;
    session_.Stop();
    return;
  }
  if (!pos.HasLegalMove()) {
    refusal_ = pos.IsMate() ? "The position is mate: there is nothing to analyse."
                            : "The position is stalemate: there is nothing to analyse.";
    session_.Stop();
    return;
  }
  refusal_.clear();
  session_.SetLines(LinesAsked());
  // The search has no limit of its own; it goes on until Stop or a new position ends it.
  session_.Analyse(StartFenOf(self->ThisGame), moves, pos, "infinite");
}

void TEnginePane::Follow() {
  if (!IsWindow()) return;
  // A game that allows no engine ends the engine at once.
  if (self->ThisGame.NoEngines == 1 && session_.Running()) {
    session_.Quit();
    refusal_ = "Engines are not allowed in this event (Game > Update game info). The engine was stopped.";
    dirty_ = true;
  }
  const std::string key = ScoreKey(self->ThisGame);
  if (key != followed_ && session_.Running()) {
    followed_ = key;
    if (paused_) {
      // Stays set even if the move is taken back again; only Start or closing the pane clears it.
      stale_ = true;
    } else {
      Restart();
    }
    dirty_ = true;
  }
  if (dirty_) Show();
}

// Paints everything from the present state, so it may be called at any time. dirty_ is cleared
// first, so that a change reported while painting is kept for the next tick.
void TEnginePane::Show() {
  dirty_ = false;
  const EngineSession& s = session_;
  std::string head = s.Name().empty() ? std::string("Engine: ") + ReadEngineChoice().program : s.Name();
  if (s.GetState() == EngineSession::State::kThinking && s.Lines().Nps() >= 0) head += "   " + NpsText(s.Lines().Nps());
  SetControlText(IDC_ENGINENAME, head.c_str());

  std::string status;
  switch (s.GetState()) {
    case EngineSession::State::kOff: status = "Start analyses the position on the board."; break;
    case EngineSession::State::kStarting:
    case EngineSession::State::kReadying: status = "Starting the engine..."; break;
    case EngineSession::State::kIdle:
      status = stale_ ? "Stopped. Start analyses the position on the board." : "Stopped. Start goes on.";
      break;
    case EngineSession::State::kThinking:
    case EngineSession::State::kStopping: status = "Analysing the position on the board."; break;
    case EngineSession::State::kFailed: status = "The engine went wrong and was stopped. " + s.Failure(); break;
  }
  // A refusal replaces the text of the state, while the session's note and the hint about Analysis
  // Mode are added after whichever text stands. A failed engine's note is left out, as Failure is
  // shown there.
  if (!refusal_.empty()) status = refusal_;
  if (!s.Note().empty() && s.GetState() != EngineSession::State::kFailed) status += " " + s.Note();
  if (self->AnalysisMode != 1 && s.Running()) status += " Moves are played from here in Analysis Mode only.";
  status_ = status;
  SetControlText(IDC_ENGINESTATUS, status.c_str());

  std::vector<std::string> texts;
  const bool current = s.GetState() == EngineSession::State::kThinking || s.GetState() == EngineSession::State::kIdle;
  if (current && refusal_.empty() && !stale_) {
    for (const uci::Line& line : s.Lines().Lines())
      texts.push_back(std::to_string(line.rank) + "  " + LineText(line, s.Board(), Notation()));
  }
  // A tick that brings no new text leaves the list alone, and with it the line the player has
  // selected.
  if (texts != shown_) {
    shown_ = texts;
    list_->SetStrings(texts);
  }
  const bool playable = self->AnalysisMode == 1 && !texts.empty();
  EnableControl(IDC_ENGINEPLAYMOVE, playable);
  EnableControl(IDC_ENGINEPLAYLINE, playable);
  EnableControl(IDC_ENGINESTOP, s.GetState() == EngineSession::State::kThinking);
}

void TEnginePane::CallPlayMove() { Play(false); }
void TEnginePane::CallPlayLine() { Play(true); }

void TEnginePane::Play(bool wholeLine) {
  // The buttons are disabled outside analysis mode, but activating a line in the list comes here
  // too, so the mode is tested again.
  if (self->AnalysisMode != 1) {
    refusal_.clear();
    status_ = "Moves are played from here in Analysis Mode only: the real game never changes through the engine.";
    SetControlText(IDC_ENGINESTATUS, status_.c_str());
    return;
  }
  const std::vector<uci::Line>& lines = session_.Lines().Lines();
  if (lines.empty()) return;
  const int chosen = list_->GetSelIndex();
  const uci::Line& line = lines[chosen >= 0 && chosen < static_cast<int>(lines.size()) ? chosen : 0];
  // The lines must be of the position on the board, which may have moved on
  // since they came.
  chess::Position pos;
  std::vector<chess::Move> played;
  std::string why;
  if (!BoardPosition(pos, played, why) || pos != session_.Board()) return;
  const uci::WrittenLine written = uci::WriteLine(pos, line.pv, uci::LineNotation::kSan);
  // An empty line gives 0 in both cases and nothing is played. With 12 moves, the whole line gives
  // 12 and a single move gives 1.
  const std::size_t count = wholeLine ? written.moves.size() : std::min<std::size_t>(1, written.moves.size());
  for (std::size_t i = 0; i < count; ++i) {
    const chess::Move m = written.moves[i];
    const std::string text = uci::MoveText(m);
    Entry entry;
    entry.text = text.c_str();
    entry.side = pos.SideToMove() == chess::kWhite ? 'W' : 'B';
    // Indexed by the number of the piece kind: 2 gives N and 5 gives Q. The two blanks keep the
    // letters in step with those numbers.
    static const char kLetters[] = "  NBRQ";
    entry.promotion = m.promotion != chess::kNoKind ? kLetters[m.promotion] : 0;
    const EntryOutcome outcome = RecordEntry(self->ThisGame, self->FirstMove, entry);
    if (outcome != EntryOutcome::kRecorded) {
      status_ = "The move " + text + " was not played: " + (outcome == EntryOutcome::kDecided ? "the game is decided." : message);
      SetControlText(IDC_ENGINESTATUS, status_.c_str());
      break;
    }
    chess::Undo undo;
    // Keeps pos level with the score, since the side of the next entry is read from it. The undo
    // record is dropped because moves are not taken back here.
    pos.Play(m, undo);
  }
  if (self->ptdAnalysisEnterMoves && self->ptdAnalysisEnterMoves->IsWindow()) self->ptdAnalysisEnterMoves->ShowMoves();
  self->Invalidate(true);
  // Follows at once instead of at the next tick. A paused engine stays paused, and its lines
  // become stale.
  Follow();
}

// Commands of the main window

void ChessWindow::DefineEngineCommands() {
  DefineCommands<ChessWindow>({
      {CM_VIEWENGINE, &ChessWindow::CmViewEngine},
      {CM_OPTIONSENGINE, &ChessWindow::CmOptionsEngine},
  });
}

void ChessWindow::CmViewEngine() { ShowEnginePane(true); }

// The object is made once and kept after its window closes; only the window is created again.
void ChessWindow::ShowEnginePane(bool focus) {
  if (!EnginePane) EnginePane = std::make_unique<TEnginePane>(this);
  if (!EnginePane->IsWindow()) EnginePane->CreateBelow();
  if (focus) EnginePane->FocusControl(IDC_ENGINESTART);
}

namespace {

// The text of the dialog's fields, each size counting the closing zero: five digits of threads,
// six of hash and one of lines. Fields lists them in the order in which the dialog makes its edit
// controls, so a new setting needs its place in both.
struct TEngineOptionsBuffer {
  char Program[256] = "";
  char Threads[6] = "";
  char Hash[7] = "";
  char Lines[2] = "";
  TransferLayout Fields() { return {TextField(Program), TextField(Threads), TextField(Hash), TextField(Lines)}; }
};

// Options > Engine...: the engine's program, its threads and hash, and the
// number of lines.
class TEngineOptionsDialog : public TDialog {
 public:
  TEngineOptionsDialog(TWindow* parent, TEngineOptionsBuffer& buffer) : TDialog(parent, IDD_ENGINEOPTIONS) {
    program_ = std::make_unique<TEdit>(this, IDC_ENGINEPROGRAM, sizeof buffer.Program);
    program_->ShowWhole("/usr/games/stockfish-and-some-more");
    threads_ = std::make_unique<TEdit>(this, IDC_ENGINETHREADS, sizeof buffer.Threads);
    hash_ = std::make_unique<TEdit>(this, IDC_ENGINEHASH, sizeof buffer.Hash);
    lines_ = std::make_unique<TEdit>(this, IDC_ENGINEDEFLINES, sizeof buffer.Lines);
    SetTransferBuffer(buffer);
    DefineButtons<TEngineOptionsDialog>({{IDC_HELP, &TEngineOptionsDialog::CallHelp}});
  }
  void CallHelp() { Help(self, kHelpFile, HELP_CONTEXT, HELP_ENGINEOPTIONS); }

 private:
  std::unique_ptr<TEdit> program_, threads_, hash_, lines_;
};

// A number typed in a field, held within [low, high]; fallback for none.
int FieldNumber(const char* text, int low, int high, int fallback) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // Only text without a leading number falls back. "8x" counts as 8 here, unlike in the pane's own
  // field, and "0" is raised to low.
  if (end == text) return fallback;
  return n < low ? low : n > high ? high : static_cast<int>(n);
}

}  // namespace

// Starts from the saved choice, so a field left empty keeps its earlier value. A running engine
// and the line count in an open pane are not touched: Start reads the saved choice, and the pane's
// field takes it when its window is created.
void ChessWindow::CmOptionsEngine() {
  EngineChoice choice = ReadEngineChoice();
  TEngineOptionsBuffer buffer;
  CopyToField(buffer.Program, sizeof buffer.Program, choice.program);
  CopyToField(buffer.Threads, sizeof buffer.Threads, std::to_string(choice.threads));
  CopyToField(buffer.Hash, sizeof buffer.Hash, std::to_string(choice.hashMb));
  CopyToField(buffer.Lines, sizeof buffer.Lines, std::to_string(choice.lines));
  TEngineOptionsDialog dialog(this, buffer);
  if (dialog.Execute() != IDOK) return;
  if (buffer.Program[0] != '\0') choice.program = buffer.Program;
  choice.threads = FieldNumber(buffer.Threads, 1, kMostThreads, choice.threads);
  choice.hashMb = FieldNumber(buffer.Hash, 1, kMostHashMb, choice.hashMb);
  choice.lines = FieldNumber(buffer.Lines, 1, kMostLines, choice.lines);
  WriteEngineChoice(choice);
}
