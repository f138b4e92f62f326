// The game file and the exported score: exact bytes, a golden file of a real
// game, round trips, refused damaged files and the reading tolerances.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chessfile.h"
#include "game_support.h"

namespace {

// Four bytes: a blank, two carriage returns and a line feed. Offsets further down, such as the 6
// and the 3 taken from a length, count on this size.
const std::string kEnd = " \r\r\n";

// The last line gets its ending too, so the position can be appended directly.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + kEnd;
  return out;
}

// 32 records of six characters, in the order piece, colour, file, rank, alive, origin. White's
// pieces come first, then White's pawns, Black's pieces and Black's pawns, so record 12 is White's
// e-pawn, 16 Black's rook on a8 and 27 Black's d-pawn. Tests reach a record at 6 times its number.
const std::string kStartPosition =
    "RWa111NWb111BWc111QWd111KWe111BWf111NWg111RWh111"
    "PWa211PWb211PWc211PWd211PWe211PWf211PWg211PWh211"
    "RBa811NBb811BBc811QBd811KBe811BBf811NBg811RBh811"
    "PBa711PBb711PBc711PBd711PBe711PBf711PBg711PBh711";

// Every stored field of a game, in words, for readable comparisons.
std::string Describe(ChessGame& g) {
  // Two games count as equal in these tests when their descriptions match, so a new stored field
  // has to be added here or its loss goes unnoticed. En passant is included although the file does
  // not hold it; a test that rereads a game must set it on one side first.
  std::ostringstream out;
  // The brackets make blanks at either end of a text visible when a comparison fails.
  out << "W[" << g.PlayerW << "] B[" << g.PlayerB << "] O[" << g.Opening << "] D[" << g.Date << "] E[" << g.Event
      << "] C[" << g.Comment << "]\n"
      << g.PlayerWRating << ' ' << g.PlayerBRating << ' ' << g.Notation << ' ' << g.Resolution << ' ' << g.TimeW
      << ' ' << g.TimeB << " castle " << g.BlackCanCastleK << g.BlackCanCastleQ << g.WhiteCanCastleK
      << g.WhiteCanCastleQ << " flip " << g.IsBoardFlip << " ep " << g.EnPassant << '\n';
  // The pairs come off the front of the list and go back on at its end, so after n turns the list
  // is in its old order. Without the PutMove the description would use up the game it describes,
  // which is also why g is not const.
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove m = g.GetMove();
    out << m.MoveNum << " [" << m.MoveW << "] [" << m.MoveB << "]\n";
    g.PutMove(m);
  }
  for (const ChessPos& p : g.PosArray) out << p.Piece << p.Color << p.File << p.Rank << p.Alive << p.Origin << ' ';
  return out.str();
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the carriage returns as they are on platforms that translate line ends. A
  // file that cannot be opened gives an empty string and no error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The real game behind the golden file: en passant, both castlings, a
// promotion, a pair waiting for Black, a comment of two lines.
void PlayGoldenGame(ChessGame& g) {
  support::NewGame(g, kAbbreviated);
  support::MoveEntry entry(g);
  // 17 half-moves: eight full pairs and White's ninth, d3. gxh8 is entered without naming a piece
  // and gives the queen seen on h8 in the golden test.
  const char* const moves[] = {"e4",   "d5",    "e5",  "f5",  "exf6 ep", "Nc6", "fxg7", "Bf5", "Nf3",
                               "Qd6",  "Be2",   "0-0-0", "0-0", "e5",     "gxh8", "Nf6", "d3"};
  char side = 'W';
  for (const char* m : moves) {
    // A failing ASSERT leaves only this helper, which must return void for that reason; the
    // calling test goes on with the moves entered so far.
    ASSERT_EQ(entry.Add(m, side), 1) << m << ": " << message;
    side = side == 'W' ? 'B' : 'W';
  }
  g.PutPlayerW("Ada Lindqvist");
  g.PutPlayerB("Piet van Roon");
  g.PutOpening("Scandinavian, advance");
  g.PutDate("12.03.1994");
  g.PutEvent("Nordic Postal Cup, round 2");
  g.PutComment("Black's rook on h8 fell to the promotion.\r\nWhite to play 9 d3 next.");
  g.PutPlayerWRating(1850);
  g.PutPlayerBRating(2015);
  g.PutTimeW(14);
  g.PutTimeB(-3);
}

TEST(GameFileTest, NewGameIsWrittenByteForByte) {
  ChessGame g;
  support::NewGame(g, kAbbreviated);
  // 79 characters is the most a header field holds, so this is the longest name that must be
  // written whole.
  g.PutPlayerW(std::string(79, 'w').c_str());
  g.PutPlayerB("B");
  g.PutPlayerWRating(1850);
  g.PutPlayerBRating(-7);
  g.SetBlackCanCastleK(1);
  g.SetBlackCanCastleQ(0);
  g.SetWhiteCanCastleK(0);
  g.SetWhiteCanCastleQ(0);
  const std::string expected = Lines({std::string(79, 'w'), "B", "", "", "", "1850", "-7", "3", "4", "0", "0", "1", "0",
                                      "0", "0", "0", "", "1", "1 WW BB"}) +
                               kStartPosition;
  EXPECT_EQ(GameFileBytes(g), expected);
  // The line ending is spelled out byte by byte here because expected is built with kEnd, and a
  // slip in kEnd would otherwise go unseen. The length 9 is the line feed before, four digits, and
  // the four bytes of the ending.
  EXPECT_NE(expected.find(std::string("\n1850 \r\r\n", 9)), std::string::npos);
  EXPECT_EQ(kStartPosition.size(), 192u);
}

TEST(GameFileTest, EmptiedListHasNoPairLines) {
  ChessGame g;
  support::NewGame(g, kLongAlgebraic);
  // A new game starts with one empty pair, written as 1 WW BB. Clearing the list gives the other
  // case, a count of 0 followed at once by the position.
  g.FlMoves();
  const std::string bytes = GameFileBytes(g);
  // The 6 is the line feed before the count, the digit 0 and the four bytes of kEnd; the 192 is
  // the position.
  EXPECT_EQ(bytes.substr(bytes.size() - 192 - 6), "\n0" + kEnd + kStartPosition);
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(bytes, back), 1);
  EXPECT_EQ(back.GetNumberOfMoves(), 0);
  EXPECT_EQ(HoldsOnlyTheEmptyFirstPair(back), 0);
}

TEST(GameFileTest, CapturedAndPromotedPiecesAreStoredAsHeld) {
  ChessGame g;
  support::NewGame(g, kLongAlgebraic);
  support::MoveEntry entry(g);
  // The e-pawn goes by d5, c6 and b7 to a8, taking three pawns and a rook, so one short game gives
  // captured pieces and a promoted one.
  for (const char* m : {"e2-e4", "d7-d5", "e4xd5", "c7-c6", "d5xc6", "d8-d7", "c6xb7", "d7-c6", "b7xa8"}) {
    // The knight is passed with every move but matters only for b7xa8, the one promotion. The side
    // comes from the game itself instead of being counted here.
    ASSERT_EQ(entry.Add(m, g.GetNumberOfMoves() > 0 && SideToMove(g) == 'B' ? 'B' : 'W', 'N'), 1) << m;
  }
  // The position has no line ending and is the last thing in the file, so it is cut off by
  // counting back from the end.
  const std::string position = GameFileBytes(g).substr(GameFileBytes(g).size() - 192);
  EXPECT_EQ(position.substr(6 * 12, 6), "NWa810");  // the e-pawn, now a knight on a8
  EXPECT_EQ(position.substr(6 * 16, 6), "RBa801");  // taken on a8, never moved
  EXPECT_EQ(position.substr(6 * 27, 6), "PBd500");  // taken on d5
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(GameFileBytes(g), back), 1);
  EXPECT_EQ(support::BoardOf(back), support::BoardOf(g));
  EXPECT_EQ(Describe(back), Describe(g));
}

TEST(GameFileTest, GoldenFileOfARealGame) {
  ChessGame g;
  PlayGoldenGame(g);
  const std::string golden = ReadFile(PAWNPOST_TEST_DATA "/golden_game.chs");
  const std::string written = GameFileBytes(g);
  // On a difference the bytes go to a temporary file, where they can be compared with the golden
  // one by a tool; printing them would hide the control characters.
  if (written != golden) {
    std::ofstream(testing::TempDir() + "golden_game.actual.chs", std::ios::binary) << written;
    ADD_FAILURE() << "written bytes differ; see " << testing::TempDir() << "golden_game.actual.chs";
  }
  EXPECT_NE(golden.find("3 exf6_ep Nc6" + kEnd), std::string::npos);
  EXPECT_NE(golden.find("9 d3 BB" + kEnd), std::string::npos);
  EXPECT_NE(golden.find("promotion.\x14White"), std::string::npos);

  ChessGame back;
  back.SetEnPassant(1);  // not stored: keeps the value in memory
  ASSERT_EQ(ReadGameBytes(golden, back), 1);
  // back was given 1 before the read. Setting the same value on g makes the next comparison fail
  // if reading changes it.
  g.SetEnPassant(1);
  EXPECT_EQ(Describe(back), Describe(g));
  // Eight rows from rank 8 down to rank 1, files a to h, White in capitals. The first row shows
  // Black's king on c8 and rook on d8 after castling, and the promoted queen on h8.
  EXPECT_EQ(support::BoardOf(back), 
            "..kr.b.Q" "ppp....p" "..nq.n.." "...ppb.." "........" "...P.N.." "PPP.BPPP" "RNBQ.RK.");
}

TEST(GameFileTest, RandomRecordsComeBackWhole) {
  // The fixed seed repeats the same games on every run of a build, so the round number printed on
  // failure is enough to find the case again.
  std::mt19937 rng(7);
  auto pick = [&](const char* set) { return set[rng() % std::strlen(set)]; };
  // Lengths run from 0 to max inclusive, so empty texts and full fields both occur.
  auto text = [&](int max, const char* set) {
    std::string s(rng() % (max + 1), ' ');
    for (char& c : s) c = pick(set);
    return s;
  };
  const char* printable = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?'\"()-+=/_#";
  for (int round = 0; round < 200; ++round) {
    ChessGame g;
    g.PutPlayerW(text(79, printable).c_str());
    g.PutPlayerB(text(79, printable).c_str());
    g.PutOpening(text(79, printable).c_str());
    g.PutDate(text(79, printable).c_str());
    g.PutEvent(text(79, printable).c_str());
    std::string comment = text(1199, printable);
    // Each break replaces two characters, which keeps the length within the field, and the step of
    // at least 2 keeps one break from overwriting half of another. Only whole CR LF pairs are put
    // in, since a lone CR or LF would come back as a pair and fail the comparison.
    for (std::size_t at = rng() % 300; at + 1 < comment.size(); at += 2 + rng() % 300) comment.replace(at, 2, "\r\n");
    g.PutComment(comment.c_str());
    std::int16_t* numbers[] = {&g.PlayerWRating,   &g.PlayerBRating,   &g.Notation,        &g.Resolution,
                               &g.TimeW,           &g.TimeB,           &g.BlackCanCastleK, &g.BlackCanCastleQ,
                               &g.WhiteCanCastleK, &g.WhiteCanCastleQ, &g.IsBoardFlip};
    // The cast keeps the low 16 bits, so negative and extreme values occur. Notation and
    // Resolution are then set again, because the reader refuses values outside their ranges.
    for (std::int16_t* n : numbers) *n = static_cast<std::int16_t>(rng());
    g.Notation = rng() % 2 ? kLongAlgebraic : kAbbreviated;
    g.Resolution = static_cast<std::int16_t>(kWhiteWon + rng() % 4);
    g.FlMoves();
    const int pairs = rng() % 40;
    for (int i = 0; i < pairs; ++i) {
      ChessMove m;
      m.MoveNum = static_cast<std::int16_t>(i + 1);
      // Move texts with inner blanks, never ending in one.
      std::string w = text(8, "abcdefgh12345678x- NBRQK+=ep") + pick("abcdefgh12345678");
      // Only the last pair may lack Black's move, as in a real score. At most 8 characters plus
      // the closing one make 9, the longest move text the field holds.
      std::string b = i + 1 == pairs && rng() % 2 ? "" : text(8, "abcdefgh12345678x- NBRQK+=ep") + pick("12345678");
      CopyText(m.MoveW, w.c_str());
      CopyText(m.MoveB, b.c_str());
      g.PutMove(m);
    }
    // Marks squares with a living piece, since the reader refuses two of them on one square. A
    // captured piece leaves its square free for a later one. With 32 pieces and 64 squares the
    // search for a free square always ends.
    bool used[64] = {};
    for (ChessPos& p : g.PosArray) {
      int square;
      do square = rng() % 64;
      while (used[square]);
      used[square] = rng() % 4 != 0;
      // Square 27, for instance, becomes file 27 % 8 = 3, d, and rank 27 / 8 = 3, the character 4.
      p = ChessPos{pick("KQRBNP"), pick("WB"), static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8),
                   static_cast<std::int16_t>(used[square]), static_cast<std::int16_t>(rng() % 2)};
    }
    ChessGame back;
    ASSERT_EQ(ReadGameBytes(GameFileBytes(g), back), 1) << round;
    // En passant is not in the file, so it is copied over before the comparison.
    back.SetEnPassant(g.IsEnPassant());
    ASSERT_EQ(Describe(back), Describe(g)) << round;
  }
}

// Blanks in move texts: trailing ones are dropped, inner ones written '_';
// files holding "exd6 ep" with its blank read alike.
TEST(GameFileTest, BlanksInMoveTexts) {
  ChessGame g;
  support::NewGame(g, kLongAlgebraic);
  g.FlMoves();
  // Each row gives the two texts held, the line they must be written as, and the two texts that
  // must come back. In the third row a White text of blanks alone counts as no move and is written
  // as WW.
  const struct { const char* w; const char* b; const char* line; const char* backW; const char* backB; } cases[] = {
      {"e5xd6 ep", "e7 e5", "1 e5xd6_ep e7_e5", "e5xd6 ep", "e7 e5"},
      {"e2-e4   ", "", "2 e2-e4 BB", "e2-e4", ""},
      {" ", "d7-d5", "3 WW d7-d5", "", "d7-d5"},
  };
  for (const auto& c : cases) {
    ChessMove m;
    m.MoveNum = static_cast<std::int16_t>(g.GetNumberOfMoves() + 1);
    CopyText(m.MoveW, c.w);
    CopyText(m.MoveB, c.b);
    g.PutMove(m);
  }
  const std::string bytes = GameFileBytes(g);
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(bytes, back), 1);
  for (const auto& c : cases) {
    // The pairs come back in the order they were put in, so each GetMove belongs to the row being
    // checked.
    EXPECT_NE(bytes.find(c.line + kEnd), std::string::npos) << c.line;
    const ChessMove m = back.GetMove();
    EXPECT_STREQ(m.MoveW, c.backW);
    EXPECT_STREQ(m.MoveB, c.backB);
  }

  // As typed, with the blank: a lone "ep" joins the word before it.
  const struct { const char* line; const char* w; const char* b; } typed[] = {
      {"12 exd6 ep Nf6", "exd6 ep", "Nf6"},
      {"12 Nf3 exd3 ep", "Nf3", "exd3 ep"},
      {"12  exd6  ep   exd3 ep ", "exd6 ep", "exd3 ep"},
      {"12 e4 ep", "e4", "ep"},
  };
  // These lines are built by hand because the writer would put an underscore for the blank. In the
  // last row ep stays Black's word: joining it to e4 would leave the pair without a second text.
  for (const auto& t : typed) {
    std::string file = Lines({"", "", "", "", "", "0", "0", "3", "4", "0", "0", "1", "1", "1", "1", "0", "", "1", t.line}) +
                       kStartPosition;
    ChessGame h;
    ASSERT_EQ(ReadGameBytes(file, h), 1) << t.line;
    const ChessMove m = h.GetMove();
    // The number is taken from the line, although this is the only pair in the list.
    EXPECT_EQ(m.MoveNum, 12);
    EXPECT_STREQ(m.MoveW, t.w) << t.line;
    EXPECT_STREQ(m.MoveB, t.b) << t.line;
  }
}

// Line breaks of the comment become 0x14 and come back as CR LF; a comment
// written on one line reads unchanged.
TEST(GameFileTest, LineBreaksInTheComment) {
  // The split before fourth and feed is needed: a hex escape takes in all hex digits that follow,
  // and f is one.
  const struct { const char* held; const char* written; const char* back; } cases[] = {
      {"one line, no break", "one line, no break", "one line, no break"},
      {"first\r\nsecond\r\n\r\nfourth", "first\x14second\x14\x14" "fourth", "first\r\nsecond\r\n\r\nfourth"},
      {"lone\nfeed and lone\rreturn", "lone\x14" "feed and lone\x14return", "lone\r\nfeed and lone\r\nreturn"},
  };
  for (const auto& c : cases) {
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    g.PutComment(c.held);
    const std::string bytes = GameFileBytes(g);
    // Searching with a line ending on both sides shows that the comment fills exactly one line of
    // the file.
    EXPECT_NE(bytes.find(kEnd + c.written + kEnd), std::string::npos) << c.held;
    ChessGame back;
    ASSERT_EQ(ReadGameBytes(bytes, back), 1);
    EXPECT_STREQ(back.GetComment(), c.back);
  }
  // A break that no longer fits the field is left out whole.
  std::string full = std::string(1198, 'c') + "\x14" + "x";
  // The break is one byte in the file but two in memory: 1198 + 2 = 1200, one more than the 1199
  // the field holds. The x after it is dropped as well, so the text does not run on without its
  // break.
  std::string file = Lines({"", "", "", "", "", "0", "0", "3", "4", "0", "0", "1", "1", "1", "1", "0", full, "0"}) +
                     kStartPosition;
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(file, back), 1);
  EXPECT_EQ(std::string(back.GetComment()), std::string(1198, 'c'));
}

// Lines ending in blank CR LF or blank LF read as the written ones; over-long
// texts are cut to their fields; blanks and line ends after the position are
// tolerated; a file holding only the empty first pair is recognised.
TEST(GameFileTest, ReadingTolerances) {
  ChessGame g;
  PlayGoldenGame(g);
  const std::string written = GameFileBytes(g);
  // The search goes on after the text put in, so a replacement is never searched again.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = written;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
  };
  // The comment's own break is the byte 0x14 in the file, so changing the line ends does not touch
  // it.
  const std::string variants[] = {replaced(kEnd, " \r\n"), replaced(kEnd, " \n"), replaced(kEnd, "\n"),
                                  written + " \r\n\n  ", written + "\x1A" + "anything after the end mark"};
  for (const std::string& v : variants) {
    ChessGame back;
    ASSERT_EQ(ReadGameBytes(v, back), 1);
    back.SetEnPassant(g.IsEnPassant());
    EXPECT_EQ(Describe(back), Describe(g));
  }

  // The length 8 is needed to carry the NUL and the word after it into the string. The ratings
  // show how numbers are read: leading blanks and a plus sign are accepted, and reading stops at
  // the first character that is no digit, so -3x gives -3.
  std::string longer = Lines({std::string(200, 'n'), std::string("cut\0here", 8), "", "", "", "+12", "  -3x", "3", "4", "70000", "0", "1", "1",
                              "1", "1", "0", std::string(3000, 'c'), "1", "1 abcdefghijkl WW"}) +
                       kStartPosition;
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(longer, back), 1);
  EXPECT_EQ(std::string(back.GetPlayerW()), std::string(79, 'n'));
  EXPECT_STREQ(back.GetPlayerB(), "cut");  // a NUL ends the text
  EXPECT_EQ(std::string(back.GetComment()), std::string(1199, 'c'));
  EXPECT_EQ(back.GetPlayerWRating(), 12);
  EXPECT_EQ(back.GetPlayerBRating(), -3);
  EXPECT_EQ(back.GetTimeW(), 4464);  // the low 16 bits of 70000
  const ChessMove m = back.GetMove();
  // Twelve letters are cut to nine, the size of a move text.
  EXPECT_STREQ(m.MoveW, "abcdefghi");
  EXPECT_STREQ(m.MoveB, "WW");  // only White's half has the placeholder WW

  ChessGame fresh;
  support::NewGame(fresh, kAbbreviated);
  ChessGame reread;
  ASSERT_EQ(ReadGameBytes(GameFileBytes(fresh), reread), 1);
  EXPECT_EQ(HoldsOnlyTheEmptyFirstPair(reread), 1);
  // A game with real moves must not be taken for a fresh one.
  EXPECT_EQ(HoldsOnlyTheEmptyFirstPair(g), 0);
}

// Cut and corrupted copies of the golden file are refused, and the game in
// hand stays as it was.
TEST(GameFileTest, DamagedFilesAreRefused) {
  const std::string golden = ReadFile(PAWNPOST_TEST_DATA "/golden_game.chs");
  ASSERT_FALSE(golden.empty());
  auto line = [&](int n) {  // offset of line n (from 1)
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) at = golden.find('\n', at) + 1;
    return at;
  };
  auto replaceLine = [&](int n, const std::string& text) {
    std::string s = golden;
    const std::size_t at = line(n);
    s.replace(at, golden.find('\n', at) - at - 3, text);
    return s;
  };
  // Overwrites as many bytes as text has, so the file keeps its length and the offsets behind the
  // change stay valid.
  auto replaceAt = [&](std::size_t at, const std::string& text) {
    std::string s = golden;
    s.replace(at, text.size(), text);
    return s;
  };
  const std::size_t position = golden.size() - 192;
  // Most rows change one thing in a good file. The golden game has nine pairs, so counts of 8 and
  // 10 contradict the lines that follow. 65537 and 65538 would become 1 and 2 in 16 bits, so they
  // must be refused before the value is narrowed. Record 3 is White's queen; record 9 is White's
  // b-pawn, moved here onto a2, where the a-pawn still stands.
  const struct { const char* what; std::string bytes; } cases[] = {
      {"empty", ""},
      {"foreign text", "[Event \"Casual\"]\n[White \"A\"]\n\n1. e4 e5 *\n"},
      {"rating without a number", replaceLine(6, "high")},
      {"castling line empty", replaceLine(12, "")},
      {"pair count without a number", replaceLine(18, "nine")},
      {"pair count negative", replaceLine(18, "-1")},
      {"pair count one more", replaceLine(18, "10")},
      {"pair count one less", replaceLine(18, "8")},
      {"pair count zero", replaceLine(18, "0")},
      {"pair count 65537, which wraps to 1", replaceLine(18, "65537")},
      {"pair count above 32767", replaceLine(18, "32768")},
      {"notation -1", replaceLine(8, "-1")},
      {"notation 0", replaceLine(8, "0")},
      {"notation 4", replaceLine(8, "4")},
      {"notation 65538, which wraps to 2", replaceLine(8, "65538")},
      {"result 0", replaceLine(9, "0")},
      {"result 5", replaceLine(9, "5")},
      {"pair line of two words", replaceLine(20, "2 e5")},
      {"pair line of four words", replaceLine(20, "2 e5 f5 Nc3")},
      {"pair number not a number", replaceLine(20, "x e5 f5")},
      {"pair line missing", golden.substr(0, line(20)) + golden.substr(line(21))},
      {"header line missing", golden.substr(line(2))},
      {"position one byte short", golden.substr(0, golden.size() - 1)},
      {"position cut by 0x1A", replaceAt(position + 100, "\x1A")},
      {"bytes after the position", golden + "PWa211"},
      {"piece letter", replaceAt(position + 6 * 3, "X")},
      {"colour", replaceAt(position + 6 * 3 + 1, "w")},
      {"file", replaceAt(position + 6 * 3 + 2, "i")},
      {"rank", replaceAt(position + 6 * 3 + 3, "9")},
      {"rank zero", replaceAt(position + 6 * 3 + 3, "0")},
      {"two living pieces on one square", replaceAt(position + 6 * 9, "PWa2")},
      {"larger than any game", golden + std::string(kGameFileLimit, ' ')},
  };
  ChessGame hand;
  PlayGoldenGame(hand);
  // The other name makes a partial read visible: otherwise hand equals the golden game, and fields
  // copied before the refusal would not show.
  hand.PutPlayerW("The game in hand");
  const std::string before = Describe(hand);
  for (const auto& c : cases) {
    EXPECT_EQ(ReadGameBytes(c.bytes, hand), 0) << c.what;
    EXPECT_EQ(Describe(hand), before) << c.what;
  }
  // Every cut short of the whole file.
  for (std::size_t n = 0; n < golden.size(); ++n) {
    // ASSERT instead of EXPECT, so that a general failure is reported once and not for every
    // length.
    ASSERT_EQ(ReadGameBytes(golden.substr(0, n), hand), 0) << "cut at " << n;
  }
  EXPECT_EQ(Describe(hand), before);
  // Why: too large, or damaged.
  GameFileFault fault = GameFileFault::None;
  // Blanks after the position are tolerated in themselves, so it is the size alone that gets this
  // file refused.
  EXPECT_EQ(ReadGameBytes(golden + std::string(kGameFileLimit, ' '), hand, &fault), 0);
  EXPECT_EQ(fault, GameFileFault::TooLarge);
  EXPECT_EQ(ReadGameBytes(replaceLine(9, "5"), hand, &fault), 0);
  EXPECT_EQ(fault, GameFileFault::Damaged);
  // A captured piece may share its square with a living one.
  EXPECT_EQ(ReadGameBytes(replaceAt(position + 6 * 9, "PWa201"), hand), 1);
}

// Whatever a text holds, the game written reads back: CR, LF and 0x1A in a
// header text become blanks, 0x1A and 0x14 in the comment become blanks, and
// a text cut to its field is never cut inside a character. Each row is one
// text put into every header field, or into the comment.
TEST(GameFileTest, HostileTextsComeBackAsWritten) {
  // Six letters of two bytes, a comma and a blank make 14 bytes; 32 more letters reach 78. The
  // next would need bytes 79 and 80, so the cut falls at 78.
  const std::string cyrillic79 = std::string("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2") + ", " +
                                 [] { std::string s; for (int i = 0; i < 40; ++i) s += "\xD0\x96"; return s; }();
  std::string chinese;
  for (int i = 0; i < 30; ++i) chinese += "\xE6\x9D\x8E";  // 李, three bytes each: 90 bytes
  // In the Latin-1 row the held text is two characters whose Latin-1 bytes, C3 A9, would also be
  // valid UTF-8 for one other character. Such a game has to be written in UTF-8 to come back
  // unchanged.
  const struct { const char* what; std::string held; std::string back; } headers[] = {
      {"line break pasted into a name", "Ann\r\nSmith", "Ann  Smith"},
      {"lone LF and lone CR", "Ann\nB\rC", "Ann B C"},
      {"0x1A from an imported tag", "Ann\x1A" "Smith", "Ann Smith"},
      {"other control characters stay", "tab\there\x01\x14\x7F", "tab\there\x01\x14\x7F"},
      {"Polish", "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87", "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87"},
      {"Russian", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2, \xD0\x9F\xD1\x91\xD1\x82\xD1\x80",
       "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2, \xD0\x9F\xD1\x91\xD1\x82\xD1\x80"},
      {"Chinese", "\xE6\x9D\x8E Memorial", "\xE6\x9D\x8E Memorial"},
      {"Latin-1 that reads as UTF-8 when written so", "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
      {"Cyrillic cut at 79 bytes, between characters", cyrillic79, cyrillic79.substr(0, 78)},
      {"Chinese cut at 79 bytes, between characters", chinese, chinese.substr(0, 78)},
      {"a byte that is no UTF-8 is taken as Latin-1", "Jos\xE9", "Jos\xC3\xA9"},
  };
  for (const auto& c : headers) {
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    // Through a char pointer the size of the array is lost, so it is passed along; the
    // two-argument CopyText is used on the arrays themselves.
    for (char* field : {g.PlayerW, g.PlayerB, g.Opening, g.Date, g.Event}) CopyText(field, kHeaderTextSize, c.held.c_str());
    ChessGame back;
    ASSERT_EQ(ReadGameBytes(GameFileBytes(g), back), 1) << c.what;
    for (const char* field : {back.PlayerW, back.PlayerB, back.Opening, back.Date, back.Event})
      EXPECT_EQ(std::string(field), c.back) << c.what;
    // A second round trip must change nothing more: what the first one replaced or cut has
    // settled.
    ChessGame again;
    ASSERT_EQ(ReadGameBytes(GameFileBytes(back), again), 1) << c.what;
    EXPECT_EQ(Describe(again), Describe(back)) << c.what;
  }
  // 399 characters of three bytes make 1197. Another would need 1200, more than the 1199 the field
  // holds.
  std::string longComment;
  while (longComment.size() < 1197) longComment += "\xE6\x9D\x8E";
  // In the file 0x14 stands for a line break, so one held in the comment has to be replaced, or it
  // would come back as a break.
  const struct { const char* what; std::string held; std::string back; } comments[] = {
      {"0x1A in an imported comment", "before\x1A" "after", "before after"},
      {"0x14, the byte of a line break", "one\x14two", "one two"},
      {"breaks of the editor", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
      {"Chinese to the limit, cut between characters", longComment, longComment.substr(0, 1197)},
  };
  for (const auto& c : comments) {
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    g.PutComment(c.held.c_str());
    ChessGame back;
    ASSERT_EQ(ReadGameBytes(GameFileBytes(g), back), 1) << c.what;
    EXPECT_EQ(std::string(back.GetComment()), c.back) << c.what;
  }
  // Move texts holding what would end a line or the data.
  ChessGame g;
  support::NewGame(g, kAbbreviated);
  g.FlMoves();
  ChessMove m;
  m.MoveNum = 1;
  // The two blanks that replace CR and LF are inner ones, so they are written as underscores and
  // e4 and x stay one word. In Black's text the blank comes last and is dropped.
  CopyText(m.MoveW, "e4\r\nx");
  CopyText(m.MoveB, "e5\x1A");
  g.PutMove(m);
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(GameFileBytes(g), back), 1);
  const ChessMove pair = back.GetMove();
  EXPECT_STREQ(pair.MoveW, "e4  x");
  EXPECT_STREQ(pair.MoveB, "e5");
}

// A game file is in Latin-1 when every text fits it, byte for byte what it
// always was, and in UTF-8 otherwise; both read back as the same game, and
// a file that is not valid UTF-8 reads as Latin-1.
TEST(GameFileTest, LatinOneAndUtfEightFiles) {
  ChessGame g;
  PlayGoldenGame(g);
  g.PutPlayerW("Jos\xC3\xA9 M\xC3\xBCller");  // José Müller
  const std::string latin1 = GameFileBytes(g);
  // Eleven bytes, one for each character; the same name takes 13 in UTF-8, where two of its
  // letters need two bytes each.
  EXPECT_EQ(latin1.substr(0, 11 + kEnd.size()), "Jos\xE9 M\xFCller" + kEnd);
  // One text outside Latin-1 switches the whole file, so White's name is now written in UTF-8 as
  // well.
  g.PutPlayerB("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2");  // Иванов
  const std::string utf8 = GameFileBytes(g);
  EXPECT_EQ(utf8.substr(0, 13 + kEnd.size()), "Jos\xC3\xA9 M\xC3\xBCller" + kEnd);
  // No mark in the file tells the two apart. In the first, E9 followed by a blank is not valid
  // UTF-8, so the bytes are taken as Latin-1.
  for (const std::string& bytes : {latin1, utf8}) {
    ChessGame back;
    ASSERT_EQ(ReadGameBytes(bytes, back), 1);
    EXPECT_STREQ(back.GetPlayerW(), "Jos\xC3\xA9 M\xC3\xBCller");
  }
  ChessGame back;
  ASSERT_EQ(ReadGameBytes(utf8, back), 1);
  back.SetEnPassant(g.IsEnPassant());
  EXPECT_EQ(Describe(back), Describe(g));
  // The golden file, all ASCII, is unchanged by the rule.
  ChessGame golden;
  PlayGoldenGame(golden);
  EXPECT_EQ(GameFileBytes(golden), ReadFile(PAWNPOST_TEST_DATA "/golden_game.chs"));
}

TEST(ScoreExportTest, PlayersAndRatings) {
  ChessGame g;
  support::NewGame(g, kAbbreviated);
  g.PutPlayerW("A");
  g.PutPlayerWRating(1850);
  g.PutPlayerB("B");
  g.PutPlayerBRating(0);
  const std::string bytes = ScoreBytes(g);
  // White's rating follows three blanks and Black's a single one. The bytes are spelled out so
  // that neither the blanks nor the line ending can be misread; 12 and 7 are the lengths of the
  // two lines.
  EXPECT_EQ(bytes.substr(0, 12), std::string("\x41\x20\x20\x20\x31\x38\x35\x30\x20\x0D\x0D\x0A"));
  EXPECT_EQ(bytes.substr(12, 7), std::string("\x42\x20\x30\x20\x0D\x0D\x0A"));
  // A game without moves: seven lines, the last 1 WW BB.
  EXPECT_EQ(bytes, Lines({"A   1850", "B 0", "", "", "", "", "1 WW BB"}));
}

TEST(ScoreExportTest, ScoreWaitingForBlackAndCommentOnSeveralLines) {
  ChessGame g;
  PlayGoldenGame(g);
  const std::string before = Describe(g);
  const std::string bytes = ScoreBytes(g);
  EXPECT_EQ(bytes, Lines({"Ada Lindqvist   1850", "Piet van Roon 2015", "Scandinavian, advance", "12.03.1994",
                          "Nordic Postal Cup, round 2", "Black's rook on h8 fell to the promotion.\r\nWhite to play 9 d3 next.",
                          "1 e4 d5", "2 e5 f5", "3 exf6 ep Nc6", "4 fxg7 Bf5", "5 Nf3 Qd6", "6 Be2 0-0-0", "7 0-0 e5",
                          "8 gxh8=Q Nf6", "9 d3 BB"}));
  EXPECT_EQ(Describe(g), before);
}

// The score a player prints or posts names the piece a pawn became, in
// either notation, as the screen and the sheet do; the game file keeps the
// pawn's move as it was entered, the piece in its table.
TEST(ScoreExportTest, APromotionCarriesItsPiece) {
  for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
    SCOPED_TRACE(notation);
    const bool abv = notation == kAbbreviated;
    ChessGame g;
    support::NewGame(g, notation);
    support::MoveEntry moves(g);
    const char* texts[] = {"e4", "d5", "exd5", "c6", "dxc6", "Nf6", "cxb7", "Nbd7", "bxa8"};
    const char* longTexts[] = {"e2-e4", "d7-d5", "e4xd5", "c7-c6", "d5xc6", "g8-f6", "c6xb7", "b8-d7", "b7xa8"};
    for (int i = 0; i < 9; ++i) ASSERT_EQ(moves.Add(abv ? texts[i] : longTexts[i], i % 2 == 0 ? 'W' : 'B', 'N'), 1);
    const std::string before = Describe(g);
    const std::string score = ScoreBytes(g);
    EXPECT_NE(score.find(abv ? "\n5 bxa8=N BB \r\r\n" : "\n5 b7xa8=N BB \r\r\n"), std::string::npos) << score;
    EXPECT_NE(GameFileBytes(g).find(abv ? "\n5 bxa8 BB \r\r\n" : "\n5 b7xa8 BB \r\r\n"), std::string::npos);
    EXPECT_EQ(Describe(g), before);
  }
}

}  // namespace
