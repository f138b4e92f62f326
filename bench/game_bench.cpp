// Replay throughput, as the Enter Moves dialog handles each half-move, and
// the time of a whole-game conversion.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <cstdio>

#include "bench_games.h"
#include "game_support.h"
#include "position.h"

namespace {

using bench::Score;

void Restart(ChessGame& g) { g.SetUpStartPosition(); }

// UpdatePosition reports a promotion through the global report: Promotion is 1 and CurrentPos
// indexes the pawn's entry in PosArray. The piece becomes a queen whatever the text says, and the
// flag is cleared so that the next half-move is not taken for a promotion too.
void Apply(ChessGame& g, const char* move) {
  g.UpdatePosition(move);
  if (report->Promotion == 1) {
    g.PosArray[report->CurrentPos].Piece = 'Q';
    report->Promotion = 0;
  }
}

// The random game of 150 pairs has to stay last, since LoadLongGame picks it with back().
std::vector<Score> AbbreviatedGames() {
  std::vector<Score> games = bench::MasterGames();
  games.push_back(bench::RandomGame(150, 1));
  return games;
}

// The same games in long notation, by the whole-game conversion.
std::vector<Score> LongGames(const std::vector<Score>& abbreviated) {
  std::vector<Score> games;
  for (const Score& score : abbreviated) {
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    support::MoveEntry entry(g);
    char side = 'W';
    for (const std::string& move : score) {
      if (entry.Add(move.c_str(), side) != 1) {
        std::fprintf(stderr, "refused %s: %s\n", move.c_str(), message);
        std::abort();
      }
      side = side == 'W' ? 'B' : 'W';
    }
    // The conversion works on the record in place, so the pairs read below carry the long texts.
    g.ABVtoALGEBRAIC();
    Score longScore;
    const int n = g.GetNumberOfMoves();
    for (int i = 0; i < n; ++i) {
      // GetMove takes no index: the loop relies on each call handing over the next pair, so it
      // must run exactly n times from the first.
      const ChessMove pair = g.GetMove();
      longScore.push_back(pair.MoveW);
      // A game that ends on White's move has an empty MoveB in its last pair. Leaving it out keeps
      // the half-moves alternating: three half-moves make two pairs and give three texts, not
      // four.
      if (pair.MoveB[0] != '\0') longScore.push_back(pair.MoveB);
    }
    games.push_back(longScore);
  }
  return games;
}

const std::vector<Score>& Abbreviated() {
  // Built at the first call and kept, as the library may run a benchmark function several times to
  // settle its iteration count. Callers fetch the list before their timed loop, so making the
  // games is not measured.
  static const std::vector<Score> games = AbbreviatedGames();
  return games;
}

const std::vector<Score>& Long() {
  static const std::vector<Score> games = LongGames(Abbreviated());
  return games;
}

// Marks the run as failed, with the program's own message as the reason. Callers return at once,
// leaving the timed loop before any throughput is set.
void Refused(benchmark::State& state, const std::string& move) {
  state.SkipWithError(("refused " + move + ": " + message).c_str());
}

// Translate, check, apply.
void BM_ReplayAbbreviated(benchmark::State& state) {
  ChessGame g;
  const std::vector<Score>& games = Abbreviated();
  std::int64_t halfMoves = 0;
  for (auto _ : state) {
    for (const Score& score : games) {
      Restart(g);
      char side = 'W';
      for (const std::string& move : score) {
        char text[kMoveTextSize];
        // TranslateMove rewrites its argument, so it gets a copy, terminating null included; the
        // shared score must stay abbreviated for the next iteration.
        std::memcpy(text, move.c_str(), move.size() + 1);
        g.TranslateMove(text, side);
        if (g.IsLegalMove(text, side) != 1) return Refused(state, move);
        Apply(g, text);
        side = side == 'W' ? 'B' : 'W';
      }
      // Summed over all iterations, so the total goes to SetItemsProcessed without multiplying by
      // the iteration count.
      halfMoves += static_cast<std::int64_t>(score.size());
    }
    benchmark::DoNotOptimize(g.PosArray);
  }
  state.SetItemsProcessed(halfMoves);
}
BENCHMARK(BM_ReplayAbbreviated);

// Mark en passant, check, apply.
void BM_ReplayLong(benchmark::State& state) {
  ChessGame g;
  g.PutNotation(kLongAlgebraic);
  const std::vector<Score>& games = Long();
  std::int64_t halfMoves = 0;
  for (auto _ : state) {
    for (const Score& score : games) {
      Restart(g);
      char side = 'W';
      for (const std::string& move : score) {
        // The text alone shows an en passant capture here, so the mark is made without a
        // translation step and before the move is checked.
        if (IsLongEnPassant(move.c_str()) == 1) g.EnPassant = 1;
        if (g.IsLegalMove(move.c_str(), side) != 1) return Refused(state, move);
        Apply(g, move.c_str());
        side = side == 'W' ? 'B' : 'W';
      }
      halfMoves += static_cast<std::int64_t>(score.size());
    }
    benchmark::DoNotOptimize(g.PosArray);
  }
  state.SetItemsProcessed(halfMoves);
}
BENCHMARK(BM_ReplayLong);

// The road of an entry, as the Enter Moves dialog and the PGN reader take
// it: each half-move typed, translated, checked, stored and applied.
void EntryRoad(benchmark::State& state, std::int16_t notation) {
  const std::vector<Score>& games = notation == kAbbreviated ? Abbreviated() : Long();
  std::int64_t halfMoves = 0;
  for (auto _ : state) {
    for (const Score& score : games) {
      // A new game and entry for each score, made inside the timed loop, so their setup counts in
      // the result; the replay benchmarks reuse one record instead.
      ChessGame g;
      support::NewGame(g, notation);
      support::MoveEntry entry(g);
      char side = 'W';
      for (const std::string& move : score) {
        if (entry.Add(move.c_str(), side) != 1) return Refused(state, move);
        side = side == 'W' ? 'B' : 'W';
      }
      halfMoves += static_cast<std::int64_t>(score.size());
      benchmark::DoNotOptimize(g.PosArray);
    }
  }
  state.SetItemsProcessed(halfMoves);
}
void BM_EntryRoadAbbreviated(benchmark::State& state) { EntryRoad(state, kAbbreviated); }
void BM_EntryRoadLong(benchmark::State& state) { EntryRoad(state, kLongAlgebraic); }
BENCHMARK(BM_EntryRoadAbbreviated);
BENCHMARK(BM_EntryRoadLong);

// The record's position made from its 32 entries, as the rules ask it.
void BM_RecordPosition(benchmark::State& state) {
  ChessGame g;
  support::NewGame(g, kAbbreviated);
  for (auto _ : state) {
    const chess::Position p = g.PositionFor('W');
    benchmark::DoNotOptimize(p.Pieces(chess::kWhite));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordPosition);

// The 150-pair game, entered in abbreviated notation.
void LoadLongGame(ChessGame& g) {
  support::NewGame(g, kAbbreviated);
  support::MoveEntry entry(g);
  char side = 'W';
  for (const std::string& move : Abbreviated().back()) {
    entry.Add(move.c_str(), side);
    side = side == 'W' ? 'B' : 'W';
  }
}

void BM_ConvertToLong150(benchmark::State& state) {
  ChessGame g;
  LoadLongGame(g);
  for (auto _ : state) {
    g.ABVtoALGEBRAIC();
    state.PauseTiming();
    // Puts the record back into abbreviated notation, untimed; otherwise the next iteration would
    // convert a game that is already long.
    g.ALGEBRAICtoABV();
    state.ResumeTiming();
  }
  // 150 pairs are 300 half-moves, so the rate is in half-moves converted.
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_ConvertToLong150)->Unit(benchmark::kMicrosecond);

void BM_ConvertToAbbreviated150(benchmark::State& state) {
  ChessGame g;
  LoadLongGame(g);
  for (auto _ : state) {
    state.PauseTiming();
    // LoadLongGame leaves the game abbreviated, and so does each timed call, so the long form is
    // made afresh, untimed, before every measurement.
    g.ABVtoALGEBRAIC();
    state.ResumeTiming();
    g.ALGEBRAICtoABV();
  }
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_ConvertToAbbreviated150)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
