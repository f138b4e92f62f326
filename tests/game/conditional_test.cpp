// Conditional lines: checked where they stand, played when the opponent's
// move matches, dropped into the comment when it does not, kept in the game
// file and in PGN.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chessfile.h"
#include "conditional.h"
#include "desk.h"
#include "game_support.h"
#include "pgn.h"

namespace {

using support::NewGame;

struct Game {
  ChessGame game;
  std::int16_t firstMove = 1;

  explicit Game(const std::vector<const char*>& moves, std::int16_t notation = kAbbreviated) {
    NewGame(game, notation);
    for (const char* m : moves) Enter(m);
  }
  void Enter(const char* text, ClockDate received = {}, ClockDate sent = {}) {
    Entry e;
    e.text = text;
    e.side = SideToMove(game);
    e.keepsTime = true;
    e.received = received;
    e.sent = sent;
    ASSERT_EQ(RecordEntry(game, firstMove, e), EntryOutcome::kRecorded) << text << ": " << message;
  }
  void Lines(const std::vector<const char*>& lines) {
    for (const char* line : lines) {
      std::string reason;
      ASSERT_TRUE(AddConditionalLine(game, LineWords(line), reason)) << line << ": " << reason;
    }
  }
  std::string Text(LineNotation n = LineNotation::kSan) const { return ConditionalLinesText(game, n); }
  std::string Newest() const {
    const ChessMove* p = game.Moves.Newest();
    return p->MoveB[0] != '\0' ? p->MoveB : p->MoveW;
  }
};

// 1.e4 e5 2.Nf3 Nc6 3.Bb5: White has sent 3.Bb5, Black is to move.
// The text on one line, as PGN's lines of 80 characters are read.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

// What pgn-extract, where installed, says of a PGN text: nothing when it
// reads every variation as legal chess.
std::string PgnExtractSays(const std::string& text) {
#ifdef PGN_EXTRACT
  char in[] = "/tmp/pawnpost-conditional-XXXXXX";
  const int fd = mkstemp(in);
  if (fd < 0) return "no temporary file";
  close(fd);
  std::ofstream(in, std::ios::binary) << text;
  const std::string err = std::string(in) + ".err";
  const std::string cmd = std::string(PGN_EXTRACT) + " -s -o /dev/null " + in + " 2>" + err;
  const int status = std::system(cmd.c_str());
  std::stringstream said;
  said << std::ifstream(err).rdbuf();
  std::remove(in);
  std::remove(err.c_str());
  return status == 0 ? said.str() : "pgn-extract failed: " + said.str();
#else
  (void)text;
  return std::string();
#endif
}

const std::vector<const char*> kRuy = {"e4", "e5", "Nf3", "Nc6", "Bb5"};

TEST(Conditional, LinesAreNumberedFromWhereTheyStandInEachNotation) {
  Game g(kRuy);
  // Numbers, dots, "if", SAN and ICCF digits all read; a shared start is one node.
  g.Lines({"if 3...a6 4.Ba4 Nf6 O-O", "a6 Ba4 b5 Bb3", "7866 5171"});
  EXPECT_EQ(g.Text(), "if 3...a6 4.Ba4 4...Nf6 5.O-O; if 3...a6 4.Ba4 4...b5 5.Bb3; if 3...Nf6 4.O-O");
  EXPECT_EQ(g.Text(LineNotation::kGame), "if 3...a6 4.Ba4 4...Nf6 5.0-0; if 3...a6 4.Ba4 4...b5 5.Bb3; if 3...Nf6 4.0-0");
  EXPECT_EQ(g.Text(LineNotation::kNumbers),
            "if 3...1716 4.2514 4...7866 5.5171; if 3...1716 4.2514 4...2725 5.1423; if 3...7866 4.5171");
  EXPECT_EQ(g.Text(LineNotation::kLong),
            "if 3...a7-a6 4.b5-a4 4...g8-f6 5.e1-g1; if 3...a7-a6 4.b5-a4 4...b7-b5 5.a4-b3; if 3...g8-f6 4.e1-g1");
  ASSERT_EQ(g.game.Conditionals.tree.lines.size(), 2u);
  EXPECT_EQ(g.game.Conditionals.tree.lines[0].next.size(), 2u);

  // A long game stores its long forms and takes SAN too.
  Game lng({"e2-e4", "e7-e5", "g1-f3", "b8-c6", "f1-b5"}, kLongAlgebraic);
  lng.Lines({"a6 Ba4", "g8-f6 e1-g1"});
  EXPECT_EQ(lng.Text(LineNotation::kGame), "if 3...a7-a6 4.b5-a4; if 3...g8-f6 4.e1-g1");
}

TEST(Conditional, ALineIllegalAnywhereIsRefusedNamingTheMove) {
  struct Case {
    const char* line;
    const char* reason;  // the start of the refusal
  } const cases[] = {
      {"a6 Ba4 Nf6 Ke3", "5.Ke3: "},
      {"a5 Bc4 Qxh2", "The last move of the line has no reply."},
      {"Nd4 Nxd4 exd4 Qxd4 Bb4 Bxb4 Ke7", "The last move"},
      {"Ke7 Bxc6 dxc6 Nxe5 Kd6 Ng6 Qd1", "The last move"},
      {"Bc5 Bxc6 Bxf2 Kxf2 Nf6 h8", "6.h8: "},
      {"any Ba4 a6 Ba4", "\"any\" ends its line"},
      {"a6 any", "\"any\" stands for the opponent's move"},
      {"h5 Nxe5 Nxe5 Ra1", "5.Ra1: "},
  };
  for (const Case& c : cases) {
    Game g(kRuy);
    g.Lines({"a6 Ba4"});
    std::string reason;
    EXPECT_FALSE(AddConditionalLine(g.game, LineWords(c.line), reason)) << c.line;
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.line << ": " << reason;
    EXPECT_EQ(g.Text(), "if 3...a6 4.Ba4") << c.line << ": the tree is as it was";
  }
  // The same opponent's move has one reply.
  Game g(kRuy);
  g.Lines({"a6 Ba4"});
  std::string reason;
  EXPECT_FALSE(AddConditionalLine(g.game, LineWords("a6 Bxc6"), reason));
  EXPECT_NE(reason.find("Ba4 already"), std::string::npos) << reason;
  // Nothing to answer before the player's own first move.
  Game empty({});
  EXPECT_FALSE(AddConditionalLine(empty.game, LineWords("e4 e5"), reason));
}

// What the opponent's move does to a tree: the reply recorded with no days
// used, the tree one level down; or the tree dropped into the comment.
TEST(Conditional, TheOpponentsMovePlaysTheReplyOrDropsTheTree) {
  struct Case {
    std::vector<const char*> lines;
    bool oneLine;
    const char* opponent;
    ConditionalMatch::Kind kind;
    const char* reply;        // recorded; "" for none
    const char* treeAfter;    // the lines left, in SAN
    const char* inComment;    // what the comment gained; "" for nothing
  } const cases[] = {
      {{"a6 Ba4 Nf6 O-O", "Nf6 O-O"}, false, "a6", ConditionalMatch::kMatched, "Ba4", "if 4...Nf6 5.O-O", ""},
      {{"a6 Ba4", "Nf6 O-O"}, false, "Nf6", ConditionalMatch::kMatched, "0-0", "", ""},
      {{"a6 Ba4", "Nf6 O-O"}, false, "d6", ConditionalMatch::kDeviated, "", "",
       "Conditional lines not played after 3...d6: if 3...a6 4.Ba4; if 3...Nf6 4.0-0"},
      {{"a6 Ba4", "any Bxc6"}, false, "d6", ConditionalMatch::kMatched, "Bxc6", "", ""},
      // The reply to any move, made illegal by the move played.
      {{"a6 Ba4", "any Bxc6"}, false, "Nd4", ConditionalMatch::kMatched, "", "",
       "Conditional lines not played after 3...Nd4: if 3...a6 4.Ba4; if any 4.Bxc6"},
      // One line only: the second line replaces the first.
      {{"a6 Ba4", "Nf6 O-O"}, true, "a6", ConditionalMatch::kDeviated, "", "",
       "Conditional lines not played after 3...a6: if 3...Nf6 4.0-0"},
  };
  const ClockDate arrived = MakeDate(2026, 3, 10);  // the opponent's postmark
  for (const Case& c : cases) {
    Game g(kRuy);
    SetOneLineOnly(g.game, c.oneLine);
    g.Lines(c.lines);
    g.Enter(c.opponent, MakeDate(2026, 3, 2), arrived);
    const std::int16_t whiteTime = g.game.GetTimeW();
    const ConditionalMatch match = MatchConditional(g.game);
    EXPECT_EQ(match.kind, c.kind) << c.opponent;
    if (match.kind == ConditionalMatch::kMatched) {
      std::string reason;
      const EntryOutcome outcome = PlayConditionalReply(g.game, g.firstMove, match, reason);
      EXPECT_EQ(outcome, c.reply[0] != '\0' ? EntryOutcome::kRecorded : EntryOutcome::kRefused) << reason;
      if (outcome == EntryOutcome::kRecorded) {
        EXPECT_EQ(g.Newest(), c.reply);
        const HalfMoveClock& clock = g.game.Moves.Newest()->ClockW;
        EXPECT_EQ(clock.Received, arrived);
        EXPECT_EQ(clock.Sent, arrived);
        EXPECT_EQ(clock.Used, 0);
        EXPECT_EQ(g.game.GetTimeW(), whiteTime);
      } else {
        EXPECT_EQ(g.Newest(), c.opponent) << "the refused reply is not recorded";
      }
    } else if (match.kind == ConditionalMatch::kDeviated) {
      DropConditionals(g.game, "Conditional lines not played after " + match.move + ":");
    }
    EXPECT_EQ(g.Text(), c.treeAfter) << c.opponent;
    EXPECT_EQ(std::string(g.game.GetComment()), c.inComment) << c.opponent;
    EXPECT_EQ(ConditionalsApply(g.game), c.treeAfter[0] != '\0');
  }
}

TEST(Conditional, AFullCommentSaysItHeldOnlyPartOfTheLines) {
  Game g(kRuy);
  g.Lines({"a6 Ba4"});
  g.game.PutComment(std::string(kCommentSize - 20, 'c').c_str());
  EXPECT_FALSE(DropConditionals(g.game, "Conditional lines not played after 3...d6:"));
  EXPECT_EQ(std::string(g.game.GetComment()).size(), static_cast<std::size_t>(kCommentSize - 1));
  Game room(kRuy);
  room.Lines({"a6 Ba4"});
  EXPECT_TRUE(DropConditionals(room.game, "Dropped:"));
  EXPECT_EQ(std::string(room.game.GetComment()), "Dropped: if 3...a6 4.Ba4");
}

TEST(Conditional, TakingBackTheReplyGivesTheTreeBack) {
  Game g(kRuy);
  g.Lines({"a6 Ba4 Nf6 O-O", "Nf6 O-O"});
  const std::string before = g.Text();
  g.Enter("a6");
  std::string reason;
  ASSERT_EQ(PlayConditionalReply(g.game, g.firstMove, MatchConditional(g.game), reason), EntryOutcome::kRecorded);
  TakeBackWithConditionals(g.game);
  EXPECT_EQ(g.Text(), before);
  EXPECT_FALSE(ConditionalsApply(g.game)) << "the opponent's move still stands";
  TakeBackWithConditionals(g.game);
  EXPECT_TRUE(ConditionalsApply(g.game));
  g.Enter("a6");
  EXPECT_EQ(MatchConditional(g.game).kind, ConditionalMatch::kMatched);

  // Taking back the player's own move drops the lines that followed it.
  Game own(kRuy);
  own.Lines({"a6 Ba4"});
  TakeBackWithConditionals(own.game);
  EXPECT_FALSE(HasConditionals(own.game));
  EXPECT_EQ(std::string(own.game.GetComment()), "Conditional lines of a move taken back: if 3...a6 4.Ba4");
}

TEST(Conditional, TheGameFileKeepsTheTreeAndNothingElseChanges) {
  Game g(kRuy);
  const std::string plain = GameFileBytes(g.game);
  g.Lines({"a6 Ba4 Nf6 O-O", "Nf6 O-O", "any Bxc6"});
  SetOneLineOnly(g.game, false);
  const std::string bytes = GameFileBytes(g.game);
  EXPECT_NE(bytes.find("\x1A" "Pawnpost clock 1 \r\r\nconditionals 5 B all \r\r\nif 1 a6 Ba4 \r\r\nif 2 Nf6 0-0 \r\r\n"
                       "if 1 Nf6 0-0 \r\r\nif 1 any Bxc6 \r\r\nend \r\r\n"),
            std::string::npos);
  ChessGame read;
  ASSERT_EQ(ReadGameBytes(bytes, read), 1);
  EXPECT_EQ(ConditionalLinesText(read, LineNotation::kSan), g.Text());
  EXPECT_EQ(GameFileBytes(read), bytes);
  // The desk shows that the move went with lines.
  EXPECT_EQ(DeskStateText(SummariseGame(read, {}, MakeDate(2026, 3, 1))), "Waiting (conditional)");
  // Without its lines the game is written as it was before.
  ClearConditionals(g.game);
  EXPECT_EQ(GameFileBytes(g.game), plain);

  // A long en passant capture and a promotion keep their forms.
  Game lng({"e2-e4", "d7-d5", "e4-e5"}, kLongAlgebraic);
  lng.Lines({"f7-f5 e5xf6 ep", "b7-b5 a2-a4"});
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(GameFileBytes(lng.game), back), 1);
  EXPECT_EQ(ConditionalLinesText(back, LineNotation::kGame), "if 2...f7-f5 3.e5xf6 ep; if 2...b7-b5 3.a2-a4");

  // Damaged lines are refused as a damaged section is.
  const std::string good = GameFileBytes(g.game);
  for (const char* damaged : {"if 2 a6 Ba4 \r\r\n", "conditionals 99 B all \r\r\nif 1 a6 Ba4 \r\r\n",
                              "conditionals 5 X all \r\r\nif 1 a6 Ba4 \r\r\n", "conditionals 5 B all \r\r\n",
                              "conditionals 5 B all \r\r\nif 1 any Ba4 \r\r\nif 2 a6 Ba4 \r\r\n",
                              "conditionals 5 B one \r\r\nif 1 a6 Ba4 \r\r\nif 1 h6 Ba4 \r\r\n"}) {
    const std::string file = good + "\x1A" "Pawnpost clock 1 \r\r\n" + damaged + "end \r\r\n";
    ChessGame r;
    EXPECT_EQ(ReadGameBytes(file, r), 0) << damaged;
  }
}

TEST(Conditional, PgnWritesEachLineAsAVariationAndReadsItBack) {
  Game g(kRuy);
  std::string plain, reason;
  ASSERT_EQ(pgn::WriteGame(g.game, plain, reason), 1);
  g.Lines({"a6 Ba4 Nf6 O-O", "Nf6 O-O"});
  std::string text;
  ASSERT_EQ(pgn::WriteGame(g.game, text, reason), 1);
  EXPECT_NE(OneLine(text).find("3. Bb5 ({conditional} 3. Bb5 a6 4. Ba4 Nf6 5. O-O) ({conditional} 3. Bb5 Nf6 4. O-O) *"),
            std::string::npos)
      << text;
  EXPECT_EQ(PgnExtractSays(text), "");
  ChessGame read;
  ASSERT_EQ(pgn::ReadGame(text, read, reason), 1) << reason;
  EXPECT_EQ(ConditionalLinesText(read, LineNotation::kSan), g.Text());
  ClearConditionals(g.game);
  std::string again;
  ASSERT_EQ(pgn::WriteGame(g.game, again, reason), 1);
  EXPECT_EQ(again, plain);

  // A line after Black's move, and "any" as a null move.
  Game black({"d4", "d5", "c4", "e6"});
  black.Lines({"Nc3 Nf6", "any c6"});
  ASSERT_EQ(pgn::WriteGame(black.game, text, reason = ""), 1);
  EXPECT_NE(OneLine(text).find("2. c4 e6 ({conditional} 2... e6 3. Nc3 Nf6) ({conditional} 2... e6 3. -- c6)"),
            std::string::npos)
      << text;
  EXPECT_EQ(PgnExtractSays(text), "");
  ASSERT_EQ(pgn::ReadGame(text.substr(text.rfind("[Event")), read, reason), 1) << reason;
  EXPECT_EQ(ConditionalLinesText(read, LineNotation::kSan), black.Text());

  // An illegal move of a line refuses the game, naming it; other
  // variations are passed over as ever.
  const std::string bad = "1. e4 e5 2. Nf3 ({conditional} 2. Nf3 Nc6 3. Bb5 a6 4. Bxh7) *";
  EXPECT_EQ(pgn::ReadGame(bad, read, reason), 0);
  EXPECT_EQ(reason.rfind("Conditional line 1, ", 0), 0u) << reason;
  EXPECT_NE(reason.find("4.Bxh7"), std::string::npos) << reason;
  ASSERT_EQ(pgn::ReadGame("1. e4 e5 (1... c5 2. Nf3) 2. Nf3 ({conditional} 2. Nf3 Nc6 3. Bb5) 2... Nc6 *", read,
                          reason),
            1);
  EXPECT_FALSE(HasConditionals(read)) << "a line before the last move is passed over";
}

// The same game read again with the opponent's move takes the lines along;
// a game that went elsewhere does not.
TEST(Conditional, AGameReadAgainWithTheOpponentsMoveKeepsTheLines) {
  Game held({"e2-e4", "e7-e5", "g1-f3", "b8-c6", "f1-b5"}, kLongAlgebraic);
  held.Lines({"a7-a6 b5-a4", "g8-f6 e1-g1", "any Bxc6"});
  struct Case {
    const char* pgn;
    bool carried;
    ConditionalMatch::Kind kind;
  } const cases[] = {
      {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *", true, ConditionalMatch::kMatched},
      {"1. e4 e5 2. Nf3 Nc6 3. Bb5 d6 *", true, ConditionalMatch::kMatched},  // any
      {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 *", false, ConditionalMatch::kNone},
      {"1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 *", false, ConditionalMatch::kNone},
  };
  for (const Case& c : cases) {
    ChessGame read;
    std::string reason;
    ASSERT_EQ(pgn::ReadGame(c.pgn, read, reason), 1) << reason;
    EXPECT_EQ(CarryConditionals(held.game, read), c.carried) << c.pgn;
    EXPECT_EQ(MatchConditional(read).kind, c.kind) << c.pgn;
  }
  // The reply to any move reads as it would after a pass.
  EXPECT_EQ(ConditionalLinesText(held.game, LineNotation::kSan), "if 3...a6 4.Ba4; if 3...Nf6 4.O-O; if any 4.Bxc6");
  EXPECT_EQ(ConditionalLinesText(held.game, LineNotation::kNumbers), "if 3...1716 4.2514; if 3...7866 4.5171; if any 4.2536");
}

// Moves recorded after the lines without them (a server that played them):
// a pair of a line takes the tree down; anything else drops it.
TEST(Conditional, MovesRecordedAfterTheLinesMoveThemAlong) {
  const struct {
    std::vector<const char*> moves;
    bool changed;
    const char* tree;     // after, in SAN
    const char* comment;  // what the comment gained
  } cases[] = {
      {{"a6", "Ba4"}, true, "if 4...Nf6 5.O-O", ""},
      {{"a6", "Ba4", "Nf6", "O-O"}, true, "", ""},
      {{"a6"}, false, "if 3...a6 4.Ba4 4...Nf6 5.O-O; if any 4.Bxc6", ""},
      {{"d6", "Bxc6+"}, true, "", ""},  // any
      {{"a6", "Bxc6"}, true, "", "Conditional lines of an earlier move: if 3...a6 4.Ba4 4...Nf6 5.0-0; if any 4.Bxc6"},
      {{"a6", "Ba4", "b5", "Bb3"}, true, "", "Conditional lines not played after 4...b5: if 4...Nf6 5.0-0"},
  };
  for (const auto& c : cases) {
    Game g(kRuy);
    g.Lines({"a6 Ba4 Nf6 O-O", "any Bxc6"});
    for (const char* m : c.moves) g.Enter(m);
    EXPECT_EQ(FollowConditionals(g.game), c.changed) << c.moves.size();
    EXPECT_EQ(g.Text(), c.tree) << c.moves.back();
    EXPECT_EQ(std::string(g.game.GetComment()), c.comment) << c.moves.back();
  }
}

// Random legal games: a line of the next legal moves is taken wherever the
// game stands, and played when the opponent makes its first move.
TEST(Conditional, RandomGamesTakeAndPlayTheirLines) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const support::ModelGame model = support::RandomGame(seed, 60);
    if (model.moves.size() < 4) continue;
    const std::size_t cut = model.moves.size() - 3;
    Game g({});
    for (std::size_t i = 0; i < cut; ++i) g.Enter(model.moves[i].abv.c_str());
    std::vector<std::string> line = {model.moves[cut].lng, model.moves[cut + 1].abv};
    std::string reason;
    ASSERT_TRUE(AddConditionalLine(g.game, line, reason)) << seed << ": " << reason;
    g.Enter(model.moves[cut].abv.c_str());
    const ConditionalMatch match = MatchConditional(g.game);
    ASSERT_EQ(match.kind, ConditionalMatch::kMatched) << seed;
    ASSERT_EQ(PlayConditionalReply(g.game, g.firstMove, match, reason), EntryOutcome::kRecorded) << seed << reason;
    EXPECT_EQ(support::BoardOf(g.game), model.boards[cut + 1]) << seed;
  }
}

}  // namespace
