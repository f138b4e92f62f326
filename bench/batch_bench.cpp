// The PGN commands on the real disk: --import-pgn of the benchmarks'
// 10,000-game file, and of 10 and 50 copies of it one after another, into a
// new folder; --export-pgn of the 10,000 game files; and the game list of
// the file as the Import PGN command makes it, from the mapped file. Each
// reports its peak memory (the process's, counted afresh for each run) and
// its games per second, so that the three sizes show how it grows.
//
// The files go into a folder of their own in the current folder, or in
// PAWNPOST_BENCH_DIR: run it from a folder on the disk to be measured.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "commandline.h"
#include "files.h"
#include "game_support.h"
#include "pgn.h"
#include "runners.h"

namespace {

constexpr int kGames = 10000;

std::string Workspace() {
  static const std::string folder = [] {
    const char* root = std::getenv("PAWNPOST_BENCH_DIR");
    std::string pattern = std::string(root != nullptr ? root : ".") + "/pawnpost-bench.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return folder;
}

// The corpus written copies times over, once for each size.
std::string Corpus(int copies) {
  const std::string path = Workspace() + "/games-" + std::to_string(copies) + ".pgn";
  if (::access(path.c_str(), R_OK) != 0) {
    const std::string file = support::GeneratedPgn(kGames, 7);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < copies; ++i) out.write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  return path;
}

int Run(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "pawnpost");
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  // The commands' lines on standard error are not what is measured.
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 2);
  const int status = RunBatch(ReadCommandLine(static_cast<int>(argv.size()), argv.data()));
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(null);
  ::close(saved);
  return status;
}

void Remove(const std::string& folder) {
  if (std::system(("rm -rf '" + folder + "'").c_str()) != 0) std::abort();
}

// The peak of the process's memory since the last ResetPeak, in MB.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  }
  return 0;
}

void Report(benchmark::State& state, std::int64_t games, double peak) {
  state.SetItemsProcessed(state.iterations() * games);
  state.counters["peak_MB"] = peak;
}

void BM_ImportPgn(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::string in = Corpus(copies);
  const std::string folder = Workspace() + "/imported";
  double peak = 0;
  for (auto _ : state) {
    ResetPeak();
    if (Run({"--import-pgn", in, "--output", folder}) != 0) std::abort();
    peak = std::max(peak, PeakMB());
    state.PauseTiming();
    Remove(folder);
    state.ResumeTiming();
  }
  Report(state, static_cast<std::int64_t>(kGames) * copies, peak);
}
BENCHMARK(BM_ImportPgn)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPgn(benchmark::State& state) {
  const std::string folder = Workspace() + "/to-export";
  if (::access(folder.c_str(), F_OK) != 0 && Run({"--import-pgn", Corpus(1), "--output", folder}) != 0) std::abort();
  std::vector<std::string> arguments = {"--export-pgn", Workspace() + "/exported.pgn"};
  char name[32];
  for (int i = 1; i <= kGames; ++i) {
    std::snprintf(name, sizeof name, "/%05d.chs", i);
    arguments.push_back(folder + name);
  }
  double peak = 0;
  for (auto _ : state) {
    ResetPeak();
    if (Run(arguments) != 0) std::abort();
    peak = std::max(peak, PeakMB());
  }
  Report(state, kGames, peak);
}
BENCHMARK(BM_ExportPgn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list of the Import PGN command: the file mapped, looked through and
// listed, what is passed given back; the list stays, 64 bytes a game.
void BM_ListPgnFile(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::string in = Corpus(copies);
  double peak = 0;
  std::size_t listed = 0;
  for (auto _ : state) {
    ResetPeak();
    MappedFile file;
    if (file.Open(in, std::size_t{512} << 20) != FileStatus::Ok) std::abort();
    const pgn::FileView view = pgn::ViewFile(file.Bytes(), [&file](std::size_t passed) { file.DropBefore(passed); });
    const auto games =
        pgn::ListGames(view, [&](std::size_t done, std::size_t) { file.DropBefore(view.bytes.data() + done); });
    listed = games.size();
    peak = std::max(peak, PeakMB());
    benchmark::DoNotOptimize(games.data());
  }
  if (listed != static_cast<std::size_t>(kGames) * copies) std::abort();
  Report(state, static_cast<std::int64_t>(listed), peak);
}
BENCHMARK(BM_ListPgnFile)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Remove(Workspace());
  return 0;
}
