// The engine pane through the real window: stand-in engines that go wrong in
// each way an engine can, with the window answering all along and no process
// left behind, and Stockfish finding mates whose moves are played on the
// analysis copy only.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "chessfile.h"
#include "engine.h"
#include "enginepane.h"
#include "gameposition.h"
#include "numeric.h"
#include "window_fixture.h"

namespace {

constexpr char kStockfish[] = "/usr/games/stockfish";

bool Alive(long long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

class EngineTest : public WindowTest {
 protected:
  TEnginePane& P() { return *W().EnginePane; }
  DialogDriver Pane() { return DialogDriver(P()); }
  QListWidget* List() { return qobject_cast<QListWidget*>(P().Control(IDC_ENGINELIST)); }

  // Runs the events until done holds, a few seconds at most, and keeps the
  // longest the window went without handling them.
  bool Await(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
      QElapsedTimer turn;
      turn.start();
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      longestTurn = std::max<qint64>(longestTurn, turn.elapsed());
      QTest::qSleep(5);
    }
    return done();
  }
  bool Shows(const std::string& part) {
    for (const std::string& line : P().ShownLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  bool Says(const std::string& part) { return P().Status().find(part) != std::string::npos; }

  // A stand-in engine of this mode, as a program of its own.
  std::string StandIn(const std::string& mode) {
    const std::string path = dir.path().toStdString() + "/" + mode;
    std::ofstream(path) << "#!/bin/sh\nexec " << PAWNPOST_TEST_DATA << "/../ui/engines/standin.sh " << mode << "\n";
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
  }
  void Choose(const std::string& program, int lines = 3) {
    EngineChoice choice;
    choice.program = program;
    choice.lines = lines;
    WriteEngineChoice(choice);
  }
  // View > Engine, then Start, with short limits for the stand-ins.
  void StartPane() {
    W().Command(CM_VIEWENGINE);
    ASSERT_TRUE(W().EnginePane != nullptr && P().IsWindow());
    P().Session().limits.uciOk = 800;
    P().Session().limits.readyOk = 800;
    P().Session().limits.bestMove = 800;
    Pane().Press(IDC_ENGINESTART);
  }
  void Record(const std::vector<std::string>& moves) {
    W().Command(CM_GAMEMOVES);
    for (const std::string& m : moves) Enter(m);
  }

  QTemporaryDir dir;
  qint64 longestTurn = 0;
};

TEST_F(EngineTest, StandInsThatGoWrongAreToldAndTheWindowAnswers) {
  const struct Row {
    const char* mode;
    bool fails;  // the engine ends
    std::string said;
    std::vector<std::string> lines;
  } rows[] = {
      {"no-uciok", true, "did not answer \"uci\" within", {}},
      {"crash-at-go", true, "It crashed.", {}},
      {"long-line", true, "longer than 16384 characters", {}},
      {"garbage", false, "lines that are not UCI", {"1  +0.25  d7  1. e4 e5 2. Nf3"}},
      {"illegal", false, "Analysing",
       {"1  +0.40  d6  1. e4 e5 (The engine's move 3 (e1e8) is not legal there.)",
        "2  +0.10  d6  (The engine's move 1 (a1a8) is not legal there.)",
        "3  +0.05  d6  (The engine's move 1 (e2e5) is not legal there.)"}},
      {"bounds", false, "Analysing", {"1  +0.30  d10  1. d4 d5"}},
      {"no-multipv", false, "This engine gives one line only.", {"1  +0.15  d8  1. c4 e5"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    Choose(StandIn(row.mode));
    longestTurn = 0;
    StartPane();
    EXPECT_TRUE(Await([&] { return Says(row.said) && P().ShownLines() == row.lines; }))
        << P().Status() << " / " << P().ShownLines().size();
    EXPECT_EQ(P().Session().GetState() == EngineSession::State::kFailed, row.fails);
    const long long pid = P().Session().Pid();
    // Outside analysis mode nothing is played.
    const std::string before = GameFileBytes(G());
    Pane().Press(IDC_ENGINEPLAYMOVE);
    EXPECT_EQ(GameFileBytes(G()), before);
    Pane().Press(IDC_CANCEL);
    EXPECT_FALSE(P().IsWindow());
    EXPECT_TRUE(Await([&] { return !Alive(pid); }, 3000)) << "process " << pid << " is left";
    EXPECT_LT(longestTurn, 1000) << "the window stopped answering";
  }
}

// An engine that stops reading at "go" does not answer Stop: it is ended,
// and so is one that answers nothing at all, a second after the pane closes.
TEST_F(EngineTest, AHangingEngineIsEndedAndLeavesNoProcess) {
  Choose(StandIn("hang-at-go"));
  StartPane();
  ASSERT_TRUE(Await([&] { return Says("Analysing"); }));
  const long long pid = P().Session().Pid();
  EXPECT_TRUE(Alive(pid));
  Pane().Press(IDC_ENGINESTOP);
  EXPECT_TRUE(Await([&] { return Says("did not answer \"stop\""); })) << P().Status();
  EXPECT_TRUE(Await([&] { return !Alive(pid); }, 3000));

  Choose(StandIn("no-uciok"));
  Pane().Press(IDC_ENGINESTART);
  ASSERT_TRUE(Await([&] { return P().Session().Pid() != 0; }));
  const long long silent = P().Session().Pid();
  Pane().Press(IDC_CANCEL);
  EXPECT_TRUE(Await([&] { return !Alive(silent); }, 3000));
  EXPECT_LT(longestTurn, 1000);
}

TEST_F(EngineTest, AnEventWithoutEnginesGetsNone) {
  Choose(StandIn("good"));
  G().NoEngines = 1;
  StartPane();
  EXPECT_FALSE(P().Session().Running());
  EXPECT_TRUE(Says("Engines are not allowed in this event")) << P().Status();
  // Allowed again: it starts; forbidden while it runs: it stops.
  G().NoEngines = 0;
  Pane().Press(IDC_ENGINESTART);
  ASSERT_TRUE(Await([&] { return Shows("1. Nf3 d5"); }));
  G().NoEngines = 1;
  EXPECT_TRUE(Await([&] { return !P().Session().Running(); }));
  EXPECT_TRUE(P().ShownLines().empty());
}

// The lines follow the board, and are written in the game's notation or in
// numbers, numbered from the position's move.
TEST_F(EngineTest, TheLinesFollowTheBoardInItsNotation) {
  Choose(StandIn("good"));
  G().PutNotation(kLongAlgebraic);
  StartPane();
  ASSERT_TRUE(Await([&] { return Shows("1  +0.20  d5  1. g1-f3 d7-d5"); }));
  EXPECT_TRUE(Shows("2  +0.10  d5  1. e2-e4 e7-e5"));
  // With Black to move the score turns, and the stand-in's moves, which are
  // those of the start, are no longer legal.
  Record({"a2-a3"});
  EXPECT_TRUE(Await([&] { return Shows("1  -0.20  d5  (The engine's move 1 (g1f3) is not legal there.)"); }));
  W().ShowNumeric = 1;
  W().Command(CM_GAMETAKEBACK);
  EXPECT_TRUE(Await([&] { return Shows("1  +0.20  d5  1. 7163 4745"); })) << P().ShownLines().front();
  W().ShowNumeric = 0;
  G().PutNotation(kAbbreviated);
  EXPECT_TRUE(Await([&] { return Shows("1  +0.20  d5  1. Nf3 d5"); })) << P().ShownLines().front();
  // Stopped, the pane keeps its lines until the board moves on; then it
  // waits for Start.
  Pane().Press(IDC_ENGINESTOP);
  EXPECT_TRUE(Await([&] { return Says("Stopped. Start goes on."); })) << P().Status();
  EXPECT_TRUE(Shows("1  +0.20  d5  1. Nf3 d5"));
  Record({"e4"});
  EXPECT_TRUE(Await([&] { return Says("Stopped. Start analyses") && P().ShownLines().empty(); })) << P().Status();
  Pane().Press(IDC_ENGINESTART);
  EXPECT_TRUE(Await([&] { return Shows("1  -0.20  d5  (The engine's move 1 (g1f3)"); })) << P().Status();
}

// Options > Engine... keeps the program, threads, hash and lines; numbers out
// of their range are held at its ends, and the pane starts with the lines.
TEST_F(EngineTest, TheEngineChosenIsRemembered) {
  EXPECT_EQ(ReadEngineChoice().program, "/usr/games/stockfish");
  user.AnswerDialog(IDD_ENGINEOPTIONS, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_ENGINEPROGRAM), "/usr/games/stockfish");
    EXPECT_EQ(d.Text(IDC_ENGINEDEFLINES), "3");
    d.Type(IDC_ENGINEPROGRAM, "/usr/games/toga2");
    d.Type(IDC_ENGINETHREADS, "0");
    d.Type(IDC_ENGINEHASH, "128");
    d.Type(IDC_ENGINEDEFLINES, "9");
    d.Press(IDC_OK);
  });
  W().Command(CM_OPTIONSENGINE);
  const EngineChoice c = ReadEngineChoice();
  EXPECT_EQ(c.program, "/usr/games/toga2");
  EXPECT_EQ(c.threads, 1);
  EXPECT_EQ(c.hashMb, 128);
  EXPECT_EQ(c.lines, 5);
  W().Command(CM_VIEWENGINE);
  EXPECT_EQ(Pane().Text(IDC_ENGINELINES), "5");
  Pane().Press(IDC_HELP);
  ASSERT_FALSE(user.help.empty());
  EXPECT_EQ(user.help.back().data, static_cast<unsigned long>(HELP_ENGINE));
}

class StockfishTest : public EngineTest {
 protected:
  void SetUp() override {
    if (!QFile::exists(kStockfish)) GTEST_SKIP() << "no " << kStockfish;
    Choose(kStockfish, 3);
  }
  std::string First() { return P().ShownLines().empty() ? std::string() : P().ShownLines().front(); }
};

// Legal's mate: 6. Bxf7+ Ke7 7. Nd5#. The mate is found, its first move and
// then the rest played on the copy, by the keyboard and by Play line; Reset
// and leaving analysis mode bring back the real game, and its file is as it was.
TEST_F(StockfishTest, AMateInTwoIsFoundAndPlayedOnTheCopyOnly) {
  Record({"e4", "e5", "Nf3", "d6", "Bc4", "Bg4", "Nc3", "g6", "Nxe5", "Bxd1"});
  const std::string file = dir.path().toStdString() + "/legal.chs";
  user.AnswerFileDialog(file);
  W().Command(CM_FILESAVEAS);
  QFile saved(QString::fromStdString(file));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  saved.close();
  const std::string real = GameFileBytes(G());

  W().Command(CM_GAMEANALYSIS);
  ASSERT_EQ(W().AnalysisMode, 1);
  ASSERT_TRUE(W().EnginePane != nullptr && P().IsWindow());  // the pane comes with analysis mode
  Pane().Press(IDC_ENGINESTART);
  ASSERT_TRUE(Await([&] { return First().find("Mate in 2") != std::string::npos; })) << First();
  EXPECT_NE(First().find("6. Bxf7+ Ke7 7. Nd5#"), std::string::npos) << First();

  // Enter on the first line plays its first move, through the entry road.
  List()->setFocus();
  List()->setCurrentRow(0);
  QTest::keyClick(List(), Qt::Key_Return);
  ASSERT_TRUE(Await([&] { return First().find("Mate in 1") != std::string::npos; })) << First();
  EXPECT_NE(First().find("6... Ke7 7. Nd5#"), std::string::npos) << First();
  EXPECT_EQ(std::string(W().ThisGame.Moves.Newest()->MoveW), "Bxf7");
  Pane().Press(IDC_ENGINEPLAYLINE);
  EXPECT_EQ(std::string(W().ThisGame.Moves.Newest()->MoveW), "Nd5");
  EXPECT_TRUE(Await([&] { return Says("mate"); })) << P().Status();
  EXPECT_EQ(GameFileBytes(W().HoldGame), real);

  W().ptdAnalysisEnterMoves->CallReset();
  EXPECT_EQ(GameFileBytes(G()), real);
  EXPECT_TRUE(Await([&] { return First().find("Mate in 2") != std::string::npos; }));
  W().Command(CM_GAMEANALYSISOFF);
  EXPECT_EQ(GameFileBytes(G()), real);
  // Outside analysis mode the lines are there, and nothing is played.
  EXPECT_TRUE(Await([&] { return First().find("Mate in 2") != std::string::npos; }));
  Pane().Press(IDC_ENGINEPLAYLINE);
  EXPECT_EQ(GameFileBytes(G()), real);
  EXPECT_EQ(W().IsDirty, 0);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), bytes);
  const long long pid = P().Session().Pid();
  Pane().Press(IDC_CANCEL);
  EXPECT_TRUE(Await([&] { return !Alive(pid); }, 3000));
  EXPECT_LT(longestTurn, 1000);
}

// Scores are from White's side with Black to move too: Black mates at once
// after 1. f3 e5 2. g4, and is a queen down after 1. e4 e5 2. Nf3 Qh4 3. Nxh4.
TEST_F(StockfishTest, ScoresWithBlackToMoveAreFromWhitesSide) {
  Record({"f3", "e5", "g4"});
  W().Command(CM_VIEWENGINE);
  Pane().Press(IDC_ENGINESTART);
  ASSERT_TRUE(Await([&] { return First().find("Mated in 1") != std::string::npos; })) << First();
  EXPECT_NE(First().find("2... Qh4#"), std::string::npos) << First();
  W().Command(CM_GAMETAKEBACK);
  W().Command(CM_GAMETAKEBACK);
  W().Command(CM_GAMETAKEBACK);
  Record({"e4", "e5", "Nf3", "Qh4", "Nxh4"});
  // A line of this position at depth 10 or more: "1  +9.40  d12  3... Nf6 ...".
  ASSERT_TRUE(Await([&] {
    const std::string f = First();
    const std::size_t d = f.find("  d");
    return f.find(" 3... ") != std::string::npos && d != std::string::npos && std::atoi(f.c_str() + d + 3) >= 10;
  })) << First();
  EXPECT_GT(std::atof(First().c_str() + 3), 5.0) << First();
  EXPECT_EQ(First().rfind("1  +", 0), 0u) << First();
}

// Every line Stockfish gives in positions of random games is legal from its
// position, move after move, as its SAN, its long form and its numbers read
// back.
TEST_F(StockfishTest, EveryLineIsLegalInEachNotation) {
  StartEvents();
  std::mt19937 random(20270104);
  for (int game = 0; game < 4; ++game) {
    chess::Position pos;
    std::vector<chess::Move> moves;
    for (int ply = 0; ply < 24 && pos.HasLegalMove(); ++ply) {
      chess::MoveList legal;
      pos.LegalMoves(legal);
      const chess::Move m = legal.moves[random() % static_cast<unsigned>(legal.count)];
      chess::Undo undo;
      pos.Play(m, undo);
      moves.push_back(m);
    }
    if (!pos.HasLegalMove()) continue;
    bool done = false;
    EngineSession session(nullptr, [&done] { done = true; });
    EngineChoice choice;
    choice.program = kStockfish;
    choice.lines = 5;
    session.Start(choice);
    session.Analyse(chess::kStartFen, moves, pos, "depth 10");
    ASSERT_TRUE(Await([&] { return done; }));
    ASSERT_FALSE(session.Lines().Lines().empty()) << session.Failure();
    for (const uci::Line& line : session.Lines().Lines()) {
      SCOPED_TRACE(pos.Fen() + " rank " + std::to_string(line.rank));
      const uci::WrittenLine san = uci::WriteLine(pos, line.pv, uci::LineNotation::kSan);
      const uci::WrittenLine longForm = uci::WriteLine(pos, line.pv, uci::LineNotation::kLong);
      const uci::WrittenLine numbers = uci::WriteLine(pos, line.pv, uci::LineNotation::kNumbers);
      ASSERT_TRUE(san.complete && longForm.complete && numbers.complete) << san.why;
      ASSERT_EQ(san.moves.size(), line.pv.size());
      // The words that are moves, without the move numbers.
      auto words = [](const std::string& text) {
        std::vector<std::string> out;
        std::string w;
        for (std::size_t i = 0; i <= text.size(); ++i) {
          if (i < text.size() && text[i] != ' ') {
            w += text[i];
            continue;
          }
          if (!w.empty() && w.back() != '.' && w != "ep") out.push_back(w);
          w.clear();
        }
        return out;
      };
      const std::vector<std::string> s = words(san.text), l = words(longForm.text), n = words(numbers.text);
      ASSERT_EQ(s.size(), san.moves.size());
      ASSERT_EQ(l.size(), san.moves.size());
      ASSERT_EQ(n.size(), san.moves.size());
      chess::Position p = pos.Copy();
      for (std::size_t i = 0; i < san.moves.size(); ++i) {
        chess::Move bySan, byLong, byNumber;
        std::string why;
        ASSERT_TRUE(p.ReadSan(s[i], bySan, why)) << s[i] << ": " << why;
        const auto square = [](char f, char r) { return chess::SquareAt(f - 'a', r - '1'); };
        const std::size_t eq = l[i].find('=');
        ASSERT_TRUE(p.FindMove(square(l[i][0], l[i][1]), square(l[i][3], l[i][4]),
                               eq == std::string::npos ? chess::kNoKind : chess::PromotionKind(l[i][eq + 1]), byLong))
            << l[i];
        numeric::NumericText number;
        ASSERT_EQ(numeric::ParseNumericText(n[i].c_str(), number), 1) << n[i];
        ASSERT_TRUE(p.FindMove(square(number.stf, number.str), square(number.fif, number.fir),
                               chess::PromotionKind(number.promotion), byNumber))
            << n[i];
        EXPECT_TRUE(bySan == san.moves[i] && byLong == san.moves[i] && byNumber == san.moves[i]) << s[i];
        chess::Undo undo;
        p.Play(san.moves[i], undo);
      }
    }
    session.Quit();
  }
}

}  // namespace
