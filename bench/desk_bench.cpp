// The games desk over folders of 1,000 and 10,000 game files of 40 to 120
// pairs, with dates on every half-move and a time control on half of them:
// listing the whole folder from nothing (at most 200 ms for 1,000), and
// listing it again after one file changed, which reads that file alone.
// The desk's window on 10,000 files reads them on its worker: it shows its
// first rows within 0.5 s of opening and never keeps the window from
// answering for more than 100 ms, when it opens and when one file changes
// (the counters first_rows_ms, all_rows_ms and longest_stall_ms).
//   desk_bench [benchmark options]
//   desk_bench --write-folder DIR [COUNT]   writes the folder, to look at
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "bench_games.h"
#include "chessfile.h"
#include "desklist.h"
#include "files.h"
#include "game_support.h"
#include "gameclock.h"
#include "gamesdesk.h"
#include "listwindow.h"
#include "mynames.h"
#include "print.h"
#include "seam.h"
#include "settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

constexpr int kFiles = 1000;
constexpr int kManyFiles = 10000;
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

// The folders, each written once for all the benchmarks and removed at the end.
std::map<int, std::string>& Folders() {
  static std::map<int, std::string> dirs;
  return dirs;
}
const std::string& Folder(int count = kFiles) {
  auto& dirs = Folders();
  if (dirs.find(count) == dirs.end()) {
    char tmpl[] = "/tmp/pawnpost-desk-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    WriteFolder(tmpl, count);
    dirs[count] = tmpl;
  }
  return dirs[count];
}

void DeskListing(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string& dir = Folder(count);
  for (auto _ : state) {
    DeskList desk;
    const int read = desk.Refresh(dir, false, kMe, kToday);
    if (read != count || desk.Rows().size() != static_cast<std::size_t>(count))
      state.SkipWithError("not every file was listed");
    benchmark::DoNotOptimize(desk.Rows().data());
  }
  state.counters["files"] = count;
}
BENCHMARK(DeskListing)->Arg(kFiles)->Arg(kManyFiles)->Unit(benchmark::kMillisecond);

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

// The window's longest wait between two turns of its event loop while until()
// does not hold, and when a condition first held, as a ticking timer sees them.
struct Stalls {
  double longest = 0;
  QElapsedTimer clock;
  qint64 last = 0;
  Stalls() {
    clock.start();
  }
  void Tick() {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, (now - last) / 1e6);
    last = now;
  }
  template <class Until>
  bool Run(Until until, int limitMs) {
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [this] { Tick(); });
    ticker.start();
    while (!until() && clock.elapsed() < limitMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      Tick();
    }
    return until();
  }
};

// File > Games Desk on 10,000 files: the window opened and shown, its rows
// read in the background.
void DeskWindowOpening(benchmark::State& state) {
  const std::string& dir = Folder(kManyFiles);
  ScriptedUser user;  // the desk's settings kept in memory, not in the user's own
  WriteSetting(kDeskFolderKey, dir);
  WriteSettingList(kMyNamesKey, kMe);
  user.today = kToday;
  double first = 0, all = 0, stall = 0;
  for (auto _ : state) {
    TGamesDesk desk(nullptr, {});
    Stalls stalls;
    desk.Show();
    stalls.Tick();
    double shownAt = -1;
    const bool done = stalls.Run(
        [&] {
          if (shownAt < 0 && !desk.View().ShownRows().empty()) shownAt = stalls.clock.nsecsElapsed() / 1e6;
          return !desk.Busy() && desk.Rows().size() == static_cast<std::size_t>(kManyFiles);
        },
        60000);
    if (!done) state.SkipWithError("the desk did not read every file");
    first = std::max(first, shownAt);
    all = std::max(all, stalls.clock.nsecsElapsed() / 1e6);
    stall = std::max(stall, stalls.longest);
  }
  state.counters["first_rows_ms"] = first;
  state.counters["all_rows_ms"] = all;
  state.counters["longest_stall_ms"] = stall;
}
BENCHMARK(DeskWindowOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

// The open desk on 10,000 files when one of them is saved: the watcher tells,
// the folder is listed again and that file alone read.
void DeskWindowOneFileChanged(benchmark::State& state) {
  const std::string& dir = Folder(kManyFiles);
  ScriptedUser user;
  WriteSetting(kDeskFolderKey, dir);
  WriteSettingList(kMyNamesKey, kMe);
  user.today = kToday;
  TGamesDesk desk(nullptr, {});
  desk.Show();
  Stalls().Run([&] { return !desk.Busy() && desk.Rows().size() == static_cast<std::size_t>(kManyFiles); }, 60000);
  ChessGame g;
  MakeGame(g, 7);
  const std::string path = dir + "/game-0007.chs";
  int turn = 0;
  double stall = 0, seen = 0;
  for (auto _ : state) {
    const std::string event = ++turn % 2 == 0 ? "Postal friendly" : "Postal friendly, changed";
    g.PutEvent(event.c_str());
    Stalls stalls;
    WriteFileAtomically(path, GameFileBytes(g));
    const bool done = stalls.Run(
        [&] {
          if (desk.Busy()) return false;
          for (const DeskRow& r : desk.Rows())
            if (r.File == "game-0007.chs") return r.Event == event;
          return false;
        },
        10000);
    if (!done || desk.LastRead() != 1) state.SkipWithError("the change was not read, or more than it");
    stall = std::max(stall, stalls.longest);
    seen = std::max(seen, stalls.clock.nsecsElapsed() / 1e6);
  }
  state.counters["longest_stall_ms"] = stall;
  state.counters["shown_after_ms"] = seen;
}
BENCHMARK(DeskWindowOneFileChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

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
  for (const auto& [count, dir] : Folders()) {
    for (int n = 0; n < count; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "/game-%04d.chs", n);
      std::remove((dir + name).c_str());
    }
    rmdir(dir.c_str());
  }
  return 0;
}
