// What a game file keeps of a game played on a correspondence server: which
// server and game it is, and what the server said of it at the last fetch.
// A game that was never fetched has an empty link and its file carries
// nothing of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kServerEndpointSize = 256;
constexpr int kServerIdSize = 64;
constexpr int kServerMessageSize = 1200;

struct ServerLink {
  char Endpoint[kServerEndpointSize] = "";  // the server's address: printable ASCII, no blanks
  char Id[kServerIdSize] = "";              // the game's id on the server: printable ASCII, no blanks
  char MyColour = 'W';                      // the side the account plays: 'W' or 'B'
  // The event's rules beside the one of engines, which is the game's own
  // (ChessGame::NoEngines).
  bool NoDatabases = false;
  bool NoBooks = false;
  bool NoTablebases = false;
  // The state at the last fetch.
  std::int32_t ServerHalves = 0;  // half-moves the server's score held (results not counted)
  bool MyTurn = false;
  bool DrawOffered = false;
  std::int32_t DaysLeft = -1;  // the account's days on the server's clock; -1 when it gave none
  std::int32_t OpponentDaysLeft = -1;  // the opponent's, the same way
  char Message[kServerMessageSize] = "";  // the opponent's message, UTF-8
  // A send whose answer never came: the move may have reached the server,
  // and is not sent again before a fetch tells.
  bool SendUnsure = false;

  bool IsSet() const { return Endpoint[0] != '\0' && Id[0] != '\0'; }
};

// The link's lines in the clock section of the game file (clockfile.h),
// each ended by terminator:
//   server ENDPOINT ID W                  the server, the game's id there, the account's side
//   server-rules databases books          what else the event forbids (only when it forbids any):
//                                         databases, books, tablebases
//   server-state 23 1 0 12 30 0           half-moves on the server, my turn, a draw offered,
//                                         my and the opponent's days left (-1: none given),
//                                         a send unsure
//   server-message Bitte%20sehr           the opponent's message, bytes outside
//                                         '!'..'~' and '%' as %XX (only when not empty)
void PutServerLines(std::string& out, const ServerLink& link, const char* terminator);

// Reads one line of the link, given as its words, into link. Returns 1 when
// the words are a server line and well formed, 0 when they are one and
// damaged, -1 when they are no server line.
int ReadServerLine(const std::string_view* words, std::size_t n, ServerLink& link);
