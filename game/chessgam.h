// The record of one game: header, score, result, times, castling rights and
// the 32-piece position, with the rules that check and apply moves.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "chessgbl.h"
#include "clock.h"
#include "serverlink.h"
#include "conditional_tree.h"
#include "exchange.h"

// Field sizes, terminator included.
constexpr int kMoveTextSize = 10;
constexpr int kHeaderTextSize = 80;
constexpr int kCommentSize = 1200;
constexpr int kPieceCount = 32;
// The date as the game information takes it, terminator included: the
// Date field is larger, but no more of it is shown or edited.
constexpr int kDateTextSize = 20;
// The FEN of a set-up start, terminator included (setup.h).
constexpr int kStartFenSize = 100;

// Notation codes.
constexpr std::int16_t kLongAlgebraic = 2;
constexpr std::int16_t kAbbreviated = 3;

// Result codes.
constexpr std::int16_t kWhiteWon = 1;
constexpr std::int16_t kBlackWon = 2;
constexpr std::int16_t kDrawn = 3;
constexpr std::int16_t kInProgress = 4;

// One numbered pair of half-moves.
struct ChessMove {
  std::int16_t MoveNum = 0;
  char MoveW[kMoveTextSize] = "";
  char MoveB[kMoveTextSize] = "";
  // The dates and days of each half; they travel with the pair.
  HalfMoveClock ClockW;
  HalfMoveClock ClockB;

  // 1 when the numbers and both texts are equal, else 0.
  int operator==(const ChessMove& other) const;
};

// One piece. A captured piece keeps its entry and the square it was taken on.
struct ChessPos {
  char Piece = 0;  // 'K' 'Q' 'R' 'B' 'N' 'P'
  char Color = 0;  // 'W' 'B'
  char File = 0;   // 'a'..'h'
  char Rank = 0;   // '1'..'8'
  std::int16_t Alive = 0;   // 1 while on the board
  std::int16_t Origin = 0;  // 1 while never moved
};

// The score: a first-in first-out queue of pairs. Readers walk it in place
// (walk.h, or a range for over the pairs); the entry road and the
// conversions still rotate it (get every pair and put it back), which keeps
// its order.
class MovesList {
 public:
  void Put(const ChessMove& move) { moves_.push_back(move); }
  // Removes and returns the oldest pair; an empty list gives an empty pair.
  ChessMove Get();
  int Count() const { return static_cast<int>(moves_.size()); }
  // The pair at place i (from 0, oldest first), read without a rotation.
  const ChessMove& At(int i) const { return moves_[static_cast<std::size_t>(i)]; }
  ChessMove& At(int i) { return moves_[static_cast<std::size_t>(i)]; }
  // Every pair in place, oldest first.
  auto begin() const { return moves_.begin(); }
  auto end() const { return moves_.end(); }
  auto begin() { return moves_.begin(); }
  auto end() { return moves_.end(); }
  void Flush() { moves_.clear(); }
  // The newest pair, in place; null for an empty list.
  ChessMove* Newest() { return moves_.empty() ? nullptr : &moves_.back(); }
  const ChessMove* Newest() const { return moves_.empty() ? nullptr : &moves_.back(); }
  void DropNewest() {
    if (!moves_.empty()) moves_.pop_back();
  }

 private:
  std::deque<ChessMove> moves_;
};

namespace chess {
class Position;
}
struct ClockCount;
struct TableBoard;

// The 32 entries, the record's stored form. The board made from them
// (TableBoard: the position, the entry on each square, the living entries
// of each kind) is kept until they change, and every writing access goes
// through the non-const members here, which forget it, or through Write,
// which moves it along: the one place a write to the entries is seen.
class PieceTable {
 public:
  PieceTable();
  ~PieceTable();
  PieceTable(const PieceTable&) = delete;
  PieceTable& operator=(const PieceTable&) = delete;

  const ChessPos& operator[](int i) const { return e_[i]; }
  ChessPos& operator[](int i) {
    made_ = false;
    return e_[i];
  }
  const ChessPos* begin() const { return e_; }
  const ChessPos* end() const { return e_ + kPieceCount; }
  ChessPos* begin() {
    made_ = false;
    return e_;
  }
  ChessPos* end() { return e_ + kPieceCount; }
  operator const ChessPos*() const { return e_; }
  const ChessPos (&Entries() const)[kPieceCount] { return e_; }
  ChessPos (&Entries())[kPieceCount] {
    made_ = false;
    return e_;
  }
  // The board of the entries as they stand; made again only after a write.
  const TableBoard& Board() const;
  // The same, its pieces taken from a position that holds what the entries
  // hold (a replay's own, one move ahead of nothing): only the entries'
  // squares and sets are read from them. The debug builds check that the
  // two agree.
  void HoldBoard(const chess::Position& same) const;
  // Entry i written as the road of a half-move writes it (the mover, a
  // capture, castling's rook, a promotion's letter): a kept board of
  // entries that each stand alone on a square is moved along with it, the
  // entry taken off its old square and put on its new one, instead of being
  // forgotten. The debug builds check it against a board made afresh.
  void Write(int i, const ChessPos& now);

 private:
  ChessPos e_[kPieceCount];
  mutable bool made_ = false;
  mutable std::unique_ptr<TableBoard> board_;
};

class ChessGame {
 public:
  ChessGame();
  ~ChessGame();
  ChessGame(const ChessGame&) = delete;
  ChessGame& operator=(const ChessGame&) = delete;

  // The state of a new game: empty header, ratings and times 0, abbreviated
  // notation, in progress, all castling rights, no en passant mark, the
  // board not flipped, the starting position and the placeholder pair, no
  // time control and no leave.
  void Reset();

  // Starting position and score
  void InitPosition();
  // The score becomes the one empty pair, numbered as the game's start
  // gives its first move (1 for the usual start; setup.h).
  // The position every replay and a new game begin from: the game's start
  // (setup.h) when it is set up, else InitPosition's table, the four
  // castling rights, no en passant mark and no square passed over. The one
  // place the start of a game is set up.
  void SetUpStartPosition();
  void InitMoves();
  std::int16_t GetNumberOfMoves() const;

  // Header
  char* GetPlayerW() { return PlayerW; }
  const char* GetPlayerW() const { return PlayerW; }
  char* GetPlayerB() { return PlayerB; }
  const char* GetPlayerB() const { return PlayerB; }
  char* GetOpening() { return Opening; }
  const char* GetOpening() const { return Opening; }
  char* GetDate() { return Date; }
  const char* GetDate() const { return Date; }
  char* GetEvent() { return Event; }
  const char* GetEvent() const { return Event; }
  char* GetComment() { return Comment; }
  const char* GetComment() const { return Comment; }
  void PutPlayerW(const char* s) { CopyText(PlayerW, s); }
  void PutPlayerB(const char* s) { CopyText(PlayerB, s); }
  void PutOpening(const char* s) { CopyText(Opening, s); }
  void PutDate(const char* s) { CopyText(Date, s); }
  void PutEvent(const char* s) { CopyText(Event, s); }
  void PutComment(const char* s) { CopyText(Comment, s); }

  std::int16_t GetPlayerWRating() const { return PlayerWRating; }
  std::int16_t GetPlayerBRating() const { return PlayerBRating; }
  std::int16_t GetNotation() const { return Notation; }
  std::int16_t GetResolution() const { return Resolution; }
  std::int16_t GetTimeW() const { return TimeW; }
  std::int16_t GetTimeB() const { return TimeB; }
  void PutPlayerWRating(std::int16_t v) { PlayerWRating = v; }
  void PutPlayerBRating(std::int16_t v) { PlayerBRating = v; }
  void PutNotation(std::int16_t v) { Notation = v; }
  void PutResolution(std::int16_t v) { Resolution = v; }
  void PutTimeW(std::int16_t v) { TimeW = v; }
  void PutTimeB(std::int16_t v) { TimeB = v; }

  // Castling rights, en passant mark, orientation
  std::int16_t CanBlackCastleK() const { return BlackCanCastleK; }
  std::int16_t CanWhiteCastleK() const { return WhiteCanCastleK; }
  std::int16_t CanBlackCastleQ() const { return BlackCanCastleQ; }
  std::int16_t CanWhiteCastleQ() const { return WhiteCanCastleQ; }
  std::int16_t IsEnPassant() const { return EnPassant; }
  std::int16_t IsBoardFlipped() const { return IsBoardFlip; }
  void SetBlackCanCastleK(std::int16_t v) { BlackCanCastleK = v; }
  void SetWhiteCanCastleK(std::int16_t v) { WhiteCanCastleK = v; }
  void SetBlackCanCastleQ(std::int16_t v) { BlackCanCastleQ = v; }
  void SetWhiteCanCastleQ(std::int16_t v) { WhiteCanCastleQ = v; }
  void SetEnPassant(std::int16_t v) { EnPassant = v; }
  void SetBoardFlipped(std::int16_t v) { IsBoardFlip = v; }

  // Score access, by rotation
  ChessMove GetMove() { return Moves.Get(); }
  void PutMove(const ChessMove& move) { Moves.Put(move); }
  void FlMoves() { Moves.Flush(); }

  // Position access; i outside 0..31 reads an empty entry and writes nothing.
  ChessPos GetPosition(int i) const { return i >= 0 && i < kPieceCount ? PosArray[i] : ChessPos{}; }
  void PutPosition(int i, const ChessPos& pos);

  // The 32 entries to read: reading them through PosArray of a game that
  // is not const counts as a write and forgets the board made from them.
  const PieceTable& Entries() const { return PosArray; }

  // The board the rules ask is taken from this position, which holds what
  // the entries hold, until the entries change: a reader that keeps its own
  // position of the game hands it over instead of the board being made.
  void HoldBoard(const chess::Position& same) const { PosArray.HoldBoard(same); }

  // The first living entry, from index 0, on the square; -1 when it is empty.
  int PieceAt(char file, char rank) const;
  // The living entries of the letter and colour, one bit each, entry 0 as
  // bit 0.
  std::uint32_t LivingOf(char letter, char color) const;

  // The position the record stands in, with side ('W' or 'B') to move: on
  // each square the first living entry there, the castling rights whose king
  // and rook stand unmoved at home, and the square a pawn passed over on the
  // last half-move. Made afresh from the record at each call; the rules ask
  // it for the squares, attacks and en passant.
  chess::Position PositionFor(char side) const;
  // The square a pawn passed over with a two-square step on the newest
  // half-move, as chess::Position numbers squares (a1 0, h8 63);
  // chess::kNoSquare after any other half-move.
  int PassedSquare() const;

  // Legality of a long-form move for side ch ('W' or 'B'); on refusal the
  // reason is left in message. Check is not looked at.
  int IsLegalMove(const char* s, char ch);
  // The same check on board, the game's PositionFor(ch) as it stands (made
  // once for a run of checks that changes no entry).
  int IsLegalMove(const chess::Position& board, const char* s, char ch);
  int IsClear(char stf, char str, char fif, char fir) const;
  int IsClear2Capture(char stf, char str, char fif, char fir) const;
  int ValidCapture(char stf, char str, char fif, char fir) const;
  int ValidCapture2(char stf, char str, char fif, char fir) const;

  // 1 when the long-form move s, made on a scratch copy of the 32 entries,
  // leaves the mover's king attacked; else 0.
  int LeavesKingAttacked(const char* s) const;
  // 1 when a living piece of byColor attacks the square, on the board as it
  // stands.
  int IsSquareAttacked(char file, char rank, char byColor) const;

  // Translation and position update; s has room for kMoveTextSize characters.
  // A disambiguated text (Nbd2, R1xe2) whose file or rank holds no piece of
  // its letter comes back unchanged and refused: IsTranslationRefused() then
  // gives 1 until the next translation, and message holds the reason.
  // checked, when given, tells whether the legality check accepted the long
  // form s comes back as, in the game as the translation leaves it (the
  // search for a piece checks its candidates; a pawn's or castling text is
  // translated without the check, and gives false).
  char* TranslateMove(char* s, char color, bool* checked = nullptr);
  // The translation of a text a player enters: as TranslateMove, and a text
  // that more than one piece of the mover can play in real chess (a pinned
  // piece cannot) is refused too, message naming the texts that tell them
  // apart. The score's own texts are read back with TranslateMove, which
  // takes the first piece, as they were always read.
  char* TranslateEnteredMove(char* s, char color, bool* checked = nullptr);
  // The same on board, the game's PositionFor(color) as it stands.
  char* TranslateEnteredMove(const chess::Position& board, char* s, char color);
  std::int16_t IsTranslationRefused() const { return TranslationRefused; }
  void UpdatePosition(const char* s);
  // The entry i, a pawn on its last rank, becomes piece.
  void PromoteEntry(int i, char piece);
  char* TranslateToAbv(char* s, char color);
  // The same on board, the game's PositionFor(color) as it stands.
  char* TranslateToAbv(const chess::Position& board, char* s, char color);

  // Rebuilds the position from the start: SetUpStartPosition (for the usual
  // start InitPosition, the four castling rights 1, EnPassant 0), then every
  // stored pair replayed in the game's
  // Notation (a long en passant text sets EnPassant first). A pawn that
  // reaches its last rank becomes again the piece its entry was before the
  // replay; one whose promotion was cancelled, and so was still a pawn, stays
  // a pawn. report->Promotion is left 0.
  // The move list is left as it was. seen, when given, is told of every
  // half-move once it is applied: its pair's number, the side, the stored
  // text, the long form it was played as, and the letter its pawn became
  // ('P' for a cancelled promotion; 0 when it promotes nothing).
  using HalfMoveSeen = std::function<void(std::int16_t number, char side, const char* stored,
                                          const char* played, char promoted)>;
  void ReplayMoves(const HalfMoveSeen& seen = {});

  // Whole-game notation conversion, through the same replay.
  void ABVtoALGEBRAIC();
  void ALGEBRAICtoABV();
  // Converts the game to the given notation and holds it in it; nothing
  // happens when it is in that notation already. 1 when it was converted.
  int ConvertTo(std::int16_t notation);

  char PlayerW[kHeaderTextSize] = "";
  char PlayerB[kHeaderTextSize] = "";
  char Opening[kHeaderTextSize] = "";
  char Date[kHeaderTextSize] = "";
  char Event[kHeaderTextSize] = "";
  char Comment[kCommentSize] = "";
  std::int16_t PlayerWRating = 0;
  std::int16_t PlayerBRating = 0;
  std::int16_t Notation = 0;
  std::int16_t Resolution = 0;
  std::int16_t TimeW = 0;
  std::int16_t TimeB = 0;
  std::int16_t BlackCanCastleK = 0;
  std::int16_t WhiteCanCastleK = 0;
  std::int16_t BlackCanCastleQ = 0;
  std::int16_t WhiteCanCastleQ = 0;
  std::int16_t EnPassant = 0;
  std::int16_t IsBoardFlip = 0;
  std::int16_t TranslationRefused = 0;
  MovesList Moves;
  PieceTable PosArray;
  // The square a pawn passed over with a two-square step on the half-move
  // the position update applied last, chess::kNoSquare after any other; the
  // start position has none. kPassageUnknown where the table and the score
  // were put in whole (a game read or copied): PassedSquare then reads it
  // from the score.
  static constexpr std::int8_t kPassageUnknown = -2;
  mutable std::int8_t PassedOver = -1;
  // The time control and both sides' leave (the dates are in the pairs).
  GameClock Clock;
  // The server game this is, when it was fetched from one.
  ServerLink Server;
  // The conditional lines sent with the player's last move (conditional.h).
  ConditionalRecord Conditionals;
  // The clock as last counted, with what it was counted from (gameclock.h).
  // Only a cache: a reader of a const game may make it again.
  mutable std::shared_ptr<const ClockCount> CountedClock;
  // The FEN of the position the game starts from when it is not the usual
  // one; empty for the usual start (setup.h).
  char StartFen[kStartFenSize] = "";
  // The e-mail addresses, the repeat interval and the repeats sent (exchange.h).
  GameExchange Exchange;
  // 1 when the event allows no engines: the engine pane then does not start.
  // Kept in the file's section after 0x1A (clockfile.h).
  std::int16_t NoEngines = 0;

 private:
  char* Translated(const chess::Position* board, char* s, char color, bool* checked, bool refuseAmbiguous);
  char* Abbreviated(const chess::Position* board, char* s, char color);

  // Steps of the position update.
  void CaptureOn(char file, char rank);
  void CastleRook(int king, char stf, char str, char fif, char fir);
};

// A position of the game seen again: the pieces after its first half-moves,
// and the two squares of the last of them (empty texts when it moved no
// piece, as a result keyword does not).
struct PastPosition {
  ChessPos Pieces[kPieceCount];
  char From[3] = "";
  char To[3] = "";
};

// Copies the record of a game, all that its file keeps: header texts, ratings, comment, notation,
// result, times, the four castling rights, every pair in order, the 32
// pieces, the clock (each pair's dates, the control and the leave), the
// server link, the conditional lines and the exchange (addresses, repeat
// interval, repeats).
// EnPassant and IsBoardFlip are not copied.
void CopyGameRecord(ChessGame& to, const ChessGame& from);

// The text a click from one square to another enters for side: the long
// form (g1-f3, e4xd5, e5xd6 ep for a pawn's diagonal step to an empty
// square), written as the abbreviated form in abbreviated notation.
void ClickedMoveText(ChessGame& game, char fromFile, char fromRank, char toFile, char toRank, char side,
                     char (&text)[kMoveTextSize]);

// The text the program writes for the move from one square to another of
// side: the clicked text, or, where that would name another piece when it is
// read back (a rare case with promoted pieces), the plainest text of the
// piece's letter that names this one. Returns 1; 0 when no text of the
// game's notation names the move, text then being the long form. When
// longForm is set it receives the long form of the move (kMoveTextSize),
// " ep" after an en passant capture.
int WrittenMoveText(ChessGame& game, char fromFile, char fromRank, char toFile, char toRank, char side,
                    char (&text)[kMoveTextSize], char* longForm = nullptr);

// 'W' or 'B', from the newest pair: Black after a pair with White's half
// alone, else White; for a score with no half-move, the side the game's
// start gives the move (setup.h).
char SideToMove(const ChessGame& game);

// The stored half-moves of the game: every non-empty text, results included.
int CountHalfMoves(const ChessGame& game);
// The position after the first halfMoves of them, replayed as ReplayMoves
// does on a scratch game. The game, report and message are left as they were.
void ReplayHalfMoves(const ChessGame& game, int halfMoves, PastPosition& out);

// Start squares of pieces, in the order they are added.
struct StartSquares {
  int count = 0;
  char file[kPieceCount] = {};
  char rank[kPieceCount] = {};
  void Add(char f, char r) {
    if (count == kPieceCount) return;
    file[count] = f;
    rank[count++] = r;
  }
};

// The refusal of a text that more than one piece can play:
// fits are the squares of the pieces of the letter the text fits, movers
// those of every piece of the letter that can make the move (fits among
// them). Each text it offers names one of fits by its file, else its rank,
// else its square, as no other of movers stands there: "Two knights can go
// to d7: type Nbd7 or Nfd7."
std::string AmbiguousMoveReason(char letter, const StartSquares& fits, const StartSquares& movers, char fif,
                                char fir, bool capture);

// 1 when a long-form text is an en passant capture such as "e5xd6 ep":
// exactly 8 characters, the 7th 'e' and the 8th 'p'.
int IsLongEnPassant(const char* s);

// The four castling rights of a game, kept to be put back.
struct CastlingRights {
  std::int16_t whiteK, whiteQ, blackK, blackQ;
  static CastlingRights Of(const ChessGame& g) {
    return {g.WhiteCanCastleK, g.WhiteCanCastleQ, g.BlackCanCastleK, g.BlackCanCastleQ};
  }
  void RestoreTo(ChessGame& g) const {
    g.WhiteCanCastleK = whiteK;
    g.WhiteCanCastleQ = whiteQ;
    g.BlackCanCastleK = blackK;
    g.BlackCanCastleQ = blackQ;
  }
};
