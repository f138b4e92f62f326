// Saving and opening a game of 300 pairs: the format in memory, and the real
// file through the platform's atomic writer and whole-file reader. Each runs
// for the game without dates (argument 0) and with both dates on every
// half-move, a time control and leave (argument 1); the dated game should
// take at most 1.2 times as long.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_games.h"
#include "chessfile.h"
#include "files.h"
#include "game_support.h"
#include "gameclock.h"

namespace {

// A random legal game of 300 pairs, with a full header and comment; when
// dated, every half-move has its two dates and the game a control and leave.
void LoadGame(ChessGame& g, bool dated = false) {
  support::NewGame(g, kAbbreviated);
  support::MoveEntry entry(g);
  char side = 'W';
  std::int32_t day = DayNumber(MakeDate(2026, 1, 1));
  for (const std::string& move : bench::RandomGame(300, 3)) {
    if (entry.Add(move.c_str(), side) != 1) {
      std::fprintf(stderr, "refused %s: %s\n", move.c_str(), message);
      std::abort();
    }
    if (dated) {
      PutNewestClock(g, side, HalfMoveClock{DateOfDay(day), DateOfDay(day + 3), 3});
      day += 5;
    }
    side = side == 'W' ? 'B' : 'W';
  }
  if (dated) {
    g.Clock.Control = TimeControl{10, 30, 10};
    g.Clock.LeaveW.push_back(LeavePeriod{MakeDate(2026, 7, 1), MakeDate(2026, 7, 14)});
    g.Clock.LeaveB.push_back(LeavePeriod{MakeDate(2027, 7, 1), MakeDate(2027, 7, 30)});
  }
  g.PutPlayerW(std::string(79, 'w').c_str());
  g.PutPlayerB(std::string(79, 'b').c_str());
  g.PutComment((std::string(590, 'c') + "\r\n" + std::string(590, 'd')).c_str());
}

std::string TempPath() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/pawnpost-bench-" + std::to_string(::getpid()) + ".chs";
}

void BM_GameFileBytes300(benchmark::State& state) {
  ChessGame g;
  LoadGame(g, state.range(0) == 1);
  for (auto _ : state) benchmark::DoNotOptimize(GameFileBytes(g));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GameFileBytes(g).size()));
}
BENCHMARK(BM_GameFileBytes300)->ArgName("dated")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadGameBytes300(benchmark::State& state) {
  ChessGame g;
  LoadGame(g, state.range(0) == 1);
  const std::string bytes = GameFileBytes(g);
  ChessGame back;
  for (auto _ : state) {
    if (ReadGameBytes(bytes, back) != 1) state.SkipWithError("refused");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadGameBytes300)->ArgName("dated")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole save: format, temporary file, every write checked, flush, sync
// to the disk and rename.
void BM_SaveToDisk300(benchmark::State& state) {
  ChessGame g;
  LoadGame(g, state.range(0) == 1);
  const std::string path = TempPath();
  for (auto _ : state) {
    if (WriteFileAtomically(path, GameFileBytes(g)) != FileStatus::Ok) state.SkipWithError("not written");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveToDisk300)->ArgName("dated")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OpenFromDisk300(benchmark::State& state) {
  ChessGame g;
  LoadGame(g, state.range(0) == 1);
  const std::string path = TempPath();
  WriteFileAtomically(path, GameFileBytes(g));
  ChessGame back;
  std::string bytes;
  for (auto _ : state) {
    if (ReadWholeFile(path, kGameFileLimit, bytes) != FileStatus::Ok || ReadGameBytes(bytes, back) != 1)
      state.SkipWithError("not read");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_OpenFromDisk300)->ArgName("dated")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A folder of game files as an import writes it: 1,000 files, each saved on
// its own (a sync and a folder sync apiece) against one run of saves that
// share a sync (state.range(0) 1).
void BM_SaveFolderOf1000(benchmark::State& state) {
  ChessGame g;
  LoadGame(g);
  const std::string bytes = GameFileBytes(g);
  const std::string folder = TempPath() + ".d";
  ::mkdir(folder.c_str(), 0700);
  const bool shared = state.range(0) == 1;
  for (auto _ : state) {
    AtomicWrites saves;
    for (int i = 0; i < 1000; ++i) {
      const std::string path = folder + "/" + std::to_string(i) + ".chs";
      const FileStatus status = shared ? saves.Add(path, bytes) : WriteFileAtomically(path, bytes);
      if (status != FileStatus::Ok) state.SkipWithError("not written");
    }
    for (FileStatus done : saves.Commit()) {
      if (done != FileStatus::Ok) state.SkipWithError("not committed");
    }
  }
  for (int i = 0; i < 1000; ++i) std::remove((folder + "/" + std::to_string(i) + ".chs").c_str());
  ::rmdir(folder.c_str());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SaveFolderOf1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
