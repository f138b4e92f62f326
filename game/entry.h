// The road of one entry into the score: a half-move or a result keyword,
// typed in a move dialog, clicked on the board, read from PGN or made by a
// test. Every entry goes through RecordEntry, so the score can only hold
// what it checks.
#pragma once

#include <cstdint>
#include <string>

#include "chessgam.h"
#include "clock.h"

// The result keywords, in either notation, compared exactly.
int IsDrawKeyword(const char* text);
int IsResignKeyword(const char* text);
int IsResultKeyword(const char* text);

// The leading decimal number of a time text: blanks skipped, an optional
// sign, digits up to the first other character; 0 without a number.
long LeadingNumber(const char* text);
// total + amount, held at the 16-bit limits instead of wrapping round.
std::int16_t AddTime(std::int16_t total, long amount);

// What a text is as a move: none of the move forms of the game's notation
// (a keyword, a misspelling), exactly one of them with at most its en
// passant mark and an annotation, or one of them followed by something else
// ("d5xc6e6"), which would be stored as typed though only the move is played.
// An abbreviated game takes the long forms too.
enum class TextShape { kNotAMove, kMove, kMoveWithExtra };
TextShape MoveTextShape(const char* text, std::int16_t notation);
// The length of the longest move form the text starts with; 0 for none.
int MoveTextCoreLength(const char* text, std::int16_t notation);

// Asks which piece a pawn that reaches its last rank becomes. Asked after
// every check has passed and before anything is stored.
class PromotionChoice {
 public:
  virtual ~PromotionChoice() = default;
  // 'Q', 'R', 'B' or 'N'; 0 withdraws the move.
  virtual char Choose() = 0;
};

struct Entry {
  const char* text = "";  // as typed or clicked
  char side = 'W';        // 'W' or 'B'
  bool keepsTime = false;  // the time is added to the side's total
  long time = 0;
  char promotion = 0;  // the piece already chosen, else 0 to ask
  // The long form of the move ("e5xd6 ep" for en passant) when the caller
  // made text from it on this game's position, so that text names it: the
  // road then checks that move instead of translating text again.
  const char* resolved = nullptr;
  char* played = nullptr;  // when set, receives the long form applied (kMoveTextSize)
  // The day the opponent's move arrived and the postmark of this one; either
  // may be missing. With both, the time is the days between them outside the
  // mover's leave, and Sent before Received refuses the entry.
  ClockDate received;
  ClockDate sent;
  // A move that leaves the mover's own king in check is recorded, as any
  // move the check accepts; with refuseSelfCheck it is refused, and so is
  // castling out of, through or into check.
  bool refuseSelfCheck = false;
  bool* leavesCheck = nullptr;  // when set, tells whether the recorded move left its king in check
  bool offersDraw = false;  // a draw is offered with the move (kept in its clock; a result keyword offers none)
};

enum class EntryOutcome {
  kRecorded,   // a move: stored, its time added, the position updated
  kResult,     // a result keyword: stored and the game decided
  kRefused,    // nothing changed; message holds the reason
  kNotAMove,   // nothing changed; the text is none of the forms (NotAMoveReason)
  kWithdrawn,  // the promotion was not chosen; nothing changed
  kDecided,    // the game is decided already; nothing changed
  kEmpty,      // nothing was entered; nothing changed
};

// The time an entry adds to its side's total: the days between its dates
// when it has both, else its typed time. false, with the reason in message,
// when its Sent date is before its Received date.
bool EntryTime(const ChessGame& game, const Entry& entry, long& time);

// The forms players type besides the program's own, each turned into the
// text the program writes for that move in the game's notation before it is
// checked: letter-O castling (O-O, O-O-O), a promotion with its piece
// (e8=Q, e8Q, dxe8=N: the piece is chosen), en passant written e.p. or as a
// plain capture, coordinates without a dash (e2e4, e7e8q), a piece letter
// before a long form (Ng1-f3), and the results as PGN writes them (1-0,
// 0-1, 1/2-1/2), which become the keyword for the side that lost, or a draw.
// The mate mark # is an annotation like +.
//
// Records one entry in game. firstMove is 1 while the score holds only the
// placeholder pair of a new game; White's first move (Black's, in a game
// set up with Black to move) replaces it and sets firstMove to 0. A pair
// is numbered from the game's first move number (setup.h). The stored text is the entered one without trailing
// blanks, "e2 e4" written "e2-e4" in long notation. On any outcome other
// than kRecorded and kResult the game is as it was, castling rights and
// en passant mark included. A text that more than one piece of the mover
// can play is refused (ChessGame::TranslateEnteredMove). ask may be null
// when entry.promotion is set; without either a promotion becomes a queen.
EntryOutcome RecordEntry(ChessGame& game, std::int16_t& firstMove, const Entry& entry,
                         PromotionChoice* ask = nullptr);

// The refusal of a text that is none of the move forms, for the player.
std::string NotAMoveReason(const char* text);

// What a take-back withdrew: the half-move's side, text and clock; an empty
// text when the score was empty.
struct WithdrawnHalf {
  char side = 'W';
  char text[kMoveTextSize] = "";
  HalfMoveClock clock;
};

// Withdraws the newest half-move (a result keyword too), with its dates and
// its days, which leave the side's total; sets the game in progress again and
// rebuilds the position by replaying the rest of the score from the start.
// An empty score stays empty.
WithdrawnHalf TakeBackHalfMove(ChessGame& game);
