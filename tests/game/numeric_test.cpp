// ICCF numeric notation: the texts read in a position, the texts written
// for stored moves and whole games, and the games of the project's files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chessfile.h"
#include "game_support.h"
#include "numeric.h"

namespace {

using numeric::NumericMove;
using support::BoardOf;
using support::MoveEntry;
using support::NewGame;
using support::Place;

// A position: the moves played from the start (abbreviated, blank between),
// or the pieces placed, with all castling rights.
struct Position {
  const char* moves = nullptr;
  const char* pieces = nullptr;
};

void Prepare(ChessGame& g, const Position& setup, std::int16_t notation) {
  NewGame(g, notation);
  if (setup.pieces != nullptr) Place(g, setup.pieces);
  if (setup.moves == nullptr) return;
  ChessGame abv;  // the moves are written abbreviated; the game gets them in its notation
  NewGame(abv, kAbbreviated);
  MoveEntry typed(abv);
  MoveEntry entry(g);
  std::istringstream words(setup.moves);
  std::string w;
  while (words >> w) {
    const char side = SideToMove(abv);
    ASSERT_EQ(typed.Add(w.c_str(), side), 1) << w;
    ASSERT_EQ(entry.Add(notation == kAbbreviated ? w.c_str() : typed.Checked(), side), 1) << w;
  }
}

struct Reading {
  Position setup;
  char side;
  const char* numeric;
  const char* lng;   // the long form, or nullptr for a refusal
  const char* abv;   // the abbreviated text written for it; the refusal's reason
  char promotion = 0;
};

const char* const kAddPiece = numeric::kAddThePiece;

const Reading kReadings[] = {
    {{}, 'W', "5254", "e2-e4", "e4"},
    {{}, 'W', "7163", "g1-f3", "Nf3"},
    {{}, 'B', "7866", "g8-f6", "Nf6"},
    {{"e4 d5"}, 'W', "5445", "e4xd5", "exd5"},
    // Castling is the king's move; the position decides.
    {{nullptr, "Ke1 Ra1 Rh1 ke8 ra8 rh8"}, 'W', "5171", "e1-g1", "0-0"},
    {{nullptr, "Ke1 Ra1 Rh1 ke8 ra8 rh8"}, 'W', "5131", "e1-c1", "0-0-0"},
    {{nullptr, "Ke1 Ra1 Rh1 ke8 ra8 rh8"}, 'B', "5878", "e8-g8", "0-0"},
    {{nullptr, "Ke1 Ra1 Rh1 ke8 ra8 rh8"}, 'B', "5838", "e8-c8", "0-0-0"},
    {{nullptr, "Re1 Kh2 ke8"}, 'W', "5171", "e1-g1", "Rg1"},
    {{nullptr, "Re1 Kh2 re8 kh7"}, 'B', "5878", "e8-g8", "Rg8"},
    {{nullptr, "Ke1 Rh1 ke8 bf1"}, 'W', "5171", nullptr, "Illegal King move."},
    // Each promotion digit, for either side, moving and capturing.
    {{nullptr, "Ke1 Pc7 kh8"}, 'W', "37381", "c7-c8", "c8", 'Q'},
    {{nullptr, "Ke1 Pc7 kh8"}, 'W', "37382", "c7-c8", "c8", 'R'},
    {{nullptr, "Ke1 Pc7 kh8"}, 'W', "37383", "c7-c8", "c8", 'B'},
    {{nullptr, "Ke1 Pc7 kh8"}, 'W', "37384", "c7-c8", "c8", 'N'},
    {{nullptr, "Ke1 Pc7 nd8 kh8"}, 'W', "37481", "c7xd8", "cxd8", 'Q'},
    {{nullptr, "Ke8 pf2 kh8"}, 'B', "62614", "f2-f1", "f1", 'N'},
    {{nullptr, "Ke8 pf2 Ng1 kh8"}, 'B', "62712", "f2xg1", "fxg1", 'R'},
    {{nullptr, "Ke1 Pc7 kh8"}, 'W', "3738", nullptr, kAddPiece},
    {{nullptr, "Ke8 pf2 kh8"}, 'B', "6261", nullptr, kAddPiece},
    {{nullptr, "Ke1 Pc7 kh8"}, 'W', "37385", nullptr, "The piece is 1 queen, 2 rook, 3 bishop or 4 knight."},
    {{nullptr, "Ke1 Pc7 kh8"}, 'W', "37380", nullptr, "The piece is 1 queen, 2 rook, 3 bishop or 4 knight."},
    {{}, 'W', "52541", nullptr, "Only a pawn reaching its last rank adds a piece."},
    // En passant is the plain diagonal capture.
    {{"e4 a6 e5 d5"}, 'W', "5546", "e5xd6 ep", "exd6 ep"},
    {{"a3 e5 a4 e4 f4"}, 'B', "5463", "e4xf3 ep", "exf3 ep"},
    {{"e4 d5 e5 a6"}, 'W', "5546", nullptr, "Illegal Pawn move."},  // too late
    // Squares off the board, no piece of the mover, illegal moves.
    {{}, 'W', "5259", nullptr, "There is no square 59: files and ranks are 1 to 8."},
    {{}, 'W', "0252", nullptr, "There is no square 02: files and ranks are 1 to 8."},
    {{}, 'W', "9294", nullptr, "There is no square 92: files and ranks are 1 to 8."},
    {{}, 'W', "5354", nullptr, "No Piece on Start Square"},
    {{}, 'W', "5756", nullptr, "Must move a piece of your own color."},
    {{}, 'W', "5255", nullptr, "Illegal Pawn move."},
    {{}, 'W', "2143", nullptr, "Illegal Knight move."},
    {{}, 'W', "5252", nullptr, "The piece already occupies that square."},
    {{}, 'W', "525", nullptr, "A numeric move is four or five digits."},
    {{}, 'W', "e2e4", nullptr, "A numeric move is four or five digits."},
    {{}, 'W', "525411", nullptr, "A numeric move is four or five digits."},
    // Two knights reach d2: the written text names the one that moves.
    {{nullptr, "Ke1 Nb1 Nf3 ke8"}, 'W', "2142", "b1-d2", "Nbd2"},
    {{nullptr, "Ke1 Nb1 Nf3 ke8"}, 'W', "6342", "f3-d2", "Nfd2"},
    {{nullptr, "Kh2 Ra1 Ra5 ke8"}, 'W', "1113", "a1-a3", "R1a3"},
};

TEST(ReadNumeric, TheNotationsCases) {
  for (const Reading& r : kReadings) {
    for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
      SCOPED_TRACE(std::string(r.numeric) + (notation == kAbbreviated ? " abbreviated" : " long"));
      ChessGame g;
      Prepare(g, r.setup, notation);
      if (HasFatalFailure()) return;
      const std::string board = BoardOf(g);
      const std::int16_t rights[] = {g.WhiteCanCastleK, g.WhiteCanCastleQ, g.BlackCanCastleK,
                                     g.BlackCanCastleQ};
      NumericMove move;
      std::memcpy(message, "untouched", 10);
      const int read = numeric::ReadNumeric(g, r.numeric, r.side, move);
      // Reading changes nothing: board, rights, en passant mark.
      EXPECT_EQ(BoardOf(g), board);
      EXPECT_EQ(g.WhiteCanCastleK, rights[0]);
      EXPECT_EQ(g.WhiteCanCastleQ, rights[1]);
      EXPECT_EQ(g.BlackCanCastleK, rights[2]);
      EXPECT_EQ(g.BlackCanCastleQ, rights[3]);
      EXPECT_EQ(g.EnPassant, 0);
      if (r.lng == nullptr) {
        EXPECT_EQ(read, 0);
        EXPECT_STREQ(message, r.abv);
        continue;
      }
      ASSERT_EQ(read, 1) << message;
      EXPECT_STREQ(message, "untouched");
      EXPECT_STREQ(move.longForm, r.lng);
      EXPECT_EQ(move.promotion, r.promotion);
      char written[kMoveTextSize];
      EXPECT_EQ(numeric::WrittenText(g, move, r.side, written), 1);
      EXPECT_STREQ(written, notation == kAbbreviated ? r.abv : r.lng);

      // The stored text written back as numbers gives the typed digits.
      char back[kMoveTextSize];
      numeric::NumericOfStored(g, written, r.side, move.promotion, back);
      EXPECT_STREQ(back, r.numeric);
      EXPECT_EQ(BoardOf(g), board);
      EXPECT_EQ(g.EnPassant, 0);
    }
  }
}

TEST(NumericOfLong, WritesDigitsAndKeepsWhatIsNoMove) {
  const struct {
    const char* lng;
    char promotion;
    const char* numeric;
  } cases[] = {
      {"e2-e4", 0, "5254"},       {"g8-f6", 0, "7866"},      {"e5xd6 ep", 0, "5546"},
      {"e1-g1", 0, "5171"},       {"e8-c8", 0, "5838"},      {"c7-c8", 'Q', "37381"},
      {"h2xg1", 'N', "82714"},    {"a7-a8", 'P', "1718"},    {"g1-f3+", 0, "7163"},
      {"resign", 0, "resign"},    {"draw", 0, "draw"},       {"", 0, ""},
      {"e2-e9", 0, "e2-e9"},
  };
  for (const auto& c : cases) {
    char out[kMoveTextSize];
    numeric::NumericOfLong(c.lng, c.promotion, out);
    EXPECT_STREQ(out, c.numeric) << c.lng;
  }
}

// Only texts of four or five digits are numeric: no text of the other
// notations, nor a result keyword, is taken for one.
TEST(IsNumericText, FourOrFiveDigits) {
  for (const char* yes : {"5254", "37381", "0000", "99999"}) EXPECT_EQ(numeric::IsNumericText(yes), 1) << yes;
  for (const char* no : {"", "525", "525411", "e2-e4", "e4", "0-0", "0-0-0", "5254+", " 5254", "draw", "52 54"}) {
    EXPECT_EQ(numeric::IsNumericText(no), 0) << no;
  }
}

ChessGame& Played(ChessGame& g, std::int16_t notation, const std::vector<const char*>& texts,
                  const std::vector<char>& promotions = {}) {
  NewGame(g, notation);
  MoveEntry entry(g);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const char promote = i < promotions.size() && promotions[i] != 0 ? promotions[i] : 'Q';
    EXPECT_EQ(entry.Add(texts[i], i % 2 == 0 ? 'W' : 'B', promote), 1) << texts[i];
  }
  return g;
}

TEST(NumericScore, OnePairALine) {
  ChessGame g;
  Played(g, kAbbreviated, {"e4", "e6", "d4", "d5", "Nc3"});
  const std::string board = BoardOf(g);
  report->CurrentPos = 7;
  EXPECT_EQ(numeric::NumericScore(g), "1. 5254 5756\n2. 4244 4745\n3. 2133\n");
  EXPECT_EQ(BoardOf(g), board);  // the game and the window's report are left alone
  EXPECT_EQ(report->CurrentPos, 7);

  ChessGame fresh;
  NewGame(fresh, kAbbreviated);
  EXPECT_EQ(numeric::NumericScore(fresh), "");
}

// A promoted pawn is written with the piece its entry holds; a cancelled
// promotion has no digit; a result keyword stays a word.
TEST(NumericScore, PromotionsAndResults) {
  const std::vector<const char*> abv = {"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8", "fxe7", "h5", "exd8",
                                        "h4", "Nc6", "h3", "a3", "hxg2", "a4", "gxh1", "resign"};
  const std::vector<const char*> lng = {"h2-h4", "g7-g5", "h4xg5", "g8-f6", "g5xf6", "h8-g8",
                                        "f6xe7", "h7-h5", "e7xd8", "h5-h4", "d8-c6", "h4-h3",
                                        "a2-a3", "h3xg2", "a3-a4", "g2xh1", "resign"};
  const std::string head = "1. 8284 7775\n2. 8475 7866\n3. 7566 8878\n4. 6657 8785\n";
  const std::string tail = "7. 1213 8372\n8. 1314 72813\n9. resign\n";
  for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
    SCOPED_TRACE(notation);
    ChessGame g;
    std::vector<char> promotions(abv.size(), 0);
    promotions[8] = 'N';
    promotions[15] = 'B';
    Played(g, notation, notation == kAbbreviated ? abv : lng, promotions);
    EXPECT_EQ(numeric::NumericScore(g), head + "5. 57484 8584\n6. 4836 8483\n" + tail);

    // A game kept from when a cancelled promotion left the pawn a pawn.
    std::vector<const char*> texts = notation == kAbbreviated ? abv : lng;
    texts[10] = notation == kAbbreviated ? "a3" : "a2-a3";
    texts[12] = notation == kAbbreviated ? "b3" : "b2-b3";
    texts[14] = notation == kAbbreviated ? "a4" : "a3-a4";
    Played(g, notation, texts, promotions);
    g.PosArray[g.PieceAt('d', '8')].Piece = 'P';
    EXPECT_EQ(numeric::NumericScore(g), head + "5. 5748 8584\n6. 1213 8483\n7. 2223 8372\n8. 1314 72813\n9. resign\n");
  }
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Shown(ChessGame& g) {
  std::string out;
  for (const numeric::NumericPair& pair : numeric::ShownPairs(g, false))
    out += std::to_string(pair.MoveNum) + ". " + pair.White + (pair.Black.empty() ? "" : " " + pair.Black) + "\n";
  return out;
}

// The score as it is shown: a promotion with the piece its entry holds, the
// stored texts as they were; a cancelled promotion as stored.
TEST(ShownPairs, APromotionCarriesItsPiece) {
  const std::vector<const char*> abv = {"e4", "d5", "exd5", "c6", "dxc6", "Nf6", "cxb7", "Nbd7", "bxa8", "e5",
                                        "Nc7+", "Ke7", "d4", "e4", "f3", "e3", "h4", "e2", "h5", "exf1+"};
  const std::vector<const char*> lng = {"e2-e4", "d7-d5", "e4xd5", "c7-c6", "d5xc6", "g8-f6", "c6xb7",
                                        "b8-d7", "b7xa8", "e7-e5", "a8-c7+", "e8-e7", "d2-d4", "e5-e4",
                                        "f2-f3", "e4-e3", "h2-h4", "e3-e2", "h4-h5", "e2xf1+"};
  std::vector<char> promotions(abv.size(), 0);
  promotions[8] = 'N';
  promotions[19] = 'R';
  for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
    SCOPED_TRACE(notation);
    ChessGame g;
    Played(g, notation, notation == kAbbreviated ? abv : lng, promotions);
    const std::string board = BoardOf(g);
    if (notation == kAbbreviated) {
      EXPECT_EQ(Shown(g), "1. e4 d5\n2. exd5 c6\n3. dxc6 Nf6\n4. cxb7 Nbd7\n5. bxa8=N e5\n6. Nc7+ Ke7\n"
                          "7. d4 e4\n8. f3 e3\n9. h4 e2\n10. h5 exf1=R+\n");
    } else {
      EXPECT_EQ(Shown(g), "1. e2-e4 d7-d5\n2. e4xd5 c7-c6\n3. d5xc6 g8-f6\n4. c6xb7 b8-d7\n5. b7xa8=N e7-e5\n"
                          "6. a8-c7+ e8-e7\n7. d2-d4 e5-e4\n8. f2-f3 e4-e3\n9. h2-h4 e3-e2\n10. h4-h5 e2xf1=R+\n");
    }
    EXPECT_EQ(BoardOf(g), board);
    const ChessMove first = g.GetMove();  // the score keeps the pawn's move as it was entered
    g.PutMove(first);
    for (int i = 1; i < g.GetNumberOfMoves(); ++i) {
      const ChessMove pair = g.GetMove();
      g.PutMove(pair);
      if (pair.MoveNum == 5) EXPECT_STREQ(pair.MoveW, notation == kAbbreviated ? "bxa8" : "b7xa8");
    }
    EXPECT_EQ(numeric::ShownPairs(g, true)[4].White, "27184");

    // A promotion that was cancelled left a pawn, and shows none.
    g.PosArray[g.PieceAt('f', '1')].Piece = 'P';
    EXPECT_NE(Shown(g).find(notation == kAbbreviated ? "10. h5 exf1+" : "10. h4-h5 e2xf1+"), std::string::npos);
  }
}

// The project's game files: each game written in numbers and typed again
// in them, in its own notation, ends on the same board with the same texts.
TEST(NumericScore, TheProjectsGamesTypedAgain) {
  const std::string files[] = {std::string(PAWNPOST_TEST_DATA) + "/golden_game.chs",
                               std::string(PAWNPOST_GAMES) + "/fools-mate.chs",
                               std::string(PAWNPOST_GAMES) + "/in-progress.chs"};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ChessGame stored;
    ASSERT_EQ(ReadGameBytes(FileBytes(file), stored), 1);
    const std::vector<numeric::NumericPair> pairs = numeric::NumericPairs(stored);
    ASSERT_GT(pairs.size(), 1u);

    ChessGame again;
    NewGame(again, stored.GetNotation());
    MoveEntry entry(again);
    for (const numeric::NumericPair& pair : pairs) {
      for (const std::string* half : {&pair.White, &pair.Black}) {
        if (half->empty()) continue;
        const char side = half == &pair.White ? 'W' : 'B';
        NumericMove move;
        char text[kMoveTextSize];
        if (numeric::ReadNumeric(again, half->c_str(), side, move) == 1) {
          numeric::WrittenText(again, move, side, text);
        } else {
          CopyText(text, half->c_str());  // a result keyword
        }
        ASSERT_EQ(entry.Add(text, side, move.promotion), 1) << *half << ": " << message;
      }
    }
    EXPECT_EQ(BoardOf(again), BoardOf(stored));
    std::vector<std::string> before, after;
    for (ChessGame* g : {&stored, &again}) {
      std::vector<std::string>& texts = g == &stored ? before : after;
      for (int i = g->GetNumberOfMoves(); i > 0; --i) {
        const ChessMove m = g->GetMove();
        g->PutMove(m);
        texts.push_back(m.MoveW);
        texts.push_back(m.MoveB);
      }
    }
    EXPECT_EQ(after, before);
  }
}

// The road of an entry takes numbers in either notation: stored as the
// program writes the move, the piece from the digit without asking, a
// refusal leaving everything as it was.
class NeverAsked : public PromotionChoice {
 public:
  char Choose() override {
    ADD_FAILURE() << "the promotion was asked";
    return 0;
  }
};

TEST(RecordEntry, TakesNumbers) {
  const struct {
    Position setup;
    char side;
    const char* typed;
    EntryOutcome outcome;
    const char* abv;  // stored, abbreviated; or the reason
    const char* lng;  // stored, long
    char piece;       // on the target square afterwards
  } cases[] = {
      {{}, 'W', "5254", EntryOutcome::kRecorded, "e4", "e2-e4", 'P'},
      {{"e4 e5"}, 'W', "7163", EntryOutcome::kRecorded, "Nf3", "g1-f3", 'N'},
      {{"e4 a6 e5 d5"}, 'W', "5546", EntryOutcome::kRecorded, "exd6 ep", "e5xd6 ep", 'P'},
      {{"e4 e5 Nf3 Nc6 Bc4 Nf6"}, 'W', "5171", EntryOutcome::kRecorded, "0-0", "e1-g1", 'K'},
      {{"h4 g5 hxg5 Nf6 gxf6 Rg8 fxe7 h5"}, 'W', "57484", EntryOutcome::kRecorded, "exd8", "e7xd8", 'N'},
      {{"h4 g5 hxg5 Nf6 gxf6 Rg8 fxe7 h5"}, 'W', "57483", EntryOutcome::kRecorded, "exd8", "e7xd8", 'B'},
      {{"h4 g5 hxg5 Nf6 gxf6 Rg8 fxe7 h5"}, 'W', "5748", EntryOutcome::kRefused, kAddPiece, nullptr, 0},
      {{}, 'W', "5259", EntryOutcome::kRefused, "There is no square 59: files and ranks are 1 to 8.", nullptr, 0},
      {{}, 'W', "4445", EntryOutcome::kRefused, "No Piece on Start Square", nullptr, 0},
      {{}, 'W', "5153", EntryOutcome::kRefused, "Illegal King move.", nullptr, 0},
      {{"e4"}, 'W', "4244", EntryOutcome::kRefused, "Black has not moved yet.", nullptr, 0},
  };
  for (const auto& c : cases) {
    for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
      SCOPED_TRACE(std::string(c.typed) + (notation == kAbbreviated ? " abbreviated" : " long"));
      ChessGame g;
      Prepare(g, c.setup, notation);
      std::int16_t firstMove = c.setup.moves == nullptr ? 1 : 0;
      const std::string board = BoardOf(g);
      const ChessMove before = support::NewestPair(g);
      const CastlingRights rights = CastlingRights::Of(g);
      Entry entry;
      entry.text = c.typed;
      entry.side = c.side;
      NeverAsked ask;
      EXPECT_EQ(RecordEntry(g, firstMove, entry, &ask), c.outcome);
      const ChessMove after = support::NewestPair(g);
      if (c.outcome != EntryOutcome::kRecorded) {
        EXPECT_STREQ(message, c.abv);
        EXPECT_EQ(BoardOf(g), board);
        EXPECT_EQ(after == before, 1);
        EXPECT_EQ(g.WhiteCanCastleK, rights.whiteK);
        EXPECT_EQ(g.EnPassant, 0);
        continue;
      }
      EXPECT_STREQ(c.side == 'W' ? after.MoveW : after.MoveB, notation == kAbbreviated ? c.abv : c.lng);
      const char* t = c.typed;
      const int on = g.PieceAt(static_cast<char>('a' + t[2] - '1'), t[3]);
      ASSERT_GE(on, 0);
      EXPECT_EQ(g.PosArray[on].Piece, c.piece);
    }
  }
}

}  // namespace
