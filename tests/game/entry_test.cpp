// The road of one entry: what it stores, and what it refuses with nothing
// changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_support.h"

namespace {

using support::BoardOf;
using support::NewGame;

// Feeds typed entries to RecordEntry and checks the outcome, the text stored, the board and the
// time used. A test starts from a Before, which keeps a game together with the first-move flag
// that goes into each RecordEntry call on it. It usually plays some opening moves with Play,
// though one test places pieces instead, and then makes the entry in question. Where an entry may
// be turned down, the state is copied after the opening and compared after the entry, and the
// reason is read from message.
struct Before {
  ChessGame game;
  std::int16_t firstMove = 1;
};

// The side comes from the game, so the lists need no colours, but their texts must suit the
// notation given. Each move takes the same road as the entries under test. A failed ASSERT leaves
// Play only, not the test that called it.
void Play(Before& b, std::int16_t notation, const std::vector<const char*>& moves) {
  NewGame(b.game, notation);
  for (const char* m : moves) {
    Entry e;
    e.text = m;
    e.side = SideToMove(b.game);
    ASSERT_EQ(RecordEntry(b.game, b.firstMove, e), EntryOutcome::kRecorded) << m << ": " << message;
  }
}

// Gives the texts flat, White before Black: index 1 is Black's first half-move and index 2 White's
// second. A half not yet played still has its place, as an empty text. The number of pairs is read
// once, before the loop starts to get and put them.
std::vector<std::string> Texts(ChessGame& g) {
  std::vector<std::string> texts;
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove pair = g.GetMove();
    g.PutMove(pair);
    texts.push_back(pair.MoveW);
    texts.push_back(pair.MoveB);
  }
  return texts;
}

// Each row: a game, then one entry. A refused entry leaves the score, the
// board, the rights and the mark as they were, with the reason in message.
TEST(Entry, StoresWholeMovesAndRefusesTheRest) {
  const std::vector<const char*> exchange = {"e4", "d5", "exd5", "c6"};
  // The same four half-moves as exchange, written for games in long notation. Both leave White's
  // pawn on d5 able to take on c6.
  const std::vector<const char*> exchangeLong = {"e2-e4", "d7-d5", "e4xd5", "c7-c6"};
  // Black's knights on b6 and f6, White's bishop takes on d7 with check.
  const std::vector<const char*> twoKnights = {"e4",  "Nf6", "e5",  "Nd5", "d4", "d6",  "exd6", "cxd6", "Nf3",
                                               "Nb6", "Bd3", "N8d7", "0-0", "Nf6", "Bb5+", "Bd7", "Bxd7+"};
  const std::vector<const char*> knightsHome = {"d4", "Nf6", "c4", "d6", "Nc3"};  // knights on b8 and f6
  // The knight on f6 stands between the bishop on g5 and the king on e7, so it may not leave that
  // line. Only the knight from b8 can go to d7, and a plain "Nd7" is clear.
  const std::vector<const char*> pinned = {"d4", "Nf6", "Bg5", "d6", "Nc3", "e5", "Nf3", "Ke7", "e3"};
  const struct {
    // One text can fail in two ways: in long notation "e2%e4" is no move at all, while the
    // abbreviated form reads "e2" as a complete move and refuses what follows it.
    std::int16_t notation;
    std::vector<const char*> moves;
    // Blanks at the end are dropped, and a blank between two squares works like the hyphen.
    // Keywords pass in ordinary spellings such as "draw" or "Resign", but the mixed "dRaw" is not
    // a move.
    const char* text;
    char side;
    EntryOutcome outcome;
    const char* stored;  // the newest half's text, or the reason of a refusal
  } rows[] = {
      {kAbbreviated, {}, "e4   ", 'W', EntryOutcome::kRecorded, "e4"},
      {kLongAlgebraic, {}, "e2 e4", 'W', EntryOutcome::kRecorded, "e2-e4"},
      {kLongAlgebraic, {}, "e2-e4  ", 'W', EntryOutcome::kRecorded, "e2-e4"},
      {kAbbreviated, {}, "e2-e4", 'W', EntryOutcome::kRecorded, "e2-e4"},
      {kAbbreviated, exchange, "dxc6+", 'W', EntryOutcome::kRecorded, "dxc6+"},
      {kAbbreviated, {}, "Nf3!?", 'W', EntryOutcome::kRecorded, "Nf3!?"},
      {kLongAlgebraic, exchangeLong, "d5xc6e6", 'W', EntryOutcome::kRefused, "Nothing may follow the move d5xc6."},
      {kAbbreviated, exchange, "dxc6e6", 'W', EntryOutcome::kRefused, "Nothing may follow the move dxc6."},
      {kAbbreviated, exchange, "d5xc6e6", 'W', EntryOutcome::kRefused, "Nothing may follow the move d5xc6."},
      {kAbbreviated, {}, "Nf3x", 'W', EntryOutcome::kRefused, "Nothing may follow the move Nf3."},
      {kLongAlgebraic, {}, "g1-f3g5", 'W', EntryOutcome::kRefused, "Nothing may follow the move g1-f3."},
      {kAbbreviated, {}, "0-0-0-0", 'W', EntryOutcome::kRefused, "Nothing may follow the move 0-0-0."},
      {kLongAlgebraic, {}, "e2%e4", 'W', EntryOutcome::kNotAMove, "e2%e4 is not a move."},
      {kAbbreviated, {}, "hello", 'W', EntryOutcome::kNotAMove, "hello is not a move."},
      {kAbbreviated, {}, "Q", 'W', EntryOutcome::kNotAMove, "Q is not a move."},
      {kAbbreviated, {}, "dRaw", 'W', EntryOutcome::kNotAMove, "dRaw is not a move."},
      {kAbbreviated, {}, "e9", 'W', EntryOutcome::kRefused, "The square you moved to is off the board."},
      {kAbbreviated, {}, "e2%e4", 'W', EntryOutcome::kRefused, "Nothing may follow the move e2."},
      {kAbbreviated, {"e4"}, "d4", 'W', EntryOutcome::kRefused, "Black has not moved yet."},
      {kLongAlgebraic, {"e2-e4"}, "d2-d4", 'W', EntryOutcome::kRefused, "Black has not moved yet."},
      {kAbbreviated, {"e4", "e5"}, "d5", 'B', EntryOutcome::kRefused, "It is White's move."},
      {kAbbreviated, {}, "e5", 'B', EntryOutcome::kRefused, "It is White's move."},
      // The loser may resign after their own move, and a draw be agreed then.
      {kAbbreviated, {"e4"}, "resigns", 'W', EntryOutcome::kResult, "resigns"},
      {kAbbreviated, {"e4", "e5"}, "Resign", 'B', EntryOutcome::kResult, "Resign"},
      {kAbbreviated, {"e4"}, "draw", 'B', EntryOutcome::kResult, "draw"},
      // A text more than one piece can play is refused; one that names one piece stays.
      {kAbbreviated, twoKnights, "Nxd7", 'B', EntryOutcome::kRefused, "Two knights can go to d7: type Nbxd7 or Nfxd7."},
      {kAbbreviated, twoKnights, "Nbxd7", 'B', EntryOutcome::kRecorded, "Nbxd7"},
      {kAbbreviated, twoKnights, "Nf6xd7", 'B', EntryOutcome::kRecorded, "Nfxd7"},
      {kAbbreviated, twoKnights, "b6xd7", 'B', EntryOutcome::kRecorded, "b6xd7"},
      {kAbbreviated, knightsHome, "Nd7", 'B', EntryOutcome::kRefused, "Two knights can go to d7: type Nbd7 or Nfd7."},
      {kAbbreviated, knightsHome, "Nbd7", 'B', EntryOutcome::kRecorded, "Nbd7"},
      {kAbbreviated, pinned, "Nd7", 'B', EntryOutcome::kRecorded, "Nd7"},  // the f6 knight is pinned
      {kAbbreviated, {"e4", "e5", "Nf3", "d6", "Nc3", "h6"}, "Nd5", 'W', EntryOutcome::kRecorded, "Nd5"},
      {kAbbreviated, {}, "", 'W', EntryOutcome::kEmpty, ""},
      {kAbbreviated, {}, "   ", 'W', EntryOutcome::kEmpty, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string("'") + r.text + "'");
    Before b;
    Play(b, r.notation, r.moves);
    // Copied after the opening and before the entry, so a difference found later can only come
    // from the entry itself.
    const std::string board = BoardOf(b.game);
    const std::vector<std::string> texts = Texts(b.game);
    const CastlingRights rights = CastlingRights::Of(b.game);
    Entry e;
    e.text = r.text;
    e.side = r.side;
    e.keepsTime = true;
    // The opening keeps no time, so both sides stand at 0 and a stored entry must show exactly 7
    // for its own side.
    e.time = 7;
    EXPECT_EQ(RecordEntry(b.game, b.firstMove, e), r.outcome);
    // Holds for every row: whatever the outcome, no en passant mark may be left for the next
    // entry.
    EXPECT_EQ(b.game.IsEnPassant(), 0);
    if (r.outcome == EntryOutcome::kRecorded || r.outcome == EntryOutcome::kResult) {
      const ChessMove* newest = b.game.Moves.Newest();
      // The next line reads through this pointer, so a score without moves has to end the test
      // here.
      ASSERT_NE(newest, nullptr);
      EXPECT_STREQ(r.side == 'W' ? newest->MoveW : newest->MoveB, r.stored);
      EXPECT_EQ(r.side == 'W' ? b.game.GetTimeW() : b.game.GetTimeB(), 7);
      continue;
    }
    // An empty entry is left out, as it has no reason to compare; it must still change nothing,
    // which the checks below cover.
    if (r.outcome == EntryOutcome::kRefused || r.outcome == EntryOutcome::kNotAMove) {
      EXPECT_STREQ(message, r.stored);
    }
    EXPECT_EQ(BoardOf(b.game), board);
    EXPECT_EQ(Texts(b.game), texts);
    // A refused entry must not charge its 7 days to either side.
    EXPECT_EQ(b.game.GetTimeW() + b.game.GetTimeB(), 0);
    EXPECT_EQ(CastlingRights::Of(b.game).whiteK, rights.whiteK);
  }
}

// What players type besides the program's own forms is stored as the text
// the program writes for the move, in the game's notation.
TEST(Entry, PlayersFormsBecomeTheProgramsText) {
  // Clears f1 and g1, so that White can castle on the king's side.
  const std::vector<const char*> castle = {"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5"};
  const std::vector<const char*> castleLong = {"e2-e4", "e7-e5", "g1-f3", "b8-c6", "f1-c4", "f8-c5"};
  // Black's last move takes the pawn past e5 with a double step, so White may take it en passant
  // at once, on d6.
  const std::vector<const char*> passant = {"e4", "a6", "e5", "d5"};
  // Brings a white pawn to e7 with Black's queen on d8 and bishop on f8, so it can promote by a
  // capture on either side.
  const std::vector<const char*> promote = {"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8", "fxe7", "h5"};
  const struct {
    std::int16_t notation;
    std::vector<const char*> moves;
    const char* typed;
    char side;
    // Two squares without a sign are rewritten in the game's notation: "e2e4" becomes "e4" in an
    // abbreviated game. With a sign the long form stays and just a wrong sign is put right:
    // "d7xd5" to an empty square becomes "d7-d5". A promotion piece that was typed is not part of
    // this text; it shows on the board.
    const char* stored;
    const char* square;  // where the moved piece stands, as "e8=N"
  } rows[] = {
      {kAbbreviated, castle, "O-O", 'W', "0-0", "f1=R"},
      {kAbbreviated, castle, "o-o+", 'W', "0-0+", "g1=K"},
      {kLongAlgebraic, castleLong, "O-O", 'W', "e1-g1", "f1=R"},
      {kLongAlgebraic, castleLong, "0-0", 'W', "e1-g1", "g1=K"},
      {kAbbreviated, {"e4"}, "Nf6#", 'B', "Nf6#", "f6=N"},
      {kAbbreviated, {}, "e4!?", 'W', "e4!?", "e4=P"},
      {kAbbreviated, {}, "e2e4", 'W', "e4", "e4=P"},
      {kLongAlgebraic, {}, "e2e4", 'W', "e2-e4", "e4=P"},
      {kAbbreviated, {}, "g1f3", 'W', "Nf3", "f3=N"},
      {kAbbreviated, {}, "Ng1-f3", 'W', "Nf3", "f3=N"},
      {kLongAlgebraic, {"e2-e4", "d7-d5"}, "e4d5", 'W', "e4xd5", "d5=P"},
      {kLongAlgebraic, {"e2-e4", "d7-d5"}, "e4-d5", 'W', "e4xd5", "d5=P"},
      {kLongAlgebraic, {"e2-e4"}, "d7xd5", 'B', "d7-d5", "d5=P"},
      {kAbbreviated, {"e4"}, "d7xd5", 'B', "d7-d5", "d5=P"},
      {kAbbreviated, passant, "exd6", 'W', "exd6 ep", "d6=P"},
      {kAbbreviated, passant, "exd6 e.p.", 'W', "exd6 ep", "d6=P"},
      {kAbbreviated, passant, "exd6ep", 'W', "exd6 ep", "d6=P"},
      {kAbbreviated, passant, "e5d6", 'W', "exd6 ep", "d6=P"},
      {kLongAlgebraic, {"e2-e4", "a7-a6", "e4-e5", "d7-d5"}, "e5xd6", 'W', "e5xd6 ep", "d6=P"},
      {kLongAlgebraic, {"e2-e4", "a7-a6", "e4-e5", "d7-d5"}, "e5d6", 'W', "e5xd6 ep", "d6=P"},
      {kAbbreviated, promote, "exd8=N", 'W', "exd8", "d8=N"},
      {kAbbreviated, promote, "exd8Q+", 'W', "exd8+", "d8=Q"},
      {kAbbreviated, promote, "e7d8r", 'W', "exd8", "d8=R"},
      {kAbbreviated, promote, "exf8=B", 'W', "exf8", "f8=B"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    Before b;
    Play(b, r.notation, r.moves);
    Entry e;
    e.text = r.typed;
    e.side = r.side;
    ASSERT_EQ(RecordEntry(b.game, b.firstMove, e), EntryOutcome::kRecorded) << message;
    const ChessMove* newest = b.game.Moves.Newest();
    EXPECT_STREQ(r.side == 'W' ? newest->MoveW : newest->MoveB, r.stored);
    // The first two characters of square name the file and rank, and the fourth the piece.
    // Castling moves two pieces, so some of its rows look for the rook on f1 and others for the
    // king on g1.
    const ChessPos p = b.game.GetPosition(b.game.PieceAt(r.square[0], r.square[1]));
    EXPECT_EQ(p.Piece, r.square[3]);
    EXPECT_EQ(p.Color, r.side);
  }
}

// The results as PGN writes them become the keyword of the side that lost.
TEST(Entry, PgnResultsBecomeKeywordsForTheRightSide) {
  // The score decides who lost, not the box it was typed in: "1-0" in White's box is stored as
  // Black's "resign", and "0-1" in Black's box as White's.
  const struct { const char* typed; char side; const char* white; const char* black; std::int16_t resolution; } rows[] = {
      {"1-0", 'W', "e4", "resign", kWhiteWon},  // typed with White's box: Black lost
      {"0-1", 'B', "e4", "", kBlackWon},
      {"1/2-1/2", 'B', "e4", "draw", kDrawn},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    Before b;
    Play(b, kAbbreviated, {"e4"});
    Entry e;
    e.text = r.typed;
    e.side = r.side;
    ASSERT_EQ(RecordEntry(b.game, b.firstMove, e), EntryOutcome::kResult);
    EXPECT_EQ(b.game.GetResolution(), r.resolution);
    const std::vector<std::string> texts = Texts(b.game);
    EXPECT_EQ(texts[1], r.black);
    // White has already used its half of pair 1 for e4, so its resignation opens pair 2 and
    // Black's half of pair 1 stays empty.
    if (r.resolution == kBlackWon) {
      EXPECT_EQ(texts[2], "resign");
    }
  }
}

// A move that leaves its own king in check is recorded and told; refused
// when the player asks for it, as is castling out of, through or into check.
TEST(Entry, LeavingTheKingInCheck) {
  // leaves and refusal are separate. Castling out of or through check ends with the king on a
  // square that is not attacked, so leaves is false, and still the move is refused when the player
  // asks for that.
  const struct {
    const char* pieces;
    const char* move;
    bool leaves;
    const char* refusal;  // with refuseSelfCheck, or null when still recorded
  } rows[] = {
      {"Ke1 Be2 ke8 re7", "Bd3", true, "This leaves White's king in check."},
      {"Ke1 Be2 ke8 re7", "Kd1", false, nullptr},
      {"Ke1 Pe5 ke8 qa1", "Kd2", false, nullptr},
      {"Ke1 Pd2 ke8 qa1", "Kf1", true, "This leaves White's king in check."},
      {"Ke1 Rh1 kd8 ra8", "0-0", false, nullptr},  // the rook on f1 covers the king on g1
      {"Ke1 Rh1 kd8 rf8", "0-0", false, "The king cannot castle through check."},
      {"Ke1 Rh1 kd8 re7", "0-0", false, "The king cannot castle out of check."},
      {"Ke1 Rh1 kd8 rg8", "0-0", true, "This leaves White's king in check."},
      {"Ke1 Ra1 kd8 rb8", "0-0-0", false, nullptr},  // b1 may be attacked
      {"Ke1 Ra1 ke8 rd8", "0-0-0", false, "The king cannot castle through check."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.pieces) + " " + r.move);
    // Every row runs twice. Without the wish to refuse, the move is recorded in all rows; with it,
    // only the rows without a refusal text are.
    for (const bool refuse : {false, true}) {
      Before b;
      NewGame(b.game, kAbbreviated);
      support::Place(b.game, r.pieces);
      // Starts as the opposite of the expected value, so the comparison passes only if RecordEntry
      // really wrote its answer.
      bool leaves = !r.leaves;
      Entry e;
      e.text = r.move;
      e.side = 'W';
      e.refuseSelfCheck = refuse;
      e.leavesCheck = &leaves;
      const EntryOutcome outcome = RecordEntry(b.game, b.firstMove, e);
      if (refuse && r.refusal != nullptr) {
        EXPECT_EQ(outcome, EntryOutcome::kRefused);
        EXPECT_STREQ(message, r.refusal);
      } else {
        // leaves is compared on this branch alone; for a refused move the test looks at the reason
        // instead.
        EXPECT_EQ(outcome, EntryOutcome::kRecorded) << message;
        EXPECT_EQ(leaves, r.leaves);
      }
    }
  }
}

TEST(Entry, AResultKeywordDecidesTheGameForTheRightSide) {
  // White resigning after its own e4 needs a new pair, so there are 2; Black resigning at that
  // point fills the open half and there is 1. After e4 and e5 either side's entry opens pair 2.
  const struct { std::vector<const char*> moves; const char* text; char side; std::int16_t resolution; int pairs; } rows[] = {
      {{"e4"}, "resigns", 'W', kBlackWon, 2},  // White resigns after its own move
      {{"e4"}, "RESIGN", 'B', kWhiteWon, 1},
      {{"e4", "e5"}, "resigns", 'B', kWhiteWon, 2},  // Black, after its own move
      {{"e4", "e5"}, "Drawn", 'W', kDrawn, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    Before b;
    Play(b, kAbbreviated, r.moves);
    Entry e;
    e.text = r.text;
    e.side = r.side;
    ASSERT_EQ(RecordEntry(b.game, b.firstMove, e), EntryOutcome::kResult);
    EXPECT_EQ(b.game.GetResolution(), r.resolution);
    EXPECT_EQ(b.game.GetNumberOfMoves(), r.pairs);
    // The side stays that of the result. In the last row d4 would be a good move for White, so
    // only the decided game can be what stops it.
    e.text = "d4";
    EXPECT_EQ(RecordEntry(b.game, b.firstMove, e), EntryOutcome::kDecided);
    TakeBackHalfMove(b.game);  // a result taken back lets the game go on
    EXPECT_EQ(b.game.GetResolution(), kInProgress);
    // The count goes back to that of the opening: one half-move gives (1 + 1) / 2 = 1, and two
    // give (2 + 1) / 2 = 1 in whole numbers.
    EXPECT_EQ(b.game.GetNumberOfMoves(), static_cast<int>((r.moves.size() + 1) / 2));
  }
}

// The promotion piece is asked after every check and before anything is
// stored; no piece withdraws the move.
TEST(Entry, APromotionWithoutAPieceIsWithdrawn) {
  // Answers with a fixed piece and counts the questions, so the test can tell that the player is
  // asked exactly once.
  class Chooser : public PromotionChoice {
   public:
    explicit Chooser(char piece) : piece_(piece) {}
    char Choose() override {
      ++asked;
      return piece_;
    }
    int asked = 0;

   private:
    char piece_;
  };
  // The null character is the answer of a player who chooses no piece.
  for (const char piece : {'N', '\0'}) {
    Before b;
    Play(b, kAbbreviated, {"h4", "g5", "hxg5", "Nf6", "gxf6", "Rg8", "fxe7", "h5"});
    const std::string board = BoardOf(b.game);
    Chooser ask(piece);
    Entry e;
    e.text = "exd8";
    e.side = 'W';
    e.keepsTime = true;
    e.time = 3;
    // The text "exd8" names no piece, so the choice has to come from the chooser.
    const EntryOutcome outcome = RecordEntry(b.game, b.firstMove, e, &ask);
    EXPECT_EQ(ask.asked, 1);
    if (piece == 'N') {
      EXPECT_EQ(outcome, EntryOutcome::kRecorded);
      EXPECT_EQ(b.game.GetPosition(15).Piece, 'N');
      EXPECT_EQ(b.game.GetTimeW(), 3);
    } else {
      EXPECT_EQ(outcome, EntryOutcome::kWithdrawn);
      EXPECT_EQ(BoardOf(b.game), board);
      // The eight half-moves of the opening make 4 pairs; a withdrawn move must not have opened a
      // fifth.
      EXPECT_EQ(b.game.GetNumberOfMoves(), 4);
      // The 3 days are charged only with a move that is stored.
      EXPECT_EQ(b.game.GetTimeW(), 0);
    }
    // Checked for both answers, since the promotion mark must not outlast the entry even when the
    // move was withdrawn.
    EXPECT_EQ(report->Promotion, 0);
  }
}

}  // namespace
