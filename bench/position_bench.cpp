// The position's move generation and SAN: the leaves of the tree of legal
// moves from well-known positions, played and unplayed on one position, and
// the SAN of every legal move along a long game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "position.h"

namespace {

std::uint64_t Perft(chess::Position& pos, int depth) {
  chess::MoveList legal;
  pos.LegalMoves(legal);
  if (depth == 1) return static_cast<std::uint64_t>(legal.count);
  std::uint64_t leaves = 0;
  for (const chess::Move& m : legal) {
    chess::Undo undo;
    pos.Play(m, undo);
    leaves += Perft(pos, depth - 1);
    pos.Unplay(m, undo);
  }
  return leaves;
}

void RunPerft(benchmark::State& state, const char* fen, int depth) {
  chess::Position pos;
  std::string reason;
  if (!pos.ReadFen(fen, reason)) state.SkipWithError(reason.c_str());
  std::uint64_t leaves = 0;
  for (auto _ : state) leaves = Perft(pos, depth);
  state.counters["leaves"] = static_cast<double>(leaves);
  state.counters["leaves/s"] =
      benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsIterationInvariantRate);
}

void PerftStart(benchmark::State& state) { RunPerft(state, chess::kStartFen, 5); }
void PerftKiwipete(benchmark::State& state) {
  RunPerft(state, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4);
}
BENCHMARK(PerftStart)->Unit(benchmark::kMillisecond);
BENCHMARK(PerftKiwipete)->Unit(benchmark::kMillisecond);

// Every legal move's SAN, written and read back, along a random game of 200
// half-moves.
void SanOfEveryMove(benchmark::State& state) {
  std::int64_t texts = 0;
  for (auto _ : state) {
    std::mt19937 random(7);
    chess::Position pos;
    for (int ply = 0; ply < 200; ++ply) {
      chess::MoveList legal;
      pos.LegalMoves(legal);
      if (legal.count == 0) break;
      for (const chess::Move& m : legal) {
        chess::Move read;
        std::string reason;
        benchmark::DoNotOptimize(pos.ReadSan(pos.San(m), read, reason));
        ++texts;
      }
      chess::Undo undo;
      pos.Play(legal.moves[random() % static_cast<unsigned>(legal.count)], undo);
    }
  }
  state.counters["texts/s"] = benchmark::Counter(static_cast<double>(texts), benchmark::Counter::kIsRate);
}
BENCHMARK(SanOfEveryMove)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
