// The game's header and comment through the real dialogs: Game > New,
// Update game info and Add Comments, with the close question before a new
// game and the help behind each dialog.
#include <QPlainTextEdit>

#include <cstring>

#include <QDir>
#include <QLineEdit>

#include "helpviewer.h"
#include "chessfile.h"
#include "setup.h"
#include "window_fixture.h"

namespace {

constexpr int kHeaderEdits[] = {IDC_EDITPLAYERW, IDC_EDITPLAYERWRAT, IDC_EDITPLAYERB, IDC_EDITPLAYERBRAT,
                                IDC_EDITEVENT,   IDC_EDITDATE,       IDC_EDITOPENING};

struct Header {
  std::string white, whiteRating, black, blackRating, event, date, opening;
};

void TypeHeader(DialogDriver& d, const Header& h) {
  d.Type(IDC_EDITPLAYERW, h.white);
  d.Type(IDC_EDITPLAYERWRAT, h.whiteRating);
  d.Type(IDC_EDITPLAYERB, h.black);
  d.Type(IDC_EDITPLAYERBRAT, h.blackRating);
  d.Type(IDC_EDITEVENT, h.event);
  d.Type(IDC_EDITDATE, h.date);
  d.Type(IDC_EDITOPENING, h.opening);
}

std::vector<std::string> EditTexts(DialogDriver& d) {
  std::vector<std::string> texts;
  for (int id : kHeaderEdits) texts.push_back(d.Text(id));
  return texts;
}

class GameInfoTest : public WindowTest {
 protected:
  // Game > New, answered with this header and OK.
  void New(const Header& h) {
    user.AnswerDialog(IDD_GAMEINFO, [h](DialogDriver& d) {
      TypeHeader(d, h);
      d.Press(IDC_OK);
    });
    W().Command(CM_GAMENEW);
  }
  // A game in long notation with moves, times, a comment, a header and the
  // board turned round, recorded through the Enter Moves dialog.
  void RecordLongGame() {
    G().PutPlayerW("Old White");
    G().PutComment("old notes");
    OpenMoves(kLongAlgebraic);
    Enter("e2-e4", "3");
    Enter("e7-e5", "4");
    Enter("e1-e2", "1");
    W().CmBoardFlip();
  }
};

TEST_F(GameInfoTest, NewAfterALongNotationGameStartsAfreshInAbbreviatedNotation) {
  RecordLongGame();
  ASSERT_EQ(W().IsDirty, 1);
  user.AnswerMessageBox(IDNO);
  user.AnswerDialog(IDD_GAMEINFO, [](DialogDriver& d) {
    EXPECT_EQ(EditTexts(d), std::vector<std::string>(7, ""));  // not the old header
    TypeHeader(d, {"Anna Alt", "1850", "Bert Berg", "1720", "ICCF Jubilee", "3 May 1994", "Vienna"});
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMENEW);

  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Do you want to save the previous game?");
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs.back().caption, "Game Informatiom");
  EXPECT_EQ(user.dialogs.back().result, IDOK);

  EXPECT_STREQ(G().GetPlayerW(), "Anna Alt");
  EXPECT_EQ(G().GetPlayerWRating(), 1850);
  EXPECT_STREQ(G().GetPlayerB(), "Bert Berg");
  EXPECT_EQ(G().GetPlayerBRating(), 1720);
  EXPECT_STREQ(G().GetEvent(), "ICCF Jubilee");
  EXPECT_STREQ(G().GetDate(), "3 May 1994");
  EXPECT_STREQ(G().GetOpening(), "Vienna");

  EXPECT_EQ(G().GetNotation(), kAbbreviated);
  EXPECT_EQ(G().GetResolution(), kInProgress);
  EXPECT_EQ(G().GetTimeW(), 0);
  EXPECT_EQ(G().GetTimeB(), 0);
  EXPECT_STREQ(G().GetComment(), "");
  EXPECT_EQ(G().CanWhiteCastleK(), 1);
  EXPECT_EQ(G().CanWhiteCastleQ(), 1);
  EXPECT_EQ(G().CanBlackCastleK(), 1);
  EXPECT_EQ(G().CanBlackCastleQ(), 1);
  EXPECT_EQ(G().IsBoardFlipped(), 0);
  const auto pairs = Pairs();
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].MoveNum, 1);
  EXPECT_STREQ(pairs[0].MoveW, "");
  EXPECT_STREQ(pairs[0].MoveB, "");
  EXPECT_EQ(On("e1"), "WK");
  EXPECT_EQ(On("e2"), "WP");
  EXPECT_EQ(On("e7"), "BP");
  EXPECT_EQ(On("e4"), "");

  EXPECT_EQ(W().FirstMove, 1);
  EXPECT_EQ(W().IsSavedGame, 0);
  EXPECT_EQ(W().IsDirty, 0);
  EXPECT_EQ(W().IsFlipped, 0);
  EXPECT_EQ(W().Promotion, 0);
  EXPECT_EQ(W().IsNewGame, 1);
  EXPECT_EQ(W().AnalysisMode, 0);
  // The Enter Moves dialog was closed and is not opened again.
  EXPECT_FALSE(W().ptdEnterMoves->IsWindow());
  EXPECT_EQ(W().InEnter, 0);
  EXPECT_EQ(W().IsMouseActive, 0);

  // The board shows the new header, White at the bottom again.
  const auto texts = Painted();
  EXPECT_TRUE(Contains(texts, "Anna Alt  1850   White"));
  EXPECT_TRUE(Contains(texts, "Bert Berg  1720   Black"));
  EXPECT_TRUE(Contains(texts, "ICCF Jubilee  3 May 1994  Vienna"));
  EXPECT_TRUE(user.unexpected.empty());
}

// A rating is the leading number of its text, held at the 16-bit limits; the
// edit takes five characters. Update game info shows it back in decimal.
TEST_F(GameInfoTest, RatingsReadTheLeadingNumberAndShowInDecimal) {
  const struct { const char* typed; std::int16_t rating; const char* shown; } cases[] = {
      {"", 0, "0"},          {"abc", 0, "0"},         {"-5", -5, "-5"},      {"1850x", 1850, "1850"},
      {"99999", 32767, "32767"}, {"32768", 32767, "32767"}, {" 42", 42, "42"}, {"-9999", -9999, "-9999"},
      {"123456", 12345, "12345"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    New({"W", c.typed, "B", c.typed, "", "", ""});
    EXPECT_EQ(G().GetPlayerWRating(), c.rating);
    EXPECT_EQ(G().GetPlayerBRating(), c.rating);
    user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(IDC_EDITPLAYERWRAT), c.shown);
      EXPECT_EQ(d.Text(IDC_EDITPLAYERBRAT), c.shown);
      d.Press(IDC_CANCEL);
    });
    W().Command(CM_GAMECHANGE);
    W().IsDirty = 0;  // no close question before the next new game
  }
  EXPECT_TRUE(user.unexpected.empty());
}

TEST_F(GameInfoTest, UpdateShowsTheHeaderAndCountsAsAChangeEvenWhenCancelled) {
  New({"Anna Alt", "1850", "Bert Berg", "", "Cup", "1994", "Vienna"});
  OpenMoves();
  Enter("e4");
  W().IsSavedGame = 1;  // as if just saved
  W().IsDirty = 0;

  user.AnswerDialog(IDD_GAMEINFO, [](DialogDriver& d) {
    EXPECT_EQ(EditTexts(d), (std::vector<std::string>{"Anna Alt", "1850", "Bert Berg", "0", "Cup", "1994", "Vienna"}));
    d.Type(IDC_EDITPLAYERW, "Someone Else");
    d.Press(IDC_CANCEL);
  });
  W().Command(CM_GAMECHANGE);
  EXPECT_STREQ(G().GetPlayerW(), "Anna Alt");
  EXPECT_EQ(W().IsDirty, 1);
  EXPECT_EQ(W().IsSavedGame, 0);
  EXPECT_EQ(W().ChangeInfo, 0);

  user.AnswerDialog(IDD_GAMEINFO, [](DialogDriver& d) {
    d.Type(IDC_EDITPLAYERB, "Bert Berg-Brandt");
    d.Type(IDC_EDITPLAYERBRAT, "2005");
    d.Type(IDC_EDITOPENING, "Vienna Gambit");
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECHANGE);
  EXPECT_STREQ(G().GetPlayerW(), "Anna Alt");
  EXPECT_STREQ(G().GetPlayerB(), "Bert Berg-Brandt");
  EXPECT_EQ(G().GetPlayerBRating(), 2005);
  EXPECT_STREQ(G().GetOpening(), "Vienna Gambit");
  EXPECT_EQ(W().ChangeInfo, 0);
  // Moves, position, notation and the open Enter Moves dialog are untouched.
  EXPECT_STREQ(Pairs().back().MoveW, "e4");
  EXPECT_EQ(On("e4"), "WP");
  EXPECT_TRUE(W().ptdEnterMoves->IsWindow());
  EXPECT_EQ(W().InEnter, 1);
  const auto texts = Painted();
  EXPECT_TRUE(Contains(texts, "Bert Berg-Brandt  2005   Black"));
  EXPECT_TRUE(Contains(texts, "Cup  1994  Vienna Gambit"));

  // The game counts as changed, so closing asks.
  user.AnswerMessageBox(IDNO);
  W().Command(CM_FILEEXIT);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "A game is in progress.");
  EXPECT_TRUE(user.unexpected.empty());
}

// The event's rule against engines: ticked in a new game's dialog, shown
// ticked when the header is updated, and untied there; a new game starts
// without it.
TEST_F(GameInfoTest, TheRuleAgainstEnginesIsTickedAndUntied) {
  user.AnswerDialog(IDD_GAMEINFO, [](DialogDriver& d) {
    EXPECT_FALSE(d.IsChecked(IDC_NOENGINES));
    TypeHeader(d, {"Anna", "", "Bert", "", "Postal Cup", "", ""});
    d.Check(IDC_NOENGINES);
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMENEW);
  EXPECT_EQ(G().NoEngines, 1);
  user.AnswerDialog(IDD_GAMEINFO, [](DialogDriver& d) {
    EXPECT_TRUE(d.IsChecked(IDC_NOENGINES));
    d.Uncheck(IDC_NOENGINES);
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECHANGE);
  EXPECT_EQ(G().NoEngines, 0);
  G().NoEngines = 1;
  W().IsDirty = 0;
  New({"Carl", "", "Dora", "", "", "", ""});
  EXPECT_EQ(G().NoEngines, 0);
}

// Refused by the close question or cancelled, a new game changes nothing but
// the move dialog, which was closed first.
TEST_F(GameInfoTest, NewThatIsRefusedOrCancelledKeepsTheGame) {
  OpenMoves();
  EnterAll({"e4", "e5"});
  G().PutPlayerW("Kept");
  ASSERT_EQ(W().IsDirty, 1);

  user.AnswerMessageBox(IDYES);  // save first, then the save is not done
  user.CancelFileDialog();
  W().Command(CM_GAMENEW);
  EXPECT_TRUE(user.dialogs.empty());  // the Game Information dialog never opened
  EXPECT_FALSE(W().ptdEnterMoves->IsWindow());
  EXPECT_EQ(W().InEnter, 0);
  EXPECT_EQ(W().IsMouseActive, 0);

  W().Command(CM_GAMEMOVES);
  user.AnswerMessageBox(IDNO);
  user.AnswerDialog(IDD_GAMEINFO, [](DialogDriver& d) {
    TypeHeader(d, {"Other", "1", "Other", "2", "x", "y", "z"});
    d.Press(IDC_CANCEL);
  });
  W().Command(CM_GAMENEW);
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].result, IDCANCEL);
  EXPECT_FALSE(W().ptdEnterMoves->IsWindow());
  EXPECT_EQ(W().InEnter, 0);

  const auto pairs = Pairs();
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_STREQ(pairs[0].MoveW, "e4");
  EXPECT_STREQ(pairs[0].MoveB, "e5");
  EXPECT_STREQ(G().GetPlayerW(), "Kept");
  EXPECT_EQ(On("e4"), "WP");
  EXPECT_EQ(W().FirstMove, 0);
  EXPECT_EQ(W().IsDirty, 1);
  EXPECT_EQ(W().IsNewGame, 1);
  EXPECT_EQ(user.messages.size(), 2u);
  EXPECT_TRUE(user.unexpected.empty());
}

// In analysis mode the analysis dialog closes first. An accepted new game
// ends analysis mode; a cancelled one lets it go on with the copy in hand.
TEST_F(GameInfoTest, NewInAnalysisModeEndsItOnlyWhenAccepted) {
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    G().InitPosition();
    G().InitMoves();
    W().FirstMove = 1;
    OpenMoves();
    EnterAll({"d4", "d5"});
    G().PutPlayerW("Real");
    // Analysis: the real game held, the copy in hand, its dialog open.
    W().HoldGame.PutPlayerW("Real");
    W().AnalysisMode = 1;
    W().ptdEnterMoves->CloseWindow();
    G().PutPlayerW("Copy");
    TAnalysisEnterMovesTransBuffer buffer;
    W().ptdAnalysisEnterMoves = std::make_unique<TAnalysisEnterMovesDialog>(&W(), IDD_ANALYSIS, buffer);
    W().ptdAnalysisEnterMoves->Create();
    W().InAnalEnter = 1;
    W().IsMouseActive = 1;

    user.AnswerMessageBox(IDNO);
    user.AnswerDialog(IDD_GAMEINFO, [accept](DialogDriver& d) {
      d.Type(IDC_EDITPLAYERW, "Fresh");
      d.Press(accept ? IDC_OK : IDC_CANCEL);
    });
    W().Command(CM_GAMENEW);
    EXPECT_FALSE(W().ptdAnalysisEnterMoves->IsWindow());
    EXPECT_STREQ(W().HoldGame.GetPlayerW(), "Real");
    if (accept) {
      EXPECT_EQ(W().AnalysisMode, 0);
      EXPECT_STREQ(G().GetPlayerW(), "Fresh");
      EXPECT_EQ(G().GetNumberOfMoves(), 1);
      EXPECT_FALSE(Contains(Painted(), "Analysis Mode"));
    } else {
      EXPECT_EQ(W().AnalysisMode, 1);
      EXPECT_STREQ(G().GetPlayerW(), "Copy");
      EXPECT_STREQ(Pairs().back().MoveB, "d5");
      EXPECT_TRUE(Contains(Painted(), "Analysis Mode"));
    }
    W().ptdAnalysisEnterMoves.reset();
    W().InAnalEnter = 0;
    W().AnalysisMode = 0;
    W().IsDirty = 0;
  }
  EXPECT_TRUE(user.unexpected.empty());
}

TEST_F(GameInfoTest, CommentKeepsItsLineBreaksAndAChangeMakesTheGameOneToSave) {
  W().IsSavedGame = 1;  // as if just opened or saved
  W().IsDirty = 0;
  user.AnswerDialog(IDD_COMMENT, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_EDITCOMMENT), "");
    QWidget* edit = d.Widget(IDC_EDITCOMMENT);
    edit->setFocus();
    QTest::keyClicks(edit, "Moves by post");
    QTest::keyClick(edit, Qt::Key_Return);  // a new line, not OK
    QTest::keyClick(edit, Qt::Key_Enter);
    QTest::keyClicks(edit, "Address: 12 Elm St.");
    EXPECT_TRUE(d.Dialog().Widget()->isVisible());
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECOMMENT);
  EXPECT_STREQ(G().GetComment(), "Moves by post\r\n\r\nAddress: 12 Elm St.");
  EXPECT_EQ(W().IsSavedGame, 0);
  EXPECT_EQ(W().IsDirty, 1);

  // Shown again with the same lines; OK without a change changes nothing.
  W().IsDirty = 0;
  user.AnswerDialog(IDD_COMMENT, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_EDITCOMMENT), "Moves by post\r\n\r\nAddress: 12 Elm St.");
    auto* edit = qobject_cast<QPlainTextEdit*>(d.Widget(IDC_EDITCOMMENT));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->blockCount(), 3);
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECOMMENT);
  EXPECT_EQ(W().IsDirty, 0);

  // Cancel keeps the comment as it was.
  user.AnswerDialog(IDD_COMMENT, [](DialogDriver& d) {
    d.Type(IDC_EDITCOMMENT, "gone");
    d.Press(IDC_CANCEL);
  });
  W().Command(CM_GAMECOMMENT);
  EXPECT_STREQ(G().GetComment(), "Moves by post\r\n\r\nAddress: 12 Elm St.");
  EXPECT_EQ(W().IsDirty, 0);
  EXPECT_TRUE(user.messages.empty());

  // A changed comment on a saved game is offered for saving on closing.
  W().IsSavedGame = 1;
  user.AnswerDialog(IDD_COMMENT, [](DialogDriver& d) {
    d.Type(IDC_EDITCOMMENT, "Sent 2. Nf3 on 4 May");
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECOMMENT);
  user.AnswerMessageBox(IDNO);
  W().Command(CM_FILEEXIT);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Do you want to save the previous game?");
  EXPECT_TRUE(user.unexpected.empty());
}

// The comment holds 1199 characters, a line break counting two: a break that
// does not fit whole is not stored half.
TEST_F(GameInfoTest, CommentStopsAtItsLimitWithoutAHalfLineBreak) {
  user.AnswerDialog(IDD_COMMENT, [](DialogDriver& d) {
    d.Type(IDC_EDITCOMMENT, std::string(1198, 'x') + "\nyz");
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECOMMENT);
  EXPECT_EQ(std::string(G().GetComment()), std::string(1198, 'x') + "y");
  user.AnswerDialog(IDD_COMMENT, [](DialogDriver& d) {
    d.Type(IDC_EDITCOMMENT, std::string(1197, 'x') + "\nyz");
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECOMMENT);
  EXPECT_EQ(std::string(G().GetComment()), std::string(1197, 'x') + "\r\n");
}

// Names, events and comments in any alphabet are typed, held, shown on the
// board and come back from the dialogs whole; an edit takes as many bytes as
// its field holds, and a character that would not fit whole is not taken.
TEST_F(GameInfoTest, NamesInAnyAlphabetAreKeptWhole) {
  const std::string polish = "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87";
  const std::string russian = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2, \xD0\x9F\xD1\x91\xD1\x82\xD1\x80";
  const std::string chinese = "\xE6\x9D\x8E Memorial";
  New({polish, "2100", russian, "2050", chinese, "1994", "Vienna"});
  EXPECT_EQ(std::string(G().GetPlayerW()), polish);
  EXPECT_EQ(std::string(G().GetPlayerB()), russian);
  EXPECT_EQ(std::string(G().GetEvent()), chinese);
  const auto texts = Painted();
  EXPECT_TRUE(Contains(texts, polish + "  2100   White"));
  EXPECT_TRUE(Contains(texts, chinese + "  1994  Vienna"));
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_EDITPLAYERW), polish);
    EXPECT_EQ(d.Text(IDC_EDITPLAYERB), russian);
    // 40 two-byte letters: 79 bytes take 39 of them, none cut in half.
    std::string letters;
    for (int i = 0; i < 40; ++i) letters += "\xD0\x96";
    d.Type(IDC_EDITOPENING, letters);
    EXPECT_EQ(d.Text(IDC_EDITOPENING), letters.substr(0, 78));
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECHANGE);
  EXPECT_EQ(std::string(G().GetOpening()).size(), 78u);
  std::string comment;
  for (int i = 0; i < 400; ++i) comment += "\xE6\x9D\x8E";  // 1200 bytes: one character too many
  user.AnswerDialog(IDD_COMMENT, [&](DialogDriver& d) {
    d.Type(IDC_EDITCOMMENT, comment);
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECOMMENT);
  EXPECT_EQ(std::string(G().GetComment()), comment.substr(0, 1197));
  EXPECT_TRUE(user.unexpected.empty());
}

// Typing into a full comment is refused where it happens: the end of the
// comment stays, and the cursor stays where the player typed.
TEST_F(GameInfoTest, TypingIntoAFullCommentKeepsItsEnd) {
  const std::string full = std::string(1195, 'x') + "TAIL";
  user.AnswerDialog(IDD_COMMENT, [&](DialogDriver& d) {
    d.Type(IDC_EDITCOMMENT, full);
    auto* edit = qobject_cast<QPlainTextEdit*>(d.Widget(IDC_EDITCOMMENT));
    ASSERT_NE(edit, nullptr);
    edit->moveCursor(QTextCursor::Start);
    edit->insertPlainText(QStringLiteral("X"));
    edit->insertPlainText(QStringLiteral("\n"));
    EXPECT_EQ(edit->textCursor().position(), 0);
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECOMMENT);
  EXPECT_EQ(std::string(G().GetComment()), full);
}

// Help opens the dialog's own topic and leaves the dialog open.
TEST_F(GameInfoTest, HelpFromEachDialogOpensItsTopic) {
  const struct { int command; int templateId; unsigned long context; } cases[] = {
      {CM_GAMENEW, IDD_GAMEINFO, 6},
      {CM_GAMECHANGE, IDD_GAMEINFO, 6},
      {CM_GAMECOMMENT, IDD_COMMENT, 3},
      {CM_NOTATION, IDD_NOTATION, 2},
      {CM_GAMECLOCK, IDD_CLOCK, HELP_CLOCK},
      {CM_GAMEPASTEMOVE, IDD_PASTEMOVE, HELP_PASTEMOVE},
      {CM_OPTIONSENGINE, IDD_ENGINEOPTIONS, HELP_ENGINEOPTIONS},
      {CM_GAMECONDITIONAL, IDD_CONDITIONAL, HELP_CONDITIONAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    user.AnswerDialog(c.templateId, [&](DialogDriver& d) {
      d.Press(IDC_HELP);
      ASSERT_FALSE(user.help.empty());
      EXPECT_EQ(user.help.back().file, "CHESSHLP.HLP");
      EXPECT_EQ(user.help.back().command, HELP_CONTEXT);
      EXPECT_EQ(user.help.back().data, c.context);
      ASSERT_NE(HelpViewer::Existing(), nullptr);
      EXPECT_EQ(HelpViewer::Existing()->CurrentAnchor(), QStringLiteral("context-%1").arg(c.context));
      EXPECT_TRUE(d.Dialog().Widget()->isVisible());
      QTest::keyClick(d.Dialog().Widget(), Qt::Key_Escape);
    });
    W().Command(c.command);
    ASSERT_FALSE(user.dialogs.empty());
    EXPECT_EQ(user.dialogs.back().result, IDCANCEL);
    W().IsDirty = 0;
  }
  EXPECT_EQ(user.help.size(), std::size(cases));
  HelpViewer::Existing()->close();
  EXPECT_TRUE(user.unexpected.empty());
}

// A thematic game: Game > New takes the FEN of its start, refuses one it
// cannot start from with the reason, and the game is played on from it.
TEST_F(GameInfoTest, NewTakesASetUpStartAndRefusesOneThatIsNotLegal) {
  const std::string fen = "r1bqkb1r/pppp1ppp/2n2n2/4p1N1/2B1P3/8/PPPP1PPP/RNBQK2R b KQkq - 5 4";
  user.AnswerMessageBox(IDOK);
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    TypeHeader(d, {"Ann", "", "Bert", "", "Two Knights Thematic", "2026.03.01", "Two Knights"});
    d.Type(IDC_EDITSTARTFEN, "r1bqkb2/pppp1ppp/2n2n2/4p1N1/2B1P3/8/PPPP1PPP/RNBQK2R b KQkq - 5 4");
    d.Press(IDC_OK);  // Black's king-side right without its rook
    d.Type(IDC_EDITSTARTFEN, fen);
    d.Dialog().Widget()->grab().save(QDir(QStringLiteral(PAWNPOST_SHOTS)).filePath(QStringLiteral("gameinfo-fen.png")));
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMENEW);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "The game cannot start from this position: A castling right needs the king and that rook on their "
            "first squares.");
  EXPECT_EQ(user.dialogs.back().result, IDOK);
  EXPECT_EQ(StartFenOf(G()), fen);
  EXPECT_EQ(On("g5"), "WN");
  EXPECT_EQ(On("g1"), "");
  EXPECT_EQ(SideToMove(G()), 'B');

  // The move dialog starts with Black, and the score with move 4.
  OpenMoves();
  EXPECT_TRUE(Moves().IsChecked(IDC_BLACKTOMOVE));
  Enter("d5");
  Enter("exd5");
  std::vector<ChessMove> pairs = Pairs();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].MoveNum, 4);
  EXPECT_STREQ(pairs[0].MoveW, "");
  EXPECT_STREQ(pairs[0].MoveB, "d5");
  EXPECT_EQ(pairs[1].MoveNum, 5);
  EXPECT_STREQ(pairs[1].MoveW, "exd5");
  EXPECT_TRUE(Contains(Painted(), "4. "));

  // Once moves stand on it, the start is shown and cannot be changed.
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_EDITSTARTFEN), fen);
    auto* edit = qobject_cast<QLineEdit*>(d.Widget(IDC_EDITSTARTFEN));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECHANGE);
  EXPECT_EQ(StartFenOf(G()), fen);
  EXPECT_EQ(G().GetNumberOfMoves(), 2);
}

// Update game info sets the start of a game without moves, and an empty
// FEN gives it the usual start back.
TEST_F(GameInfoTest, UpdateSetsTheStartOfAGameWithoutMoves) {
  const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40";
  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_EDITSTARTFEN), "");
    d.Type(IDC_EDITSTARTFEN, fen);
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECHANGE);
  EXPECT_EQ(StartFenOf(G()), fen);
  EXPECT_EQ(On("e8"), "BK");
  EXPECT_EQ(On("d1"), "");
  EXPECT_EQ(HoldsOnlyTheEmptyFirstPair(G()), 1);
  EXPECT_EQ(Pairs()[0].MoveNum, 40);

  user.AnswerDialog(IDD_GAMEINFO, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_EDITSTARTFEN), fen);
    d.Type(IDC_EDITSTARTFEN, "");
    d.Press(IDC_OK);
  });
  W().Command(CM_GAMECHANGE);
  EXPECT_FALSE(HasSetUpStart(G()));
  EXPECT_EQ(On("d1"), "WQ");
  EXPECT_EQ(Pairs()[0].MoveNum, 1);
}

}  // namespace
