// ICCF numbers in the real window: typed into the move dialogs, shown in
// the lists, the score column and View Game, and the command line's export.
#include <QApplication>

#include "commandline.h"
#include "print.h"
#include "printfacts.h"
#include "settings.h"
#include "window_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class NumericWindowTest : public WindowTest {
 protected:
  // Each test starts with the moves shown as stored and leaves them so.
  NumericWindowTest() {
    WriteSetting(kShowNumericSetting, "0");
    W().ShowNumeric = 0;
  }
  ~NumericWindowTest() override { WriteSetting(kShowNumericSetting, "0"); }
  // Options > Notation choice with the check box set or cleared, and OK.
  void ShowNumbers(bool on) {
    user.AnswerDialog(IDD_NOTATION, [on](DialogDriver& d) {
      if (on) {
        d.Check(IDC_NUMERIC);
      } else {
        d.Uncheck(IDC_NUMERIC);
      }
      d.Press(IDC_OK);
    });
    W().Command(CM_NOTATION);
  }
  void TypeAGame(std::int16_t notation, const Lines& stored);
  std::vector<std::string> Stored() {
    std::vector<std::string> texts;
    for (const ChessMove& m : Pairs()) {
      texts.push_back(m.MoveW);
      if (m.MoveB[0] != '\0') texts.push_back(m.MoveB);
    }
    return texts;
  }
};

// A game typed in numbers: castling, en passant and a promotion whose
// piece the fifth digit names, with no promotion dialog. The score keeps the
// texts of the game's notation.
void NumericWindowTest::TypeAGame(std::int16_t notation, const Lines& stored) {
  const Lines digits = {"5254", "7866", "5455", "4745", "5546", "5756", "7163", "6857",
                        "6125", "3847", "5171", "6645", "4637", "1716", "37484"};
  OpenMoves(notation);
  user.unexpected.clear();  // the game information a new game asks for first
  EnterAll(Lines(digits.begin(), digits.end() - 1));
  EXPECT_TRUE(user.messages.empty()) << user.messages[0].text;
  // Four digits for a promotion are refused with the reason.
  Enter("3748");
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Add the piece: 1 queen, 2 rook, 3 bishop, 4 knight.");
  EXPECT_EQ(user.messages[0].caption, "Illegal Move!");
  user.messages.clear();
  Enter(digits.back());
  EXPECT_TRUE(user.messages.empty()) << user.messages[0].text;
  EXPECT_TRUE(user.unexpected.empty()) << user.unexpected[0];  // no promotion dialog was run
  EXPECT_EQ(On("d8"), "WN");
  EXPECT_EQ(On("g1"), "WK");
  EXPECT_EQ(On("f1"), "WR");
  EXPECT_EQ(Stored(), stored);

  Enter("5161");  // the king has left e1
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "No Piece on Start Square");
}

TEST_F(NumericWindowTest, AGameTypedInNumbersIsStoredAbbreviated) {
  TypeAGame(kAbbreviated, {"e4", "Nf6", "e5", "d5", "exd6 ep", "e6", "Nf3", "Be7", "Bb5", "Bd7", "0-0", "Nd5",
                           "dxc7", "a6", "cxd8"});
}

TEST_F(NumericWindowTest, AGameTypedInNumbersIsStoredLong) {
  TypeAGame(kLongAlgebraic, {"e2-e4", "g8-f6", "e4-e5", "d7-d5", "e5xd6 ep", "e7-e6", "g1-f3", "f8-e7", "f1-b5",
                             "c8-d7", "e1-g1", "f6-d5", "d6xc7", "a7-a6", "c7xd8"});
}

// The check box shows every list in numbers and back; the stored texts and
// the game's notation stay as they are, and the choice is remembered.
TEST_F(NumericWindowTest, TheCheckBoxShowsTheMovesInNumbers) {
  OpenMoves();
  EnterAll({"e4", "e6", "d4", "d5", "Nc3"});
  W().IsDirty = 0;  // as if just saved
  user.AnswerDialog(IDD_NOTATION, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_NUMERIC), "Show moves as ICCF numbers");
    EXPECT_FALSE(d.IsChecked(IDC_NUMERIC));
    EXPECT_TRUE(d.IsChecked(IDC_ABBREVIATED));
    d.Check(IDC_NUMERIC);
    d.Press(IDC_OK);
  });
  W().Command(CM_NOTATION);
  EXPECT_EQ(W().ShowNumeric, 1);
  EXPECT_EQ(ReadSetting(kShowNumericSetting, "0"), "1");
  EXPECT_EQ(G().GetNotation(), kAbbreviated);
  EXPECT_EQ(W().IsDirty, 0);  // showing changes nothing of the game
  EXPECT_EQ(Stored(), (Lines{"e4", "e6", "d4", "d5", "Nc3"}));
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXW), (Lines{"1. 5254", "2. 4244", "3. 2133"}));
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXB), (Lines{"5756", "4745", ""}));
  const std::vector<std::string> painted = Painted();
  EXPECT_TRUE(Contains(painted, "1. 5254")) << painted.size();
  EXPECT_TRUE(Contains(painted, "5756"));
  EXPECT_FALSE(Contains(painted, "1. e4"));

  // Typing goes on in either form.
  Enter("Nf6");
  Enter("3175");
  EXPECT_EQ(Stored().back(), "Bg5");
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXB), (Lines{"5756", "4745", "7866", ""}));

  user.AnswerDialog(IDD_VIEWGAME, [](DialogDriver& d) {
    EXPECT_EQ(d.Strings(IDC_VIEWLISTBOXW), (Lines{"1. 5254", "2. 4244", "3. 2133", "4. 3175"}));
    EXPECT_EQ(d.Strings(IDC_VIEWLISTBOXB), (Lines{"1. 5756", "2. 4745", "3. 7866", "4. "}));
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMEVIEW);

  // The dialog opens with the box as it was left; clearing it shows the texts.
  user.AnswerDialog(IDD_NOTATION, [](DialogDriver& d) {
    EXPECT_TRUE(d.IsChecked(IDC_NUMERIC));
    d.Uncheck(IDC_NUMERIC);
    d.Press(IDC_OK);
  });
  W().Command(CM_NOTATION);
  EXPECT_EQ(W().ShowNumeric, 0);
  EXPECT_EQ(ReadSetting(kShowNumericSetting, "1"), "0");
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXW), (Lines{"1. e4", "2. d4", "3. Nc3", "4. Bg5"}));
  EXPECT_TRUE(Contains(Painted(), "4. Bg5"));
  EXPECT_TRUE(user.unexpected.empty());
}

// The Analysis Mode dialog takes numbers too, and shows its lists in them.
TEST_F(NumericWindowTest, AnalysisTakesNumbers) {
  OpenMoves();
  EnterAll({"5254", "5756"});
  W().Command(CM_GAMEANALYSIS);
  ASSERT_EQ(W().AnalysisMode, 1);
  ASSERT_NE(W().ptdAnalysisEnterMoves, nullptr);
  DialogDriver anal(*W().ptdAnalysisEnterMoves);
  anal.Type(IDC_ANALEDITMOVE, "4244");
  anal.Press(IDC_ADDMOVE);
  anal.Type(IDC_ANALEDITMOVE, "4745");
  anal.Press(IDC_ADDMOVE);
  EXPECT_EQ(Stored(), (Lines{"e4", "e6", "d4", "d5"}));
  EXPECT_EQ(anal.Strings(IDC_ANALMOVELISTBOXW), (Lines{"1. e4", "2. d4"}));
  ShowNumbers(true);
  EXPECT_EQ(anal.Strings(IDC_ANALMOVELISTBOXW), (Lines{"1. 5254", "2. 4244"}));
  EXPECT_EQ(anal.Strings(IDC_ANALMOVELISTBOXB), (Lines{"5756", "4745"}));
  EXPECT_TRUE(user.messages.empty());
}

// While the moves are shown in numbers, the sheet and the card print them.
TEST_F(NumericWindowTest, PagesArePrintedInNumbersWhileShownInThem) {
  OpenMoves();
  EnterAll({"e4", "e6", "d4"});
  EXPECT_EQ(PrintedNotation(), ChosenPrintNotation());
  ShowNumbers(true);
  EXPECT_EQ(PrintedNotation(), PrintNotation::Numeric);
  const SheetFacts sheet = GatherSheet(G(), false, PrintedNotation());
  ASSERT_EQ(sheet.pairs.size(), 2u);
  EXPECT_EQ(sheet.pairs[0].white, "5254");
  EXPECT_EQ(sheet.pairs[0].black, "5756");
  EXPECT_EQ(sheet.pairs[1].white, "4244");
  EXPECT_EQ(sheet.pairs[1].black, "");
  const CardFacts card = GatherCard(G(), 'W', PrintedNotation());
  EXPECT_NE(card.reply.find("4244"), std::string::npos) << card.reply;
  EXPECT_NE(card.theirMove.find("5756"), std::string::npos) << card.theirMove;
  EXPECT_EQ(Stored(), (Lines{"e4", "e6", "d4"}));
}

// A new window reads the remembered choice.
TEST_F(NumericWindowTest, TheChoiceIsRememberedForTheNextStart) {
  ShowNumbers(true);
  int argc2 = 1;
  char name2[9] = "pawnpost";
  char* argv2[2] = {name2, nullptr};
  ChessApp next(argc2, argv2);
  next.Start();
  auto& window = *static_cast<ChessWindow*>(next.GetMainWindow()->GetClientWindow());
  EXPECT_EQ(window.ShowNumeric, 1);
}

CommandLine Read(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "pawnpost");
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(NumericCommandLine, ReadsTheExport) {
  using Action = CommandLine::Action;
  CommandLine line = Read({"--export-numeric", "out.txt", "a.chs", "b.chs"});
  EXPECT_EQ(line.action, Action::ExportNumeric);
  EXPECT_EQ(line.pgn, "out.txt");
  EXPECT_EQ(line.games, (std::vector<std::string>{"a.chs", "b.chs"}));
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--export-numeric", "out.txt"}, "--export-numeric needs at least one game file."},
      {{"--export-numeric"}, "Missing value after '--export-numeric'."},
      {{"--export-numeric", "o.txt", "--output", "d", "a.chs"}, "--output belongs to --import-pgn."},
      {{"--export-numeric", "o.txt", "--export-pgn", "o.pgn", "a.chs"},
       "--export-numeric cannot be used with --export-pgn or --import-pgn."},
  };
  for (const auto& r : refused) {
    line = Read(r.first);
    EXPECT_EQ(line.action, Action::Refuse) << r.second;
    EXPECT_EQ(line.text, r.second);
  }
  EXPECT_NE(Read({"--help"}).text.find("--export-numeric OUT.txt FILE.chs..."), std::string::npos);
}

}  // namespace
