// The clock of long games, at 1x and 10x, whose times should grow no more
// than tenfold:
//   - the score sheet of a game without any clock, 800 and 8,000 pairs,
//     gathered and laid out (ClockOf once for each half-move);
//   - a game with every half-move dated and a long leave list, 1,000 pairs
//     with 6,000 leave periods and 10,000 pairs with 60,000 (a 2.9 MB game
//     file): the clock counted after a change of one date, the status line
//     that every repaint asks for, and the card and the sheet of the game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_games.h"
#include "chessfile.h"
#include "game_support.h"
#include "gameclock.h"
#include "printfacts.h"
#include "printlayout.h"

namespace {

// A random legal game of pairs pairs; when dated, each half-move is received
// the day after the one before it was sent and sent two days later, and each
// side has leave periods of three days, one in every nine days, overlapping
// now and then.
void MakeGame(ChessGame& g, int pairs, int leavePerSide) {
  support::NewGame(g, kAbbreviated);
  support::MoveEntry entry(g);
  char side = 'W';
  std::int32_t day = DayNumber(MakeDate(1900, 1, 1));
  const bool dated = leavePerSide > 0;
  for (const std::string& move : bench::RandomGame(pairs, 5)) {
    if (entry.Add(move.c_str(), side) != 1) {
      std::fprintf(stderr, "refused %s: %s\n", move.c_str(), message);
      std::abort();
    }
    if (dated) {
      PutNewestClock(g, side, HalfMoveClock{DateOfDay(day + 1), DateOfDay(day + 3), 0});
      day += 3;
    }
    side = side == 'W' ? 'B' : 'W';
  }
  if (!dated) return;
  const std::int32_t first = DayNumber(MakeDate(1900, 1, 1));
  for (int k = 0; k < leavePerSide; ++k) {
    const std::int32_t from = first + 9 * k + (k % 7 == 0 ? 1 : 0);
    g.Clock.LeaveW.push_back(LeavePeriod{DateOfDay(from), DateOfDay(from + 2 + k % 4 / 3 * 8)});
    g.Clock.LeaveB.push_back(LeavePeriod{DateOfDay(from + 4), DateOfDay(from + 6)});
  }
  g.Clock.Control = TimeControl{10, 30, 0};
  RecountClock(g);
}

const TextMeasure& PlainMeasure() {
  static const TextMeasure measure = [](const std::string& t, const TPrintFont& f) {
    return static_cast<int>(t.size()) * f.size * 6 / 10;
  };
  return measure;
}

constexpr int kA4Width = MillimetresToDecipoints(210);
constexpr int kA4Height = MillimetresToDecipoints(297);

// The game of a size, made once.
ChessGame& GameOf(int pairs, int leave) {
  static ChessGame* games[2][2] = {};
  ChessGame*& g = games[pairs > 1000 ? 1 : 0][leave > 0 ? 1 : 0];
  if (g == nullptr) {
    g = new ChessGame;
    MakeGame(*g, pairs, leave);
  }
  return *g;
}

// Gathering the sheet of a game without dates, and laying it out.
void SheetWithoutClock(benchmark::State& state) {
  ChessGame& g = GameOf(static_cast<int>(state.range(0)), 0);
  for (auto _ : state) {
    const SheetFacts facts = GatherSheet(g, false, PrintNotation::AsRecorded);
    benchmark::DoNotOptimize(LayoutScoreSheet(facts, kA4Width, kA4Height, PlainMeasure()).size());
  }
  state.counters["pairs"] = static_cast<double>(state.range(0));
}
BENCHMARK(SheetWithoutClock)->Arg(800)->Arg(8000)->Unit(benchmark::kMillisecond);

// The clock counted again after a correction of one date: the leave merged
// and every row counted once.
void ClockAfterAChange(benchmark::State& state) {
  ChessGame& g = GameOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ChessMove* newest = g.Moves.Newest();
  const ClockDate sent = newest->ClockB.Sent;
  int turn = 0;
  for (auto _ : state) {
    newest->ClockB.Sent = ++turn % 2 == 0 ? sent : DateOfDay(DayNumber(sent) + 1);
    benchmark::DoNotOptimize(ClockStatusLine(g));
  }
  newest->ClockB.Sent = sent;
  state.counters["half-moves"] = static_cast<double>(2 * state.range(0));
  state.counters["leave"] = static_cast<double>(2 * state.range(1));
}
BENCHMARK(ClockAfterAChange)->Args({1000, 3000})->Args({10000, 30000})->Unit(benchmark::kMillisecond);

// The status line of an unchanged game, as every repaint of the window asks.
void StatusLineOfARepaint(benchmark::State& state) {
  ChessGame& g = GameOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ClockStatusLine(g);
  for (auto _ : state) benchmark::DoNotOptimize(ClockStatusLine(g));
}
BENCHMARK(StatusLineOfARepaint)->Args({1000, 3000})->Args({10000, 30000})->Unit(benchmark::kMillisecond);

// The card and the sheet of the dated game, laid out, as --print-pdf makes them.
void CardAndSheetOfADatedGame(benchmark::State& state) {
  ChessGame& g = GameOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    g.CountedClock.reset();  // as a game just read
    const CardFacts card = GatherCard(g, 'W', PrintNotation::AsRecorded);
    benchmark::DoNotOptimize(LayoutMoveCard(card, kCardWidth, kCardHeight, PlainMeasure()).size());
    const SheetFacts sheet = GatherSheet(g, false, PrintNotation::AsRecorded);
    benchmark::DoNotOptimize(LayoutScoreSheet(sheet, kA4Width, kA4Height, PlainMeasure()).size());
  }
}
BENCHMARK(CardAndSheetOfADatedGame)->Args({1000, 3000})->Args({10000, 30000})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--write-game") {
    // The 10x dated game as a game file, to open in the window.
    ChessGame& g = GameOf(10000, 30000);
    const std::string bytes = GameFileBytes(g);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
