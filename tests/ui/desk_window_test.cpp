// File > Games Desk in the real main window: the remembered folder listed
// most urgent first, a damaged file greyed, the filter and the header sort,
// a game opened with Enter through File > Open's road, and the folder
// followed as files are saved, added and removed.
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QFont>
#include <QPoint>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "chessfile.h"
#include "desklist.h"
#include "files.h"
#include "game_support.h"
#include "gameclock.h"
#include "gamesdesk.h"
#include "mynames.h"
#include "print.h"
#include "settings.h"
#include "window_fixture.h"

namespace {

class DeskTest : public WindowTest {
 protected:
  DeskTest() {
    user.today = MakeDate(2027, 3, 1);
    WriteSettingList(kMyNamesKey, {"John Smith"});
    WriteSetting(kDeskFolderKey, dir.path().toStdString());
    WriteSetting(kDeskSubfoldersKey, "0");
  }

  std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

  // A game of so many half-moves of real chess, the newest sent so many days
  // before the desk's today.
  void Write(const std::string& name, const char* white, const char* black, int plies, int daysAgo,
             const char* event = "ICCF Open") {
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    g.PutPlayerW(white);
    g.PutPlayerB(black);
    g.PutEvent(event);
    support::MoveEntry entry(g);
    const support::ModelGame model = support::RandomGame(11, plies);
    for (int k = 0; k < plies; ++k) ASSERT_EQ(entry.Add(model.moves[k].abv.c_str(), k % 2 == 0 ? 'W' : 'B'), 1);
    const ClockDate sent = DateOfDay(DayNumber(MakeDate(2027, 3, 1)) - daysAgo);
    if (plies > 0) PutNewestClock(g, plies % 2 == 1 ? 'W' : 'B', HalfMoveClock{sent, sent, 0});
    ASSERT_EQ(WriteFileAtomically(Path(name), GameFileBytes(g)), FileStatus::Ok);
  }

  // Lets the program run until the condition holds, for at most a second
  // (or so many milliseconds), and the desk's worker has nothing left to do.
  template <class Condition>
  bool WithinASecond(Condition holds, int ms = 1000) {
    QElapsedTimer clock;
    clock.start();
    while (!(holds() && !Desk().Busy()) && clock.elapsed() < ms) QTest::qWait(10);
    return holds() && !Desk().Busy();
  }

  TGamesDesk& Desk() { return *W().GamesDesk; }
  void OpenDesk() {
    W().Command(CM_FILEDESK);
    ASSERT_NE(W().GamesDesk, nullptr);
    ASSERT_TRUE(Desk().View().IsShown());
    ASSERT_TRUE(WithinASecond([] { return true; }, 5000)) << "the desk did not finish reading";
  }
  // The files of the rows as the window shows them, in its order.
  std::vector<std::string> Shown() {
    std::vector<std::string> files;
    for (std::size_t i : Desk().View().ShownRows()) files.push_back(Desk().Rows()[i].File);
    return files;
  }
  const DeskRow* Row(const std::string& file) {
    for (const DeskRow& r : Desk().Rows())
      if (r.File == file) return &r;
    return nullptr;
  }
  template <class Widget>
  Widget* Find(const char* name) {
    return Desk().View().Widget()->findChild<Widget*>(QString::fromLatin1(name));
  }

  QTemporaryDir dir;
};

TEST_F(DeskTest, TheRememberedFolderMostUrgentFirstAndADamagedFileGreyed) {
  Write("petra.chs", "John Smith", "Petra Black", 8, 2);          // my move, 2 days
  Write("hans.chs", "Hans Weiss", "Smith, John", 8, 20);           // no name mine: White, my move, 20 days
  Write("long-wait.chs", "John Smith", "Lee Wong", 9, 15);         // waiting, repeat due
  Write("mine-old.chs", "Olga Red", "John Smith", 9, 6);           // my move, 6 days
  ASSERT_EQ(WriteFileAtomically(Path("broken.chs"), "not a game"), FileStatus::Ok);
  QDir(dir.path()).mkdir(QStringLiteral("cup"));
  Write("cup/final.chs", "John Smith", "Ivo Petrov", 8, 1);
  OpenDesk();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"hans.chs", "mine-old.chs", "petra.chs", "long-wait.chs", "broken.chs"}));
  EXPECT_EQ(Row("hans.chs")->MyColour, 'W') << "no name is mine: the side at the bottom";
  EXPECT_TRUE(Row("long-wait.chs")->Repeat);
  EXPECT_EQ(Row("long-wait.chs")->Days, 15);
  EXPECT_EQ(Row("broken.chs")->Error, "not a game file, or a damaged one");
  EXPECT_EQ(Find<QLabel>("status")->text().toStdString(),
            "5 games, 3 on your move, 1 repeat due, 1 file that cannot be read.");
  auto* table = Find<QTableView>("rows");
  const QModelIndex broken = table->model()->index(4, 0);
  EXPECT_EQ(table->model()->data(broken, Qt::ToolTipRole).toString().toStdString(),
            "broken.chs: not a game file, or a damaged one");
  EXPECT_NE(table->model()->data(broken, Qt::ForegroundRole), table->model()->data(table->model()->index(0, 0), Qt::ForegroundRole));

  // Taking the greyed row opens nothing and tells why.
  Desk().View().Choose(4);
  Desk().View().TakeChosen();
  EXPECT_TRUE(user.messages.empty());
  EXPECT_EQ(Find<QLabel>("status")->text().toStdString(), "broken.chs: not a game file, or a damaged one");

  // Help opens the desk's topic.
  for (QPushButton* b : Desk().View().Widget()->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("&Help")) b->click();
  ASSERT_FALSE(user.help.empty());
  EXPECT_EQ(user.help.back().file, kHelpFile);
  EXPECT_EQ(user.help.back().data, static_cast<unsigned long>(HELP_DESK));

  // Subfolders: ticked, remembered, and the game below listed.
  Find<QCheckBox>("subfolders")->click();
  EXPECT_EQ(ReadSetting(kDeskSubfoldersKey), "1");
  ASSERT_TRUE(WithinASecond([&] { return Row("cup/final.chs") != nullptr; }));
  EXPECT_EQ(Shown().size(), 6u);
}

TEST_F(DeskTest, TheFilterAndTheHeadersSort) {
  Write("a.chs", "John Smith", "Petra Black", 8, 2, "Cup");
  Write("b.chs", "John Smith", "Lee Wong", 30, 9, "Petrov Memorial");
  Write("c.chs", "Ivo Petrov", "John Smith", 12, 4, "League");
  OpenDesk();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.chs", "a.chs", "c.chs"}));
  // Opponent, event and file name; the player's own name is no match.
  Desk().View().TypeFilter("PETR");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.chs", "a.chs", "c.chs"}));
  Desk().View().TypeFilter("wong");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.chs"}));
  Desk().View().TypeFilter("c.chs");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"c.chs"}));
  Desk().View().TypeFilter("smith");
  EXPECT_TRUE(Shown().empty());
  Desk().View().TypeFilter("");
  Desk().View().SortBy(static_cast<int>(DeskColumn::Moves));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a.chs", "c.chs", "b.chs"}));
  Desk().View().SortBy(static_cast<int>(DeskColumn::Opponent), false);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a.chs", "b.chs", "c.chs"}));
  Desk().View().SortBy(-1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.chs", "a.chs", "c.chs"}));

  // Options > My Name changes the player's sides on the open desk.
  user.AnswerDialog(IDD_MYNAME, [](DialogDriver& d) {
    d.Type(IDC_MYNAMES, "ivo  petrov");
    d.Press(IDC_OK);
  });
  W().Command(CM_OPTIONSMYNAME);
  ASSERT_TRUE(WithinASecond([&] { return Row("c.chs") != nullptr && Row("c.chs")->MyColour == 'W'; }));
  EXPECT_EQ(Row("c.chs")->State, DeskState::YourMove);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.chs", "c.chs", "a.chs"})) << "no name is mine in the others: White";
}

TEST_F(DeskTest, EnterOpensTheGameAfterTheCloseQuestion) {
  Write("a.chs", "John Smith", "Petra Black", 8, 2);
  Write("b.chs", "John Smith", "Lee Wong", 10, 1);
  // A game in hand with a move not saved.
  OpenMoves();
  Enter("e4");
  OpenDesk();
  Desk().View().TypeFilter("wong");
  // Cancel in the close question keeps the game in hand.
  user.AnswerMessageBox(IDCANCEL);
  QTest::keyClick(Find<QLineEdit>("filter"), Qt::Key_Return);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(std::string(G().GetPlayerB()), "");
  // No: the game is opened as File > Open opens it, the Enter Moves dialog after.
  user.AnswerMessageBox(IDNO);
  QTest::keyClick(Find<QTableView>("rows"), Qt::Key_Return);
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[1].text, user.messages[0].text);
  EXPECT_EQ(std::string(G().GetPlayerB()), "Lee Wong");
  EXPECT_EQ(G().GetNumberOfMoves(), 5);
  EXPECT_EQ(W().FileData->FileName, Path("b.chs"));
  EXPECT_EQ(W().IsDirty, 0);
  ASSERT_NE(W().ptdEnterMoves, nullptr);
  EXPECT_TRUE(W().ptdEnterMoves->IsWindow());
}

TEST_F(DeskTest, TheDeskFollowsTheFolder) {
  Write("a.chs", "John Smith", "Petra Black", 8, 2);
  Write("b.chs", "John Smith", "Lee Wong", 10, 1);
  OpenDesk();
  ASSERT_EQ(Row("a.chs")->State, DeskState::YourMove);
  // The game opened from the desk, a move recorded and saved from the main window.
  Desk().View().TypeFilter("petra");
  Desk().View().TakeChosen();
  ASSERT_EQ(std::string(G().GetPlayerB()), "Petra Black");
  // White's next move of the same game of real chess.
  const std::string next = support::RandomGame(11, 9).moves[8].abv;
  Enter(next);
  ASSERT_EQ(G().GetNumberOfMoves(), 5);
  ASSERT_EQ(W().CmFileSave(), 1);
  ASSERT_TRUE(WithinASecond([&] { return Row("a.chs")->State == DeskState::Waiting; }));
  EXPECT_EQ(Row("a.chs")->LastMove, next);
  EXPECT_EQ(Desk().LastRead(), 1) << "only the saved file is read again";
  // A file added, then one removed.
  Write("c.chs", "Ivo Petrov", "John Smith", 12, 4);
  ASSERT_TRUE(WithinASecond([&] { return Row("c.chs") != nullptr; }));
  EXPECT_EQ(Desk().LastRead(), 1);
  ASSERT_TRUE(QFile::remove(QString::fromStdString(Path("b.chs"))));
  ASSERT_TRUE(WithinASecond([&] { return Row("b.chs") == nullptr; }));
  EXPECT_EQ(Desk().LastRead(), 0);
  EXPECT_EQ(Desk().Rows().size(), 2u);
}

// Each side's days as the Clock counts them, in a column of its own, and a
// row with an overstep in bold with the Clock's words over it.
TEST_F(DeskTest, MyDaysAndTheOpponentsDaysAndAnOverstepMarked) {
  // Waiting on Black, who is 19 over by the Clock; White, the player, has 18 left.
  ChessGame g;
  support::NewGame(g, kAbbreviated);
  g.PutPlayerW("John Smith");
  g.PutPlayerB("Petra Black");
  support::MoveEntry entry(g);
  const support::ModelGame model = support::RandomGame(11, 7);
  for (int k = 0; k < 7; ++k) ASSERT_EQ(entry.Add(model.moves[k].abv.c_str(), k % 2 == 0 ? 'W' : 'B'), 1);
  g.Clock.Control = TimeControl{10, 30, 0};
  PutNewestClock(g, 'W', HalfMoveClock{MakeDate(2027, 2, 24), MakeDate(2027, 2, 25), 1});
  g.PutTimeW(12);
  g.PutTimeB(49);
  ASSERT_EQ(WriteFileAtomically(Path("over.chs"), GameFileBytes(g)), FileStatus::Ok);
  Write("calm.chs", "John Smith", "Lee Wong", 8, 2);
  OpenDesk();
  auto* table = Find<QTableView>("rows");
  const QAbstractItemModel* m = table->model();
  const int mine = static_cast<int>(DeskColumn::MyDaysLeft);
  const int theirs = static_cast<int>(DeskColumn::OpponentDaysLeft);
  EXPECT_EQ(m->headerData(mine, Qt::Horizontal).toString().toStdString(), "My days left");
  EXPECT_EQ(m->headerData(theirs, Qt::Horizontal).toString().toStdString(), "Opponent's days left");
  const std::vector<std::string> shown = Shown();
  const int over = static_cast<int>(std::find(shown.begin(), shown.end(), "over.chs") - shown.begin());
  const int calm = over == 0 ? 1 : 0;
  EXPECT_EQ(m->data(m->index(over, mine)).toString().toStdString(), "18");
  EXPECT_EQ(m->data(m->index(over, theirs)).toString().toStdString(), "19 over");
  EXPECT_TRUE(m->data(m->index(over, 0), Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(m->data(m->index(calm, 0), Qt::FontRole).isValid());
  EXPECT_EQ(m->data(m->index(over, 0), Qt::ToolTipRole).toString().toStdString(),
            "Overstep: Black: 49 days used, 19 over the 30 allowed by move 10");
  EXPECT_EQ(Find<QLabel>("status")->text().toStdString(), "2 games, 1 on your move, 1 game with an overstep.");
  // Sorting by the opponent's days puts the overstep first.
  Desk().View().SortBy(theirs);
  EXPECT_EQ(Shown().front(), "over.chs");
  // For people to look at.
  QDir().mkpath(QStringLiteral(PAWNPOST_SHOTS));
  EXPECT_TRUE(Desk().View().Widget()->grab().save(QDir(QStringLiteral(PAWNPOST_SHOTS)).filePath(QStringLiteral("desk-overstep.png"))));
}

// Before a folder was chosen for it, the desk opens on the folder of the
// games last opened; it stands clear of the Enter Moves dialog and above the
// main window, which a save activates.
TEST_F(DeskTest, OpensOnTheLastFolderUsedAndStaysInSight) {
  Write("a.chs", "John Smith", "Petra Black", 8, 2);
  WriteSetting(kDeskFolderKey, "");
  user.AnswerFileDialog(Path("a.chs"));
  W().Command(CM_FILEOPEN);
  ASSERT_EQ(std::string(G().GetPlayerB()), "Petra Black");
  ASSERT_NE(W().ptdEnterMoves, nullptr) << "File > Open brings up Enter Moves";
  OpenDesk();
  EXPECT_EQ(Find<QLineEdit>("folder")->text(), QFileInfo(dir.path()).absoluteFilePath());
  ASSERT_NE(Row("a.chs"), nullptr);
  QWidget* desk = Desk().View().Widget();
  EXPECT_EQ(desk->windowType(), Qt::Dialog) << "kept above the main window by the window manager";
  EXPECT_EQ(desk->parentWidget(), W().Widget()->window());
  // Where the screen has room for Enter Moves at the left of the board and
  // for the desk below the board (the runs on 1280x1024 and 1920x1080).
  const QRect moves = W().ptdEnterMoves->Widget()->frameGeometry();
  const int boardLeft = W().Widget()->mapToGlobal(QPoint(W().ClearArea().left, 0)).x();
  if (moves.right() < boardLeft && desk->screen()->availableGeometry().height() >= 1000)
    EXPECT_FALSE(desk->frameGeometry().intersects(moves))
      << "the desk at " << desk->frameGeometry().x() << "," << desk->frameGeometry().y() << " covers Enter Moves at "
      << moves.x() << "," << moves.y();
  // A folder chosen is the desk's own from then on.
  QDir(dir.path()).mkdir(QStringLiteral("cup"));
  Write("cup/b.chs", "John Smith", "Lee Wong", 8, 2);
  user.AnswerFileDialog(Path("cup"));
  Find<QPushButton>("chooseFolder")->click();
  ASSERT_TRUE(WithinASecond([&] { return Row("b.chs") != nullptr; }));
  EXPECT_EQ(ReadSetting(kDeskFolderKey), Path("cup"));
  Desk().View().Close();
  OpenDesk();
  EXPECT_EQ(Find<QLineEdit>("folder")->text().toStdString(), Path("cup"));
}

// Links to devices in the folder are listed as what they are, and neither
// read nor watched: writing to /dev/null wakes no desk.
TEST_F(DeskTest, DeviceLinksAreListedButNotWatched) {
  Write("a.chs", "John Smith", "Petra Black", 8, 2);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("null.chs"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/tty"), dir.filePath(QStringLiteral("tty.chs"))));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a.chs")), dir.filePath(QStringLiteral("link-to-a.chs"))));
  OpenDesk();
  for (const char* device : {"null.chs", "tty.chs"}) {
    ASSERT_NE(Row(device), nullptr) << device;
    EXPECT_EQ(Row(device)->Error, "not a game file, or a damaged one") << device;
  }
  ASSERT_NE(Row("link-to-a.chs"), nullptr);
  EXPECT_TRUE(Row("link-to-a.chs")->Readable()) << "a link to a game is a game";
  EXPECT_EQ(Desk().LastRead(), 4);
  const QString top = QFileInfo(dir.path()).absoluteFilePath();
  EXPECT_EQ(Desk().Watcher().Watched(),
            (std::vector<std::string>{top.toStdString(), (top + "/a.chs").toStdString(),
                                      (top + "/link-to-a.chs").toStdString()}));
  for (int i = 0; i < 5; ++i) {
    std::ofstream null("/dev/null");
    null << "anything";
  }
  QTest::qWait(400);
  EXPECT_EQ(Desk().LastRead(), 4) << "the desk listed its folder again";
  // A game saved still shows.
  Write("a.chs", "John Smith", "Petra Black", 9, 1);
  ASSERT_TRUE(WithinASecond([&] { return Row("a.chs")->State == DeskState::Waiting; }));
}

// The longest time the window does not answer, as a timer that wants to tick
// every millisecond sees it, until done() holds.
struct StallWatch {
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  StallWatch() { clock.start(); }
  void Tick() {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  }
  template <class Done>
  bool Until(Done done, int ms) {
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [this] { Tick(); });
    ticker.start();
    while (!done() && clock.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      Tick();
    }
    return done();
  }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlower = 5;  // the sanitizers' build runs several times slower
#else
constexpr int kSlower = 1;
#endif

// 10,000 games: the window answers all along while the desk reads them, shows
// its first rows at once with a count of what is read, and when one file
// changes reads that one alone, still answering.
// It measures stalls, so it runs on its own (the ctest entry desk_stalls,
// RUN_SERIAL): beside the other tests the machine's load would be measured.
TEST_F(DeskTest, TenThousandGamesKeepTheWindowAnswering) {
  if (std::getenv("PAWNPOST_MEASURE_STALLS") == nullptr) GTEST_SKIP() << "measured alone, as desk_stalls";
  constexpr int kGames = 10000;
  {
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    g.PutPlayerW("John Smith");
    support::MoveEntry entry(g);
    const support::ModelGame model = support::RandomGame(5, 60);
    for (int k = 0; k < 60; ++k) ASSERT_EQ(entry.Add(model.moves[k].abv.c_str(), k % 2 == 0 ? 'W' : 'B'), 1);
    g.Clock.Control = TimeControl{10, 30, 0};
    for (int n = 0; n < kGames; ++n) {
      const std::string opponent = "Opponent " + std::to_string(n);
      g.PutPlayerB(opponent.c_str());
      std::ofstream(Path("g" + std::to_string(n) + ".chs"), std::ios::binary) << GameFileBytes(g);
    }
  }
  StallWatch watch;
  W().Command(CM_FILEDESK);
  watch.Tick();
  qint64 firstRows = -1;
  bool counted = false;
  const bool done = watch.Until(
      [&] {
        if (firstRows < 0 && !Desk().View().ShownRows().empty()) firstRows = watch.clock.elapsed();
        counted = counted || Find<QLabel>("status")->text().endsWith(QStringLiteral(" of 10000 files..."));
        return !Desk().Busy() && Desk().Rows().size() == static_cast<std::size_t>(kGames);
      },
      60000 * kSlower);
  ASSERT_TRUE(done) << "the desk did not read every file";
  std::printf("[ desk ] 10,000 files: first rows after %lld ms, all after %lld ms, longest stall %lld ms\n",
              firstRows, watch.clock.elapsed(), watch.longest);
  EXPECT_LT(firstRows, 500 * kSlower);
  EXPECT_LE(watch.longest, 100 * kSlower);
  EXPECT_TRUE(counted) << "no count of the files read while reading";
  EXPECT_EQ(Find<QLabel>("status")->text().toStdString(), "10000 games, 10000 on your move.");
  EXPECT_EQ(Desk().View().ShownRows().size(), static_cast<std::size_t>(kGames));

  // A row chosen stays chosen while one file changes.
  Desk().View().TypeFilter("Opponent 4321");
  ASSERT_EQ(Shown(), (std::vector<std::string>{"g4321.chs"}));
  Desk().View().TypeFilter("");
  Desk().View().Choose(3);
  const std::string chosen = Shown()[3];
  Write("g7.chs", "John Smith", "Changed Opponent", 9, 1);
  StallWatch change;
  ASSERT_TRUE(change.Until([&] { return !Desk().Busy() && Row("g7.chs")->Black == "Changed Opponent"; }, 10000 * kSlower));
  std::printf("[ desk ] one file changed: shown after %lld ms, longest stall %lld ms\n", change.clock.elapsed(),
              change.longest);
  EXPECT_LE(change.longest, 100 * kSlower);
  EXPECT_EQ(Desk().LastRead(), 1);
  const QModelIndexList selected = Find<QTableView>("rows")->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(Desk().Rows()[Desk().View().ShownRows()[static_cast<std::size_t>(selected.first().row())]].File, chosen);
}

}  // namespace
