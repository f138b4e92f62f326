// Conditional moves in the real window: the lines entered in Game >
// Conditional Moves, printed on the card, played when the opponent's move
// typed or clicked matches, given back by Take Back, dropped into the
// comment when the move is another.
#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "chessdia.h"
#include "chessfile.h"
#include "chesswin.h"
#include "conditional.h"
#include "ids.h"
#include "printfacts.h"
#include "window_fixture.h"

namespace {

std::string PdfText(const std::string& pdf) {
  std::string out;
  if (FILE* pipe = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class ConditionalWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    OpenMoves();
    EnterAll({"e4", "e5", "Nf3", "Nc6", "Bb5"});
  }
  std::string Newest() {
    const ChessMove* p = G().Moves.Newest();
    return p->MoveB[0] != '\0' ? p->MoveB : p->MoveW;
  }
  // The lines entered in the dialog: two pairs of one line, then a whole
  // line; an illegal one is refused on the way.
  void EnterLines(std::vector<std::string>* listed = nullptr) {
    user.AnswerDialog(IDD_CONDITIONAL, [&](DialogDriver& d) {
      d.Type(IDC_CONDMOVE, "a6");
      d.Type(IDC_CONDREPLY, "Ba4");
      d.Press(IDC_CONDADD);
      d.Type(IDC_CONDMOVE, "Nf6");
      d.Type(IDC_CONDREPLY, "O-O");
      d.Press(IDC_CONDADD);  // goes on from the line just made
      d.Type(IDC_CONDLINE, "3...d6 4.Ke3");
      d.Press(IDC_CONDADD);
      d.Type(IDC_CONDLINE, "7866 5171");
      d.Press(IDC_CONDADD);
      if (listed != nullptr) *listed = d.Strings(IDC_CONDLIST);
      QDir().mkpath(QStringLiteral(PAWNPOST_SHOTS));
      d.Dialog().Widget()->grab().save(QDir(QStringLiteral(PAWNPOST_SHOTS)).filePath(QStringLiteral("conditional-dialog.png")));
      d.Press(IDC_OK);
    });
    W().Command(CM_GAMECONDITIONAL);
  }
  QTemporaryDir dir;
};

TEST_F(ConditionalWindowTest, TheCardCarriesTheLinesAndTheMatchingMoveIsAnsweredWithNoDays) {
  std::vector<std::string> listed;
  EnterLines(&listed);
  EXPECT_EQ(listed, (std::vector<std::string>{"if 3...a6 4.Ba4 4...Nf6 5.0-0", "if 3...Nf6 4.0-0"}));
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text.rfind("4.Ke3: ", 0), 0u) << user.messages[0].text;
  EXPECT_EQ(W().IsDirty, 1);

  const std::string card = dir.filePath(QStringLiteral("card.pdf")).toStdString();
  user.AnswerPrint(card);
  W().Command(CM_FILEPRINTCARD);
  const std::string text = PdfText(card);
  EXPECT_NE(text.find("if 3...a6 4.Ba4 4...Nf6 5.0-0; if 3...Nf6 4.0-0"), std::string::npos) << text;

  // The opponent's move, clicked, with its dates: Received, then its postmark.
  DialogDriver d = Moves();
  d.Type(IDC_RECEIVED, "2026-03-02");
  d.Type(IDC_SENT, "2026-03-10");
  user.AnswerMessageBox(IDYES);
  Click("a7");
  Click("a6");
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[1].text,
            "3...a6 is answered by your conditional line. Record 4.Ba4 as your reply now, sent the same day (no days "
            "used)?");
  EXPECT_EQ(Newest(), "Ba4");
  const HalfMoveClock& reply = G().Moves.Newest()->ClockW;
  EXPECT_EQ(reply.Received, MakeDate(2026, 3, 10));
  EXPECT_EQ(reply.Sent, MakeDate(2026, 3, 10));
  EXPECT_EQ(reply.Used, 0);
  EXPECT_EQ(ConditionalLinesText(G(), LineNotation::kSan), "if 4...Nf6 5.O-O");
  EXPECT_EQ(d.Strings(IDC_MOVELISTBOXW).back(), "4. Ba4");

  // Take Back gives the lines back; a typed move that no line has drops them
  // into the comment.
  W().Command(CM_GAMETAKEBACK);
  EXPECT_EQ(ConditionalLinesText(G(), LineNotation::kGame), "if 3...a6 4.Ba4 4...Nf6 5.0-0; if 3...Nf6 4.0-0");
  W().Command(CM_GAMETAKEBACK);
  EXPECT_TRUE(ConditionalsApply(G()));
  Enter("d6");
  ASSERT_EQ(user.messages.size(), 3u);
  EXPECT_EQ(user.messages[2].text, "3...d6 is not in your conditional lines. They are dropped, and kept in the game's comment.");
  EXPECT_FALSE(HasConditionals(G()));
  EXPECT_EQ(std::string(G().GetComment()),
            "Conditional lines not played after 3...d6: if 3...a6 4.Ba4 4...Nf6 5.0-0; if 3...Nf6 4.0-0");
  EXPECT_EQ(Newest(), "d6");
}

TEST_F(ConditionalWindowTest, NoLeavesTheReplyAndTheSheetPrintsTheLines) {
  EnterLines();
  const std::string sheet = dir.filePath(QStringLiteral("sheet.pdf")).toStdString();
  user.AnswerPrint(sheet);
  W().Command(CM_FILEPRINTSHEET);
  const std::string text = PdfText(sheet);
  EXPECT_NE(text.find("Conditional moves, sent with 3. Bb5"), std::string::npos) << text;
  EXPECT_NE(text.find("if 3...Nf6 4.0-0"), std::string::npos) << text;

  // In the notation the moves are printed in.
  const struct {
    PrintNotation notation;
    const char* lines;
  } printed[] = {
      {PrintNotation::AsRecorded, "if 3...a6 4.Ba4 4...Nf6 5.0-0; if 3...Nf6 4.0-0"},
      {PrintNotation::Long, "if 3...a7-a6 4.b5-a4 4...g8-f6 5.e1-g1; if 3...g8-f6 4.e1-g1"},
      {PrintNotation::Numeric, "if 3...1716 4.2514 4...7866 5.5171; if 3...7866 4.5171"},
  };
  for (const auto& p : printed) {
    EXPECT_EQ(GatherCard(G(), 'W', p.notation).conditionals, p.lines);
    EXPECT_EQ(GatherSheet(G(), false, p.notation).conditionals.size(), 2u);
  }

  user.AnswerMessageBox(IDNO);
  Enter("Nf6");
  EXPECT_EQ(Newest(), "Nf6") << "No records no reply";
  EXPECT_TRUE(HasConditionals(G()));
  // The reply typed by hand: the lines no longer follow the game.
  Enter("d3");
  EXPECT_FALSE(HasConditionals(G()));
  EXPECT_NE(std::string(G().GetComment()).find("Conditional lines of an earlier move: if 3...a6"), std::string::npos);
}

// The same game imported from PGN with the opponent's move in it: the
// lines answer it as a typed one.
TEST_F(ConditionalWindowTest, AnImportedMoveIsAnsweredToo) {
  EnterLines();
  const QString path = dir.filePath(QStringLiteral("from-opponent.pgn"));
  FILE* f = std::fopen(path.toLocal8Bit().constData(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("[White \"Ann\"]\n[Black \"Bob\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 {[%ccsnt 2026.03.01]} Nf6 "
             "{[%ccsnt 2026.03.10]} *\n",
             f);
  std::fclose(f);
  user.AnswerMessageBox(IDYES);
  W().ImportPgnFile(path.toStdString());
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[1].text.rfind("3...Nf6 is answered by your conditional line. Record 4.0-0", 0), 0u)
      << user.messages[1].text;
  EXPECT_EQ(Newest(), "0-0");
  EXPECT_EQ(G().Moves.Newest()->ClockW.Sent, MakeDate(2026, 3, 10));
  EXPECT_EQ(G().Moves.Newest()->ClockW.Used, 0);
}

// A file that came back with the opponent's move (fetched from a server,
// say): opening it asks, as entering the move does.
TEST_F(ConditionalWindowTest, AFileOpenedWithTheOpponentsMoveIsAnswered) {
  EnterLines();
  auto copy = std::make_unique<ChessGame>();
  CopyGameRecord(*copy, G());
  std::int16_t firstMove = 0;
  Entry e;
  e.text = "a6";
  e.side = 'B';
  ASSERT_EQ(RecordEntry(*copy, firstMove, e), EntryOutcome::kRecorded);
  const std::string path = dir.filePath(QStringLiteral("fetched.chs")).toStdString();
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string bytes = GameFileBytes(*copy);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  W().IsDirty = 0;
  user.AnswerMessageBox(IDYES);
  W().OpenFromDesk(path);
  EXPECT_EQ(Newest(), "Ba4");
  EXPECT_EQ(ConditionalLinesText(G(), LineNotation::kSan), "if 4...Nf6 5.O-O");
  ASSERT_NE(W().ptdEnterMoves, nullptr);
  EXPECT_EQ(Moves().Strings(IDC_MOVELISTBOXW).back(), "4. Ba4");
}

}  // namespace
