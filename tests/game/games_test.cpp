// Whole games of our own making, entered move by move in both notations as
// the Enter Moves dialog enters them, with the board compared after every
// half-move against a plain model of the board; then replayed and converted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game_support.h"
#include "numeric.h"

namespace {

using support::BoardOf;
using support::MoveEntry;
using support::NewGame;

struct HalfMove {
  const char* abv;
  const char* lng;
  char promote = 'Q';
  const char* converted = nullptr;  // the abbreviated text a conversion writes, when not abv
};

// White castles short, Black long; en passant by White; Nbd2, Rac1, Rfe1, Rhg8.
const std::vector<HalfMove> kFrenchGame = {
    {"e4", "e2-e4"}, {"e6", "e7-e6"}, {"d4", "d2-d4"}, {"d5", "d7-d5"},
    {"e5", "e4-e5"}, {"c5", "c7-c5"}, {"c3", "c2-c3"}, {"Nc6", "b8-c6"},
    {"Nf3", "g1-f3"}, {"Qb6", "d8-b6"}, {"Be2", "f1-e2"}, {"Bd7", "c8-d7"},
    {"0-0", "e1-g1"}, {"0-0-0", "e8-c8"}, {"a3", "a2-a3"}, {"f5", "f7-f5"},
    {"exf6 ep", "e5xf6 ep"}, {"gxf6", "g7xf6"}, {"b4", "b2-b4"}, {"cxd4", "c5xd4"},
    {"cxd4", "c3xd4"}, {"Kb8", "c8-b8"}, {"Be3", "c1-e3"}, {"e5", "e6-e5"},
    {"Nbd2", "b1-d2"}, {"exd4", "e5xd4"}, {"Nxd4", "f3xd4"}, {"Nxd4", "c6xd4"},
    {"Bxd4", "e3xd4"}, {"Qd6", "b6-d6"}, {"Rac1", "a1-c1"}, {"Ne7", "g8-e7"},
    {"Rfe1", "f1-e1"}, {"Rhg8", "h8-g8"},
};

// Promotions to a knight (White) and a rook (Black) that go on playing;
// en passant by Black; a disambiguated check.
const std::vector<HalfMove> kPromotionGame = {
    {"e4", "e2-e4"}, {"d5", "d7-d5"}, {"exd5", "e4xd5"}, {"c6", "c7-c6"},
    {"dxc6", "d5xc6"}, {"e5", "e7-e5"}, {"cxb7", "c6xb7"}, {"Ke7", "e8-e7"},
    {"bxa8", "b7xa8", 'N'}, {"e4", "e5-e4"}, {"d4", "d2-d4"}, {"exd3 ep", "e4xd3 ep"},
    {"Qxd3", "d1xd3"}, {"Qxd3", "d8xd3"}, {"Bxd3", "f1xd3"}, {"a5", "a7-a5"},
    {"Nc7", "a8-c7"}, {"a4", "a5-a4"}, {"Nf3", "g1-f3"}, {"a3", "a4-a3"},
    {"0-0", "e1-g1"}, {"axb2", "a3xb2"}, {"Rfe1+", "f1-e1+"}, {"Kd8", "e7-d8"},
    {"Nb5", "c7-b5"}, {"bxa1", "b2xa1", 'R'}, {"Bf4", "c1-f4"}, {"Rxb1", "a1xb1"},
    {"Rxb1", "e1xb1"}, {"Bb7", "c8-b7"},
};

// White castles long, Black short; a pinned knight's twin moves (Ne2); a
// black pawn promotes to a queen on a capture; a disambiguated capture.
const std::vector<HalfMove> kPinGame = {
    {"e4", "e2-e4"}, {"e5", "e7-e5"}, {"Nc3", "b1-c3"}, {"Bb4", "f8-b4"},
    {"d3", "d2-d3"}, {"Nf6", "g8-f6"}, {"Ne2", "g1-e2", 'Q', "Nge2"}, {"0-0", "e8-g8"},
    {"a3", "a2-a3"}, {"Bxc3+", "b4xc3+"}, {"Nxc3", "e2xc3"}, {"d5", "d7-d5"},
    {"Bg5", "c1-g5"}, {"c6", "c7-c6"}, {"Qd2", "d1-d2"}, {"h6", "h7-h6"},
    {"0-0-0", "e1-c1"}, {"hxg5", "h6xg5"}, {"h4", "h2-h4"}, {"gxh4", "g5xh4"},
    {"g3", "g2-g3"}, {"hxg3", "h4xg3"}, {"f4", "f2-f4"}, {"g2", "g3-g2"},
    {"Kb1", "c1-b1"}, {"gxf1", "g2xf1"}, {"Rhxf1", "h1xf1"}, {"dxe4", "d5xe4"},
    {"Nxe4", "c3xe4"}, {"Nxe4", "f6xe4"}, {"dxe4", "d3xe4"}, {"Qxd2", "d8xd2"},
    {"Rxd2", "d1xd2"},
};

// Both sides fianchetto; Ngf3 with the other knight on d2 and the bishop on
// g2, Red1 with the queen on e2 and the other rook on d2, Nfd7 with a knight
// on c5: each names the piece of its letter on its file.
const std::vector<HalfMove> kFianchettoGame = {
    {"d4", "d2-d4"}, {"Nf6", "g8-f6"}, {"Nd2", "b1-d2"}, {"g6", "g7-g6"},
    {"g3", "g2-g3"}, {"Bg7", "f8-g7"}, {"Bg2", "f1-g2"}, {"0-0", "e8-g8"},
    {"Ngf3", "g1-f3"}, {"d6", "d7-d6"}, {"0-0", "e1-g1"}, {"Nbd7", "b8-d7"},
    {"Re1", "f1-e1", 'Q', "Rfe1"}, {"e5", "e7-e5"}, {"e4", "e2-e4"}, {"exd4", "e5xd4"},
    {"Nxd4", "f3xd4"}, {"Re8", "f8-e8", 'Q', "Rfe8"}, {"c3", "c2-c3"}, {"Nc5", "d7-c5"},
    {"Qe2", "d1-e2"}, {"a5", "a7-a5"}, {"b3", "b2-b3"}, {"Bd7", "c8-d7"},
    {"Bb2", "c1-b2"}, {"Qe7", "d8-e7"}, {"Rad1", "a1-d1"}, {"Rad8", "a8-d8"},
    {"Nc4", "d2-c4"}, {"Bc6", "d7-c6"}, {"Nxc6", "d4xc6"}, {"bxc6", "b7xc6"},
    {"Rd2", "d1-d2"}, {"Qe6", "e7-e6"}, {"Red1", "e1-d1"}, {"Nfd7", "f6-d7"},
    {"Nxd6", "c4xd6"}, {"Qxd6", "e6xd6"},
};

// The board model the games are checked against: 64 squares, a8 first.
class ModelBoard {
 public:
  ModelBoard()
      : squares_("rnbqkbnr"
                 "pppppppp"
                 "................................"
                 "PPPPPPPP"
                 "RNBQKBNR") {}

  void Play(const char* lng, char promote, char side) {
    const int from = At(lng[0], lng[1]);
    const int to = At(lng[3], lng[4]);
    const char piece = squares_[from];
    const int files = lng[3] - lng[0];
    if ((piece == 'K' || piece == 'k') && std::abs(files) == 2) {
      const int rookFrom = At(files > 0 ? 'h' : 'a', lng[1]);
      const int rookTo = At(files > 0 ? 'f' : 'd', lng[1]);
      squares_[rookTo] = squares_[rookFrom];
      squares_[rookFrom] = '.';
    }
    const bool pawn = piece == 'P' || piece == 'p';
    if (pawn && files != 0 && squares_[to] == '.') squares_[At(lng[3], lng[1])] = '.';
    squares_[to] = piece;
    squares_[from] = '.';
    if (pawn && (lng[4] == '8' || lng[4] == '1')) {
      squares_[to] = side == 'W' ? promote : static_cast<char>(promote - 'A' + 'a');
    }
  }
  const std::string& Squares() const { return squares_; }

 private:
  static int At(char file, char rank) { return ('8' - rank) * 8 + (file - 'a'); }
  std::string squares_;
};

// Enters the game in one notation; the board after every half-move is the
// model's. Returns the final board.
std::string Enter(ChessGame& g, const std::vector<HalfMove>& game, std::int16_t notation) {
  NewGame(g, notation);
  MoveEntry entry(g);
  ModelBoard model;
  char side = 'W';
  for (const HalfMove& h : game) {
    const char* typed = notation == kAbbreviated ? h.abv : h.lng;
    SCOPED_TRACE(typed);
    EXPECT_EQ(entry.Add(typed, side, h.promote), 1) << message;
    EXPECT_EQ(std::string(entry.Checked()).substr(0, 5), std::string(h.lng).substr(0, 5));
    model.Play(h.lng, h.promote, side);
    EXPECT_EQ(BoardOf(g), model.Squares());
    EXPECT_EQ(g.EnPassant, 0);
    side = side == 'W' ? 'B' : 'W';
  }
  return model.Squares();
}

std::vector<std::string> Texts(ChessGame& g) {
  std::vector<std::string> texts;
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove pair = g.GetMove();
    EXPECT_EQ(pair.MoveNum, i + 1);
    texts.push_back(pair.MoveW);
    if (pair.MoveB[0] != '\0') texts.push_back(pair.MoveB);
    g.PutMove(pair);
  }
  return texts;
}

std::vector<std::string> Column(const std::vector<HalfMove>& game, bool abbreviated) {
  std::vector<std::string> texts;
  for (const HalfMove& h : game) {
    texts.push_back(abbreviated ? (h.converted ? h.converted : h.abv) : h.lng);
  }
  return texts;
}

class Games : public ::testing::TestWithParam<const std::vector<HalfMove>*> {};

TEST_P(Games, EnteredInBothNotationsGiveTheSameBoards) {
  ChessGame abv;
  ChessGame lng;
  const std::string last = Enter(abv, *GetParam(), kAbbreviated);
  EXPECT_EQ(Enter(lng, *GetParam(), kLongAlgebraic), last);
}

TEST_P(Games, ReplayAndConversionsKeepTheBoard) {
  const std::vector<HalfMove>& game = *GetParam();
  ChessGame g;
  const std::string last = Enter(g, game, kAbbreviated);
  report->Promotion = 1;  // a stale mark does not survive a replay

  g.ReplayMoves();
  EXPECT_EQ(BoardOf(g), last);
  EXPECT_EQ(report->Promotion, 0);

  g.ABVtoALGEBRAIC();
  g.PutNotation(kLongAlgebraic);
  EXPECT_EQ(Texts(g), Column(game, false));
  EXPECT_EQ(BoardOf(g), last);
  g.ReplayMoves();
  EXPECT_EQ(BoardOf(g), last);

  g.ALGEBRAICtoABV();
  g.PutNotation(kAbbreviated);
  EXPECT_EQ(Texts(g), Column(game, true));
  EXPECT_EQ(BoardOf(g), last);
  EXPECT_EQ(report->Promotion, 0);
}

// No check mark is typed in numbers, nor written for them.
std::vector<std::string> WithoutChecks(std::vector<std::string> texts) {
  for (std::string& t : texts) {
    while (!t.empty() && t.back() == '+') t.pop_back();
  }
  return texts;
}

// The digits a player types for a long-form move: a promotion (a pawn's
// move to its last rank) adds the digit of its piece.
std::string Digits(ChessGame& g, const std::string& lng, char promote) {
  const int mover = g.PieceAt(lng[0], lng[1]);
  const bool promotes = mover >= 0 && g.PosArray[mover].Piece == 'P' && (lng[4] == '8' || lng[4] == '1');
  char out[kMoveTextSize];
  numeric::NumericOfLong(lng.c_str(), promotes ? promote : 0, out);
  return out;
}

// One half-move typed in numbers, through the road of every entry; the
// promotion piece is the fifth digit's, whatever the entry would ask.
int EnterNumeric(ChessGame&, MoveEntry& entry, const std::string& digits, char side) {
  return entry.Add(digits.c_str(), side, 0);
}

std::vector<std::string> NumericColumn(ChessGame& g) {
  std::vector<std::string> texts;
  for (const numeric::NumericPair& pair : numeric::NumericPairs(g)) {
    texts.push_back(pair.White);
    if (!pair.Black.empty()) texts.push_back(pair.Black);
  }
  return texts;
}

// Typed in numbers, a game is the same as typed in either notation: the
// same board after every half-move, the same stored texts in long notation
// and in abbreviated wherever the typed text is the one the program writes;
// and the numeric texts written from either game are the typed digits.
TEST_P(Games, TypedInNumbersGiveTheSameGame) {
  const std::vector<HalfMove>& game = *GetParam();
  ChessGame typed;
  Enter(typed, game, kAbbreviated);
  for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
    SCOPED_TRACE(notation == kAbbreviated ? "abbreviated" : "long");
    ChessGame g;
    NewGame(g, notation);
    MoveEntry entry(g);
    ModelBoard model;
    std::vector<std::string> digits;
    char side = 'W';
    for (const HalfMove& h : game) {
      digits.push_back(Digits(g, h.lng, h.promote));
      SCOPED_TRACE(digits.back());
      ASSERT_EQ(EnterNumeric(g, entry, digits.back(), side), 1) << message;
      EXPECT_EQ(std::string(entry.Checked()).substr(0, 5), std::string(h.lng).substr(0, 5));
      model.Play(h.lng, h.promote, side);
      EXPECT_EQ(BoardOf(g), model.Squares());
      side = side == 'W' ? 'B' : 'W';
    }
    EXPECT_EQ(Texts(g), WithoutChecks(Column(game, notation == kAbbreviated)));
    EXPECT_EQ(NumericColumn(g), digits);
    EXPECT_EQ(NumericColumn(typed), digits);
  }
}

INSTANTIATE_TEST_SUITE_P(OwnGames, Games,
                         ::testing::Values(&kFrenchGame, &kPromotionGame, &kPinGame,
                                           &kFianchettoGame));

// Take-back replays the list without its last half-move: every earlier
// promotion keeps the piece that was chosen.
TEST(Replay, KeepsEachPromotedPiece) {
  ChessGame g;
  Enter(g, kPromotionGame, kAbbreviated);
  ASSERT_EQ(g.GetPosition(12).Piece, 'N');  // the e-pawn, now a knight
  ASSERT_EQ(g.GetPosition(24).Piece, 'R');  // Black's a-pawn, now a rook

  // Withdraw Black's last move, Bb7, as take-back does.
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    ChessMove pair = g.GetMove();
    if (i == n - 1) pair.MoveB[0] = '\0';
    g.PutMove(pair);
  }
  g.ReplayMoves();

  EXPECT_EQ(g.GetPosition(12).Piece, 'N');
  EXPECT_EQ(g.GetPosition(24).Piece, 'R');
  EXPECT_EQ(g.GetPosition(24).Alive, 0);  // taken on b1, still a rook
  EXPECT_EQ(g.GetPosition(18).Rank, '8');  // Bb7 undone
  EXPECT_EQ(report->Promotion, 0);
}

// A pawn left on the last rank as a pawn, as files of older versions hold
// it after a cancelled promotion, stays one through a take-back of a later
// move.
TEST(Replay, ACancelledPromotionStaysCancelled) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  MoveEntry entry(g);
  const char* const moves[] = {"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8", "fxe7", "h5"};
  for (const char* m : moves) ASSERT_EQ(entry.Add(m, SideToMove(g)), 1) << m;
  ASSERT_EQ(entry.Add("exd8", 'W', 'Q'), 1);
  g.PosArray[15].Piece = 'P';
  const std::string before = BoardOf(g);
  ASSERT_EQ(before.substr(0, 8), "rnbPkbr.");
  ASSERT_EQ(entry.Add("h4", 'B'), 1);

  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    ChessMove pair = g.GetMove();
    if (i == n - 1) pair.MoveB[0] = '\0';
    g.PutMove(pair);
  }
  g.ReplayMoves();
  EXPECT_EQ(BoardOf(g), before);
  EXPECT_EQ(g.GetPosition(15).Piece, 'P');
  EXPECT_EQ(report->Promotion, 0);
}

TEST(Replay, ResetsRightsAndMarkAndKeepsTheList) {
  ChessGame g;
  Enter(g, kFrenchGame, kAbbreviated);
  const std::vector<std::string> before = Texts(g);
  g.SetEnPassant(1);
  g.ReplayMoves();
  EXPECT_EQ(Texts(g), before);
  EXPECT_EQ(g.EnPassant, 0);
  EXPECT_EQ(g.WhiteCanCastleK + g.WhiteCanCastleQ + g.BlackCanCastleK + g.BlackCanCastleQ, 0);

  ChessGame empty;
  NewGame(empty, kAbbreviated);
  empty.FlMoves();
  empty.SetWhiteCanCastleK(0);
  empty.ReplayMoves();
  EXPECT_EQ(empty.GetNumberOfMoves(), 0);
  EXPECT_EQ(empty.WhiteCanCastleK, 1);
}

}  // namespace

namespace {

using support::ModelGame;
using support::RandomGame;

char SideOf(std::size_t ply) { return ply % 2 == 0 ? 'W' : 'B'; }

// Enters the texts one by one; after every half-move the checked squares and
// the board are the model's.
void EnterTexts(ChessGame& g, const ModelGame& game, const std::vector<std::string>& texts,
                std::int16_t notation) {
  NewGame(g, notation);
  MoveEntry entry(g);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE("ply " + std::to_string(i) + " " + texts[i]);
    ASSERT_EQ(entry.Add(texts[i].c_str(), SideOf(i), game.moves[i].promote), 1) << message;
    ASSERT_EQ(std::string(entry.Checked()).substr(0, 5), game.moves[i].lng.substr(0, 5));
    ASSERT_EQ(BoardOf(g), game.boards[i]);
  }
}

std::vector<std::string> Column(const ModelGame& game, bool abbreviated) {
  std::vector<std::string> texts;
  for (const auto& m : game.moves) texts.push_back(abbreviated ? m.abv : m.lng);
  return texts;
}

// What the board's mouse entry hands over in abbreviated notation: the
// clicked squares, abbreviated in the position before the move.
std::vector<std::string> Clicked(const ModelGame& game) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  MoveEntry entry(g);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < game.moves.size(); ++i) {
    const support::ModelMove& m = game.moves[i];
    char text[kMoveTextSize];
    if (m.enPassant) {
      CopyText(text, m.abv.substr(0, 7).c_str());  // the board writes "exd6 ep" itself
    } else {
      CopyText(text, m.lng.substr(0, 5).c_str());
      g.TranslateToAbv(text, SideOf(i));
    }
    texts.push_back(text);
    if (entry.Add(text, SideOf(i), m.promote) != 1) break;
  }
  return texts;
}

// What a game puts before the translation: a piece of another kind that
// could make the move from the square built of the typed file (or rank) and
// the other coordinate of a piece tried before the mover; three knights, or
// two bishops on squares of one colour, of one side; a rank written to tell
// two pieces apart.
struct Seen {
  int builtSquareHoldsAnother = 0, threeKnights = 0, twoBishopsOneColour = 0, byRank = 0;
};

void Notice(ChessGame& g, const support::ModelMove& m, char side, Seen& seen) {
  const std::string& t = m.abv;
  int knights = 0, light = 0, dark = 0;
  for (const ChessPos& p : g.PosArray) {
    if (p.Alive != 1 || p.Color != side) continue;
    if (p.Piece == 'N') ++knights;
    if (p.Piece == 'B') ((p.File - 'a' + p.Rank - '1') % 2 == 0 ? dark : light) += 1;
  }
  seen.threeKnights += knights >= 3;
  seen.twoBishopsOneColour += light >= 2 || dark >= 2;
  const bool disambiguated = t.size() >= 4 && t[0] >= 'B' && t[0] <= 'R' && t[1] != 'x' &&
                             (t[2] == 'x' || (t[2] >= 'a' && t[2] <= 'h'));
  if (!disambiguated) return;
  seen.byRank += t[1] >= '1' && t[1] <= '8';
  for (const ChessPos& p : g.PosArray) {
    if (p.Alive != 1 || p.Color != side || p.Piece != t[0]) continue;
    const char file = t[1] >= '1' && t[1] <= '8' ? p.File : t[1];
    const char rank = t[1] >= '1' && t[1] <= '8' ? t[1] : p.Rank;
    const int there = g.PieceAt(file, rank);
    const char built[] = {file, rank, '-', m.lng[3], m.lng[4], '\0'};
    const std::int16_t rights[] = {g.WhiteCanCastleK, g.WhiteCanCastleQ, g.BlackCanCastleK,
                                   g.BlackCanCastleQ};
    if (there >= 0 && g.PosArray[there].Piece != t[0] && g.IsLegalMove(built, side) == 1) {
      ++seen.builtSquareHoldsAnother;
    }
    g.WhiteCanCastleK = rights[0];
    g.WhiteCanCastleQ = rights[1];
    g.BlackCanCastleK = rights[2];
    g.BlackCanCastleQ = rights[3];
    if (file == m.lng[0] && rank == m.lng[1]) break;  // the mover itself
  }
}

// The model's move as the digits a player types.
std::string ModelDigits(const support::ModelMove& m) {
  char out[kMoveTextSize];
  numeric::NumericOfLong(m.lng.c_str(), m.promote, out);
  return out;
}

// Random legal games typed in numbers, in both notations: every half-move
// is the model's, the stored texts are those a board click enters, and the
// numeric texts written from the game, and from the same game typed in
// abbreviated notation, are the typed digits.
TEST(RandomGames, TypedInNumbersAreTheModelsGames) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ModelGame game = RandomGame(seed, 220);
    std::vector<std::string> digits;
    for (const auto& m : game.moves) digits.push_back(ModelDigits(m));
    for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
      ChessGame g;
      NewGame(g, notation);
      MoveEntry entry(g);
      for (std::size_t i = 0; i < digits.size(); ++i) {
        SCOPED_TRACE("ply " + std::to_string(i) + " " + digits[i]);
        ASSERT_EQ(EnterNumeric(g, entry, digits[i], SideOf(i)), 1) << message;
        ASSERT_EQ(std::string(entry.Checked()).substr(0, 5), game.moves[i].lng.substr(0, 5));
        ASSERT_EQ(BoardOf(g), game.boards[i]);
      }
      EXPECT_EQ(NumericColumn(g), digits);
      // The texts a board click writes, in either notation.
      EXPECT_EQ(Texts(g), notation == kAbbreviated ? Clicked(game) : WithoutChecks(Column(game, false)));
    }
    ChessGame abv;
    EnterTexts(abv, game, Column(game, true), kAbbreviated);
    EXPECT_EQ(NumericColumn(abv), digits);
  }
}

// Random legal games, entered typed in both notations and clicked, taken
// back half-move by half-move, replayed and converted both ways: every board
// on the way is the model's.
TEST(RandomGames, MatchRealChessEverywhere) {
  Seen seen;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ModelGame game = RandomGame(seed, 220);
    ChessGame g;
    {
      ChessGame probe;
      NewGame(probe, kAbbreviated);
      MoveEntry entry(probe);
      for (std::size_t i = 0; i < game.moves.size(); ++i) {
        Notice(probe, game.moves[i], SideOf(i), seen);
        entry.Add(game.moves[i].abv.c_str(), SideOf(i), game.moves[i].promote);
      }
    }
    EnterTexts(g, game, Column(game, false), kLongAlgebraic);
    EnterTexts(g, game, Clicked(game), kAbbreviated);
    EnterTexts(g, game, Column(game, true), kAbbreviated);
    if (HasFatalFailure()) return;

    // Take-back by take-back, each position is the one before.
    for (std::size_t n = game.moves.size(); n-- > 0;) {
      const int pairs = g.GetNumberOfMoves();
      for (int i = 0; i < pairs; ++i) {
        ChessMove pair = g.GetMove();
        if (i < pairs - 1) {
          g.PutMove(pair);
        } else if (pair.MoveB[0] != '\0') {
          pair.MoveB[0] = '\0';
          g.PutMove(pair);
        }
      }
      g.ReplayMoves();
      ASSERT_EQ(BoardOf(g), n == 0 ? support::ChessModel().Board() : game.boards[n - 1]) << "after ply " << n;
    }

    // Long and back: the long texts are the model's, and the abbreviated
    // texts written from them enter the same game again.
    EnterTexts(g, game, Column(game, true), kAbbreviated);
    g.ABVtoALGEBRAIC();
    g.PutNotation(kLongAlgebraic);
    EXPECT_EQ(Texts(g), Column(game, false));
    g.ReplayMoves();
    EXPECT_EQ(BoardOf(g), game.boards.back());
    g.ALGEBRAICtoABV();
    g.PutNotation(kAbbreviated);
    const std::vector<std::string> written = Texts(g);
    g.ReplayMoves();
    EXPECT_EQ(BoardOf(g), game.boards.back());
    ChessGame again;
    EnterTexts(again, game, written, kAbbreviated);
  }
  EXPECT_GT(seen.builtSquareHoldsAnother, 0);
  EXPECT_GT(seen.threeKnights, 0);
  EXPECT_GT(seen.twoBishopsOneColour, 0);
  EXPECT_GT(seen.byRank, 0);
}

}  // namespace

namespace {

using support::ModelGame;
using support::RandomGame;

// The text a player gives for the model's move in the game's notation now:
// typed as written, typed with trailing blanks or "e2 e4", or clicked.
std::string EntryText(ChessGame& g, const support::ModelMove& m, char side, unsigned roll) {
  const bool abbreviated = g.GetNotation() == kAbbreviated;
  switch (roll % 4) {
    case 0: return abbreviated ? m.abv : m.lng;
    case 1: return (abbreviated ? m.abv : m.lng).substr(0, kMoveTextSize - 3) + "  ";
    case 2:
      if (!abbreviated && m.lng[2] == '-') return m.lng.substr(0, 2) + " " + m.lng.substr(3);
      return abbreviated ? m.abv : m.lng;
    default: {
      char text[kMoveTextSize];
      ClickedMoveText(g, static_cast<char>('a' + m.from % 8), static_cast<char>('1' + m.from / 8),
                      static_cast<char>('a' + m.to % 8), static_cast<char>('1' + m.to / 8), side, text);
      return text;
    }
  }
}

// Every stored text reads as one whole move form.
void ExpectWholeTexts(ChessGame& g) {
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove pair = g.GetMove();
    g.PutMove(pair);
    for (const char* t : {pair.MoveW, pair.MoveB}) {
      if (t[0] != '\0') {
        EXPECT_EQ(MoveTextShape(t, g.GetNotation()), TextShape::kMove) << "'" << t << "'";
      }
    }
  }
}

void Convert(ChessGame& g) {
  g.ConvertTo(g.GetNotation() == kAbbreviated ? kLongAlgebraic : kAbbreviated);
}

// Random legal games through the program's own road: each half-move typed or
// clicked in whichever notation the game is in by then, the game converted
// and moves taken back and entered again at random points. After every step
// the board is the model's and every stored text is a whole move.
TEST(RandomGames, ThroughTheRoadWithConversionsAndTakeBacks) {
  for (unsigned seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ModelGame game = RandomGame(seed, 160);
    std::srand(seed);
    ChessGame g;
    support::NewGame(g, seed % 2 == 0 ? kAbbreviated : kLongAlgebraic);
    std::int16_t firstMove = 1;
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
      const support::ModelMove& m = game.moves[i];
      const char side = i % 2 == 0 ? 'W' : 'B';
      const std::string text = EntryText(g, m, side, static_cast<unsigned>(std::rand()));
      SCOPED_TRACE("ply " + std::to_string(i) + " '" + text + "'");
      Entry entry;
      entry.text = text.c_str();
      entry.side = side;
      entry.promotion = m.promote;
      ASSERT_EQ(RecordEntry(g, firstMove, entry), EntryOutcome::kRecorded) << message;
      ASSERT_EQ(support::BoardOf(g), game.boards[i]);
      ASSERT_EQ(SideToMove(g), i % 2 == 0 ? 'B' : 'W');
      const int roll = std::rand() % 10;
      if (roll == 0) {
        Convert(g);
        ASSERT_EQ(support::BoardOf(g), game.boards[i]) << "after a conversion";
      } else if (roll == 1) {
        TakeBackHalfMove(g);
        ASSERT_EQ(support::BoardOf(g), i == 0 ? support::ChessModel().Board() : game.boards[i - 1]);
        const std::string again = EntryText(g, m, side, 0);
        entry.text = again.c_str();
        ASSERT_EQ(RecordEntry(g, firstMove, entry), EntryOutcome::kRecorded) << "again: " << message;
        ASSERT_EQ(support::BoardOf(g), game.boards[i]);
      }
    }
    ExpectWholeTexts(g);
    Convert(g);
    ExpectWholeTexts(g);
    Convert(g);
    ExpectWholeTexts(g);
    for (std::size_t n = game.moves.size(); n-- > 0;) {
      TakeBackHalfMove(g);
      ASSERT_EQ(support::BoardOf(g), n == 0 ? support::ChessModel().Board() : game.boards[n - 1]) << "after ply " << n;
    }
  }
}

}  // namespace
