/*
 * Drives a UCI engine in a child process as a state machine, and holds the engine settings and the
 * text form of a line. Start opens the handshake, and Heard carries it through uciok and readyok
 * to kIdle. Analyse stores the wanted search and SendSearch sends it once the engine is idle, so a
 * new search waits for the old one's bestmove. One alarm serves all the waits, and state_ tells
 * Timeout which of them ran out.
 */
#include "engine.h"

#include <algorithm>
#include <cstdlib>

#include "settings.h"

namespace {

constexpr char kProgramKey[] = "Engine/Program";
constexpr char kThreadsKey[] = "Engine/Threads";
constexpr char kHashKey[] = "Engine/Hash";
constexpr char kLinesKey[] = "Engine/Lines";

// A remembered number within [low, high]; fallback when it is none.
int SettingNumber(const char* key, int low, int high, int fallback) {
  const std::string text = ReadSetting(key);
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // strtol leaves end at the terminator for an empty text too, so that case is tested by itself.
  // "12x" leaves end at the x and gives the fallback; a number too big for long comes back as its
  // limit, outside the range.
  if (text.empty() || *end != '\0' || v < low || v > high) return fallback;
  return static_cast<int>(v);
}

// The engine named an option of this name in its "option" lines.
bool NamesOption(const std::string& line, const char* name) {
  // The closing space keeps "Hash" from matching a longer word such as "HashFile". The size test
  // comes first because std::equal reads as many characters of line as head has.
  const std::string head = std::string("option name ") + name + " ";
  return line.size() > head.size() && std::equal(head.begin(), head.end(), line.begin(),
                                                 [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Lines past this many that are not UCI make a session fail: a program that
// prints nothing else is not an engine.
constexpr int kMostUnreadable = 1000;

}  // namespace

EngineChoice ReadEngineChoice() {
  EngineChoice c;
  c.program = ReadSetting(kProgramKey, c.program);
  if (c.program.empty()) c.program = EngineChoice{}.program;
  c.threads = SettingNumber(kThreadsKey, 1, kMostThreads, c.threads);
  c.hashMb = SettingNumber(kHashKey, 1, kMostHashMb, c.hashMb);
  c.lines = SettingNumber(kLinesKey, 1, kMostLines, c.lines);
  return c;
}

void WriteEngineChoice(const EngineChoice& c) {
  WriteSetting(kProgramKey, c.program);
  WriteSetting(kThreadsKey, std::to_string(c.threads));
  WriteSetting(kHashKey, std::to_string(c.hashMb));
  WriteSetting(kLinesKey, std::to_string(c.lines));
}

EngineSession::EngineSession(std::function<void()> changed, std::function<void()> finished)
    : changed_(std::move(changed)),
      finished_(std::move(finished)),
      process_(ChildProcess::Events{[this](const std::string& line) { Heard(line); },
                                    [this](const std::string& why) { Gone(why); }}),
      alarm_([this] { Timeout(); }) {}

EngineSession::~EngineSession() { process_.Stop("quit"); }

void EngineSession::Start(const EngineChoice& choice) {
  if (Running()) return;
  choice_ = choice;
  lines_wanted_ = std::clamp(choice.lines, 1, kMostLines);
  name_.clear();
  failure_.clear();
  note_.clear();
  bestMove_.clear();
  hasMultiPv_ = hasThreads_ = hasHash_ = false;
  sentLines_ = 0;
  unreadable_ = 0;
  lines_.Reset(position_.SideToMove());
  // The state leaves kOff before the process starts, because Gone ignores reports in kOff and
  // kFailed. wanted_ is not cleared, so a search asked for before Start goes out at readyok.
  state_ = State::kStarting;
  process_.Start(choice.program);
  process_.Send("uci");
  alarm_.Start(limits.uciOk);
  if (changed_) changed_();
}

// If B and then C are asked for while A runs, "stop" goes out once, C overwrites B, and C is sent
// when A's bestmove arrives. During the handshake the request waits for readyok.
void EngineSession::Analyse(const std::string& startFen, const std::vector<chess::Move>& moves,
                            const chess::Position& position, const std::string& goArgs) {
  std::string command = "position fen " + startFen;
  if (!moves.empty()) {
    command += " moves";
    for (const chess::Move& m : moves) command += " " + uci::MoveText(m);
  }
  wanted_ = true;
  wantedPosition_ = std::move(command);
  wantedGo_ = goArgs;
  wantedBoard_ = position.Copy();
  if (state_ == State::kThinking) {
    process_.Send("stop");
    state_ = State::kStopping;
    alarm_.Start(limits.bestMove);
  } else if (state_ == State::kIdle) {
    SendSearch();
  }
  if (changed_) changed_();
}

void EngineSession::SendSearch() {
  wanted_ = false;
  const int lines = LinesWanted();
  // sentLines_ starts at 0 and lines is at least 1, so the first search of a session states
  // MultiPV and later ones repeat it just when it changes.
  if (hasMultiPv_ && lines != sentLines_) {
    process_.Send("setoption name MultiPV value " + std::to_string(lines));
    sentLines_ = lines;
  }
  // The board changes here and not in Analyse, so Board and Lines still agree while the old search
  // is winding down.
  position_ = wantedBoard_.Copy();
  lines_.Reset(position_.SideToMove());
  bestMove_.clear();
  go_ = wantedGo_;
  process_.Send(wantedPosition_);
  process_.Send("go " + go_);
  state_ = State::kThinking;
  // An infinite search may rightly fall silent, so it gets no time limit.
  if (go_ != "infinite") {
    alarm_.Start(limits.silence);
  } else {
    alarm_.Cancel();
  }
}

void EngineSession::Stop() {
  // Cleared before the state test, so Stop also drops a search that is queued behind the handshake
  // or an earlier stop.
  wanted_ = false;
  if (state_ != State::kThinking) return;
  process_.Send("stop");
  state_ = State::kStopping;
  alarm_.Start(limits.bestMove);
  if (changed_) changed_();
}

void EngineSession::Quit() {
  alarm_.Cancel();
  wanted_ = false;
  if (state_ == State::kOff || state_ == State::kFailed) return;
  process_.Stop("quit");
  state_ = State::kOff;
  if (changed_) changed_();
}

void EngineSession::SetLines(int lines) { lines_wanted_ = std::clamp(lines, 1, kMostLines); }

// The options are not settled until uciok, so the wish is reported as it stands while starting.
// With 3 wanted and no MultiPV this gives 3 in kStarting and 1 afterwards.
int EngineSession::LinesWanted() const { return hasMultiPv_ || state_ == State::kStarting ? lines_wanted_ : 1; }

void EngineSession::Heard(const std::string& line) {
  const uci::Reply reply = uci::ParseLine(line);
  switch (reply.kind) {
    case uci::ReplyKind::kIdName:
      if (name_.empty()) name_ = reply.text.substr(0, 80);
      break;
    case uci::ReplyKind::kOther:
      if (state_ == State::kStarting) {
        hasMultiPv_ = hasMultiPv_ || NamesOption(line, "MultiPV");
        hasThreads_ = hasThreads_ || NamesOption(line, "Threads");
        hasHash_ = hasHash_ || NamesOption(line, "Hash");
      }
      break;
    case uci::ReplyKind::kUciOk:
      if (state_ != State::kStarting) break;
      if (hasThreads_) process_.Send("setoption name Threads value " + std::to_string(choice_.threads));
      if (hasHash_) process_.Send("setoption name Hash value " + std::to_string(choice_.hashMb));
      if (!hasMultiPv_ && lines_wanted_ > 1) note_ = "This engine gives one line only.";
      // isready follows the options, so readyok means the engine has worked through them.
      process_.Send("isready");
      state_ = State::kReadying;
      alarm_.Start(limits.readyOk);
      break;
    case uci::ReplyKind::kReadyOk:
      if (state_ != State::kReadying) break;
      alarm_.Cancel();
      state_ = State::kIdle;
      if (wanted_) SendSearch();
      break;
    case uci::ReplyKind::kInfo:
      if (state_ == State::kThinking) {
        if (go_ != "infinite") alarm_.Start(limits.silence);
        // Only the ranks asked for are kept.
        if (reply.info.multipv >= 1 && reply.info.multipv <= LinesWanted()) lines_.Take(reply.info);
      }
      break;
    case uci::ReplyKind::kBestMove:
      // This bestmove answers "stop": it is not kept, and finished_ is not called for it.
      if (state_ == State::kStopping) {
        alarm_.Cancel();
        state_ = State::kIdle;
        if (wanted_) SendSearch();
      } else if (state_ == State::kThinking) {
        alarm_.Cancel();
        bestMove_ = reply.bestMove;
        // The state is idle before the callbacks run, so finished_ may call Analyse and have the
        // search sent at once. The return avoids a second changed_.
        state_ = State::kIdle;
        if (changed_) changed_();
        if (finished_) finished_();
        return;
      }
      break;
    case uci::ReplyKind::kNotUnderstood:
      // Many engines greet with a line of their own before "uci" is answered.
      if (state_ == State::kStarting) break;
      // Counted over the whole session, not per search: 1000 such lines give a note, the 1001st
      // ends the session.
      ++unreadable_;
      note_ = "The engine printed lines that are not UCI (" + std::to_string(unreadable_) + ").";
      if (unreadable_ > kMostUnreadable) {
        Fail("It printed more than " + std::to_string(kMostUnreadable) + " lines that are not UCI: it is no UCI engine.");
        return;
      }
      break;
    case uci::ReplyKind::kEmpty:
    case uci::ReplyKind::kInfoString:
      break;
  }
  if (changed_) changed_();
}

// finished_ is called here as well, so an owner waiting for a best move is released and has to
// check the state.
void EngineSession::Fail(const std::string& why) {
  alarm_.Cancel();
  wanted_ = false;
  process_.Stop("quit");
  failure_ = why;
  state_ = State::kFailed;
  if (changed_) changed_();
  if (finished_) finished_();
}

void EngineSession::Gone(const std::string& why) {
  if (state_ == State::kOff || state_ == State::kFailed) return;
  Fail(why);
}

void EngineSession::Timeout() {
  switch (state_) {
    case State::kStarting:
      Fail("It did not answer \"uci\" within " + std::to_string(limits.uciOk / 1000) +
           " seconds: it may not be a UCI engine.");
      break;
    case State::kReadying:
      Fail("It did not answer \"isready\" within " + std::to_string(limits.readyOk / 1000) + " seconds.");
      break;
    case State::kStopping:
      Fail("It did not answer \"stop\" within " + std::to_string(limits.bestMove / 1000) + " seconds.");
      break;
    case State::kThinking:
      Fail("It stopped answering: nothing came for " + std::to_string(limits.silence / 1000) + " seconds.");
      break;
    default:
      break;
  }
}

std::string LineText(const uci::Line& line, const chess::Position& position, uci::LineNotation notation) {
  const uci::WrittenLine written = uci::WriteLine(position, line.pv, notation);
  std::string text = uci::ScoreText(line.score);
  if (line.bound == uci::Bound::kLower) text += " (at least)";
  if (line.bound == uci::Bound::kUpper) text += " (at most)";
  text += "  d" + std::to_string(line.depth) + "  " + written.text;
  // The text already ends in two spaces when no move was written, so a further space is added just
  // after moves.
  if (!written.complete) text += (written.text.empty() ? "" : " ") + std::string("(") + written.why + ")";
  return text;
}
