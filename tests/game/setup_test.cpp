// Games from a set-up position: the start laid onto the piece table, the
// score numbered from it, and the game kept through its file and PGN.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "chessfile.h"
#include "entry.h"
#include "gameposition.h"
#include "game_support.h"
#include "pgn.h"
#include "position.h"
#include "setup.h"
#include "walk.h"

namespace {

// The board of a position as support::BoardOf writes a game's.
std::string BoardOfPosition(const chess::Position& pos) {
  std::string board;
  for (int rank = 7; rank >= 0; --rank) {
    for (int file = 0; file < 8; ++file) {
      const chess::Piece p = pos.At(chess::SquareAt(file, rank));
      const char letter = " PNBRQK"[chess::KindOf(p)];
      board += p == chess::kNoPiece ? '.' : chess::ColourOf(p) == chess::kWhite ? letter : static_cast<char>(letter + 32);
    }
  }
  return board;
}

// The pieces of the game after its first halfMoves, as a board.
std::string ReplayedBoard(const ChessGame& g, int halfMoves) {
  PastPosition past;
  ReplayHalfMoves(g, halfMoves, past);
  ChessGame shown;
  for (int i = 0; i < kPieceCount; ++i) shown.PosArray[i] = past.Pieces[i];
  return support::BoardOf(shown);
}

struct SetUpStart {
  const char* name;
  const char* fen;
};

// Black to move, partial castling rights, an en passant square for either
// side, promoted pieces of both colours, high move numbers.
const SetUpStart kStarts[] = {
    {"BlackToMoveAtForty", "8/5k2/8/3p4/8/2K5/3P4/8 b - - 0 40"},
    {"CastlingPartly", "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w Kq - 4 9"},
    {"WhiteTakesEnPassant", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"},
    {"BlackTakesEnPassant", "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 3"},
    {"PromotedPieces", "q3k2q/8/8/8/8/8/3BBB2/QQ2K2N w - - 0 75"},
    {"HighMoveNumberBlack", "4k3/1P6/8/8/8/8/6p1/4K3 b - - 12 999"},
};

class SetUpGames : public ::testing::TestWithParam<SetUpStart> {};

// A random legal game from the start, written as PGN with its tags.
std::string RandomPgn(const char* fen, unsigned seed, int plies, std::vector<std::string>& fens) {
  chess::Position pos;
  std::string reason;
  EXPECT_TRUE(pos.ReadFen(fen, reason)) << reason;
  std::mt19937 random(seed);
  std::string text = "[Event \"Thematic\"]\n[Site \"?\"]\n[Date \"2026.03.01\"]\n[Round \"?\"]\n[White \"Ann\"]\n"
                     "[Black \"Bert\"]\n[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"" +
                     std::string(fen) + "\"]\n\n";
  fens.assign(1, pos.Fen());
  for (int i = 0; i < plies; ++i) {
    chess::MoveList moves;
    pos.LegalMoves(moves);
    if (moves.count == 0) break;
    const chess::Move m = moves.moves[random() % static_cast<unsigned>(moves.count)];
    if (pos.SideToMove() == chess::kWhite) text += std::to_string(pos.MoveNumber()) + ". ";
    if (pos.SideToMove() == chess::kBlack && i == 0) text += std::to_string(pos.MoveNumber()) + "... ";
    text += pos.San(m) + " ";
    chess::Undo undo;
    pos.Play(m, undo);
    fens.push_back(pos.Fen());
  }
  return text + "*\n";
}

TEST_P(SetUpGames, RandomGamesKeepTheirStartThroughPgnAndTheFile) {
  const SetUpStart& start = GetParam();
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::vector<std::string> fens;
    const std::string text = RandomPgn(start.fen, seed, 30, fens);
    auto g = std::make_unique<ChessGame>();
    std::string reason;
    ASSERT_EQ(pgn::ReadGame(text, *g, reason), 1) << reason << "\n" << text;
    EXPECT_EQ(StartFenOf(*g), start.fen);

    // Each half-move's position, replayed from the set-up start.
    const int plies = CountHalfMoves(*g);
    ASSERT_EQ(plies + 1, static_cast<int>(fens.size()));
    for (int k = 0; k <= plies; ++k) {
      chess::Position expected;
      ASSERT_TRUE(expected.ReadFen(fens[static_cast<std::size_t>(k)], reason));
      EXPECT_EQ(ReplayedBoard(*g, k), BoardOfPosition(expected)) << "after " << k;
    }
    EXPECT_EQ(support::BoardOf(*g), ReplayedBoard(*g, plies));
    // The position --fen and the engine are given, at every ply.
    for (int k = 0; k <= plies; ++k) {
      chess::Position pos;
      std::string why;
      ASSERT_EQ(PositionOfGame(*g, k, pos, why), k) << why;
      EXPECT_EQ(pos.Fen(), fens[static_cast<std::size_t>(k)]);
    }

    // The numbers follow the FEN's, Black's first half alone in its pair.
    chess::Position first;
    ASSERT_TRUE(first.ReadFen(start.fen, reason));
    const bool blackFirst = first.SideToMove() == chess::kBlack;
    ForEachHalfMove(*g, [&](const HalfMove& h) {
      const int half = h.Ply - 1 + (blackFirst ? 1 : 0);
      EXPECT_EQ(h.MoveNum, first.MoveNumber() + half / 2);
      EXPECT_EQ(h.Side, half % 2 == 0 ? 'W' : 'B');
    });
    chess::Position last;
    ASSERT_TRUE(last.ReadFen(fens.back(), reason));
    EXPECT_EQ(SideToMove(*g), last.SideToMove() == chess::kWhite ? 'W' : 'B');

    // PGN out names the start and reads back to the same text.
    std::string out;
    ASSERT_EQ(pgn::WriteGame(*g, out, reason), 1) << reason;
    EXPECT_NE(out.find("[SetUp \"1\"]\n[FEN \"" + std::string(start.fen) + "\"]"), std::string::npos) << out;
    if (blackFirst && plies > 0) {
      EXPECT_NE(out.find("\n" + std::to_string(first.MoveNumber()) + "... "), std::string::npos) << out;
    }
    auto again = std::make_unique<ChessGame>();
    ASSERT_EQ(pgn::ReadGame(out, *again, reason), 1) << reason << "\n" << out;
    std::string twice;
    ASSERT_EQ(pgn::WriteGame(*again, twice, reason), 1);
    EXPECT_EQ(twice, out);

    // Both conversions replay from the start and come back to the score.
    auto converted = std::make_unique<ChessGame>();
    CopyGameRecord(*converted, *g);
    ASSERT_EQ(converted->ConvertTo(kLongAlgebraic), 1);
    EXPECT_EQ(support::BoardOf(*converted), support::BoardOf(*g));
    ASSERT_EQ(converted->ConvertTo(kAbbreviated), 1);
    EXPECT_EQ(support::BoardOf(*converted), support::BoardOf(*g));
    ASSERT_EQ(converted->Moves.Count(), g->Moves.Count());
    for (int i = 0; i < g->Moves.Count(); ++i) {
      EXPECT_TRUE(converted->Moves.At(i) == g->Moves.At(i)) << "pair " << i;
    }

    // The file keeps the start; a take-back replays from it.
    const std::string bytes = GameFileBytes(*g);
    auto read = std::make_unique<ChessGame>();
    ASSERT_EQ(ReadGameBytes(bytes, *read), 1);
    EXPECT_EQ(StartFenOf(*read), start.fen);
    EXPECT_EQ(GameFileBytes(*read), bytes);
    if (plies > 0) {
      TakeBackHalfMove(*read);
      EXPECT_EQ(support::BoardOf(*read), ReplayedBoard(*g, plies - 1));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, SetUpGames, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<SetUpStart>& info) { return std::string(info.param.name); });

// One entry through the road, as a dialog makes it.
EntryOutcome Enter(ChessGame& g, std::int16_t& firstMove, const char* text, char side) {
  Entry entry;
  entry.text = text;
  entry.side = side;
  entry.promotion = 'Q';
  return RecordEntry(g, firstMove, entry);
}

// A new game set up as Game Information does it.
void StartFrom(ChessGame& g, const char* fen) {
  g.Reset();
  std::string reason;
  ASSERT_TRUE(SetStartFen(g, fen, reason)) << reason;
  g.SetUpStartPosition();
  g.InitMoves();
}

TEST(SetUpEntry, BlackStartsAndTheNumbersFollowTheFen) {
  auto g = std::make_unique<ChessGame>();
  StartFrom(*g, "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 3");
  std::int16_t firstMove = HoldsOnlyTheEmptyFirstPair(*g);
  EXPECT_EQ(firstMove, 1);
  EXPECT_EQ(SideToMove(*g), 'B');
  EXPECT_EQ(Enter(*g, firstMove, "Nf3", 'W'), EntryOutcome::kRefused);
  EXPECT_STREQ(message, "It is Black's move: the game starts with Black to move.");
  // The first half-move takes en passant where the FEN says it may.
  EXPECT_EQ(Enter(*g, firstMove, "exd3 ep", 'B'), EntryOutcome::kRecorded) << message;
  ASSERT_EQ(g->GetNumberOfMoves(), 1);
  EXPECT_EQ(g->Moves.At(0).MoveNum, 3);
  EXPECT_STREQ(g->Moves.At(0).MoveW, "");
  EXPECT_EQ(SideToMove(*g), 'W');
  EXPECT_EQ(Enter(*g, firstMove, "cxd3", 'W'), EntryOutcome::kRecorded) << message;
  EXPECT_EQ(g->Moves.At(1).MoveNum, 4);
  EXPECT_EQ(support::BoardOf(*g).substr(40, 8), "...P....");

  // Taken back to nothing, the game is where it was set up.
  TakeBackHalfMove(*g);
  TakeBackHalfMove(*g);
  EXPECT_EQ(g->GetNumberOfMoves(), 0);
  EXPECT_EQ(SideToMove(*g), 'B');
  chess::Position start;
  StartPosition(*g, start);
  EXPECT_EQ(support::BoardOf(*g), BoardOfPosition(start));
  EXPECT_EQ(Enter(*g, firstMove, "exd3", 'B'), EntryOutcome::kRecorded) << message;
  EXPECT_EQ(g->Moves.At(0).MoveNum, 3);
}

TEST(SetUpEntry, NoEnPassantWithoutTheFensSquare) {
  auto g = std::make_unique<ChessGame>();
  StartFrom(*g, "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq - 0 3");
  std::int16_t firstMove = 1;
  EXPECT_EQ(Enter(*g, firstMove, "exd3 ep", 'B'), EntryOutcome::kRefused);
}

TEST(SetUpEntry, CastlingFollowsTheRightsOfTheFen) {
  auto g = std::make_unique<ChessGame>();
  const char* fen = "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w Kq - 4 9";
  StartFrom(*g, fen);
  // The rooks a right needs stand unmoved in the entries castling moves.
  EXPECT_EQ(g->PosArray[7].Origin, 1);
  EXPECT_EQ(g->PosArray[0].Origin, 0);
  EXPECT_EQ(g->PosArray[16].Origin, 1);
  EXPECT_EQ(g->PosArray[23].Origin, 0);
  std::int16_t firstMove = 1;
  EXPECT_EQ(Enter(*g, firstMove, "0-0-0", 'W'), EntryOutcome::kRefused);
  EXPECT_EQ(Enter(*g, firstMove, "0-0", 'W'), EntryOutcome::kRecorded) << message;
  EXPECT_EQ(Enter(*g, firstMove, "0-0", 'B'), EntryOutcome::kRefused);
  EXPECT_EQ(Enter(*g, firstMove, "0-0-0", 'B'), EntryOutcome::kRecorded) << message;
  EXPECT_EQ(g->Moves.At(0).MoveNum, 9);
}

TEST(SetUpStartFen, RefusesWhatTheRecordCannotStartFrom) {
  const struct {
    const char* fen;
    const char* reason;
  } kRefused[] = {
      {"8/8/8/8/8/8/8/8 w - - 0 1", "A position has one king of each colour."},
      {"4k3/8/8/8/8/8/8/4K2R w Q - 0 1", "A castling right needs the king and that rook on their first squares."},
      {"4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1",
       "Black has more pieces than a game can hold: a piece beyond the first queen, two rooks, two bishops and two "
       "knights is a promoted pawn, and a side has eight pawns."},
      {"4k3/8/8/8/8/8/PPPPPPPP/QQ2KRRR w - - 0 1",
       "White has more pieces than a game can hold: a piece beyond the first queen, two rooks, two bishops and two "
       "knights is a promoted pawn, and a side has eight pawns."},
      {"not a fen", "A FEN has six fields (or four, without the clocks); this one has 3."},
  };
  for (const auto& row : kRefused) {
    auto g = std::make_unique<ChessGame>();
    std::string reason;
    EXPECT_FALSE(SetStartFen(*g, row.fen, reason)) << row.fen;
    EXPECT_EQ(reason, row.reason) << row.fen;
    EXPECT_FALSE(HasSetUpStart(*g));
  }
  // The usual start set up is the usual start.
  auto g = std::make_unique<ChessGame>();
  std::string reason;
  ASSERT_TRUE(SetStartFen(*g, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", reason));
  EXPECT_FALSE(HasSetUpStart(*g));
}

TEST(SetUpFile, AGameFromTheUsualStartKeepsNoStartLine) {
  auto g = std::make_unique<ChessGame>();
  support::NewGame(*g, kAbbreviated);
  EXPECT_EQ(GameFileBytes(*g).find('\x1A'), std::string::npos);
  StartFrom(*g, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40");
  const std::string bytes = GameFileBytes(*g);
  EXPECT_NE(bytes.find("\x1APawnpost clock 1 \r\r\nstart 4k3/8/8/8/8/8/4P3/4K3 w - - 0 40 \r\r\nend \r\r\n"),
            std::string::npos);
  // A game with no moves yet keeps its placeholder numbered from the FEN.
  EXPECT_NE(bytes.find("\n40 WW BB"), std::string::npos);
  auto read = std::make_unique<ChessGame>();
  ASSERT_EQ(ReadGameBytes(bytes, *read), 1);
  EXPECT_EQ(HoldsOnlyTheEmptyFirstPair(*read), 1);
  EXPECT_EQ(StartFenOf(*read), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40");
}

TEST(SetUpFile, ADamagedStartLineRefusesTheFile) {
  auto g = std::make_unique<ChessGame>();
  StartFrom(*g, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40");
  std::string bytes = GameFileBytes(*g);
  bytes.replace(bytes.find("start 4k3"), 9, "start 9k3");
  auto read = std::make_unique<ChessGame>();
  EXPECT_EQ(ReadGameBytes(bytes, *read), 0);
}

}  // namespace
