// PGN: the SAN of single moves, whole games written and read back, checked
// by pgn-extract where it is installed, and the reader's variants and
// refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game_support.h"
#include "desk.h"
#include "gameclock.h"
#include "pgn.h"
#include "position.h"

namespace {

using support::BoardOf;
using support::MoveEntry;
using support::NewGame;

// SAN of single moves

struct SanCase {
  // Each word is a piece letter and its square; upper case is White, lower case Black. "Kg2 ke8"
  // puts the white king on g2 and the black one on e8.
  const char* pieces;
  // The side to move, 'W' or 'B'. SanOf hands it to FromGame along with the board.
  char side;
  const char* move;  // start and target square
  // Zero for a move that promotes nothing, otherwise the letter of the new piece. SanOf compares
  // it too, since promotions on one square differ in nothing else.
  char promotion;
  // The expected text. SanOf does not read it, so the castling refusals further down leave it
  // empty and compare the result themselves.
  const char* san;
};

// The position of the pieces, with the castling rights of every king and
// rook on its home square.
chess::Position PositionOf(const char* pieces, char side) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  support::Place(g, pieces);
  const std::string board = BoardOf(g);  // a8 to h8 first
  std::string fen;
  for (int rank = 0; rank < 8; ++rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const char c = board[rank * 8 + file];
      if (c == '.') {
        ++empty;
        continue;
      }
      if (empty > 0) fen += std::to_string(empty);
      empty = 0;
      fen += c;
    }
    if (empty > 0) fen += std::to_string(empty);
    fen += rank < 7 ? "/" : "";
  }
  const auto at = [&board](const char* sq) { return board[('8' - sq[1]) * 8 + (sq[0] - 'a')]; };
  std::string rights;
  if (at("e1") == 'K' && at("h1") == 'R') rights += 'K';
  if (at("e1") == 'K' && at("a1") == 'R') rights += 'Q';
  if (at("e8") == 'k' && at("h8") == 'r') rights += 'k';
  if (at("e8") == 'k' && at("a8") == 'r') rights += 'q';
  chess::Position pos;
  std::string reason;
  EXPECT_TRUE(pos.ReadFen(fen + (side == 'W' ? " w " : " b ") + (rights.empty() ? "-" : rights) + " -", reason))
      << reason;
  return pos;
}

std::string SanOf(const SanCase& c) {
  const chess::Position pos = PositionOf(c.pieces, c.side);
  chess::Move m;
  if (!pos.FindMove(chess::SquareAt(c.move[0] - 'a', c.move[1] - '1'), chess::SquareAt(c.move[2] - 'a', c.move[3] - '1'),
                    chess::PromotionKind(c.promotion), m))
    return "(illegal)";
  return pos.San(m);
}

TEST(PgnSan, NamesEachMoveAsTheStandardDoes) {
  const SanCase cases[] = {
      {"Kg2 Ra1 Rf1 ke8", 'W', "a1d1", 0, "Rad1"},
      {"Ke1 Ra1 Ra5 ke8", 'W', "a1a3", 0, "R1a3"},
      {"Kh1 Qa1 Qa3 Qc1 kh5", 'W', "a1b2", 0, "Qa1b2"},
      {"Kh1 Qa1 Qa3 kh5", 'W', "a1b2", 0, "Q1b2"},
      {"Ke1 Nb1 Nf3 ke8", 'W', "b1d2", 0, "Nbd2"},
      // The twin on c3 is pinned: no disambiguator.
      {"Ke1 Nc3 Ng1 ke8 bb4", 'W', "g1e2", 0, "Ne2"},
      // A rook that cannot get there does not count.
      {"Ke1 Ra1 Rh1 Nd1 ke8", 'W', "h1f1", 0, "Rf1"},
      {"Kg1 Ra1 kg8 pf7 pg7 ph7", 'W', "a1a8", 0, "Ra8#"},
      {"Kg1 Ra1 kg8 pf7 pg7", 'W', "a1a8", 0, "Ra8+"},
      {"Ke1 Rh1 Ra1 ke8", 'W', "e1g1", 0, "O-O"},
      {"Ke1 Rh1 Ra1 kd8", 'W', "e1c1", 0, "O-O-O+"},
      {"Ke1 ke8 rh8 ra8", 'B', "e8g8", 0, "O-O"},
      {"Ke1 Pe7 kg7", 'W', "e7e8", 'N', "e8=N+"},
      {"Ke1 Pd7 kf8 nc8", 'W', "d7c8", 'R', "dxc8=R+"},
      {"Ke1 Pd7 kh7 nc8", 'W', "d7c8", 'Q', "dxc8=Q"},
      {"Ke1 Nc3 ke8 pd5", 'W', "c3d5", 0, "Nxd5"},
      {"Ke1 Pe4 ke8 pd5", 'W', "e4d5", 0, "exd5"},
  };
  for (const SanCase& c : cases) {
    SCOPED_TRACE(c.pieces);
    EXPECT_EQ(SanOf(c), c.san);
  }
  // Castling is refused out of, through and into check.
  EXPECT_EQ(SanOf({"Ke1 Rh1 ke8 re5", 'W', "e1g1", 0, ""}), "(illegal)");
  EXPECT_EQ(SanOf({"Ke1 Rh1 ke8 rf5", 'W', "e1g1", 0, ""}), "(illegal)");
  EXPECT_EQ(SanOf({"Ke1 Rh1 ke8 rg5", 'W', "e1g1", 0, ""}), "(illegal)");
  EXPECT_EQ(SanOf({"Ke1 Ra1 ke8 rb5", 'W', "e1c1", 0, ""}), "O-O-O");
  EXPECT_EQ(SanOf({"Ke1 Ra1 Nb1 ke8", 'W', "e1c1", 0, ""}), "(illegal)");
}

// Whole games

struct HalfMove {
  const char* abv;  // as the program writes it
  // The same half-move in long notation. Enter types this text for a notation other than
  // kAbbreviated, so both columns must describe one game.
  const char* lng;
  // Handed to MoveEntry::Add with each half-move, even where nothing promotes. Neither text names
  // the new piece, so an underpromotion has to set it here, as bxa8 does with 'N'.
  char promote = 'Q';
};

// White castles short, Black long; en passant by White; Nbd2, and rooks
// that the program's texts tell apart (Rac1) where only one can move.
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

// Promotions to a knight and a rook; en passant by Black; a check.
const std::vector<HalfMove> kPromotionGame = {
    {"e4", "e2-e4"}, {"d5", "d7-d5"}, {"exd5", "e4xd5"}, {"c6", "c7-c6"},
    {"dxc6", "d5xc6"}, {"e5", "e7-e5"}, {"cxb7", "c6xb7"}, {"Ke7", "e8-e7"},
    {"bxa8", "b7xa8", 'N'}, {"e4", "e5-e4"}, {"d4", "d2-d4"}, {"exd3 ep", "e4xd3 ep"},
    {"Qxd3", "d1xd3"}, {"Qxd3", "d8xd3"}, {"Bxd3", "f1xd3"}, {"a5", "a7-a5"},
    {"Nc7", "a8-c7"}, {"a4", "a5-a4"}, {"Nf3", "g1-f3"}, {"a3", "a4-a3"},
    {"0-0", "e1-g1"}, {"axb2", "a3xb2"}, {"Rfe1", "f1-e1"}, {"Kd8", "e7-d8"},
    {"Nb5", "c7-b5"}, {"bxa1", "b2xa1", 'R'}, {"Bf4", "c1-f4"}, {"Rxb1", "a1xb1"},
    {"Rxb1", "e1xb1"}, {"Bb7", "c8-b7"},
};

// Knights on one file (N5d4), a pinned knight's twin, and a mate.
const std::vector<HalfMove> kKnightsGame = {
    {"Nf3", "g1-f3"}, {"a6", "a7-a6"}, {"Nd4", "f3-d4"}, {"a5", "a6-a5"},
    {"Nf5", "d4-f5"}, {"a4", "a5-a4"}, {"d3", "d2-d3"}, {"h6", "h7-h6"},
    {"Nd2", "b1-d2"}, {"h5", "h6-h5"}, {"Nf3", "d2-f3"}, {"g6", "g7-g6"},
    {"N5d4", "f5-d4"}, {"e5", "e7-e5"}, {"Nb5", "d4-b5"}, {"Bb4", "f8-b4"},
    {"c3", "c2-c3"}, {"Bxc3", "b4xc3"}, {"Nxc3", "b5xc3"}, {"Qf6", "d8-f6"},
    {"e4", "e2-e4"}, {"Qxf3", "f6xf3"}, {"gxf3", "g2xf3"}, {"Ne7", "g8-e7"},
    {"Bg5", "c1-g5"}, {"0-0", "e8-g8"}, {"Bxe7", "g5xe7"}, {"Rfe8", "f8-e8"},
    {"Bf6", "e7-f6"}, {"Nc6", "b8-c6"}, {"Qd2", "d1-d2"}, {"Nd4", "c6-d4"},
    {"Qh6", "d2-h6"}, {"Nxf3", "d4xf3"}, {"Ke2", "e1-e2"}, {"Nd4", "f3-d4"},
    {"Kd2", "e2-d2"}, {"d5", "d7-d5"}, {"Qg7", "h6-g7"},
};

// Plays a list of half-moves into a new game, White first, sides alternating. It calls NewGame
// itself, so the tests put header, comment and result in afterwards. An ASSERT leaves just this
// function: after a refused move the calling test goes on with a game cut short.
void Enter(ChessGame& g, const std::vector<HalfMove>& game, std::int16_t notation) {
  NewGame(g, notation);
  MoveEntry entry(g);
  char side = 'W';
  for (const HalfMove& h : game) {
    const char* typed = notation == kAbbreviated ? h.abv : h.lng;
    ASSERT_EQ(entry.Add(typed, side, h.promote), 1) << typed << ": " << message;
    side = side == 'W' ? 'B' : 'W';
  }
}

// Fills the header with values that the export has to convert: a name with quotes, a date with the
// day first, a rating of 0, and a comment with braces and a line break. kFrenchPgn holds what must
// come out of them.
void Header(ChessGame& g) {
  g.PutPlayerW("Anna Schmid");
  g.PutPlayerB("Bo \"The Bishop\" Lind");
  g.PutEvent("ICCF Cup 12, final");
  g.PutDate("12.3.1994");
  g.PutOpening("French, Advance");
  g.PutPlayerWRating(2215);
  // Zero stands for no rating: kFrenchPgn has a WhiteElo tag and no BlackElo tag.
  g.PutPlayerBRating(0);
  // A closing brace would end a PGN comment early, so the braces come out as parentheses, and the
  // CR LF becomes a space.
  g.PutComment("Played by post {both ways}.\r\nSecond line.");
}

// Uses EXPECT because a function that returns a value cannot hold an ASSERT. After a refusal the
// test runs on with whatever text is in out.
std::string Export(ChessGame& g) {
  std::string out, reason;
  EXPECT_EQ(pgn::WriteGame(g, out, reason), 1) << reason;
  return out;
}

// Lists the move pairs as text, such as "1 e4 / e5". A half that was not played is empty: "2 d4 /
// ". The game cannot be const, because reading the pairs takes them out and puts them back.
std::vector<std::string> Pairs(ChessGame& g) {
  std::vector<std::string> pairs;
  // Taken once before the loop, because each GetMove and PutMove changes the list being counted.
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove p = g.GetMove();
    pairs.push_back(std::to_string(p.MoveNum) + " " + p.MoveW + " / " + p.MoveB);
    // GetMove takes a pair from the front and PutMove adds it at the end, so after exactly n
    // rounds the list is in its old order. Leaving the loop early would leave the game's moves
    // rotated.
    g.PutMove(p);
  }
  return pairs;
}

// Writes the whole piece array as one string, captured pieces included, so that two boards compare
// in one EXPECT and a difference shows in the message. The order of the array counts: the same
// position with two entries swapped is a different string.
std::string Pieces(const ChessGame& g) {
  std::string s;
  for (const ChessPos& p : g.PosArray) {
    s += p.Piece;
    s += p.Color;
    s += p.File;
    s += p.Rank;
    // Alive and Origin are small numbers; adding '0' makes each a readable digit instead of a
    // control character.
    s += static_cast<char>('0' + p.Alive);
    s += static_cast<char>('0' + p.Origin);
    s += ' ';
  }
  return s;
}

// Compares header, result, notation, castling rights, moves and pieces. The clock is not compared;
// the PgnClock tests check that for themselves. The games are not const because Pairs cycles their
// moves.
void ExpectSameGame(ChessGame& a, ChessGame& b) {
  EXPECT_STREQ(a.PlayerW, b.PlayerW);
  EXPECT_STREQ(a.PlayerB, b.PlayerB);
  EXPECT_STREQ(a.Event, b.Event);
  EXPECT_STREQ(a.Date, b.Date);
  EXPECT_STREQ(a.Opening, b.Opening);
  EXPECT_STREQ(a.Comment, b.Comment);
  EXPECT_EQ(a.PlayerWRating, b.PlayerWRating);
  EXPECT_EQ(a.PlayerBRating, b.PlayerBRating);
  EXPECT_EQ(a.Notation, b.Notation);
  EXPECT_EQ(a.Resolution, b.Resolution);
  EXPECT_EQ(a.WhiteCanCastleK, b.WhiteCanCastleK);
  EXPECT_EQ(a.WhiteCanCastleQ, b.WhiteCanCastleQ);
  EXPECT_EQ(a.BlackCanCastleK, b.BlackCanCastleK);
  EXPECT_EQ(a.BlackCanCastleQ, b.BlackCanCastleQ);
  EXPECT_EQ(Pairs(a), Pairs(b));
  EXPECT_EQ(Pieces(a), Pieces(b));
}

// Adds the result keyword as the move-entry dialog does.
void Finish(ChessGame& g, const char* keyword, char side) {
  const int n = g.GetNumberOfMoves();
  if (side == 'W') {
    // White's keyword opens a pair of its own, since White is to move after a full pair.
    // kFrenchGame has 17 pairs, so "resign" goes into pair 18 and Black's half stays empty.
    ChessMove pair;
    pair.MoveNum = static_cast<std::int16_t>(n + 1);
    CopyText(pair.MoveW, keyword);
    g.PutMove(pair);
  } else {
    // Black's keyword belongs in the open half of the last pair. All n pairs are cycled to reach
    // it, which also keeps their order.
    for (int i = 0; i < n; ++i) {
      ChessMove pair = g.GetMove();
      if (i == n - 1) CopyText(pair.MoveB, keyword);
      g.PutMove(pair);
    }
  }
  // The side that enters "resign" loses, so White's resignation gives kBlackWon. For a draw
  // keyword the side makes no difference.
  g.PutResolution(IsDrawKeyword(keyword) ? kDrawn : (side == 'W' ? kBlackWon : kWhiteWon));
}

#ifdef PGN_EXTRACT
// What pgn-extract says of a PGN text, and the moves it reads from it.
std::string PgnExtract(const std::string& text, std::vector<std::string>& moves) {
  // A writable array, not a pointer to a literal: mkstemp replaces the six X in place with the
  // name it chose.
  char in[] = "/tmp/pawnpost-pgn-XXXXXX";
  const int fd = mkstemp(in);
  EXPECT_GE(fd, 0);
  // mkstemp is needed for the unique name. The file is written through a stream opened by that
  // name, so the descriptor can go.
  close(fd);
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the command reads it.
  std::ofstream(in, std::ios::binary) << text;
  const std::string out = std::string(in) + ".out";
  const std::string err = std::string(in) + ".err";
  // The options leave bare moves: no comments, NAGs, variations, move numbers or results, and -s
  // drops the report of a normal run. What remains on the error output is a complaint, so the
  // callers expect that string to be empty.
  const std::string cmd = std::string(PGN_EXTRACT) + " -s -C -N -V --nomovenumbers --noresults -w 1000 -o " +
                          out + " " + in + " 2>" + err;
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream o(out), e(err);
  std::stringstream said;
  said << e.rdbuf();
  std::string line;
  // Tags come first, and the first empty line ends them. From there each word is taken as a move,
  // so the text may hold one game only: the tags of a second would be counted as moves.
  bool movetext = false;
  while (std::getline(o, line)) {
    if (line.empty()) {
      movetext = true;
      continue;
    }
    if (!movetext) continue;
    std::istringstream words(line);
    for (std::string w; words >> w;) moves.push_back(w);
  }
  std::remove(in);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return said.str();
}

// The SAN moves of our own PGN text, without numbers, comment and result.
std::vector<std::string> OwnMoves(const std::string& text) {
  std::vector<std::string> moves;
  // The empty line after the tags starts the movetext. The function relies on it being there, as
  // it is in the texts WriteGame produces.
  const std::size_t body = text.find("\n\n");
  std::string movetext = text.substr(body + 2);
  // Skips to the end of the first comment. That fits a game whose one comment stands before move
  // 1; comments between the moves, such as the clock's, would remain among the words.
  const std::size_t close = movetext.find('}');
  if (close != std::string::npos) movetext = movetext.substr(close + 1);
  std::istringstream words(movetext);
  for (std::string w; words >> w;) {
    // Move numbers such as "12." are known by their final dot, which no SAN move has; the four
    // result words are dropped by name.
    if (w.back() == '.' || w == "1-0" || w == "0-1" || w == "1/2-1/2" || w == "*") continue;
    moves.push_back(w);
  }
  return moves;
}

// Agreement means that pgn-extract has nothing to complain of and reads the same moves. They are
// compared as text, so check marks, disambiguators and promotion pieces must match as well.
void ExpectPgnExtractAgrees(const std::string& text) {
  std::vector<std::string> moves;
  EXPECT_EQ(PgnExtract(text, moves), "") << text;
  EXPECT_EQ(moves, OwnMoves(text)) << text;
}
#else
// Where PGN_EXTRACT is not defined this does nothing, and the tests that call it still run their
// other checks.
void ExpectPgnExtractAgrees(const std::string&) {}
#endif

std::string Import(const std::string& text, ChessGame& g) {
  std::string reason;
  EXPECT_EQ(pgn::ReadGame(text, g, reason), 1) << reason << "\n" << text;
  return reason;
}

// What kFrenchGame, Header and White's resignation must give, byte for byte. The program's Rac1,
// Rfe1 and Rhg8 become Rc1, Re1 and Rg8, because the second rook is blocked each time. 0-0 is
// written with letters, "exf6 ep" loses its suffix, and the date 12.3.1994 turns into 1994.03.12.
const char kFrenchPgn[] =
    "[Event \"ICCF Cup 12, final\"]\n"
    "[Site \"?\"]\n"
    "[Date \"1994.03.12\"]\n"
    "[Round \"?\"]\n"
    "[White \"Anna Schmid\"]\n"
    "[Black \"Bo \\\"The Bishop\\\" Lind\"]\n"
    "[Result \"0-1\"]\n"
    "[WhiteElo \"2215\"]\n"
    "[Opening \"French, Advance\"]\n"
    "[Mode \"PM\"]\n"
    "\n"
    "{Played by post (both ways). Second line.} 1. e4 e6 2. d4 d5 3. e5 c5 4. c3 Nc6\n"
    "5. Nf3 Qb6 6. Be2 Bd7 7. O-O O-O-O 8. a3 f5 9. exf6 gxf6 10. b4 cxd4 11. cxd4\n"
    "Kb8 12. Be3 e5 13. Nbd2 exd4 14. Nxd4 Nxd4 15. Bxd4 Qd6 16. Rc1 Ne7 17. Re1 Rg8\n"
    "0-1\n"
    "\n";

TEST(PgnExport, WritesTagsMovetextAndResultInTheStandardLayout) {
  ChessGame g;
  Enter(g, kFrenchGame, kAbbreviated);
  Header(g);
  Finish(g, "resign", 'W');
  const std::string text = Export(g);
  EXPECT_EQ(text, kFrenchPgn);
  ExpectPgnExtractAgrees(text);

  // Long notation gives the same PGN, and the game itself is untouched.
  ChessGame lng;
  Enter(lng, kFrenchGame, kLongAlgebraic);
  Header(lng);
  Finish(lng, "resign", 'W');
  // Taken before the export, so that a writer which replayed or converted the caller's game in
  // place would show up in the comparison.
  const std::string before = BoardOf(lng);
  EXPECT_EQ(Export(lng), kFrenchPgn);
  EXPECT_EQ(BoardOf(lng), before);
  EXPECT_EQ(lng.Notation, kLongAlgebraic);
}

// Each game, with each result, exported, read by pgn-extract, imported: the
// same game, field for field and pair for pair.
TEST(PgnExport, OwnGamesComeBackAsTheyWere) {
  struct Ending {
    const char* keyword;
    char side;
  };
  const std::vector<HalfMove>* games[] = {&kFrenchGame, &kPromotionGame, &kKnightsGame};
  const Ending endings[] = {{nullptr, 0}, {"resign", 'W'}, {"resign", 'B'}, {"draw", 'W'}, {"draw", 'B'}};
  for (const auto* moves : games) {
    for (const Ending& e : endings) {
      SCOPED_TRACE(std::string((*moves)[0].abv) + (e.keyword ? e.keyword : "") + e.side);
      ChessGame g;
      Enter(g, *moves, kAbbreviated);
      Header(g);
      // Replaces the comment from Header. Its braces and line break are changed on export and
      // could not come back as they were.
      g.PutComment("A plain comment.");
      // A side gives up or agrees on its own turn; after a mate it only
      // gives up.
      const bool mated = moves == &kKnightsGame;
      // Leaves seven of the fifteen combinations. The first two games end with White to move,
      // after 34 and 30 half-moves, and run with no result, White's resignation and White's draw.
      // The knights' game ends in mate after 39, so only Black's resignation fits. Without a
      // keyword the mated game is skipped, because the export adds 1-0 and the reader would return
      // a "resign" that was never entered.
      if (e.keyword == nullptr ? mated : e.side != SideToMove(g) || (mated && e.keyword[0] == 'd')) {
        continue;
      }
      if (e.keyword != nullptr) Finish(g, e.keyword, e.side);
      const std::string text = Export(g);
      ExpectPgnExtractAgrees(text);
      ChessGame back;
      Import(text, back);
      // The entered date 12.3.1994 comes back in PGN's form, so the original is set to that form
      // before the comparison.
      g.PutDate("1994.03.12");
      ExpectSameGame(g, back);
      // The second export must equal the first, so a trip through the reader adds and loses
      // nothing in the text either.
      EXPECT_EQ(Export(back), text);
    }
  }
}

TEST(PgnExport, KnightsGameShowsDisambiguationAndMateAStalemateADraw) {
  ChessGame g;
  Enter(g, kKnightsGame, kAbbreviated);
  const std::string text = Export(g);
  EXPECT_NE(text.find("7. N5d4 e5"), std::string::npos) << text;
  // No result was entered: the mate gives it.
  EXPECT_NE(text.find("17. Qh6 Nxf3+ 18. Ke2 Nd4+ 19. Kd2 d5 20. Qg7# 1-0"), std::string::npos) << text;
  ExpectPgnExtractAgrees(text);

  // A stalemate ends the game as a draw in the same way.
  ChessGame s;
  // The movetext ends in "*", so the game is recorded as in progress. The draw in the export can
  // therefore only come from the final position, in which Black has no legal move and is not in
  // check.
  Import("1. e3 a5 2. Qh5 Ra6 3. Qxa5 h5 4. h4 Rah6 5. Qxc7 f6 6. Qxd7+ Kf7 7. Qxb7 Qd3 8. Qxb8 Qh7 9. Qxc8 Kg6 "
         "10. Qe6 *",
         s);
  const std::string stalemate = Export(s);
  EXPECT_NE(stalemate.find("[Result \"1/2-1/2\"]"), std::string::npos) << stalemate;
  EXPECT_NE(stalemate.find("9. Qxc8 Kg6 10. Qe6 1/2-1/2\n"), std::string::npos) << stalemate;
  ExpectPgnExtractAgrees(stalemate);
}

TEST(PgnExport, PromotionsNameThePieceChosen) {
  ChessGame g;
  Enter(g, kPromotionGame, kAbbreviated);
  const std::string text = Export(g);
  // The recorded text is just "bxa8", without a piece, so the writer has to find the knight
  // elsewhere in the game.
  EXPECT_NE(text.find("5. bxa8=N e4 6. d4 exd3"), std::string::npos) << text;
  EXPECT_NE(text.find("13. Nb5 bxa1=R"), std::string::npos) << text;
  EXPECT_NE(text.find("12. Re1+"), std::string::npos) << text;
  ExpectPgnExtractAgrees(text);
}

TEST(PgnExport, ReadsTheDateFieldInTheUsualForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"1994.03.12", "1994.03.12"}, {"1994-3-12", "1994.03.12"},  {"12.3.1994", "1994.03.12"},
      {"3/12/1994", "1994.03.12"},  {"13/3/1994", "1994.03.13"},   {"12 March 1994", "1994.03.12"},
      {"March 12, 1994", "1994.03.12"}, {"Mar 1994", "1994.03.??"}, {"1994", "1994.??.??"},
      {"03/1994", "1994.03.??"},    {"1994.03", "1994.03.??"},     {"1994.??.??", "1994.??.??"},
      {"29.2.1996", "1996.02.29"},  {"29.2.1995", "????.??.??"},   {"next week", "????.??.??"},
      {"", "????.??.??"},           {"12.3.94", "????.??.??"},     {"32.1.1994", "????.??.??"},
      {"1994.13.01", "????.??.??"}, {"1994 1995", "????.??.??"},
  };
  for (const auto& c : cases) {
    std::string out;
    pgn::PgnDate(c.first, out);
    EXPECT_EQ(out, c.second) << c.first;
  }
}

TEST(PgnExport, AnUnreadableDateGoesIntoTheComment) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  g.PutDate("summer of '94");
  g.PutComment("Won on time.");
  const std::string text = Export(g);
  // The tag has no place for such a text, so it is marked unknown and the words go in front of the
  // comment with "Date: ". What the user typed is kept.
  EXPECT_NE(text.find("[Date \"????.??.??\"]"), std::string::npos);
  EXPECT_NE(text.find("{Date: summer of '94 Won on time.} *"), std::string::npos) << text;
}

TEST(PgnExport, LongCommentsAndGamesKeepToEightyColumns) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  std::string comment;
  // These hundred words take 690 characters: ten of 6 and ninety of 7 with their spaces. With the
  // 200 that follow, the comment has 890 and still fits the field, which holds 1199.
  for (int i = 0; i < 100; ++i) comment += "word" + std::to_string(i) + " ";
  // A run of 200 characters without a space. Breaking lines at spaces alone could not keep this
  // within 80 columns.
  comment += std::string(200, 'x');
  g.PutComment(comment.c_str());
  Enter(g, kFrenchGame, kAbbreviated);
  // Put in again because Enter began a new game.
  g.PutComment(comment.c_str());
  const std::string text = Export(g);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  ExpectPgnExtractAgrees(text);
}

TEST(PgnExport, RefusesAScoreThatIsNotLegalChess) {
  // The program's own check lets a king step into check.
  ChessGame g;
  NewGame(g, kAbbreviated);
  MoveEntry entry(g);
  ASSERT_EQ(entry.Add("e4", 'W'), 1);
  ASSERT_EQ(entry.Add("f5", 'B'), 1);
  ASSERT_EQ(entry.Add("Qh5", 'W'), 1);
  // The queen on h5 attacks e8 along g6 and f7, so f7 is on the same line and the king remains in
  // check. The move entry accepts it, and the writer, which goes by the legal moves, must not.
  ASSERT_EQ(entry.Add("Kf7", 'B'), 1);
  std::string out, reason;
  EXPECT_EQ(pgn::WriteGame(g, out, reason), 0);
  EXPECT_EQ(reason, "Move 2 for Black, Kf7, is not a legal move of chess.");
  // A refusal leaves no half-written game in the output.
  EXPECT_EQ(out, "");
}

// Random games of legal moves, promotions included, through the writer,
// pgn-extract and the reader.
TEST(PgnExport, RandomGamesComeBackAsTheyWere) {
  // A fixed seed gives the same forty games on each run, and the trace prints the movetext, so a
  // failure can be repeated.
  std::mt19937 random(20261223);
  for (int game = 0; game < 40; ++game) {
    const int length = 20 + static_cast<int>(random() % 300);
    const std::string movetext =
        support::RandomSanMovetext(length, [&random](int count) { return static_cast<int>(random() % count); });
    SCOPED_TRACE(movetext);
    ChessGame g;
    Import(movetext, g);
    const std::string text = Export(g);
    ExpectPgnExtractAgrees(text);
    ChessGame back;
    Import(text, back);
    ExpectSameGame(g, back);

    // The imported game replays and converts like a typed one.
    const std::string board = BoardOf(g);
    const std::vector<std::string> pairs = Pairs(g);
    // Replaying must build the same board from the recorded moves, which shows that the reader
    // stored texts the program itself can play.
    g.ReplayMoves();
    EXPECT_EQ(BoardOf(g), board);
    // Converting the texts and setting the notation are two calls that belong together: one
    // rewrites the moves, the other says how they are to be read.
    g.ABVtoALGEBRAIC();
    g.PutNotation(kLongAlgebraic);
    EXPECT_EQ(BoardOf(g), board);
    EXPECT_EQ(Export(g), text);
    g.ALGEBRAICtoABV();
    g.PutNotation(kAbbreviated);
    const std::vector<std::string> converted = Pairs(g);
    // Must stop the test on a difference, since the loop below uses one index for both lists.
    ASSERT_EQ(converted.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(converted[i], pairs[i]);
  }
}

// Reading

struct ImportCase {
  const char* name;
  const char* pgn;
  const char* pairs;  // "1 e4 / e5|2 Nf3 / " ...
  std::int16_t resolution;
};

std::string Joined(ChessGame& g) {
  std::string s;
  for (const std::string& p : Pairs(g)) s += (s.empty() ? "" : "|") + p;
  return s;
}

TEST(PgnImport, AcceptsTheUsualVariants) {
  const ImportCase cases[] = {
      {"plain", "1. e4 e5 2. Nf3 Nc6 *", "1 e4 / e5|2 Nf3 / Nc6", kInProgress},
      {"numbers without dots", "1 e4 e5 2 Nf3 Nc6 *", "1 e4 / e5|2 Nf3 / Nc6", kInProgress},
      {"a number without dots before Black's move", "1 e4 1 e5 02 Nf3 *", "1 e4 / e5|2 Nf3 / ", kInProgress},
      {"numbers glued", "1.e4 e5 2.Nf3 2...Nc6 3.Bb5 *", "1 e4 / e5|2 Nf3 / Nc6|3 Bb5 / ", kInProgress},
      {"castling with zeros and letters",
       "1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. 0-0 O-O *", "1 e4 / e5|2 Nf3 / Nf6|3 Bc4 / Bc5|4 0-0 / 0-0",
       kInProgress},
      {"annotations, NAGs, check marks",
       "1. e4! e5?! 2. Qh5!? $1 Nc6 3. Bc4 Nf6?? 4. Qxf7# 1-0",
       "1 e4 / e5|2 Qh5 / Nc6|3 Bc4 / Nf6|4 Qxf7 / resign", kWhiteWon},
      {"comments and nested variations",
       "{lead} 1. e4 {best} (1. d4 d5 (1... Nf6 {a (b} 2. c4) 2. c4) e5 ; rest of line (\n"
       "2. Nf3 (2. f4 exf4) 2... Nc6 *",
       "1 e4 / e5|2 Nf3 / Nc6", kInProgress},
      {"en passant, with and without e.p.",
       "1. e4 Nf6 2. e5 d5 3. exd6 e.p. e5 4. d4 e4 5. f4 exf3ep *",
       "1 e4 / Nf6|2 e5 / d5|3 exd6 ep / e5|4 d4 / e4|5 f4 / exf3 ep", kInProgress},
      {"promotion with and without =",
       "1. h4 g5 2. hxg5 h6 3. gxh6 Nf6 4. h7 Ng8 5. hxg8N Rxg8 6. g4 a5 7. g5 a4 8. g6 a3 "
       "9. g7 axb2 10. gxf8=R+ Kxf8 11. a4 bxa1=Q 0-1",
       "1 h4 / g5|2 hxg5 / h6|3 gxh6 / Nf6|4 h7 / Ng8|5 hxg8 / Rhxg8|6 g4 / a5|7 g5 / a4|8 g6 / a3|"
       "9 g7 / axb2|10 gxf8 / Kxf8|11 a4 / bxa1|12 resign / ",
       kBlackWon},
      {"long algebraic, a capture mark not checked", "1. e2-e4 e7-e5 2. Ng1-f3 Ng8xf6? *",
       "1 e4 / e5|2 Nf3 / Nf6", kInProgress},
      {"draw with White to move", "1. e4 e5 1/2-1/2", "1 e4 / e5|2 draw / ", kDrawn},
      {"draw with Black to move", "1. e4 1/2-1/2", "1 e4 / draw", kDrawn},
      {"White wins, White to move", "1. e4 e5 1-0", "1 e4 / e5|2  / resign", kWhiteWon},
      {"Black wins, Black to move", "1. e4 e5 2. Ke2 0-1", "1 e4 / e5|2 Ke2 / |3 resign / ", kBlackWon},
      {"no moves", "[White \"A\"]\n\n*", "1  / ", kInProgress},
      {"result from the tag alone", "[Result \"1-0\"]\n1. e4 e5\n", "1 e4 / e5|2  / resign", kWhiteWon},
      {"the next game's tags end a game without result", "1. e4 e5\n[Event \"Next\"]\n1. d4 *",
       "1 e4 / e5", kInProgress},
      {"CR LF line ends", "[Event \"x\"]\r\n\r\n1. e4\r\ne5 2. d4 *\r\n", "1 e4 / e5|2 d4 / ", kInProgress},
      {"escaped line and tag start position",
       "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n%skip this 1. d4\n1. e4 *",
       "1 e4 / ", kInProgress},
      {"set-up tags that name the usual position",
       "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n1. e4 *", "1 e4 / ",
       kInProgress},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChessGame g;
    std::string reason;
    const int read = pgn::ReadGame(c.pgn, g, reason);
    if (c.pairs == nullptr) {
      EXPECT_EQ(read, 0) << Joined(g);
      continue;
    }
    ASSERT_EQ(read, 1) << reason;
    EXPECT_EQ(Joined(g), c.pairs);
    EXPECT_EQ(g.Resolution, c.resolution);
    EXPECT_EQ(g.Notation, kAbbreviated);
  }
}

TEST(PgnImport, TakesTheHeaderFromTheTags) {
  const char text[] =
      "[Event \"?\"]\n[Date \"1994.03.??\"]\n[White \"A very long name that goes on and on, far past the "
      "eighty characters a field holds\"]\n[Black \"?\"]\n[WhiteElo \"99999\"]\n[BlackElo \"-\"]\n"
      "[Opening \"Sicilian\"]\n\n1. e4 {first} c5 {second} *";
  ChessGame g;
  Import(text, g);
  // A "?" tag means unknown and leaves the field empty instead of storing the question mark.
  EXPECT_STREQ(g.Event, "");
  EXPECT_STREQ(g.Date, "1994.03");
  // The field has 80 bytes, the last one for the terminator, so 79 of the name remain.
  EXPECT_EQ(std::string(g.PlayerW).size(), 79u);
  EXPECT_STREQ(g.PlayerB, "");
  // The rating is a 16-bit number: 99999 is held at its maximum instead of wrapping round. A "-"
  // counts as no rating, 0.
  EXPECT_EQ(g.PlayerWRating, 32767);
  EXPECT_EQ(g.PlayerBRating, 0);
  EXPECT_STREQ(g.Opening, "Sicilian");
  EXPECT_STREQ(g.Comment, "first second");  // no leading comment: the first ones

  std::string comment = "{" + std::string(3000, 'c') + "} 1. e4 *";
  ChessGame h;
  Import(comment, h);
  // The comment is cut in the same way: of 3000 characters, 1199 and the terminator fit.
  EXPECT_EQ(std::string(h.Comment).size(), 1199u);
}

TEST(PgnImport, RefusesWithAClearReason) {
  const std::string longToken = "1. e4 " + std::string(5u << 20, 'Q') + " *";
  const std::string cyrillicToken = "1. " + [] { std::string s; for (int i = 0; i < 50; ++i) s += "\xD0\x96"; return s; }() + " *";
  const std::pair<std::string, std::string> cases[] = {
      // A refusal quotes at most 40 characters of the text, then an ellipsis.
      {longToken, "Move 1 for Black, " + std::string(40, 'Q') + "\xE2\x80\xA6, cannot be played."},
      {cyrillicToken, "Move 1 for White, " + cyrillicToken.substr(3, 80) + "\xE2\x80\xA6, cannot be played."},
      {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Nxe5 Nxe5 5. Qh5 Nf3+ 6. gxf3 Nxe5 *",
       "Move 6 for Black, Nxe5, cannot be played."},
      {"1. d4 d5 2. Nf3 Nf6 3. Nd2 *", "Move 3 for White, Nd2: Two knights can go to d2: type Nbd2 or Nfd2."},
      {"1. e4 Nf6 2. e5 Nd5 3. d4 d6 4. exd6 cxd6 5. Nf3 Nb6 6. Bd3 N8d7 7. O-O Nf6 8. Bb5+ Bd7 9. Bxd7+ Nxd7 *",
       "Move 9 for Black, Nxd7: Two knights can go to d7: type Nbxd7 or Nfxd7."},
      {"1. d4 Nf6 2. c4 d6 3. Nc3 Nd7 *", "Move 3 for Black, Nd7: Two knights can go to d7: type Nbd7 or Nfd7."},
      {"1. e4 Nf6 2. e5 Nd5 3. d4 d6 4. exd6 cxd6 5. Nf3 Nb6 6. Bd3 Nd7 *",
       "Move 6 for Black, Nd7: Two knights can go to d7: type N6d7 or N8d7."},
      {"1. e4 e5 2. Ke3 *", "Move 2 for White, Ke3, cannot be played."},
      {"1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O-O *", "Move 4 for White, O-O-O, cannot be played."},
      {"1. e4 e5 2. -- *", "Move 2 for White, --, cannot be played."},
      {"1. e4 e5 2. d4 exd3 *", "Move 2 for Black, exd3, cannot be played."},
      {"1. e4 Nf6 2. e5 d5 3. Nc3 c5 4. exd6 *", "Move 4 for White, exd6, cannot be played."},
      {"1. e4 f5 2. Qh5+ Kf7 *", "Move 2 for Black, Kf7, cannot be played."},
      // A bare number that is not the number of the move to come is a typo,
      // of a numeric move most likely, and named where it stands.
      {"5254 575 *", "Move 1 for Black, 575, is neither a move nor the number of move 1."},
      {"1. e4 e5 3 Nf3 *", "Move 2 for White, 3, is neither a move nor the number of move 2."},
      {"1. e4 e5 2. Nf3 Nc6 0 Bb5 *", "Move 3 for White, 0, is neither a move nor the number of move 3."},
      {"1. d4 d5 2. c4 123456 *", "Move 2 for Black, 123456, is neither a move nor the number of move 2."},
      // A set-up start is recorded (setup_test.cpp) when it can be.
      {"[SetUp \"1\"]\n1. Kb1 *", "The game starts from a set-up position, but has no FEN tag to name it."},
      {"[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/K6K w - - 0 1\"]\n1. Kb1 *",
       "The game's FEN cannot be set up: A position has one king of each colour."},
      {"[FEN \"8/8/8/8/8/8/8/K6k w - - 0 40\"]\n1 Kb1 *",
       "Move 40 for White, 1, is neither a move nor the number of move 40."},
      {"[FEN \"8/8/8/8/8/8/8/K6k b - - 0 7\"]\n7. Kb1 *", "Move 7 for Black, Kb1, cannot be played."},
  };
  for (const auto& c : cases) {
    ChessGame g;
    std::string reason;
    EXPECT_EQ(pgn::ReadGame(c.first, g, reason), 0) << c.first.substr(0, 80);
    EXPECT_EQ(reason, c.second);
  }
}

// The reader takes as many moves as a game file holds, 32,767 pairs, and
// not one more: a game that long exports and comes back.
TEST(PgnImport, TakesAsManyMovesAsAGameFileHolds) {
  std::string movetext;
  // Both knights go out and come back, so after four half-moves the board is the same again and
  // the moves stay legal for any length.
  const char* const round[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  for (int half = 0; half < 2 * pgn::kMostPairs; ++half) {
    // Numbers stand before White's moves only: half 0 gives "1. ", half 2 gives "2. ".
    if (half % 2 == 0) movetext += std::to_string(half / 2 + 1) + ". ";
    movetext += round[half % 4];
    movetext += ' ';
  }
  ChessGame g;
  Import(movetext + "*", g);
  EXPECT_EQ(g.GetNumberOfMoves(), pgn::kMostPairs);
  std::string text, reason;
  ASSERT_EQ(pgn::WriteGame(g, text, reason), 1);
  ChessGame back;
  Import(text, back);
  EXPECT_EQ(back.GetNumberOfMoves(), pgn::kMostPairs);

  ChessGame longer;
  // 65,534 half-moves leave 2 when divided by 4, so the next one is White's Ng1. It is legal on
  // the board, which leaves the length as the one reason to refuse it.
  const std::string next = round[(2 * pgn::kMostPairs) % 4];
  EXPECT_EQ(pgn::ReadGame(movetext + std::to_string(pgn::kMostPairs + 1) + ". " + next + " *", longer, reason), 0);
  EXPECT_EQ(reason, "The game is longer than 32767 moves.");
  // A result in a pair of its own would pass the limit too.
  EXPECT_EQ(pgn::ReadGame(movetext + "0-1", longer, reason), 0);
  EXPECT_EQ(reason, "The game is longer than 32767 moves.");
}

// A date longer than the date field is cut on import, at a character.
TEST(PgnImport, ALongDateIsCutToTheDateField) {
  // The field holds 19 bytes and a terminator. "the twelfth of Marc" is exactly 19. The Cyrillic
  // date reaches 18 after its last kept letter; the next takes two bytes and would be split, so
  // the cut falls before it.
  const struct { std::string tag; std::string held; } cases[] = {
      {"1994.03.12", "1994.03.12"},
      {"the twelfth of March, 1994, by post", "the twelfth of Marc"},
      {"\xD0\xBC\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0 1994 \xD0\xB3\xD0\xBE\xD0\xB4\xD0\xB0",
       "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0 1994 \xD0\xB3"},
  };
  for (const auto& c : cases) {
    ChessGame g;
    Import("[Date \"" + c.tag + "\"]\n1. e4 *", g);
    EXPECT_EQ(std::string(g.Date), c.held) << c.tag;
    EXPECT_LT(std::string(g.Date).size(), static_cast<std::size_t>(kDateTextSize));
  }
}

// Movetext in ICCF numbers gives the game its SAN gives: castling as the
// king's move, en passant as the diagonal capture, the piece of a promotion
// from its digit.
TEST(PgnImport, ReadsNumericMovetext) {
  // Each square is two digits, file and then rank: 5254 is e2-e4 and 5171 is e1-g1, castling. 5546
  // takes en passant on d6. A fifth digit names the promotion: 87784 is hxg8 with a knight, 77682
  // gxf8 with a rook, 22113 bxa1 with a bishop.
  const std::pair<const char*, const char*> games[] = {
      {"1. 5254 7866 2. 5455 4745 3. 5546 5755 4. 7163 6846 5. 6152 5878 6. 5171 *",
       "1. e4 Nf6 2. e5 d5 3. exd6 e5 4. Nf3 Bxd6 5. Be2 O-O 6. O-O *"},
      {"1.8284 7775 2.8475 8786 3.7586 7866 4.8687 6678 5.87784 8878 6.7274 1715 7.7475 1514 8.7576 1413 "
       "9.7677 1322 10.77682 5868 11.1214 22113 0-1",
       "1. h4 g5 2. hxg5 h6 3. gxh6 Nf6 4. h7 Ng8 5. hxg8=N Rxg8 6. g4 a5 7. g5 a4 8. g6 a3 "
       "9. g7 axb2 10. gxf8=R+ Kxf8 11. a4 bxa1=B 0-1"},
  };
  for (const auto& game : games) {
    SCOPED_TRACE(game.first);
    ChessGame numbers, san;
    std::string reason;
    ASSERT_EQ(pgn::ReadGame(game.first, numbers, reason), 1) << reason;
    ASSERT_EQ(pgn::ReadGame(game.second, san, reason), 1) << reason;
    EXPECT_EQ(Joined(numbers), Joined(san));
    // The recorded texts do not name the piece of a promotion, bxa1 for instance, so equal pairs
    // are not enough and the boards are compared too.
    EXPECT_EQ(support::BoardOf(numbers), support::BoardOf(san));
    EXPECT_EQ(numbers.Resolution, san.Resolution);
  }

  // The first three fail on the number itself and get a message that says what is wrong with it: a
  // promotion without its digit, a rank of 9, a piece of 5. The last two are well formed but not
  // legal: a pawn going from e7 to e4, and castling with bishop and knight still in the way.
  const std::pair<const char*, const char*> refused[] = {
      {"1. 8284 7775 2. 8475 8786 3. 7586 7866 4. 8687 6678 5. 8778 *",
       "Move 5 for White, 8778: Add the piece: 1 queen, 2 rook, 3 bishop, 4 knight."},
      {"1. 5259 *", "Move 1 for White, 5259: There is no square 59: files and ranks are 1 to 8."},
      {"1. 5254 57565 *", "Move 1 for Black, 57565: The piece is 1 queen, 2 rook, 3 bishop or 4 knight."},
      {"1. 5254 5754 *", "Move 1 for Black, 5754, cannot be played."},
      {"1. 5254 5756 2. 5171 *", "Move 2 for White, 5171, cannot be played."},
  };
  for (const auto& r : refused) {
    ChessGame g;
    std::string reason;
    EXPECT_EQ(pgn::ReadGame(r.first, g, reason), 0) << r.first;
    EXPECT_EQ(reason, r.second);
  }
}

TEST(PgnImport, ListsTheGamesOfAFile) {
  // Holds five games. A result ends one, and so does a tag section that begins anew: the second
  // Event tag after Dan and Eve starts another game, which leaves theirs with no moves. The last
  // has no tags and is told apart by the result before it.
  const std::string file =
      "[Event \"Cup\"]\n[White \"Ann\"]\n[Black \"Bob\"]\n[Date \"1994.03.12\"]\n[Result \"1-0\"]\n\n"
      "1. e4 e5 2. Nf3 (2. f4) 2... Nc6 3. Bb5 1-0\n\n"
      "[Event \"Cup\"]\n[White \"Cid\"]\n[Black \"Ann\"]\n\n{just a comment} 1. d4 d5 *\n"
      "[Event \"Open\"]\n[White \"Dan\"]\n[Black \"Eve\"]\n[Event \"Second tags, another game\"]\n"
      "1. c4 1/2-1/2\n"
      "1. e4 *\n";
  std::vector<std::size_t> seen;
  // The callback reports how far the listing has come. The total stays the file's size, and the
  // last report must reach it.
  const auto games = pgn::ListGames(file, [&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, file.size());
    seen.push_back(done);
  });
  ASSERT_EQ(games.size(), 5u);
  // A listing reads its names from the text passed in, so this must be the same text that was
  // listed.
  EXPECT_EQ(games[0].White(file), "Ann");
  EXPECT_EQ(games[0].Black(file), "Bob");
  EXPECT_EQ(games[0].Event(file), "Cup");
  EXPECT_EQ(games[0].Date(file), "1994.03.12");
  EXPECT_EQ(games[0].Result(file), "1-0");
  // Counts move numbers, not half-moves: White's lone 3. Bb5 counts as one, and the move in the
  // variation is left out.
  EXPECT_EQ(games[0].Moves, 3);
  EXPECT_EQ(games[1].Moves, 1);
  // There is no Result tag here; the "*" that ends the moves supplies it.
  EXPECT_EQ(games[1].Result(file), "*");
  EXPECT_EQ(games[2].White(file), "Dan");
  EXPECT_EQ(games[2].Moves, 0);
  EXPECT_EQ(games[3].Event(file), "Second tags, another game");
  EXPECT_EQ(games[3].Result(file), "1/2-1/2");
  EXPECT_EQ(games[4].Moves, 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), file.size());

  // Each listed range reads as its own game.
  ChessGame g;
  std::string reason;
  ASSERT_EQ(pgn::ReadGame(std::string_view(file).substr(games[1].Begin, games[1].End - games[1].Begin), g, reason), 1);
  EXPECT_STREQ(g.PlayerW, "Cid");
  EXPECT_STREQ(g.Comment, "just a comment");
  EXPECT_EQ(Joined(g), "1 d4 / d5");

  // Escapes, the ½-½ of some programs, and a name in Cyrillic, all shown
  // from the file's text.
  const std::string more = "[White \"Bo \\\"The Bishop\\\" Lind\"]\n[Black \"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\"]\n1. e4 \xC2\xBD-\xC2\xBD\n";
  const auto listed = pgn::ListGames(more);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].White(more), "Bo \"The Bishop\" Lind");
  EXPECT_EQ(listed[0].Black(more), "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");
  EXPECT_EQ(listed[0].Result(more), "1/2-1/2");
  EXPECT_EQ(listed[0].Event(more), "");

  EXPECT_TRUE(pgn::ListGames("").empty());
  // White space, escaped lines and comments do not make a game by themselves; it takes a tag, a
  // move or a result.
  EXPECT_TRUE(pgn::ListGames("  \n% only an escaped line\n{a comment}\n").empty());
}

// A game keeps its first 1,000 tags and passes over the rest, with one
// warning, in the split into games as in the read; the tags are told apart
// in one look each, so that a file of a million tags (26 MB) is read in one
// pass. A long pass can be stopped.
TEST(PgnImport, AGameKeepsItsFirstThousandTags) {
  constexpr int kTags = 1000000;
  std::string file;
  file.reserve(27u << 20);
  char tag[40];
  for (int i = 0; i < kTags; ++i) {
    if (i == 500) {
      file += "[White \"Ann\"]\n";
    } else if (i == pgn::kMostTags + 10) {
      file += "[Black \"Passed over\"]\n";
    } else {
      std::snprintf(tag, sizeof tag, "[Tag%07d \"v\"]\n", i);
      file += tag;
    }
  }
  file += "\n1. e4 *\n[White \"Bob\"]\n1. d4 *\n";
  const pgn::FileView view = pgn::ViewFile(file);
  const auto games = pgn::ListGames(view);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].White(view), "Ann");
  EXPECT_EQ(games[0].Black(view), "");
  EXPECT_EQ(games[0].Moves, 1);
  EXPECT_EQ(games[1].White(view), "Bob");

  ChessGame g;
  std::string reason;
  pgn::ReadNotes notes;
  ASSERT_EQ(pgn::ReadGame(view, games[0], g, reason, &notes), 1) << reason;
  EXPECT_STREQ(g.PlayerW, "Ann");
  EXPECT_STREQ(g.PlayerB, "");
  EXPECT_EQ(Joined(g), "1 e4 / ");
  EXPECT_EQ(notes.warning, "The game has 1000000 tags; those after the first 1000 were passed over.");
  ASSERT_EQ(pgn::ReadGame(view, games[1], g, reason, &notes), 1) << reason;
  EXPECT_EQ(notes.warning, "");
  // Exactly 1,000 tags: nothing is passed over. A repeated tag among them
  // still starts the next game.
  std::string thousand;
  for (int i = 0; i < pgn::kMostTags - 1; ++i) {
    std::snprintf(tag, sizeof tag, "[Tag%07d \"v\"]\n", i);
    thousand += tag;
  }
  ASSERT_EQ(pgn::ReadGame(thousand + "[Last \"v\"]\n1. e4 *", g, reason, &notes), 1) << reason;
  EXPECT_EQ(notes.warning, "");
  EXPECT_EQ(pgn::ListGames(thousand + "[Tag0000998 \"again\"]\n1. e4 *").size(), 2u);
  // A game that ends on a repeat of its sixteenth name leaves nothing of its
  // names to the next.
  std::string names;
  for (int i = 0; i < 16; ++i) names += "[X" + std::to_string(i) + " \"v\"]\n";
  names += "[X0 \"v\"]\n";
  for (int i = 1; i < 16; ++i) names += "[Y" + std::to_string(i) + " \"v\"]\n";
  names += "[X5 \"v\"]\n1. e4 *";
  EXPECT_EQ(pgn::ListGames(names).size(), 2u);

  // Stopped, the split ends where it is and the look through the bytes too.
  int asked = 0;
  const pgn::Stop stop = [&asked] { return ++asked == 3; };
  EXPECT_TRUE(pgn::ListGames(view, {}, stop).empty());
  EXPECT_EQ(asked, 3);
  std::string wide(std::size_t{5} << 20, ' ');
  wide.back() = '\xF6';  // Latin-1, but only at the end
  asked = 0;
  EXPECT_FALSE(pgn::ViewFile(wide, {}, stop).latin1);
  EXPECT_EQ(asked, 3);
}

// The peak of this process's resident memory since ResetPeak, in KiB, and
// what it holds now; 0 where the system does not tell.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field) + 1);
  }
  return 0;
}
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

// What no field holds is passed over as it is read: a comment of 64 MiB, or
// 48 MiB of short comments, costs a read no more than the game keeps, from
// UTF-8 text and from a Latin-1 file's bytes alike; the comment field holds
// their first words.
TEST(PgnImport, AReadHoldsNoMoreThanTheGameKeeps) {
  std::string one(std::size_t{64} << 20, 'w');
  for (std::size_t at = 7; at < one.size(); at += 8) one[at] = ' ';
  one = "[White \"J\xF6rg\"]\n1. e4 {" + one + "} e5 *";
  std::string many = "1. e4 ";
  many.reserve((std::size_t{48} << 20) + 64);
  while (many.size() < (std::size_t{48} << 20)) many += "{ab \xE9\ncd} ";
  many += "e5 *";
  ChessGame g;
  std::string reason;
  ASSERT_EQ(pgn::ReadGame("1. e4 *", g, reason), 1);  // the record's own memory, once
  const struct { const char* name; const std::string& text; const char* comment; } cases[] = {
      {"one long comment", one, "wwwwwww wwwwwww"},
      {"many short comments", many, "ab \xC3\xA9 cd ab \xC3\xA9 cd"},
  };
  for (const auto& c : cases) {
    for (const bool latin1 : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (latin1 ? ", Latin-1" : ", as text"));
      const pgn::FileView view(c.text, latin1);
      const pgn::GameListing listing = pgn::ListGames(view).at(0);
      const long before = StatusKiB("VmRSS:");
      if (!ResetPeak()) GTEST_SKIP() << "no peak of resident memory to reset";
      ASSERT_EQ(pgn::ReadGame(view, listing, g, reason), 1) << reason;
      EXPECT_LT(StatusKiB("VmHWM:") - before, 8 * 1024);
      EXPECT_EQ(Joined(g), "1 e4 / e5");
      EXPECT_GE(std::string(g.Comment).size(), static_cast<std::size_t>(kCommentSize) - 2);
      if (latin1) EXPECT_EQ(std::string(g.Comment).substr(0, std::strlen(c.comment)), c.comment);
    }
  }
}

// Names in any alphabet come in whole, from Latin-1 and UTF-8 files alike;
// 0x1A ends the text (no phantom game after a DOS end-of-file byte).
TEST(PgnImport, ReadsUtf8AndLatin1) {
  // The bytes F6 and FC, followed by plain letters, cannot be UTF-8, and that is how the file is
  // known as Latin-1.
  const std::string latin1 = "[White \"J\xF6rg M\xFCller\"]\n\n1. e4 *";
  // Starts with the UTF-8 byte order mark, which must not get in the way of the first tag, and
  // ends with 0x1A.
  const std::string utf8 = "\xEF\xBB\xBF[White \"J\xC3\xB6rg M\xC3\xBCller \xE2\x82\xAC\"]\n\n1. e4 *\n\x1A";
  const struct { std::string file; const char* white; } cases[] = {
      {latin1, "J\xC3\xB6rg M\xC3\xBCller"},
      {utf8, "J\xC3\xB6rg M\xC3\xBCller \xE2\x82\xAC"},
      {"[White \"\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87\"]\n1. e4 *", "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87"},
      {"[White \"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2, \xD0\x9F\xD1\x91\xD1\x82\xD1\x80\"]\n1. e4 *",
       "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2, \xD0\x9F\xD1\x91\xD1\x82\xD1\x80"},
      {"[White \"\xE6\x9D\x8E Memorial\"]\n1. e4 *\r\n\x1A\x1A\x1A", "\xE6\x9D\x8E Memorial"},
  };
  for (const auto& c : cases) {
    const std::string text = pgn::FileText(c.file);
    const auto games = pgn::ListGames(text);
    ASSERT_EQ(games.size(), 1u) << c.white;
    ChessGame g;
    Import(text.substr(games[0].Begin, games[0].End - games[0].Begin), g);
    EXPECT_STREQ(g.PlayerW, c.white);
    // Listed in the file's own bytes, the game shows and reads the same.
    const pgn::FileView view = pgn::ViewFile(c.file);
    const auto inPlace = pgn::ListGames(view);
    ASSERT_EQ(inPlace.size(), 1u) << c.white;
    EXPECT_EQ(inPlace[0].White(view), c.white);
    EXPECT_EQ(inPlace[0].Text(view), text.substr(games[0].Begin, games[0].End - games[0].Begin));
  }
  // A Latin-1 file's ½-½ ends its game as in UTF-8, and shows as 1/2-1/2.
  const std::string halves = "[White \"J\xF6rg\"]\n1. e4 e5 \xBD-\xBD\n[White \"Ann\"]\n1. d4 *\n";
  const pgn::FileView view = pgn::ViewFile(halves);
  EXPECT_TRUE(view.latin1);
  const auto listed = pgn::ListGames(view);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].Result(view), "1/2-1/2");
  EXPECT_EQ(listed[1].White(view), "Ann");
  EXPECT_EQ(pgn::ListGames(pgn::FileText(halves)).size(), 2u);
  // In a Latin-1 file the bytes of a UTF-8 ½-½ are two letters each, no result.
  const std::string notHalves = "[White \"J\xF6rg\"]\n1. e4 e5 \xC2\xBD-\xC2\xBD 2. Nf3 *\n";
  const pgn::FileView other = pgn::ViewFile(notHalves);
  ASSERT_TRUE(other.latin1);
  const auto one = pgn::ListGames(other);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Result(other), "*");
  EXPECT_EQ(pgn::ListGames(pgn::FileText(notHalves)).size(), 1u);
  // The look through the bytes goes in blocks: a character across a block's
  // end is still one character, a stray byte far into the file still makes
  // it Latin-1.
  std::string big(std::size_t{3} << 20, ' ');
  // The step of 4099 is odd, so the two-byte characters fall on even and odd places alike and not
  // at one fixed spot in a block.
  for (std::size_t at = 1; at + 2 < big.size(); at += 4099) big.replace(at, 2, "\xC3\xB6");
  // Its two bytes lie on either side of the 1 MiB mark. The next line puts a three-byte character
  // over the 2 MiB mark, with two bytes before it and one after.
  big.replace((std::size_t{1} << 20) - 1, 2, "\xC3\xB6");
  big.replace((std::size_t{2} << 20) - 2, 3, "\xE2\x82\xAC");
  EXPECT_FALSE(pgn::ViewFile(big).latin1);
  // An F6 among spaces, ten bytes from the end. One such byte decides for the whole file, so the
  // check cannot stop early.
  big[big.size() - 10] = '\xF6';
  EXPECT_TRUE(pgn::ViewFile(big).latin1);
  EXPECT_EQ(pgn::FileText("\xC3"), "\xC3\x83");  // cut short: Latin-1
  // The text stops at 0x1A even though a complete second game follows it.
  EXPECT_EQ(pgn::FileText("1. e4 *\x1A[White \"x\"] 1. d4 *"), "1. e4 *");
}

// A Latin-1 file gets a game in Latin-1 when it fits, and turns UTF-8 whole
// when it does not; a UTF-8 file gets UTF-8. Each reads back with every name.
TEST(PgnExport, AppendingKeepsTheFileEncoding) {
  const std::string joerg = "J\xC3\xB6rg";                  // Jörg
  const std::string lukasz = "\xC5\x81ukasz";               // Łukasz
  auto game = [](const std::string& white) {
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    g.PutPlayerW(white.c_str());
    std::string text, reason;
    EXPECT_EQ(pgn::WriteGame(g, text, reason), 1);
    return text;
  };
  // The marker shows which encoding the file ended up in. In the second case it is the old game's
  // name: Łukasz does not fit Latin-1, so Jörg, already in the file as F6, has to be rewritten as
  // C3 B6. Appending UTF-8 to the old bytes would leave a file in two encodings.
  const struct { const char* what; std::string file; std::string added; const char* marker; } cases[] = {
      {"Latin-1 file, Latin-1 game", pgn::FileBytes(game(joerg)), joerg, "[White \"J\xF6rg\"]"},
      {"Latin-1 file, game beyond it", pgn::FileBytes(game(joerg)), lukasz, "[White \"J\xC3\xB6rg\"]"},
      {"UTF-8 file, Latin-1 game", pgn::FileBytes(game(lukasz)), joerg, "[White \"J\xC3\xB6rg\"]"},
      {"ASCII file, game beyond Latin-1", pgn::FileBytes(game("Ann")), lukasz, "[White \"\xC5\x81ukasz\"]"},
  };
  for (const auto& c : cases) {
    const std::string bytes = pgn::AppendedBytes(c.file, game(c.added));
    EXPECT_NE(bytes.find(c.marker), std::string::npos) << c.what;
    const std::string text = pgn::FileText(bytes);
    const auto games = pgn::ListGames(text);
    ASSERT_EQ(games.size(), 2u) << c.what;
    ChessGame first, second;
    std::string reason;
    ASSERT_EQ(pgn::ReadGame(std::string_view(text).substr(games[0].Begin, games[0].End - games[0].Begin), first, reason), 1);
    ASSERT_EQ(pgn::ReadGame(std::string_view(text).substr(games[1].Begin, games[1].End - games[1].Begin), second, reason), 1);
    // Both games are read back from the joined file, so the added name must survive whichever
    // encoding was chosen.
    EXPECT_EQ(std::string(second.PlayerW), c.added) << c.what;
    EXPECT_NE(std::string(first.PlayerW), "") << c.what;
  }
  // FileBytes picks Latin-1 when the text fits it, so the ö is the single byte F6 and no UTF-8
  // lead byte is left.
  EXPECT_EQ(pgn::FileBytes(game(joerg)).find("\xC3"), std::string::npos);
}

// The clock in PGN: each Sent date as {[%ccsnt ...]} after its move, the
// control as TimeControl in seconds; both read back.
TEST(PgnClock, SentDatesAndTheControlComeBack) {
  ChessGame g;
  NewGame(g, kAbbreviated);
  MoveEntry entry(g);
  const support::ModelGame model = support::RandomGame(11, 40);
  for (std::size_t k = 0; k < model.moves.size(); ++k) {
    const char side = k % 2 == 0 ? 'W' : 'B';
    ASSERT_EQ(entry.Add(model.moves[k].abv.c_str(), side), 1);
    HalfMoveClock c;
    c.Received = MakeDate(2026, 1 + static_cast<int>(k / 28), 1 + static_cast<int>(k % 28));
    if (k % 5 != 3) c.Sent = MakeDate(2027, 12, 1 + static_cast<int>(k % 31));  // some moves without a postmark
    PutNewestClock(g, side, c);
  }
  g.Clock.Control = TimeControl{10, 30, 10};
  std::string text, reason;
  ASSERT_EQ(pgn::WriteGame(g, text, reason), 1) << reason;
  EXPECT_NE(text.find("[TimeControl \"10/2592000\"]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("{[%ccsnt 2027.12.01]}"), std::string::npos) << text;
  for (std::size_t at = 0; (at = text.find('\n', at + 1)) != std::string::npos;) {
    const std::size_t start = text.rfind('\n', at - 1);
    EXPECT_LE(at - (start == std::string::npos ? 0 : start + 1), 80u);
  }
#ifdef PGN_EXTRACT
  std::vector<std::string> moves;
  EXPECT_EQ(PgnExtract(text, moves), "") << text;
  std::vector<std::string> sans;
  for (const support::ModelMove& m : model.moves) sans.push_back(m.abv);
  EXPECT_EQ(moves.size(), sans.size());
#endif

  ChessGame back;
  Import(text, back);
  EXPECT_EQ(back.Clock.Control, (TimeControl{10, 30, 0})) << "the maximum per move has no PGN form";
  const std::vector<ClockRow> want = ClockRows(g);
  const std::vector<ClockRow> got = ClockRows(back);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].Clock.Sent, want[i].Clock.Sent) << i;
    // Received dates are not exported: as a server counts, a postmarked
    // move was received when the opponent's move before it was sent.
    const bool counted = i > 0 && want[i].Clock.Sent.IsSet() && want[i - 1].Clock.Sent.IsSet();
    EXPECT_EQ(got[i].Clock.Received, counted ? want[i - 1].Clock.Sent : ClockDate{}) << i;
  }
  EXPECT_STREQ(back.GetComment(), "") << "the commands stay out of the game's comment";
}

TEST(PgnClock, ReadsTheServersForms) {
  struct Row {
    const char* control;
    TimeControl want;
  } rows[] = {
      {"10/2592000", {10, 30, 0}}, {"50/4320000:10/4320000", {50, 50, 0}}, {"40/7200", {}},
      {"-", {}},                   {"?", {}},                            {"/86400", {}},
      {"10/-86400", {}},           {"0/86400", {}},                      {"1/999999999999999", {}},
  };
  for (const Row& r : rows) {
    const std::string text = std::string("[Event \"x\"]\n[TimeControl \"") + r.control +
                             "\"]\n\n1. e4 {[%ccsnt 2011.06.16,17:53]} e5 {sent [%ccsnt 2011.06.17,17:53:02] late} "
                             "2. Nf3 {[%ccsnt 2011.02.30]} *\n";
    ChessGame g;
    Import(text, g);
    EXPECT_EQ(g.Clock.Control, r.want) << r.control;
    const std::vector<ClockRow> rowsRead = ClockRows(g);
    // One row for each half-move, so the index follows the order of play: e4, e5, Nf3.
    ASSERT_EQ(rowsRead.size(), 3u);
    // The time of day after the comma is accepted and dropped; the clock keeps the date alone.
    EXPECT_EQ(IsoDate(rowsRead[0].Clock.Sent), "2011-06-16");
    EXPECT_EQ(IsoDate(rowsRead[1].Clock.Sent), "2011-06-17");
    EXPECT_FALSE(rowsRead[2].Clock.Sent.IsSet()) << "30 February is no day";
    EXPECT_STREQ(g.Comment, "sent late [%ccsnt 2011.02.30]") << "what names no day stays as it was written";
  }
  // Before the first move the command is the game comment's own text.
  ChessGame g;
  // No move has been played yet, so there is none to take the date, and the command stays in the
  // text.
  Import("{Seen: [%ccsnt 2011.06.16]} 1. e4 *\n", g);
  EXPECT_STREQ(g.Comment, "Seen: [%ccsnt 2011.06.16]");
}

// A server's postmarks alone count: each move was received when the
// opponent's move before it was sent, and the desk counts from there.
TEST(PgnClock, ServerPostmarksAloneGiveTheDays) {
  ChessGame g;
  Import("[Event \"x\"]\n[TimeControl \"10/4320000\"]\n\n"
         "1. e4 {[%ccsnt 2026.09.15]} e5 {[%ccsnt 2026.09.18]} 2. Nf3 {[%ccsnt 2026.09.25]} "
         "Nc6 {[%ccsnt 2026.09.26]} *\n",
         g);
  const std::vector<ClockRow> rows = ClockRows(g);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[0].Clock.Received.IsSet()) << "the first move has no move before it";
  EXPECT_EQ(rows[1].Clock.Received, rows[0].Clock.Sent);
  EXPECT_EQ(rows[2].Clock.Received, rows[1].Clock.Sent);
  EXPECT_EQ(rows[2].Days, 7);
  EXPECT_EQ(g.GetTimeW(), 7);
  EXPECT_EQ(g.GetTimeB(), 3 + 1);
  const DeskRow desk = SummariseGame(g, {}, MakeDate(2026, 9, 30));
  EXPECT_TRUE(desk.HasDaysLeft);
  EXPECT_EQ(desk.DaysLeft, 50 - 7 - 4) << "White's days, and those since Black's last postmark";
}

}  // namespace
