// Xfcc, the web service of correspondence chess servers (XfccBasic, SOAP 1.1):
// the requests as bytes, and the server's answers read back. Plain C++: the
// caller carries the bytes over HTTP. Every text written is escaped; an
// answer is read by local element names, prefixed or not, and any field of
// it may be missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xfcc {

extern const char kNamespace[];  // http://www.bennedik.com/webservices/XfccBasic

// The SOAPAction header value of an operation, quotes included.
std::string SoapAction(std::string_view operation);

// Requests
// ----------------------------------------------------------------------------

std::string GetMyGamesRequest(std::string_view user, std::string_view password);

struct MoveToSend {
  std::string gameId;
  int moveCount = 0;  // the full-move number of the move sent
  std::string move;   // SAN; empty for a resignation, an acceptance or a message alone
  bool resign = false;
  bool acceptDraw = false;
  bool offerDraw = false;
  bool claimDraw = false;
  std::string message;
};

std::string MakeAMoveRequest(std::string_view user, std::string_view password, const MoveToSend& move);

// Answers
// ----------------------------------------------------------------------------

// One game as GetMyGames gives it; texts in UTF-8, as the server sent them.
// A missing number is -1, a missing flag false.
struct Game {
  std::string id, gameLink, event, site, date, eventDate, round, white, black;
  int whiteElo = -1, blackElo = -1;
  bool myTurn = false;
  bool hasWhite = false;
  bool hasWhiteGiven = false;  // whether the server said which side the account has
  std::string moves;  // SAN movetext as the server wrote it
  bool setup = false;
  std::string fen;
  std::string result;  // Ongoing, WhiteWins, ... as sent; "" when missing
  bool drawOffered = false;
  std::string message, serverInfo, timeControl;
  int daysPlayer = -1, hoursPlayer = -1, minutesPlayer = -1;
  int daysOpponent = -1, hoursOpponent = -1, minutesOpponent = -1;
  bool noEngines = false, noDatabases = false, noOpeningBooks = false, noTablebases = false;
};

// Reads a GetMyGames answer. Returns false with the reason, for a person,
// when it is no such answer: not XML, a SOAP fault (its faultstring), or no
// GetMyGamesResult. A game without an id is passed over and counted in
// skipped.
bool ReadGetMyGamesAnswer(std::string_view xml, std::vector<Game>& games, std::string& reason, int* skipped = nullptr);

// The result of a MakeAMove as the server names it ("Success",
// "NotYourTurn", ...). Returns false with the reason when the answer is not
// XML, a SOAP fault, or holds no MakeAMoveResult.
bool ReadMakeAMoveAnswer(std::string_view xml, std::string& result, std::string& reason);

// A MakeAMoveResult said in plain words: "The move was accepted.", "It is
// not your turn in this game.", and so on; an unknown one is quoted.
std::string MakeAMoveResultText(std::string_view result);

}  // namespace xfcc
