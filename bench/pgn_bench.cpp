// PGN throughput over a generated file of 10,000 games of at most 40 moves,
// and over 10 and 50 copies of it one after another: listing the file,
// reading every game of it, writing the games; and one game of many tags.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game_support.h"
#include "pgn.h"

namespace {

constexpr int kGames = 10000;

// The benchmarks' file of random legal games, the same every run.
const std::string& File() {
  static const std::string file = support::GeneratedPgn(kGames, 7);
  return file;
}

// The file written copies times over, for the scaling at 1x, 10x and 50x.
std::string Copies(int copies) {
  std::string text;
  text.reserve(File().size() * static_cast<std::size_t>(copies));
  for (int i = 0; i < copies; ++i) text += File();
  return text;
}

// The listing's memory beside the file's text: at most 64 bytes a game.
void BM_ListGames(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::string file = Copies(copies);
  const std::size_t expected = static_cast<std::size_t>(kGames) * copies;
  std::size_t held = 0;
  for (auto _ : state) {
    const auto games = pgn::ListGames(file);
    if (games.size() != expected) std::abort();
    held = games.capacity() * sizeof(pgn::GameListing);
    benchmark::DoNotOptimize(games.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(expected));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
  state.counters["bytes_per_game"] = static_cast<double>(held) / static_cast<double>(expected);
  state.counters["held_MB"] = static_cast<double>(held + file.size()) / 1e6;
}
BENCHMARK(BM_ListGames)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Every game of the file read into one record in turn, as an import does:
// the memory is the file's text and its listing, whatever the games.
void BM_ReadGames(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::string file = Copies(copies);
  const auto games = pgn::ListGames(file);
  ChessGame g;
  std::string reason;
  std::int64_t halves = 0;
  for (auto _ : state) {
    halves = 0;
    for (const pgn::GameListing& one : games) {
      if (pgn::ReadGame(std::string_view(file).substr(one.Begin, one.End - one.Begin), g, reason) != 1) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        std::abort();
      }
      halves += 2 * g.GetNumberOfMoves();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(games.size()));
  state.counters["half_moves_per_second"] =
      benchmark::Counter(static_cast<double>(halves) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["held_MB"] =
      static_cast<double>(file.size() + games.capacity() * sizeof(pgn::GameListing) + sizeof(ChessGame)) / 1e6;
}
BENCHMARK(BM_ReadGames)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The 10,000 records written as PGN copies times over.
void BM_WriteGames(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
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
    for (int copy = 0; copy < copies; ++copy) {
      for (auto& g : records) {
        if (pgn::WriteGame(*g, out, reason) != 1) std::abort();
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kGames * copies);
}
BENCHMARK(BM_WriteGames)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// One game of many tags, listed and read: the time a tag costs stays the
// same however many the game has (the read keeps the first kMostTags).
void BM_ManyTags(benchmark::State& state) {
  const int tags = static_cast<int>(state.range(0));
  std::string file;
  char tag[40];
  for (int i = 0; i < tags; ++i) {
    std::snprintf(tag, sizeof tag, "[Tag%07d \"v\"]\n", i);
    file += tag;
  }
  file += "\n1. e4 *\n";
  ChessGame g;
  std::string reason;
  for (auto _ : state) {
    const auto games = pgn::ListGames(file);
    if (games.size() != 1 || pgn::ReadGame(pgn::FileView(file), games[0], g, reason) != 1) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * tags);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ManyTags)->Arg(10000)->Arg(40000)->Arg(80000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
