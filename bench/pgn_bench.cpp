// PGN throughput over a generated file of 10,000 games of 40 moves: writing
// the games, listing the file, reading every game of it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game_support.h"
#include "pgn.h"
#include "pgn_board.h"

namespace {

constexpr int kGames = 10000;

// The benchmarks' file of random legal games, the same every run.
const std::string& File() {
  static const std::string file = support::GeneratedPgn(kGames, 7);
  return file;
}

// The listing's memory beside the file's text: at most 64 bytes a game.
void BM_ListGames(benchmark::State& state) {
  const std::string& file = File();
  std::size_t held = 0;
  for (auto _ : state) {
    const auto games = pgn::ListGames(file);
    if (games.size() != kGames) std::abort();
    held = games.capacity() * sizeof(pgn::GameListing);
    benchmark::DoNotOptimize(games.data());
  }
  state.SetItemsProcessed(state.iterations() * kGames);
  state.counters["bytes_per_game"] = static_cast<double>(held) / kGames;
}
BENCHMARK(BM_ListGames)->Unit(benchmark::kMillisecond);

void BM_ReadGames(benchmark::State& state) {
  const std::string& file = File();
  const auto games = pgn::ListGames(file);
  ChessGame g;
  std::string reason;
  for (auto _ : state) {
    for (const pgn::GameListing& one : games) {
      if (pgn::ReadGame(std::string_view(file).substr(one.Begin, one.End - one.Begin), g, reason) != 1) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        std::abort();
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_ReadGames)->Unit(benchmark::kMillisecond);

void BM_WriteGames(benchmark::State& state) {
  const std::string& file = File();
  const auto games = pgn::ListGames(file);
  std::vector<std::unique_ptr<ChessGame>> records;
  std::string reason;
  for (const pgn::GameListing& one : games) {
    records.push_back(std::make_unique<ChessGame>());
    pgn::ReadGame(std::string_view(file).substr(one.Begin, one.End - one.Begin), *records.back(), reason);
  }
  for (auto _ : state) {
    std::string out;
    for (auto& g : records) {
      if (pgn::WriteGame(*g, out, reason) != 1) std::abort();
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_WriteGames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
