// The games desk over a folder of 1,000 game files of 40 to 120 pairs, with
// dates on every half-move and a time control on half of them: listing the
// whole folder from nothing (at most 200 ms), alone and into the desk's
// window, and listing it again after one file changed, which reads that file
// alone.
//   desk_bench [benchmark options]
//   desk_bench --write-folder DIR [COUNT]   writes the folder, to look at
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_games.h"
#include "chessfile.h"
#include "desklist.h"
#include "files.h"
#include "game_support.h"
#include "gameclock.h"
#include "gamesdesk.h"
#include "listwindow.h"

#include <QApplication>

namespace {

constexpr int kFiles = 1000;
const ClockDate kToday = MakeDate(2027, 3, 1);
const std::vector<std::string> kMe = {"John Smith"};

const char* const kOpponents[] = {"Petra Black", "Hans M\xc3\xbcller", "Ana Garc\xc3\xad" "a", "Lee Wong", "Olga Ivanova",
                                  "Tom Baker", "Eva Nov\xc3\xa1kov\xc3\xa1", "Jan de Vries", "Ruth Klein", "Ivo Petrov"};
const char* const kEvents[] = {"ICCF World Cup 24", "Postal friendly", "Club Championship", "Olympiad prelim",
                               "Thematic: King's Gambit"};

// Game number n: 40 to 120 pairs of random legal chess between the player
// and one of ten opponents, every half-move dated up to today, some decided.
void MakeGame(ChessGame& g, int n) {
  support::NewGame(g, kAbbreviated);
  const bool white = n % 2 == 0;
  g.PutPlayerW(white ? "John Smith" : kOpponents[n % 10]);
  g.PutPlayerB(white ? kOpponents[n % 10] : "John Smith");
  g.PutEvent(kEvents[n % 5]);
  support::MoveEntry entry(g);
  const int pairs = 40 + (n * 37) % 81;
  bench::Score score = bench::RandomGame(pairs, static_cast<unsigned>(n + 1));
  if (n % 3 == 1) score.pop_back();  // Black to move
  // The last move reaches back from today by n % 20 days, each before it 3 days earlier.
  std::int32_t day = DayNumber(kToday) - (n % 20) - 3 * static_cast<std::int32_t>(score.size());
  char side = 'W';
  for (std::size_t k = 0; k < score.size(); ++k) {
    if (entry.Add(score[k].c_str(), side) != 1) {
      std::fprintf(stderr, "refused %s: %s\n", score[k].c_str(), message);
      std::abort();
    }
    PutNewestClock(g, side, HalfMoveClock{DateOfDay(day + 1), DateOfDay(day + 3), 2});
    day += 3;
    side = side == 'W' ? 'B' : 'W';
  }
  g.PutTimeW(static_cast<std::int16_t>(2 * MovesMadeBy(g, 'W')));
  g.PutTimeB(static_cast<std::int16_t>(2 * MovesMadeBy(g, 'B')));
  if (n % 2 == 1) g.Clock.Control = TimeControl{10, 25, 0};
  if (n % 17 == 0) g.PutResolution(n % 3 == 0 ? kDrawn : kWhiteWon);
}

void WriteFolder(const std::string& dir, int count) {
  ChessGame g;
  for (int n = 0; n < count; ++n) {
    MakeGame(g, n);
    char name[32];
    std::snprintf(name, sizeof name, "/game-%04d.chs", n);
    if (WriteFileAtomically(dir + name, GameFileBytes(g)) != FileStatus::Ok) {
      std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name);
      std::abort();
    }
  }
}

// The folder, written once for all the benchmarks and removed at the end.
const std::string& Folder() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/pawnpost-desk-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    WriteFolder(tmpl, kFiles);
    return std::string(tmpl);
  }();
  return dir;
}

void DeskListing(benchmark::State& state) {
  const std::string& dir = Folder();
  for (auto _ : state) {
    DeskList desk;
    const int read = desk.Refresh(dir, false, kMe, kToday);
    if (read != kFiles || desk.Rows().size() != kFiles) state.SkipWithError("not every file was listed");
    benchmark::DoNotOptimize(desk.Rows().data());
  }
  state.counters["files"] = kFiles;
}
BENCHMARK(DeskListing)->Unit(benchmark::kMillisecond);

// The same, and the rows put into the desk's window, as File > Games Desk
// shows them (on the offscreen platform).
void DeskWindowListing(benchmark::State& state) {
  const std::string& dir = Folder();
  TListWindow view(nullptr, DeskColumns());
  for (auto _ : state) {
    DeskList desk;
    desk.Refresh(dir, false, kMe, kToday);
    view.SetRows(DeskListRows(desk.Rows()));
    if (view.ShownRows().size() != kFiles) state.SkipWithError("not every row was shown");
  }
}
BENCHMARK(DeskWindowListing)->Unit(benchmark::kMillisecond);

// One game gets a move and is saved; the desk lists the folder again.
void DeskOneFileChanged(benchmark::State& state) {
  const std::string& dir = Folder();
  DeskList desk;
  desk.Refresh(dir, false, kMe, kToday);
  ChessGame g;
  MakeGame(g, 7);
  const std::string path = dir + "/game-0007.chs";
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.PutEvent(++turn % 2 == 0 ? "Postal friendly" : "Postal friendly, changed");
    WriteFileAtomically(path, GameFileBytes(g));
    state.ResumeTiming();
    const int read = desk.Refresh(dir, false, kMe, kToday);
    if (read != 1) state.SkipWithError("the desk read more than the file that changed");
  }
}
BENCHMARK(DeskOneFileChanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--write-folder") == 0) {
    WriteFolder(argv[2], argc >= 4 ? std::atoi(argv[3]) : kFiles);
    return 0;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::string dir = Folder();
  for (int n = 0; n < kFiles; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/game-%04d.chs", n);
    std::remove((dir + name).c_str());
  }
  rmdir(dir.c_str());
  return 0;
}
