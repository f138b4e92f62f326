/*
 * Builds the two SOAP requests, one for the account's games and one for sending a move, and turns
 * the server's replies into plain structs and strings. A request is written front to back through
 * an Envelope, its fields in the order they are added. A reply goes through AnswerBody, which
 * parses it and sorts out faults; each reader then looks in the body for its own result element. A
 * false return comes with a sentence for the user in reason.
 */
#include "xfcc.h"

#include <cstdlib>

#include "encoding.h"
#include "xml.h"

namespace xfcc {

// SoapAction and Envelope both take the name from here, so the HTTP header and the body agree on
// the service.
const char kNamespace[] = "http://www.bennedik.com/webservices/XfccBasic";

std::string SoapAction(std::string_view operation) {
  return "\"" + std::string(kNamespace) + "/" + std::string(operation) + "\"";
}

namespace {

// The envelope around an operation's fields, each written as escaped text.
class Envelope {
 public:
  // Leaves the operation's element open, so the fields must be added before Done closes it.
  explicit Envelope(std::string_view operation) : operation_(operation) {
    out_ =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
        "  <soap:Body>\n"
        "    <" + operation_ + " xmlns=\"" + kNamespace + "\">\n";
  }
  // Only text is escaped: name goes in as it stands and has to be a valid element name. An empty
  // text still gives an element, with nothing in it.
  void Field(std::string_view name, std::string_view text) {
    out_ += "      <";
    out_ += name;
    out_ += '>';
    out_ += xml::Escaped(text);
    out_ += "</";
    out_ += name;
    out_ += ">\n";
  }
  void Flag(std::string_view name, bool on) { Field(name, on ? "true" : "false"); }
  // Moves the text out, so the Envelope is spent after this call.
  std::string Done() {
    out_ += "    </" + operation_ + ">\n  </soap:Body>\n</soap:Envelope>\n";
    return std::move(out_);
  }

 private:
  std::string operation_;
  std::string out_;
};

// The body of an answer, or the reason it has none: a fault is told in the
// server's words.
const xml::Element* AnswerBody(std::string_view text, xml::Element& root, std::string& reason) {
  if (!xml::Read(text, root, reason)) return nullptr;
  // Names are local ones, so soap:Envelope and a bare Envelope both pass. The body returned is a
  // part of root, which the caller must keep alive and unchanged while using it.
  const xml::Element* body = root.name == "Envelope" ? root.Child("Body") : nullptr;
  if (body == nullptr) {
    reason = "The answer is no SOAP envelope.";
    return nullptr;
  }
  // A fault is well-formed XML in an ordinary body, so it has to be looked for before the body is
  // handed on. The words are faultstring, else faultcode, else a fixed phrase, so the sentence is
  // never left without an ending.
  if (const xml::Element* fault = body->Child("Fault")) {
    std::string words = encoding::Repaired(fault->ChildText("faultstring"));
    if (words.empty()) words = encoding::Repaired(fault->ChildText("faultcode"));
    if (words.empty()) words = "no reason given";
    reason = "The server refused the request: " + encoding::Quote(words, 200);
    return nullptr;
  }
  return body;
}

// The XML reader copies character data byte for byte, so the repair to UTF-8 happens here.
std::string Text(const xml::Element& e, std::string_view name) {
  return encoding::Repaired(e.ChildText(name));
}

// Takes both spellings XML Schema has for a true boolean. A missing field has empty text and so
// reads as false.
bool Flag(const xml::Element& e, std::string_view name) {
  const std::string t = e.ChildText(name);
  return t == "true" || t == "1";
}

// A whole number within 0..99999 (blanks around it allowed); -1 otherwise.
int Number(const xml::Element& e, std::string_view name) {
  std::string t = e.ChildText(name);
  const std::size_t a = t.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return -1;
  const std::size_t b = t.find_last_not_of(" \t\r\n");
  t = t.substr(a, b - a + 1);
  // At most five digits keeps atoi far from overflow. A sign or a point fails the digit test: "
  // 2150 " gives 2150, while "-5", "1.5" and "100000" give -1.
  if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atoi(t.c_str());
}

}  // namespace

std::string GetMyGamesRequest(std::string_view user, std::string_view password) {
  Envelope e("GetMyGames");
  e.Field("username", user);
  e.Field("password", password);
  return e.Done();
}

// Every field is written whatever its value: a resignation without a move still sends an empty
// myMove, and false for the flags not set.
std::string MakeAMoveRequest(std::string_view user, std::string_view password, const MoveToSend& move) {
  Envelope e("MakeAMove");
  e.Field("username", user);
  e.Field("password", password);
  e.Field("gameId", move.gameId);
  e.Flag("resign", move.resign);
  e.Flag("acceptDraw", move.acceptDraw);
  e.Field("movecount", std::to_string(move.moveCount));
  e.Field("myMove", move.move);
  e.Flag("offerDraw", move.offerDraw);
  e.Flag("claimDraw", move.claimDraw);
  e.Field("myMessage", move.message);
  return e.Done();
}

bool ReadGetMyGamesAnswer(std::string_view text, std::vector<Game>& games, std::string& reason, int* skipped) {
  games.clear();
  if (skipped != nullptr) *skipped = 0;
  xml::Element root;
  const xml::Element* body = AnswerBody(text, root, reason);
  if (body == nullptr) return false;
  // Find looks at any depth, so a response element wrapped around the result does no harm; the
  // games, though, must be direct children of the result. A result without games is a success with
  // an empty list.
  const xml::Element* result = body->Find("GetMyGamesResult");
  if (result == nullptr) {
    reason = "The answer holds no list of games (GetMyGamesResult).";
    return false;
  }
  for (const xml::Element& x : result->children) {
    if (x.name != "XfccGame") continue;
    Game g;
    g.id = Text(x, "id");
    if (g.id.empty()) {
      if (skipped != nullptr) ++*skipped;
      continue;
    }
    g.gameLink = Text(x, "gameLink");
    g.event = Text(x, "event");
    g.site = Text(x, "site");
    g.date = Text(x, "date");
    g.eventDate = Text(x, "eventDate");
    g.round = Text(x, "round");
    g.white = Text(x, "white");
    g.black = Text(x, "black");
    g.whiteElo = Number(x, "whiteElo");
    g.blackElo = Number(x, "blackElo");
    g.myTurn = Flag(x, "myTurn");
    // hasWhite is false both when the server says so and when it is silent; this flag keeps the
    // two apart.
    g.hasWhiteGiven = x.Child("hasWhite") != nullptr;
    g.hasWhite = Flag(x, "hasWhite");
    g.moves = Text(x, "moves");
    g.setup = Flag(x, "setup");
    g.fen = Text(x, "fen");
    g.result = Text(x, "result");
    g.drawOffered = Flag(x, "drawOffered");
    g.message = Text(x, "message");
    g.serverInfo = Text(x, "serverInfo");
    g.timeControl = Text(x, "timeControl");
    g.daysPlayer = Number(x, "daysPlayer");
    g.hoursPlayer = Number(x, "hoursPlayer");
    g.minutesPlayer = Number(x, "minutesPlayer");
    g.daysOpponent = Number(x, "daysOpponent");
    g.hoursOpponent = Number(x, "hoursOpponent");
    g.minutesOpponent = Number(x, "minutesOpponent");
    g.noEngines = Flag(x, "noEngines");
    g.noDatabases = Flag(x, "noDatabases");
    g.noOpeningBooks = Flag(x, "noOpeningBooks");
    g.noTablebases = Flag(x, "noTablebases");
    games.push_back(std::move(g));
  }
  return true;
}

bool ReadMakeAMoveAnswer(std::string_view text, std::string& result, std::string& reason) {
  result.clear();
  xml::Element root;
  const xml::Element* body = AnswerBody(text, root, reason);
  if (body == nullptr) return false;
  const xml::Element* r = body->Find("MakeAMoveResult");
  if (r == nullptr) {
    reason = "The answer holds no result of the move (MakeAMoveResult).";
    return false;
  }
  result = encoding::Repaired(r->text);
  const std::size_t a = result.find_first_not_of(" \t\r\n");
  const std::size_t b = result.find_last_not_of(" \t\r\n");
  // With nothing but blanks a is npos, and substr would throw; the result is then empty and the
  // call still succeeds.
  result = a == std::string::npos ? std::string() : result.substr(a, b - a + 1);
  return true;
}

std::string MakeAMoveResultText(std::string_view result) {
  struct Said {
    const char* result;
    const char* words;
  };
  static const Said kSaid[] = {
      {"Success", "The server accepted it."},
      {"ServerError", "The server had an error of its own; try again later."},
      {"FeatureUnavailable", "The server does not offer that (a draw offer, claim or message, say)."},
      {"AuthenticationFailed", "The server did not accept the user name or password."},
      {"InvalidGameID", "The server knows no such game."},
      {"NotYourGame", "The game is not one of this account's."},
      {"NotYourTurn", "It is not your turn in this game on the server: fetch the game to see its score."},
      {"InvalidMove", "The server refused the move as illegal."},
      {"InvalidMoveNumber", "The server expected another move number: fetch the game to see its score."},
      {"NoDrawWasOffered", "No draw was offered, so none can be accepted."},
      {"LostOnTime", "The game is lost on time."},
      {"YouAreOnLeave", "You are on leave on the server, and cannot move."},
      {"MoveIsAmbigous", "The server took the move as ambiguous."},
  };
  // Names are compared exactly, capitals included; one that is not in the table, an empty one too,
  // falls through to the quoted form.
  for (const Said& s : kSaid) {
    if (result == s.result) return s.words;
  }
  return "The server answered \"" + encoding::Quote(result) + "\".";
}

}  // namespace xfcc
