// A game of a correspondence server in its game file: a new one made whole
// from the server's answer, a known one given the moves it lacks, and the
// move of the file that is to be sent back. Nothing here overwrites what the
// player recorded: a file whose score is not a beginning of the server's is
// reported and left as it is.
#pragma once

#include <string>
#include <string_view>

#include "chessgam.h"
#include "clock.h"
#include "xfcc.h"

// The name of a server game's file: the server's host and the game's id,
// each made of letters, digits, '.' and '-' ("www.iccf.com-12345.chs").
std::string ServerGameFileName(std::string_view endpoint, std::string_view id);

// What the server says of a game's result, as the record holds it:
// kWhiteWon, kBlackWon, kDrawn, or kInProgress (ongoing, a pending
// adjudication, a game cancelled or lost by both, or a result not known).
std::int16_t ServerResolution(std::string_view result);

// Makes g a new game from the server's: the header (event, site and round,
// date, players, ratings), the moves through the entry road with the Sent
// dates of their [%ccsnt] comments, the result, and the link (endpoint, id,
// the account's side, the event's rules, the state). Returns 1; or 0 with the
// reason, g then being of no use: the moves cannot be read, the game starts
// from a set-up position, or its id cannot be kept in a file.
int NewServerGame(const xfcc::Game& server, std::string_view endpoint, ChessGame& g, std::string& reason);

struct MergeReport {
  enum Kind {
    kUnchanged,  // the file had every move of the server's; its state may be new
    kAdded,      // the moves the file lacked were added
    kDiffers,    // the file's score is not a beginning of the server's: nothing changed
    kRefused,    // the server's game could not be read: nothing changed
  };
  Kind kind = kUnchanged;
  int added = 0;          // half-moves added (a result counted too)
  int differsAt = 0;      // kDiffers: the first half-move that differs, from 1
  std::string localMove;  // kDiffers: its text in the file ("" when the file has none there)
  std::string serverMove; // kDiffers: its text on the server ("" when the server has none there)
  bool replyNotSent = false;  // kUnchanged: the file holds one more move, the player's, not yet sent
  std::string reason;     // kRefused: why

  // The half-move that differs in words: "move 12 for Black: Nf6 here, Ne4 on the server".
  std::string DifferenceText() const;
};

// Brings a known game up to the server's: the half-moves the file lacks are
// recorded through the entry road, with their Sent dates, then the server's
// result; the link's state becomes the server's. The file's own comments,
// dates and header are kept. A file whose score differs is left wholly as it
// was and reported.
MergeReport MergeServerGame(ChessGame& local, const xfcc::Game& server);

// What the player asks to send besides the move.
struct SendChoice {
  bool offerDraw = false, acceptDraw = false, claimDraw = false, resign = false;
  std::string message;
};

// The MakeAMove of a server game file: its newest half-move when it is the
// player's and the only one the server has not yet got, as SAN with its move
// number; with no such half-move, an empty move, which only a resignation (asked,
// or entered as the player's "resign"), a draw's acceptance or claim, or a
// message may send. Returns 1; or 0 with
// the reason: the game is no server game, a send of it may have arrived
// already, the file has no move to send and nothing else is asked, or its
// score is not the server's with one reply.
int MoveToSend(const ChessGame& game, const SendChoice& choice, xfcc::MoveToSend& out, std::string& reason);

// After the server accepted the move: its half-move's Sent date becomes
// today (when it had none) and the server holds it.
void MarkSent(ChessGame& game, const xfcc::MoveToSend& sent, const ClockDate& today);
