// Engine output: lines as Stockfish prints them read into their parts, bad
// lines refused with a reason, the lines kept for each rank, scores from
// White's side and principal variations checked and written in SAN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "position.h"
#include "uci.h"

namespace {

using uci::Bound;
using uci::ParseLine;
using uci::ReplyKind;

chess::Position FromFen(const std::string& fen) {
  chess::Position pos;
  std::string reason;
  EXPECT_TRUE(pos.ReadFen(fen, reason)) << fen << ": " << reason;
  return pos;
}

TEST(UciParse, RecordedStockfishLines) {
  using V = std::vector<std::string>;
  struct Case {
    const char* line;
    int depth, seldepth, multipv;
    bool hasScore, mate;
    int value;
    Bound bound;
    long long nodes, nps, time;
    V pv;
  } cases[] = {
      {"info depth 20 seldepth 28 multipv 1 score cp 35 nodes 1234567 nps 987654 hashfull 400 tbhits 0 time 1250 "
       "pv e2e4 e7e5 g1f3",
       20, 28, 1, true, false, 35, Bound::kExact, 1234567, 987654, 1250, V{"e2e4", "e7e5", "g1f3"}},
      {"info depth 18 seldepth 25 multipv 3 score cp -120 nodes 803211 nps 1100000 hashfull 210 tbhits 0 time 730 "
       "pv d7d5 c2c4\r\n",
       18, 25, 3, true, false, -120, Bound::kExact, 803211, 1100000, 730, V{"d7d5", "c2c4"}},
      {"info depth 22 seldepth 30 multipv 1 score cp 41 lowerbound nodes 2000000 nps 1000000 hashfull 500 tbhits 0 "
       "time 2000 pv e2e4",
       22, 30, 1, true, false, 41, Bound::kLower, 2000000, 1000000, 2000, V{"e2e4"}},
      {"info depth 22 seldepth 30 multipv 2 score cp 12 upperbound nodes 2000100 nps 1000050 hashfull 500 tbhits 0 "
       "time 2000 pv d2d4",
       22, 30, 2, true, false, 12, Bound::kUpper, 2000100, 1000050, 2000, V{"d2d4"}},
      {"info depth 7 seldepth 4 multipv 1 score mate 3 nodes 4120 nps 412000 tbhits 0 time 10 "
       "pv h5f7 e8e7 c4d5 a7a6 f7e6",
       7, 4, 1, true, true, 3, Bound::kExact, 4120, 412000, 10, V{"h5f7", "e8e7", "c4d5", "a7a6", "f7e6"}},
      {"info depth 9 seldepth 6 multipv 1 score mate -2 nodes 9000 nps 900000 time 10 pv g8h8 d1h5 h7h6 h5h6",
       9, 6, 1, true, true, -2, Bound::kExact, 9000, 900000, 10, V{"g8h8", "d1h5", "h7h6", "h5h6"}},
      {"info depth 0 score mate 0", 0, -1, 1, true, true, 0, Bound::kExact, -1, -1, -1, V{}},
      {"info depth 12 currmove e2e4 currmovenumber 1", 12, -1, 1, false, false, 0, Bound::kExact, -1, -1, -1, V{}},
      {"info nodes 5000000 nps 1234000 hashfull 700 tbhits 0 time 4051", -1, -1, 1, false, false, 0, Bound::kExact,
       5000000, 1234000, 4051, V{}},
      // Words of other engines and versions are passed over; a pv ends at
      // the next field.
      {"info depth 5 score cp 10 wdl 120 800 80 pv a7a8q b8a8 nodes 77", 5, -1, 1, true, false, 10, Bound::kExact,
       77, -1, -1, V{"a7a8q", "b8a8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const uci::Reply r = ParseLine(c.line);
    ASSERT_EQ(r.kind, ReplyKind::kInfo) << r.why;
    const uci::Info& i = r.info;
    EXPECT_EQ(i.depth, c.depth);
    EXPECT_EQ(i.seldepth, c.seldepth);
    EXPECT_EQ(i.multipv, c.multipv);
    EXPECT_EQ(i.hasScore, c.hasScore);
    if (c.hasScore) {
      EXPECT_EQ(i.score.mate, c.mate);
      EXPECT_EQ(i.score.value, c.value);
    }
    EXPECT_EQ(i.bound, c.bound);
    EXPECT_EQ(i.nodes, c.nodes);
    EXPECT_EQ(i.nps, c.nps);
    EXPECT_EQ(i.time, c.time);
    EXPECT_EQ(i.pv, c.pv);
  }
}

TEST(UciParse, TheOtherReplies) {
  auto r = ParseLine("id name Stockfish 15.1");
  EXPECT_EQ(r.kind, ReplyKind::kIdName);
  EXPECT_EQ(r.text, "Stockfish 15.1");
  EXPECT_EQ(ParseLine("id author the Stockfish developers (see AUTHORS file)").kind, ReplyKind::kOther);
  EXPECT_EQ(ParseLine("option name Hash type spin default 16 min 1 max 33554432").kind, ReplyKind::kOther);
  EXPECT_EQ(ParseLine("uciok").kind, ReplyKind::kUciOk);
  EXPECT_EQ(ParseLine("readyok\r").kind, ReplyKind::kReadyOk);
  EXPECT_EQ(ParseLine("   ").kind, ReplyKind::kEmpty);

  r = ParseLine("info string NNUE evaluation using nn-ad9b42354671.nnue enabled  ");
  EXPECT_EQ(r.kind, ReplyKind::kInfoString);
  EXPECT_EQ(r.text, "NNUE evaluation using nn-ad9b42354671.nnue enabled");

  r = ParseLine("bestmove e2e4 ponder e7e5");
  EXPECT_EQ(r.kind, ReplyKind::kBestMove);
  EXPECT_EQ(r.bestMove, "e2e4");
  EXPECT_EQ(r.ponder, "e7e5");
  r = ParseLine("bestmove e7e8q");
  EXPECT_EQ(r.bestMove, "e7e8q");
  EXPECT_EQ(r.ponder, "");
  r = ParseLine("bestmove (none)");
  EXPECT_EQ(r.kind, ReplyKind::kBestMove);
  EXPECT_EQ(r.bestMove, "");
}

TEST(UciParse, BadLinesAreNotUnderstood) {
  const std::string longLine = "info depth 1 pv" + std::string(uci::kLongestLine, ' ') + "e2e4";
  const std::string withNul = std::string("info depth 1\0 pv e2e4", 21);
  const std::string cases[] = {
      "hello world",
      "uciok please",
      "bestmove",
      "bestmove e9e4",
      "bestmove Nf3",
      "info depth",
      "info depth twenty",
      "info depth -3",
      "info depth 99999999999999999999999",
      "info multipv 0 score cp 1",
      "info multipv 257 score cp 1",
      "info score cp",
      "info score cp 12x",
      "info score cp 99999999999",
      "info score mate 9223372036854775807",
      "info score pawns 3",
      "info nodes -1",
      "info depth +-3",
      "info depth 3 score cp 5 pv e2e4 Nf3",
      "info depth 3 score cp 5 pv e2e4 e7e8k",
      "\xff\xfe garbage",
      longLine,
      withNul,
  };
  for (const std::string& line : cases) {
    SCOPED_TRACE(line.substr(0, 60));
    const uci::Reply r = ParseLine(line);
    EXPECT_EQ(r.kind, ReplyKind::kNotUnderstood);
    EXPECT_FALSE(r.why.empty());
  }
}

TEST(UciScore, FromWhiteSideAndItsText) {
  struct Case {
    bool mate;
    int value;
    chess::Colour side;
    const char* text;
  } cases[] = {
      {false, 35, chess::kWhite, "+0.35"},   {false, 35, chess::kBlack, "-0.35"},
      {false, -120, chess::kWhite, "-1.20"}, {false, -120, chess::kBlack, "+1.20"},
      {false, 0, chess::kBlack, "0.00"},     {false, -5, chess::kWhite, "-0.05"},
      {false, 1234, chess::kWhite, "+12.34"},
      {true, 3, chess::kWhite, "Mate in 3"},  // White to move mates
      {true, 3, chess::kBlack, "Mated in 3"}, // Black to move mates
      {true, -2, chess::kWhite, "Mated in 2"},
      {true, -2, chess::kBlack, "Mate in 2"},
      {true, 0, chess::kWhite, "Mated"},      // White is mated on the board
      {true, 0, chess::kBlack, "Mate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(uci::ScoreText(uci::FromWhiteSide({c.mate, c.value}, c.side)), c.text);
  }
}

uci::Info InfoOf(const std::string& line) {
  const uci::Reply r = ParseLine(line);
  EXPECT_EQ(r.kind, ReplyKind::kInfo) << line << ": " << r.why;
  return r.info;
}

TEST(UciLines, EachRankKeepsItsDeepestLineAndBoundsNeverReplaceExactOnes) {
  uci::EngineLines lines;
  lines.Reset(chess::kWhite);
  EXPECT_FALSE(lines.Take(InfoOf("info depth 12 currmove e2e4 currmovenumber 1")));
  EXPECT_TRUE(lines.Take(InfoOf("info depth 10 multipv 2 score cp 20 nps 500000 pv d2d4")));
  EXPECT_TRUE(lines.Take(InfoOf("info depth 10 multipv 1 score cp 30 pv e2e4")));
  ASSERT_EQ(lines.Lines().size(), 2u);
  EXPECT_EQ(lines.Lines()[0].rank, 1);
  EXPECT_EQ(lines.Lines()[1].rank, 2);
  EXPECT_EQ(lines.Nps(), 500000);

  // A shallower line is dropped; the same depth replaces (latest wins).
  EXPECT_FALSE(lines.Take(InfoOf("info depth 9 multipv 1 score cp 99 pv c2c4")));
  EXPECT_TRUE(lines.Take(InfoOf("info depth 10 multipv 1 score cp 31 pv g1f3")));
  EXPECT_EQ(lines.Lines()[0].pv, std::vector<std::string>{"g1f3"});
  // A bound never replaces an exact line, not even a deeper one.
  EXPECT_FALSE(lines.Take(InfoOf("info depth 11 multipv 1 score cp 60 lowerbound pv e2e4")));
  EXPECT_FALSE(lines.Take(InfoOf("info depth 11 multipv 2 score cp -10 upperbound pv d2d4")));
  EXPECT_EQ(lines.Lines()[0].score.cp, 31);
  EXPECT_EQ(lines.Lines()[0].bound, Bound::kExact);
  // A deeper exact line does.
  EXPECT_TRUE(lines.Take(InfoOf("info depth 11 multipv 1 score cp 40 pv e2e4 e7e5")));
  EXPECT_EQ(lines.Lines()[0].depth, 11);
  EXPECT_EQ(lines.Lines()[0].score.cp, 40);

  // A bound fills an empty rank and is replaced by the exact line after it.
  EXPECT_TRUE(lines.Take(InfoOf("info depth 11 multipv 3 score cp 5 upperbound pv b1c3")));
  EXPECT_EQ(lines.Lines()[2].bound, Bound::kUpper);
  EXPECT_TRUE(lines.Take(InfoOf("info depth 11 multipv 3 score cp 8 pv g1f3")));
  EXPECT_EQ(lines.Lines()[2].bound, Bound::kExact);

  // A new position with Black to move: everything goes, scores turn round.
  lines.Reset(chess::kBlack);
  EXPECT_TRUE(lines.Lines().empty());
  EXPECT_EQ(lines.Nps(), -1);
  EXPECT_TRUE(lines.Take(InfoOf("info depth 3 score cp 50 pv e7e5")));
  EXPECT_TRUE(lines.Take(InfoOf("info depth 3 multipv 2 score mate 4 pv d8h4")));
  EXPECT_EQ(uci::ScoreText(lines.Lines()[0].score), "-0.50");
  EXPECT_EQ(uci::ScoreText(lines.Lines()[1].score), "Mated in 4");
}

TEST(UciPv, ToSanStopsAtTheFirstIllegalMove) {
  using V = std::vector<std::string>;
  struct Case {
    const char* fen;
    V pv;
    V san;
    bool complete;
  } cases[] = {
      {chess::kStartFen, V{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"},
       V{"e4", "e5", "Nf3", "Nc6", "Bc4", "Nf6", "O-O"}, true},
      // Long castling for Black, then a promotion with check.
      {"r3k3/P7/8/8/8/8/8/4K3 b q - 0 1", V{"e8c8", "a7a8q", "c8d7"}, V{"O-O-O", "a8=Q+", "Kd7"}, true},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", V{"a7b8r"}, V{"axb8=R+"}, true},
      {"8/P7/8/8/8/8/8/k6K w - - 0 1", V{"a7a8n"}, V{"a8=N"}, true},
      // Fool's mate, then nothing more is legal.
      {chess::kStartFen, V{"f2f3", "e7e5", "g2g4", "d8h4", "e1f2"}, V{"f3", "e5", "g4", "Qh4#"}, false},
      // The engine lies: a knight's move for a bishop, a promotion without
      // its piece, castling through check.
      {chess::kStartFen, V{"e2e4", "f8f6"}, V{"e4"}, false},
      {"8/P7/8/8/8/8/8/k6K w - - 0 1", V{"a7a8"}, V{}, false},
      {"4k3/8/8/8/8/8/5r2/4K2R w K - 0 1", V{"e1g1"}, V{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    const chess::Position pos = FromFen(c.fen);
    const std::string before = pos.Fen();
    const uci::SanLine line = uci::PvToSan(pos, c.pv);
    EXPECT_EQ(line.san, c.san);
    EXPECT_EQ(line.complete, c.complete);
    EXPECT_EQ(line.why.empty(), c.complete) << line.why;
    EXPECT_EQ(pos.Fen(), before);
  }
}

}  // namespace

namespace {

// A line written in each notation, numbered from the position's own move;
// the long form marks captures, en passant, castling as the king's step and
// the piece a pawn becomes.
TEST(UciPv, WrittenInEachNotationFromThePositionsMove) {
  using V = std::vector<std::string>;
  struct Case {
    const char* fen;
    V pv;
    const char* san;
    const char* longForm;
    const char* numbers;
  } cases[] = {
      {chess::kStartFen, V{"e2e4", "e7e5", "g1f3"}, "1. e4 e5 2. Nf3", "1. e2-e4 e7-e5 2. g1-f3", "1. 5254 5755 2. 7163"},
      // Black to move at move 12, castling short and a capture.
      {"r3k2r/8/8/3p4/4P3/8/8/R3K2R b KQkq - 0 12", V{"e8g8", "e4d5"}, "12... O-O 13. exd5", "12... e8-g8 13. e4xd5",
       "12... 5878 13. 5445"},
      // En passant, then a promotion that takes.
      {"1n2k3/P7/8/3pP3/8/8/8/4K3 w - d6 0 30", V{"e5d6", "e8f7", "a7b8q"}, "30. exd6 Kf7 31. axb8=Q",
       "30. e5xd6 ep e8-f7 31. a7xb8=Q", "30. 5546 5867 31. 17281"},
      // The lie stops the text: what came before stays.
      {chess::kStartFen, V{"d2d4", "d4d5"}, "1. d4", "1. d2-d4", "1. 4244"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    const chess::Position pos = FromFen(c.fen);
    const uci::WrittenLine san = uci::WriteLine(pos, c.pv, uci::LineNotation::kSan);
    EXPECT_EQ(san.text, c.san);
    EXPECT_EQ(uci::WriteLine(pos, c.pv, uci::LineNotation::kLong).text, c.longForm);
    EXPECT_EQ(uci::WriteLine(pos, c.pv, uci::LineNotation::kNumbers).text, c.numbers);
    EXPECT_EQ(san.complete, san.moves.size() == c.pv.size());
    // The moves read are the engine's own, written back as it wrote them.
    for (std::size_t i = 0; i < san.moves.size(); ++i) EXPECT_EQ(uci::MoveText(san.moves[i]), c.pv[i]);
  }
}

}  // namespace
