// --analyse: an engine's lines for one game's position, without a window.
#include <cstdio>
#include <memory>
#include <string>

#include "batch.h"
#include "engine.h"
#include "gameposition.h"
#include "runners.h"
#include "setup.h"

namespace {

// Replays one saved game to the asked half-move, has an engine analyse that position, and prints
// the resulting lines as text or JSON. RunAnalyse does its work in order: it checks the game and
// the position before any engine starts, then runs the event loop until the session's callback
// sets a flag. The answer alone goes to standard output, while Fail writes to standard error, so a
// script can read the output unmixed. An exit code of 0 means the whole answer was written.
constexpr int kUsualDepth = 18;

void Fail(const std::string& text) { std::fprintf(stderr, "pawnpost: %s\n", text.c_str()); }

// In each object exactly one of score_cp and mate is null. The mate count is signed by who mates:
// 3 moves with whiteMates set gives 3, without it -3.
std::string Json(const std::vector<uci::Line>& lines, const chess::Position& position) {
  std::string out = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const uci::Line& line = lines[i];
    const uci::WrittenLine written = uci::WriteLine(position, line.pv, uci::LineNotation::kSan);
    out += i == 0 ? "\n  {" : ",\n  {";
    out += "\"rank\": " + std::to_string(line.rank) + ", \"depth\": " + std::to_string(line.depth);
    out += ", \"score_cp\": " + (line.score.mate ? std::string("null") : std::to_string(line.score.cp));
    const int mate = line.score.whiteMates ? line.score.moves : -line.score.moves;
    out += ", \"mate\": " + (line.score.mate ? std::to_string(mate) : std::string("null"));
    // Only the moves that are legal where they stand: what the engine gave
    // past them is not shown.
    std::string uciMoves, sanMoves;
    // SAN depends on the position a move is played from, so a copy steps forward with the moves
    // while the original stays put for the next line.
    chess::Position p = position.Copy();
    for (std::size_t m = 0; m < written.moves.size(); ++m) {
      if (m > 0) {
        uciMoves += ", ";
        sanMoves += ", ";
      }
      uciMoves += "\"" + uci::MoveText(written.moves[m]) + "\"";
      sanMoves += "\"" + p.San(written.moves[m]) + "\"";
      chess::Undo undo;
      p.Play(written.moves[m], undo);
    }
    out += ", \"pv_uci\": [" + uciMoves + "], \"pv_san\": [" + sanMoves + "]}";
  }
  out += lines.empty() ? "]\n" : "\n]\n";
  return out;
}

}  // namespace

int RunAnalyse(const CommandLine& line) {
  const std::string& file = line.games.front();
  const std::unique_ptr<ChessGame> game = ReadRunnerGame(file);
  if (game == nullptr) return 1;
  std::string reason;
  chess::Position position;
  std::vector<chess::Move> moves;
  const int played = PositionOfGame(*game, line.ply, position, reason, &moves);
  if (played < 0) {
    Fail(file + ": " + reason);
    return 1;
  }
  if (line.ply > played) {
    Fail(file + ": --ply " + std::to_string(line.ply) + " is beyond the game's " + std::to_string(played) +
         (played == 1 ? " half-move." : " half-moves."));
    return 1;
  }
  if (!position.HasLegalMove()) {
    Fail(file + ": the position is " + (position.IsMate() ? "mate" : "stalemate") + "; there is nothing to analyse.");
    return 1;
  }
  EngineChoice choice = ReadEngineChoice();
  // The command line overrides the stored choice only where it gives a value.
  if (!line.engine.empty()) choice.program = line.engine;
  if (line.lines > 0) choice.lines = line.lines;
  StartEvents();
  bool finished = false;
  EngineSession engine(nullptr, [&finished] { finished = true; });
  engine.Start(choice);
  // A move time wins over a depth; with neither given, the engine is sent "depth 18".
  const std::string go = line.movetime > 0 ? "movetime " + std::to_string(line.movetime)
                                           : "depth " + std::to_string(line.depth > 0 ? line.depth : kUsualDepth);
  // A movetime of 60000 allows 70000 of silence, so a quiet engine is not given up on while still
  // within its time.
  if (line.movetime > 0) engine.limits.silence = line.movetime + 10000;
  engine.Analyse(StartFenOf(*game), moves, position, go);
  // The session's own limits end every wait; this one only guards them.
  RunEventsUntil([&finished] { return finished; }, 24 * 3600 * 1000);
  if (engine.GetState() == EngineSession::State::kFailed) {
    EndStoppedProcesses();
    Fail("the engine " + choice.program + " failed: " + engine.Failure());
    return 1;
  }
  const std::vector<uci::Line>& lines = engine.Lines().Lines();
  std::string out;
  if (line.json) {
    out = Json(lines, position);
  } else {
    for (const uci::Line& l : lines)
      out += std::to_string(l.rank) + "  " + LineText(l, position, uci::LineNotation::kSan) + "\n";
  }
  engine.Quit();
  EndStoppedProcesses();
  // A short write or a failed flush, as on a full disk, counts as failure.
  const bool ok = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
  return ok ? 0 : 1;
}
