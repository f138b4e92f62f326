// Analysis mode through the real window and dialogs: the real game is held
// while moves are tried on the copy, and comes back unchanged.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "layout.h"
#include "window_fixture.h"

namespace {

// Everything the hold step keeps of a game, as one readable text: header,
// ratings, comment, notation, result, times, castling rights, the pairs and
// the 32 pieces.
std::string Held(ChessGame& g) {
  std::ostringstream out;
  out << g.GetPlayerW() << '|' << g.GetPlayerB() << '|' << g.GetOpening() << '|' << g.GetDate() << '|'
      << g.GetEvent() << '|' << g.GetComment() << '|' << g.GetPlayerWRating() << '|' << g.GetPlayerBRating()
      << " notation " << g.GetNotation() << " result " << g.GetResolution() << " times " << g.GetTimeW() << ','
      << g.GetTimeB() << " castling " << g.CanBlackCastleK() << g.CanBlackCastleQ() << g.CanWhiteCastleK()
      << g.CanWhiteCastleQ() << "\n";
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove m = g.GetMove();
    g.PutMove(m);
    out << m.MoveNum << ". " << m.MoveW << " / " << m.MoveB << "\n";
  }
  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos p = g.GetPosition(i);
    out << p.Color << p.Piece << p.File << p.Rank << p.Alive << p.Origin << ' ';
  }
  return out.str();
}

class AnalysisTest : public WindowTest {
 protected:
  TAnalysisEnterMovesDialog& A() { return *W().ptdAnalysisEnterMoves; }
  DialogDriver Anal() { return DialogDriver(A()); }
  bool AnalysisOpen() { return W().ptdAnalysisEnterMoves != nullptr && A().IsWindow(); }
  bool EnterMovesOpen() { return W().ptdEnterMoves != nullptr && W().ptdEnterMoves->IsWindow(); }

  // A new game in hand for the next case, with no dialog open.
  void Fresh() {
    if (EnterMovesOpen()) W().ptdEnterMoves->CloseWindow();
    if (AnalysisOpen()) A().CloseWindow();
    W().AnalysisMode = 0;
    W().FirstMove = 1;
    G().InitPosition();
    G().InitMoves();
    G().PutResolution(kInProgress);
    G().PutTimeW(0);
    G().PutTimeB(0);
  }
  // Records the real game in the Enter Moves dialog, each move with its time.
  void Record(const std::vector<std::string>& moves, const std::string& time = "2") {
    if (!EnterMovesOpen()) W().Command(CM_GAMEMOVES);
    ASSERT_TRUE(EnterMovesOpen());
    for (const std::string& m : moves) {
      Moves().Type(IDC_EDITMOVE, m);
      Moves().Type(IDC_EDITTIME, time);
      Moves().Press(IDC_ADDMOVE);
    }
  }
  // The game as it stands when it has just been saved.
  void Saved() {
    W().IsDirty = 0;
    W().IsSavedGame = 1;
  }
  void AnalysisOn() {
    W().Command(CM_GAMEANALYSIS);
    ASSERT_EQ(W().AnalysisMode, 1);
  }
  // Types a move into the Analysis Mode dialog and presses Add Move.
  void Try(const std::string& move) {
    Anal().Type(IDC_ANALEDITMOVE, move);
    Anal().Press(IDC_ADDMOVE);
  }
  void TryAll(const std::vector<std::string>& moves) {
    for (const std::string& m : moves) Try(m);
  }
  void ClickMove(const char* from, const char* to) {
    Click(from);
    Click(to);
  }
  bool LabelShown() { return Contains(Painted(), "Analysis Mode"); }
  // The lists and the checked side of a move-entry dialog.
  static std::string Shown(DialogDriver d, int listW, int listB, int white, int black) {
    std::string s;
    for (const std::string& line : d.Strings(listW)) s += line + ";";
    s += " |";
    for (const std::string& line : d.Strings(listB)) s += line + ";";
    s += d.IsChecked(white) ? " W" : "";
    s += d.IsChecked(black) ? " B" : "";
    return s;
  }
  std::string AnalShown() {
    return Shown(Anal(), IDC_ANALMOVELISTBOXW, IDC_ANALMOVELISTBOXB, IDC_ANALWHITETOMOVE, IDC_ANALBLACKTOMOVE);
  }
  std::string MovesShown() {
    return Shown(Moves(), IDC_MOVELISTBOXW, IDC_MOVELISTBOXB, IDC_WHITETOMOVE, IDC_BLACKTOMOVE);
  }
  QLineEdit* AnalEdit() { return qobject_cast<QLineEdit*>(A().Control(IDC_ANALEDITMOVE)); }
  // Strictly this window, not one it stands over.
  static bool BecomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }
  // Game files in a folder of the test's own.
  std::string Path(const char* name) { return dir.path().toStdString() + "/" + name; }
  static std::string Read(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }
  void SaveAs(const std::string& path) {
    user.AnswerFileDialog(path);
    W().Command(CM_FILESAVEAS);
  }
  void OpenFile(const std::string& path) {
    user.AnswerFileDialog(path);
    W().Command(CM_FILEOPEN);
  }

  QTemporaryDir dir;
};

TEST_F(AnalysisTest, TooSoonUntilAMoveHasBeenPlayed) {
  const std::string fresh = Held(W().HoldGame);
  W().Command(CM_GAMEMOVES);
  W().Command(CM_GAMEANALYSIS);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Cannot enter Analysis mode\nUntil a move has been played.\n");
  EXPECT_EQ(user.messages[0].caption, "Too Soon!!");
  EXPECT_EQ(user.messages[0].flags, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(W().AnalysisMode, 0);
  EXPECT_TRUE(EnterMovesOpen());  // nothing changes
  EXPECT_EQ(W().ptdAnalysisEnterMoves, nullptr);
  EXPECT_EQ(Held(W().HoldGame), fresh);
  EXPECT_FALSE(LabelShown());

  Record({"e4"});
  W().Command(CM_GAMEANALYSIS);
  EXPECT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(W().AnalysisMode, 1);
  EXPECT_EQ(Held(W().HoldGame), Held(G()));
  EXPECT_TRUE(LabelShown());
}

TEST_F(AnalysisTest, TheAnalysisDialogTakesThePlaceOfEnterMoves) {
  G().PutNotation(kLongAlgebraic);
  Record({"e2-e4", "e7-e5", "g1-f3"});
  AnalysisOn();
  EXPECT_FALSE(EnterMovesOpen());
  EXPECT_EQ(W().InEnter, 0);
  ASSERT_TRUE(AnalysisOpen());
  EXPECT_EQ(W().InAnalEnter, 1);
  EXPECT_EQ(W().IsMouseActive, 1);
  EXPECT_EQ(A().Widget()->windowTitle().toStdString(), "Analysis Mode");
  EXPECT_EQ(AnalShown(), "1. e2-e4;2. g1-f3; |e7-e5;; B");
  EXPECT_EQ(Anal().Text(IDC_ANALEDITMOVE), "");
  // No times: the dialog has no time edits, and Help shows its own page.
  EXPECT_EQ(Anal().Widget(IDC_EDITTIME), nullptr);
  EXPECT_EQ(A().EditTime, nullptr);
  Anal().Press(IDC_HELP);
  ASSERT_EQ(user.help.size(), 1u);
  EXPECT_EQ(user.help[0].command, HELP_CONTEXT);
  EXPECT_EQ(user.help[0].data, 8u);

  // Cancel closes the dialog and leaves analysis on; Enter Moves opens it again.
  Anal().Press(IDC_CANCEL);
  EXPECT_FALSE(AnalysisOpen());
  EXPECT_EQ(W().InAnalEnter, 0);
  EXPECT_EQ(W().IsMouseActive, 0);
  EXPECT_EQ(W().AnalysisMode, 1);
  Saved();
  W().Command(CM_GAMEMOVES);
  EXPECT_TRUE(AnalysisOpen());
  EXPECT_FALSE(EnterMovesOpen());
  EXPECT_EQ(W().IsSavedGame, 1);  // only Enter Moves outside analysis marks the game
  W().Command(CM_GAMEMOVES);  // given again: still the one Analysis Mode dialog
  EXPECT_TRUE(AnalysisOpen());
  EXPECT_EQ(W().InEnter, 0);
  EXPECT_TRUE(user.messages.empty());
}

// The real game has a header, times and a comment; three moves are tried and
// then thrown away by Reset or by leaving analysis mode.
TEST_F(AnalysisTest, ResetAndOffBringTheRealGameBack) {
  for (const bool off : {false, true}) {
    SCOPED_TRACE(off ? "off" : "reset");
    user.messages.clear();
    Fresh();
    G().PutPlayerW("Keres");
    G().PutPlayerBRating(2450);
    G().PutComment("Sent by post");
    Record({"e4", "e5", "Nf3"}, "3");
    Saved();
    const std::string real = Held(G());
    AnalysisOn();
    TryAll({"Nc6", "Bb5", "a6"});
    EXPECT_EQ(On("a6"), "BP");
    EXPECT_EQ(AnalShown(), "1. e4;2. Nf3;3. Bb5; |e5;Nc6;a6; W");
    EXPECT_EQ(G().GetTimeW(), 6);  // no times in analysis
    EXPECT_EQ(G().GetTimeB(), 3);
    EXPECT_EQ(W().IsDirty, 0);
    EXPECT_EQ(W().IsSavedGame, 1);
    EXPECT_EQ(Held(W().HoldGame), real);

    if (!off) {
      Anal().Press(IDC_RESET);
      EXPECT_EQ(Held(G()), real);
      EXPECT_TRUE(AnalysisOpen());
      EXPECT_EQ(W().InAnalEnter, 1);
      EXPECT_EQ(W().IsMouseActive, 1);
      EXPECT_EQ(W().AnalysisMode, 1);
      EXPECT_EQ(AnalShown(), "1. e4;2. Nf3; |e5;; B");
      EXPECT_EQ(Anal().Text(IDC_ANALEDITMOVE), "");
      Try("d6");  // and again from the real position
      Anal().Press(IDC_RESET);
      EXPECT_EQ(Held(G()), real);
      Anal().Press(IDC_CANCEL);
      W().Command(CM_GAMEANALYSISOFF);
      continue;
    }
    W().Command(CM_GAMEANALYSISOFF);
    EXPECT_EQ(Held(G()), real);
    EXPECT_EQ(W().AnalysisMode, 0);
    EXPECT_FALSE(AnalysisOpen());
    EXPECT_EQ(W().InAnalEnter, 0);
    ASSERT_TRUE(EnterMovesOpen());
    EXPECT_EQ(W().InEnter, 1);
    EXPECT_EQ(W().IsMouseActive, 1);
    EXPECT_EQ(MovesShown(), "1. e4;2. Nf3; |e5;; B");
    EXPECT_EQ(Moves().Text(IDC_TIMEWHITE), "6");
    EXPECT_EQ(Moves().Text(IDC_TIMEBLACK), "3");
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(W().IsDirty, 0);
  }
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(AnalysisTest, AResultInAnalysisEndsOnlyTheCopy) {
  const struct { const char* word; bool black; std::int16_t result; const char* refusal; } cases[] = {
      {"resign", true, kWhiteWon, "This game has been won by White."},
      {"Resigns", false, kBlackWon, "This game has been won by Black."},
      {"draw", true, kDrawn, "This game has been drawn."},
  };
  Record({"d4", "d5"});
  AnalysisOn();
  const std::string real = Held(W().HoldGame);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    user.messages.clear();
    Try("c4");
    if (!c.black) Try("e6");
    Try(c.word);
    EXPECT_EQ(G().GetResolution(), c.result);
    EXPECT_EQ(W().HoldGame.GetResolution(), kInProgress);
    Try("Nf3");  // the copy is decided: no more entries
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, c.refusal);
    EXPECT_EQ(user.messages[0].caption, "Cannot enter more moves");
    Anal().Press(IDC_RESET);
    EXPECT_EQ(G().GetResolution(), kInProgress);
    EXPECT_EQ(Held(G()), real);
  }
  Try("c4");
  Try("resign");
  W().Command(CM_GAMEANALYSISOFF);
  EXPECT_EQ(G().GetResolution(), kInProgress);
  EXPECT_EQ(Held(G()), real);
  EXPECT_TRUE(EnterMovesOpen());
}

TEST_F(AnalysisTest, TakeBackShortensTheCopyOnly) {
  Record({"e4", "c5", "Nf3", "d6"});
  AnalysisOn();
  const std::string real = Held(G());
  TryAll({"d4", "cxd4"});
  for (int i = 0; i < 5; ++i) Anal().Press(IDC_TAKEBACK);
  EXPECT_EQ(AnalShown(), "1. e4; |; B");
  EXPECT_EQ(On("c5"), "");
  EXPECT_EQ(On("c7"), "BP");
  EXPECT_EQ(Held(W().HoldGame), real);
  // Black cannot reply where White has not moved.
  for (int i = 0; i < 2; ++i) Anal().Press(IDC_TAKEBACK);
  EXPECT_EQ(G().GetNumberOfMoves(), 0);
  Anal().Check(IDC_ANALBLACKTOMOVE);
  Anal().Uncheck(IDC_ANALWHITETOMOVE);
  Try("e5");
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "It is White's move.");
  EXPECT_EQ(G().GetNumberOfMoves(), 0);
  Anal().Check(IDC_ANALWHITETOMOVE);
  Anal().Uncheck(IDC_ANALBLACKTOMOVE);
  Try("d4");
  EXPECT_EQ(AnalShown(), "1. d4; |; B");
  W().Command(CM_GAMEANALYSISOFF);
  EXPECT_EQ(Held(G()), real);
  EXPECT_EQ(MovesShown(), "1. e4;2. Nf3; |c5;d6; W");
}

TEST_F(AnalysisTest, AFlipMadeInAnalysisStays) {
  Record({"e4"});
  AnalysisOn();
  W().Command(CM_BOARDFLIP);
  Anal().Press(IDC_RESET);
  EXPECT_EQ(W().IsFlipped, 1);
  EXPECT_EQ(G().IsBoardFlipped(), 1);
  W().Command(CM_GAMEANALYSISOFF);
  EXPECT_EQ(W().IsFlipped, 1);
  EXPECT_EQ(G().IsBoardFlipped(), 1);
  EXPECT_EQ(W().HoldGame.IsBoardFlipped(), 0);  // never copied either way
}

TEST_F(AnalysisTest, ADecidedGameIsHeldWithoutADialog) {
  const struct { const char* word; bool black; const char* text; } cases[] = {
      {"resign", true, "This game has been won by White."},
      {"resign", false, "This game has been won by Black."},
      {"drawn", true, "This game has been drawn."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    user.messages.clear();
    Fresh();
    Record({"e4"});
    if (!c.black) Record({"e5"});
    Record({c.word});
    W().ptdEnterMoves->CloseWindow();
    const std::string real = Held(G());
    W().Command(CM_GAMEANALYSIS);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, c.text);
    EXPECT_EQ(user.messages[0].caption, "Cannot enter more moves");
    EXPECT_EQ(W().AnalysisMode, 1);
    EXPECT_FALSE(AnalysisOpen());
    EXPECT_EQ(W().InAnalEnter, 0);
    EXPECT_EQ(W().IsMouseActive, 0);
    EXPECT_EQ(Held(W().HoldGame), real);
    EXPECT_TRUE(LabelShown());
    W().Command(CM_GAMEANALYSISOFF);
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[1].text, c.text);
    EXPECT_EQ(W().AnalysisMode, 0);
    EXPECT_FALSE(EnterMovesOpen());
    EXPECT_FALSE(LabelShown());
  }
}

// What the commands do where their first form would lose the real game.
TEST_F(AnalysisTest, RepeatedOnAndOffWhileOffKeepTheRealGame) {
  Record({"e4", "e5"});
  AnalysisOn();
  const std::string real = Held(W().HoldGame);
  TryAll({"Nf3", "Nc6"});
  TAnalysisEnterMovesDialog* const first = W().ptdAnalysisEnterMoves.get();

  W().Command(CM_GAMEANALYSIS);  // with the dialog open: nothing happens
  EXPECT_EQ(W().ptdAnalysisEnterMoves.get(), first);
  EXPECT_TRUE(AnalysisOpen());
  EXPECT_EQ(Held(W().HoldGame), real);
  EXPECT_EQ(On("c6"), "BN");

  Anal().Press(IDC_CANCEL);
  W().Command(CM_GAMEANALYSIS);  // with the dialog closed: the dialog comes back
  EXPECT_TRUE(AnalysisOpen());
  EXPECT_EQ(AnalShown(), "1. e4;2. Nf3; |e5;Nc6; W");
  EXPECT_EQ(Held(W().HoldGame), real);
  Anal().Press(IDC_RESET);
  EXPECT_EQ(Held(G()), real);

  W().Command(CM_GAMEANALYSISOFF);
  Record({"Bc4"});  // the real game goes on after an earlier analysis
  const std::string later = Held(G());
  W().ptdEnterMoves->CloseWindow();
  for (int i = 0; i < 2; ++i) {  // off while off: only Enter Moves
    W().Command(CM_GAMEANALYSISOFF);
    EXPECT_EQ(Held(G()), later);
    EXPECT_TRUE(EnterMovesOpen());
    EXPECT_EQ(W().AnalysisMode, 0);
  }
  EXPECT_TRUE(user.messages.empty());
}

// Game > New while analysis goes on: cancelled, the copy stays in hand and
// the real game held; accepted, analysis mode ends with the new game.
TEST_F(AnalysisTest, NewInAnalysisModeEndsItOnlyWhenAccepted) {
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accepted" : "cancelled");
    Fresh();
    Record({"d4", "d5"});
    Saved();
    AnalysisOn();
    const std::string real = Held(W().HoldGame);
    TryAll({"c4", "e6"});
    const std::string copy = Held(G());
    user.AnswerDialog(IDD_GAMEINFO, [accept](DialogDriver& d) {
      d.Type(IDC_EDITPLAYERW, "Fresh");
      d.Press(accept ? IDC_OK : IDC_CANCEL);
    });
    W().Command(CM_GAMENEW);
    EXPECT_FALSE(AnalysisOpen());
    EXPECT_EQ(Held(W().HoldGame), real);
    if (!accept) {
      EXPECT_EQ(W().AnalysisMode, 1);
      EXPECT_EQ(Held(G()), copy);
      EXPECT_TRUE(LabelShown());
      W().Command(CM_GAMEMOVES);  // the Analysis Mode dialog, not Enter Moves
      EXPECT_TRUE(AnalysisOpen());
      EXPECT_FALSE(EnterMovesOpen());
      EXPECT_EQ(AnalShown(), "1. d4;2. c4; |d5;e6; W");
      W().Command(CM_GAMEANALYSISOFF);
      EXPECT_EQ(Held(G()), real);
    } else {
      EXPECT_EQ(W().AnalysisMode, 0);
      EXPECT_STREQ(G().GetPlayerW(), "Fresh");
      EXPECT_EQ(G().GetNumberOfMoves(), 1);
      EXPECT_FALSE(LabelShown());
      W().Command(CM_GAMEANALYSISOFF);  // the held game stays where it is
      EXPECT_STREQ(G().GetPlayerW(), "Fresh");
      EXPECT_EQ(G().GetNumberOfMoves(), 1);
      EXPECT_TRUE(EnterMovesOpen());
    }
  }
  EXPECT_TRUE(user.messages.empty());
  EXPECT_TRUE(user.unexpected.empty());
}

// The notation switch rewrites the copy and rebuilds the Analysis Mode
// dialog; the held game keeps its notation, and Reset brings it back.
TEST_F(AnalysisTest, ANotationSwitchInAnalysisChangesOnlyTheCopy) {
  Record({"e4", "e5", "Nf3"});
  AnalysisOn();
  const std::string real = Held(W().HoldGame);
  Try("Nc6");
  TAnalysisEnterMovesDialog* const dialog = W().ptdAnalysisEnterMoves.get();
  user.AnswerDialog(IDD_NOTATION, [](DialogDriver& d) {
    d.Check(IDC_ALGEBRAIC);
    d.Press(IDC_OK);
  });
  W().Command(CM_NOTATION);
  EXPECT_EQ(W().ptdAnalysisEnterMoves.get(), dialog);
  ASSERT_TRUE(AnalysisOpen());
  EXPECT_EQ(W().InAnalEnter, 1);
  EXPECT_EQ(W().IsMouseActive, 1);
  EXPECT_EQ(AnalShown(), "1. e2-e4;2. g1-f3; |e7-e5;b8-c6; W");
  Try("f1-b5");
  EXPECT_EQ(On("b5"), "WB");
  EXPECT_EQ(Held(W().HoldGame), real);
  Anal().Press(IDC_RESET);
  EXPECT_EQ(G().GetNotation(), kAbbreviated);
  EXPECT_EQ(AnalShown(), "1. e4;2. Nf3; |e5;; B");
  Try("Nc6");
  EXPECT_EQ(On("c6"), "BN");
  W().Command(CM_GAMEANALYSISOFF);
  EXPECT_EQ(Held(G()), real);
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(AnalysisTest, ClickedMovesReachTheAnalysisDialogInBothOrientations) {
  const struct { std::int16_t notation; bool flipped; } cases[] = {{kAbbreviated, false}, {kLongAlgebraic, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notation);
    Fresh();
    if (W().IsFlipped != (c.flipped ? 1 : 0)) W().Command(CM_BOARDFLIP);
    W().Widget()->grab();
    G().PutNotation(c.notation);
    Record({c.notation == kAbbreviated ? "e4" : "e2-e4", c.notation == kAbbreviated ? "a6" : "a7-a6"});
    AnalysisOn();
    const std::string real = Held(W().HoldGame);
    ClickMove("e4", "e5");
    ClickMove("d7", "d5");
    ClickMove("e5", "d6");  // en passant by mouse
    EXPECT_EQ(On("d6"), "WP");
    EXPECT_EQ(On("d5"), "");
    EXPECT_EQ(G().IsEnPassant(), 0);
    ClickMove("e7", "d6");
    EXPECT_EQ(On("d6"), "BP");
    EXPECT_EQ(AnalShown(), c.notation == kAbbreviated ? "1. e4;2. e5;3. exd6 ep; |a6;d5;exd6; W"
                                                      : "1. e2-e4;2. e4-e5;3. e5xd6 ep; |a7-a6;d7-d5;e7xd6; W");
    EXPECT_EQ(Held(W().HoldGame), real);
    EXPECT_EQ(G().GetTimeW(), 2);
    EXPECT_EQ(W().IsDirty, 1);  // as recording left it
    Anal().Press(IDC_CANCEL);
    ClickMove("d2", "d4");  // with the dialog closed, clicks enter nothing
    EXPECT_EQ(On("d2"), "WP");
    W().Command(CM_GAMEANALYSISOFF);
    EXPECT_EQ(Held(G()), real);
    EXPECT_EQ(On("e4"), "WP");
  }
  EXPECT_TRUE(user.messages.empty());
}

// The Analysis Mode dialog behaves as Enter Moves does: whatever interrupted,
// the next move is typed into its move edit, a refused text selected; a
// result shows in the lists; the side boxes tell one side; the lists show
// whole lines and the dialog its whole caption.
TEST_F(AnalysisTest, TheAnalysisDialogKeepsTheTypingAndShowsWhatItHolds) {
  Record({"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8"});
  AnalysisOn();
  ASSERT_TRUE(BecomesActive(A().Widget()));
  EXPECT_EQ(QApplication::focusWidget(), AnalEdit());
  QDialog& dialog = *A().Widget();
  EXPECT_GE(dialog.width(), CaptionWidth(dialog, dialog.windowTitle()));
  auto* black = qobject_cast<QListWidget*>(A().Control(IDC_ANALMOVELISTBOXB));
  ASSERT_NE(black, nullptr);
  EXPECT_LE(black->fontMetrics().horizontalAdvance(QStringLiteral("e5xd6 ep")), black->viewport()->width());

  const struct {
    const char* what;
    std::function<void()> act;
    const char* left;  // the move edit's text afterwards
  } cases[] = {
      {"Enter in the move edit", [&] {
         Anal().Type(IDC_ANALEDITMOVE, "Nf3");
         QTest::keyClick(A().Control(IDC_ANALEDITMOVE), Qt::Key_Return);
       }, ""},
      {"Add Move clicked", [&] {
         Anal().Type(IDC_ANALEDITMOVE, "Nc6");
         Anal().Widget(IDC_ANALBLACKTOMOVE)->setFocus();
         QTest::mouseClick(A().Control(IDC_ADDMOVE), Qt::LeftButton);
       }, ""},
      {"the Illegal Move! box", [&] { Try("Ke3"); }, "Ke3"},
      {"a board click", [&] {
         ClickMove("a2", "a3");
         W().Widget()->window()->activateWindow();
       }, ""},
      {"Take Back", [&] { Anal().Press(IDC_TAKEBACK); }, ""},
      {"Reset", [&] { Anal().Press(IDC_RESET); }, ""},
      {"the promotion dialog", [&] {
         user.AnswerDialog(IDD_PROMOTEPAWN, [](DialogDriver& d) { d.Press(IDC_OK); });
         TryAll({"fxe7", "h5", "exd8"});
       }, ""},
      {"a result", [&] { Try("Resigns"); }, ""},
      {"the message of a decided copy", [&] { Try("Nf3"); }, "Nf3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    W().Widget()->window()->activateWindow();
    c.act();
    ASSERT_TRUE(BecomesActive(A().Widget()));
    EXPECT_EQ(QApplication::focusWidget(), AnalEdit());
    EXPECT_EQ(AnalEdit()->text().toStdString(), c.left);
    EXPECT_EQ(AnalEdit()->selectedText(), AnalEdit()->text());
  }
  EXPECT_EQ(AnalShown(), "1. h4;2. hxg5;3. gxf6;4. fxe7;5. exd8=Q; |g5;Nf6;Rg8;h5;Resigns;") << "decided: no side to move";
  EXPECT_EQ(user.messages.size(), 2u);

  Anal().Press(IDC_RESET);
  Anal().Check(IDC_ANALBLACKTOMOVE);  // one side at a time
  EXPECT_FALSE(Anal().IsChecked(IDC_ANALWHITETOMOVE));
  Anal().Check(IDC_ANALWHITETOMOVE);
  EXPECT_FALSE(Anal().IsChecked(IDC_ANALBLACKTOMOVE));
  QTest::keyClick(A().Control(IDC_ANALEDITMOVE), Qt::Key_F1);
  ASSERT_FALSE(user.help.empty());
  EXPECT_EQ(user.help.back().data, 8u);
  EXPECT_TRUE(user.unexpected.empty());
}

// A game read from a file counts as played once it holds a move.
TEST_F(AnalysisTest, AGameReadFromAFileIsAnalysedAtOnce) {
  SaveAs(Path("empty.chs"));  // before the first move
  Record({"e4", "c5"});
  SaveAs(Path("sicilian.chs"));
  const struct { const char* file; bool accepted; } cases[] = {{"sicilian.chs", true}, {"empty.chs", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Fresh();
    user.messages.clear();
    OpenFile(Path(c.file));
    W().Command(CM_GAMEANALYSIS);
    EXPECT_EQ(W().AnalysisMode, c.accepted ? 1 : 0);
    EXPECT_EQ(AnalysisOpen(), c.accepted);
    ASSERT_EQ(user.messages.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(user.messages[0].caption, "Too Soon!!");
    }
  }
}

// Every save while analysis mode is on keeps the real game: File > Save,
// Save As and the save offered before the game in hand is closed each write
// exactly what Save writes once analysis mode is off, the board's turn included.
TEST_F(AnalysisTest, SavingInAnalysisModeWritesTheHeldGame) {
  const struct { const char* how; bool flip; } cases[] = {
      {"save", false}, {"save as", false}, {"close question", false}, {"save", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.flip ? ", flipped" : ""));
    Fresh();
    W().IsNewGame = 1;
    G().PutPlayerW("Real");
    Record({"e4", "e5", "Nf3"}, "3");
    if (std::string(c.how) != "close question") SaveAs(Path("game.chs"));
    const std::int16_t dirty = W().IsDirty;
    AnalysisOn();
    TryAll({"Nc6", "Bb5", "resign"});
    G().PutPlayerW("Analysis");
    if (c.flip) W().Command(CM_BOARDFLIP);

    std::string written;
    if (std::string(c.how) == "save") {
      W().Command(CM_FILESAVE);
      written = Read(Path("game.chs"));
    } else if (std::string(c.how) == "save as") {
      SaveAs(Path("other.chs"));
      written = Read(Path("other.chs"));
    } else {
      ASSERT_EQ(dirty, 1);
      user.AnswerMessageBox(IDYES);
      user.AnswerFileDialog(Path("asked.chs"));
      EXPECT_EQ(W().CanClose(), 1);
      EXPECT_EQ(user.messages.back().text, "Do you want to save the previous game?");
      written = Read(Path("asked.chs"));
    }
    EXPECT_EQ(W().IsDirty, 0);
    EXPECT_EQ(W().IsSavedGame, 1);
    EXPECT_EQ(W().AnalysisMode, 1);  // analysis goes on, with its copy
    EXPECT_EQ(On("b5"), "WB");
    EXPECT_EQ(G().GetResolution(), kWhiteWon);

    // Back in the real game there is nothing left to save: the file holds it.
    W().Command(CM_GAMEANALYSISOFF);
    EXPECT_EQ(W().IsDirty, 0);
    SaveAs(Path("after.chs"));
    EXPECT_EQ(written, Read(Path("after.chs")));
    EXPECT_EQ(written.substr(0, 8), "Real \r\r\n");
    EXPECT_EQ(written.find("Bb5"), std::string::npos);
  }
}

TEST_F(AnalysisTest, OpeningInAnalysisModeHoldsTheGameRead) {
  Record({"d4", "d5", "c4"});
  SaveAs(Path("gambit.chs"));
  const std::string gambit = Held(G());
  Fresh();
  Record({"e4", "e5"});
  SaveAs(Path("open.chs"));
  AnalysisOn();
  TryAll({"Nf3", "Nc6"});
  const std::string copy = Held(G());
  const std::string real = Held(W().HoldGame);

  user.CancelFileDialog();  // cancelled: nothing changes
  W().Command(CM_FILEOPEN);
  EXPECT_EQ(Held(G()), copy);
  EXPECT_EQ(Held(W().HoldGame), real);
  EXPECT_TRUE(AnalysisOpen());

  OpenFile(Path("gambit.chs"));
  EXPECT_EQ(Held(G()), gambit);
  EXPECT_EQ(Held(W().HoldGame), gambit);
  EXPECT_EQ(W().AnalysisMode, 1);
  EXPECT_TRUE(AnalysisOpen());  // the one move-entry dialog
  EXPECT_FALSE(EnterMovesOpen());
  EXPECT_EQ(W().InAnalEnter, 1);
  EXPECT_EQ(W().InEnter, 0);
  EXPECT_EQ(AnalShown(), "1. d4;2. c4; |d5;; B");
  EXPECT_TRUE(LabelShown());
  Try("dxc4");
  Anal().Press(IDC_RESET);
  EXPECT_EQ(Held(G()), gambit);
  Try("e6");
  W().Command(CM_GAMEANALYSISOFF);
  EXPECT_EQ(Held(G()), gambit);
  EXPECT_TRUE(EnterMovesOpen());
  EXPECT_TRUE(user.messages.empty());
}

// A player's session: ten half-moves of the real game, a line of six tried
// with a take-back and a promotion, Reset, a second line, and back. The held
// game is checked after every step.
TEST_F(AnalysisTest, AWholeSession) {
  G().PutPlayerW("Alekhine");
  G().PutPlayerB("Bogoljubov");
  G().PutEvent("Correspondence");
  Record({"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8", "Nf3"}, "4");
  ClickMove("h7", "h5");
  ClickMove("b1", "c3");
  Record({"h4"}, "1");
  W().Command(CM_BOARDFLIP);
  SaveAs(Path("session.chs"));
  const std::string file = Read(Path("session.chs"));
  const std::string real = Held(G());
  const std::string shown = MovesShown();
  EXPECT_EQ(shown, "1. h4;2. hxg5;3. gxf6;4. Nf3;5. Nc3; |g5;Nf6;Rg8;h5;h4; W");
  auto unchanged = [&](const char* step) {
    EXPECT_EQ(Held(W().HoldGame), real) << step;
    EXPECT_EQ(W().IsDirty, 0) << step;  // nothing to save
    EXPECT_EQ(Read(Path("session.chs")), file) << step;
  };

  AnalysisOn();
  unchanged("on");
  Try("fxe7");
  ClickMove("d7", "d6");
  user.AnswerDialog(IDD_PROMOTEPAWN, [](DialogDriver& d) {
    d.Check(IDC_KNIGHT);
    d.Press(IDC_OK);
  });
  Try("exd8");
  EXPECT_EQ(On("d8"), "WN");
  Try("Rg6");
  Try("Nxf7");
  unchanged("five tried");
  Anal().Press(IDC_TAKEBACK);  // the replay keeps the knight
  EXPECT_EQ(On("d8"), "WN");
  EXPECT_EQ(W().Promotion, 0);
  Try("Nxb7");
  ClickMove("c8", "b7");
  EXPECT_EQ(On("b7"), "BB");
  EXPECT_EQ(AnalShown(), "1. h4;2. hxg5;3. gxf6;4. Nf3;5. Nc3;6. fxe7;7. exd8=N;8. Nxb7; |g5;Nf6;Rg8;h5;h4;d6;Rg6;Bxb7; W");
  W().Command(CM_FILESAVE);  // keeps the real game
  unchanged("six tried");

  Anal().Press(IDC_RESET);
  EXPECT_EQ(Held(G()), real);
  EXPECT_EQ(On("d8"), "BQ");
  unchanged("reset");
  TryAll({"Rxh4", "Rxg2"});  // a second line
  EXPECT_EQ(On("g2"), "BR");
  unchanged("second line");

  W().Command(CM_GAMEANALYSISOFF);
  EXPECT_EQ(Held(G()), real);
  EXPECT_EQ(W().IsFlipped, 1);
  EXPECT_EQ(MovesShown(), shown);
  EXPECT_EQ(Moves().Text(IDC_TIMEWHITE), "16");
  EXPECT_EQ(Moves().Text(IDC_TIMEBLACK), "13");
  EXPECT_FALSE(LabelShown());
  unchanged("off");
  EXPECT_EQ(W().IsSavedGame, 0);  // Enter Moves outside analysis, as ever
  W().Command(CM_FILESAVE);
  EXPECT_EQ(Read(Path("session.chs")), file);
  EXPECT_TRUE(user.messages.empty());
  EXPECT_TRUE(user.unexpected.empty());
  ASSERT_EQ(user.dialogs.size(), 1u);  // the one promotion
}

}  // namespace

// A promotion clicked in analysis and cancelled records nothing; the clicked
// move stays in the edit.
TEST_F(AnalysisTest, ACancelledClickedPromotionRecordsNothing) {
  Record({"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8", "fxe7", "h5"});
  AnalysisOn();
  user.AnswerDialog(IDD_PROMOTEPAWN, [](DialogDriver& d) { d.Press(IDC_CANCEL); });
  ClickMove("e7", "d8");
  EXPECT_EQ(On("e7"), "WP");
  EXPECT_EQ(On("d8"), "BQ");
  EXPECT_EQ(Anal().Text(IDC_ANALEDITMOVE), "exd8");
  EXPECT_EQ(AnalShown(), "1. h4;2. hxg5;3. gxf6;4. fxe7; |g5;Nf6;Rg8;h5; W");
  EXPECT_EQ(W().Promotion, 0);
  EXPECT_TRUE(user.unexpected.empty());
}
