#include "servergame.h"

#include <memory>
#include <vector>

#include "chessfile.h"
#include "encoding.h"
#include "entry.h"
#include "gameclock.h"
#include "numeric.h"
#include "pgn.h"
#include "position.h"
#include "setup.h"

namespace {

// One half-move of a score: its ICCF number (or the keyword as stored), its
// stored text, side, place and clock.
struct Half {
  std::string number;
  std::string stored;
  char side = 'W';
  int moveNum = 0;
  bool keyword = false;
  HalfMoveClock clock;
};

std::vector<Half> HalvesOf(const ChessGame& g) {
  const std::vector<numeric::NumericPair> numbers = numeric::NumericPairs(g);
  std::vector<Half> out;
  for (int i = 0; i < g.Moves.Count(); ++i) {
    const ChessMove& pair = g.Moves.At(i);
    for (const char side : {'W', 'B'}) {
      const char* stored = side == 'W' ? pair.MoveW : pair.MoveB;
      if (stored[0] == '\0') continue;
      Half h;
      if (static_cast<std::size_t>(i) < numbers.size()) h.number = side == 'W' ? numbers[i].White : numbers[i].Black;
      h.stored = stored;
      h.side = side;
      h.moveNum = pair.MoveNum;
      h.keyword = IsResultKeyword(stored) == 1;
      h.clock = side == 'W' ? pair.ClockW : pair.ClockB;
      out.push_back(std::move(h));
    }
  }
  return out;
}

// The half-moves that are moves, a result keyword left out.
int MovesIn(const std::vector<Half>& halves) {
  int n = 0;
  for (const Half& h : halves) n += h.keyword ? 0 : 1;
  return n;
}

// A text the link keeps: printable ASCII without blanks, within its field.
bool Keepable(std::string_view text, std::size_t size) {
  if (text.empty() || text.size() >= size) return false;
  for (const char c : text) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

// Letters, digits, '.' and '-'; any other character '_'.
std::string NamePart(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    out += plain ? c : '_';
  }
  return out.substr(0, 60);
}

// A PGN tag value: backslashes and quotes escaped, control characters blanks.
std::string TagValue(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return out;
}

void Tag(std::string& pgn, const char* name, std::string_view value) {
  if (value.empty()) return;
  pgn += '[';
  pgn += name;
  pgn += " \"";
  pgn += TagValue(value);
  pgn += "\"]\n";
}

const char* ResultToken(std::int16_t resolution) {
  switch (resolution) {
    case kWhiteWon: return "1-0";
    case kBlackWon: return "0-1";
    case kDrawn: return "1/2-1/2";
    default: return "*";
  }
}

// The server's movetext with its own closing result, if any, replaced by
// the one of the result field (when the server gave one).
std::string Movetext(const xfcc::Game& s) {
  std::string moves = s.moves;
  if (s.result.empty()) return moves;
  std::size_t end = moves.find_last_not_of(" \t\r\n");
  moves.resize(end == std::string::npos ? 0 : end + 1);
  for (const char* token : {"1-0", "0-1", "1/2-1/2", "*"}) {
    const std::string_view t(token);
    if (moves.size() >= t.size() && moves.compare(moves.size() - t.size(), t.size(), t) == 0 &&
        (moves.size() == t.size() || moves[moves.size() - t.size() - 1] == ' ' ||
         moves[moves.size() - t.size() - 1] == '\n' || moves[moves.size() - t.size() - 1] == '}')) {
      moves.resize(moves.size() - t.size());
      break;
    }
  }
  return moves + " " + ResultToken(ServerResolution(s.result));
}

// The date as a PGN date when it starts with one in ISO form (2026-03-01,
// 2026-03-01T00:00:00); else as it is.
std::string DateOf(std::string_view date) {
  if (date.size() >= 10 && date[4] == '-' && date[7] == '-') {
    std::string d(date.substr(0, 10));
    d[4] = d[7] = '.';
    return d;
  }
  return std::string(date);
}

// The server game as the PGN reader takes it.
std::string GamePgn(const xfcc::Game& s) {
  std::string event = s.event;
  if (!s.round.empty() && s.round != "-" && s.round != "?") event += (event.empty() ? "Round " : ", round ") + s.round;
  if (!s.site.empty() && s.site != s.event && s.site != "?") event += (event.empty() ? "" : ", ") + s.site;
  std::string pgn;
  Tag(pgn, "Event", event);
  Tag(pgn, "Date", DateOf(s.date.empty() ? s.eventDate : s.date));
  Tag(pgn, "White", s.white);
  Tag(pgn, "Black", s.black);
  if (s.whiteElo > 0) Tag(pgn, "WhiteElo", std::to_string(s.whiteElo));
  if (s.blackElo > 0) Tag(pgn, "BlackElo", std::to_string(s.blackElo));
  if (s.setup || !s.fen.empty()) {
    Tag(pgn, "SetUp", "1");
    Tag(pgn, "FEN", s.fen.empty() ? std::string("?") : s.fen);
  }
  Tag(pgn, "TimeControl", s.timeControl);
  pgn += '\n';
  pgn += Movetext(s);
  pgn += '\n';
  return pgn;
}

// Reads the server's score into g, a scratch game.
bool ReadServerScore(const xfcc::Game& s, ChessGame& g, std::string& reason) {
  std::string why;
  if (pgn::ReadGame(GamePgn(s), g, why) != 1) {
    reason = "The server's score of game " + encoding::Quote(s.id) + " cannot be read: " + why;
    return false;
  }
  return true;
}

// The link's state as the server gives it, and the event's rule of engines.
void TakeState(ChessGame& g, const xfcc::Game& s, int serverHalves) {
  ServerLink& link = g.Server;
  g.NoEngines = s.noEngines ? 1 : 0;
  link.ServerHalves = serverHalves;
  link.MyTurn = s.myTurn;
  link.DrawOffered = s.drawOffered;
  link.DaysLeft = s.daysPlayer;
  link.OpponentDaysLeft = s.daysOpponent;
  CopyText(link.Message, std::string(encoding::Cut(s.message, kServerMessageSize - 1)).c_str());
  link.NoDatabases = s.noDatabases;
  link.NoBooks = s.noOpeningBooks;
  link.NoTablebases = s.noTablebases;
  link.SendUnsure = false;
}

std::string HalfName(int ply) {
  return "move " + std::to_string((ply - 1) / 2 + 1) + ((ply - 1) % 2 == 0 ? " for White" : " for Black");
}

}  // namespace

std::string ServerGameFileName(std::string_view endpoint, std::string_view id) {
  std::string_view host = endpoint;
  const std::size_t scheme = host.find("://");
  if (scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
  host = host.substr(0, host.find_first_of("/:?#"));
  return NamePart(host.empty() ? std::string_view("server") : host) + "-" + NamePart(id) + ".chs";
}

std::int16_t ServerResolution(std::string_view result) {
  if (result == "WhiteWins" || result == "WhiteWinAdjudicated" || result == "BlackDefaulted") return kWhiteWon;
  if (result == "BlackWins" || result == "BlackWinAdjudicated" || result == "WhiteDefaulted") return kBlackWon;
  if (result == "Draw" || result == "DrawAdjudicated") return kDrawn;
  return kInProgress;
}

int NewServerGame(const xfcc::Game& s, std::string_view endpoint, ChessGame& g, std::string& reason) {
  if (!Keepable(s.id, kServerIdSize) || !Keepable(endpoint, kServerEndpointSize)) {
    reason = "The server's game id " + encoding::Quote(s.id) + " cannot be kept in a game file.";
    return 0;
  }
  g.Reset();
  if (!ReadServerScore(s, g, reason)) return 0;
  ServerLink& link = g.Server;
  CopyText(link.Endpoint, std::string(endpoint).c_str());
  CopyText(link.Id, s.id.c_str());
  const std::vector<Half> halves = HalvesOf(g);
  const int moves = MovesIn(halves);
  if (s.hasWhiteGiven) {
    link.MyColour = s.hasWhite ? 'W' : 'B';
  } else {
    // The side to move is the account's when it is its turn.
    const char toMove = moves % 2 == 0 ? 'W' : 'B';
    link.MyColour = s.myTurn ? toMove : (toMove == 'W' ? 'B' : 'W');
  }
  g.SetBoardFlipped(link.MyColour == 'B' ? 1 : 0);
  TakeState(g, s, moves);
  return 1;
}

std::string MergeReport::DifferenceText() const {
  return HalfName(differsAt) + ": " + (localMove.empty() ? std::string("none") : localMove) + " here, " +
         (serverMove.empty() ? std::string("none") : serverMove) + " on the server";
}

MergeReport MergeServerGame(ChessGame& local, const xfcc::Game& s) {
  MergeReport report;
  auto server = std::make_unique<ChessGame>();
  if (!ReadServerScore(s, *server, report.reason)) {
    report.kind = MergeReport::kRefused;
    return report;
  }
  const std::vector<Half> mine = HalvesOf(local);
  const std::vector<Half> theirs = HalvesOf(*server);
  const int serverMoves = MovesIn(theirs);
  // The first half-move where the scores part; a result keyword of the file
  // where the server has a move parts them too.
  std::size_t i = 0;
  while (i < mine.size() && i < theirs.size() && !mine[i].keyword && !theirs[i].keyword &&
         mine[i].number == theirs[i].number)
    ++i;
  const bool theirsHasMove = i < theirs.size() && !theirs[i].keyword;
  if (i < mine.size()) {
    // A result of the file where the server has none, or one too, keeps the
    // file as it is; so does the player's reply, entered and not yet sent.
    const bool reply = !mine[i].keyword && i + 1 == mine.size() && i == theirs.size() &&
                       mine[i].side == local.Server.MyColour;
    if (reply || (mine[i].keyword && !theirsHasMove)) {
      report.replyNotSent = reply;
      TakeState(local, s, serverMoves);
      return report;
    }
    report.kind = MergeReport::kDiffers;
    report.differsAt = static_cast<int>(i) + 1;
    report.localMove = mine[i].stored;
    report.serverMove = i < theirs.size() ? theirs[i].stored : std::string();
    return report;
  }
  if (i == theirs.size()) {
    TakeState(local, s, serverMoves);
    return report;
  }
  // Every half-move of the file is the server's: the rest are added on a copy,
  // which replaces the file's game only when all of them were recorded.
  auto copy = std::make_unique<ChessGame>();
  CopyGameRecord(*copy, local);
  copy->SetBoardFlipped(local.IsBoardFlipped());
  std::int16_t firstMove = HoldsOnlyTheEmptyFirstPair(*copy);
  for (std::size_t k = i; k < theirs.size(); ++k) {
    const Half& h = theirs[k];
    Entry entry;
    entry.side = h.side;
    entry.received = h.clock.Received;
    entry.sent = h.clock.Sent;
    char text[kMoveTextSize] = "";
    if (h.keyword) {
      CopyText(text, h.stored.c_str());
    } else {
      numeric::NumericMove move;
      if (numeric::ReadNumeric(*copy, h.number.c_str(), h.side, move) != 1 ||
          numeric::WrittenText(*copy, move, h.side, text) != 1) {
        report.kind = MergeReport::kRefused;
        report.reason = "The server's " + HalfName(static_cast<int>(k) + 1) + ", " + encoding::Quote(h.stored) +
                        ", cannot be recorded in the file.";
        return report;
      }
      entry.promotion = move.promotion;
    }
    entry.text = text;
    const EntryOutcome outcome = RecordEntry(*copy, firstMove, entry);
    if (outcome != EntryOutcome::kRecorded && outcome != EntryOutcome::kResult) {
      report.kind = MergeReport::kRefused;
      report.reason = "The server's " + HalfName(static_cast<int>(k) + 1) + ", " + encoding::Quote(h.stored) +
                      ", cannot be recorded in the file: " + std::string(message);
      return report;
    }
    ++report.added;
  }
  if (server->GetResolution() != kInProgress) copy->PutResolution(server->GetResolution());
  TakeState(*copy, s, serverMoves);
  CopyGameRecord(local, *copy);
  report.kind = MergeReport::kAdded;
  return report;
}

namespace {

// The SAN of the game's half-move at index last (from 0) of halves, from a
// replay of those before it on the one position, from the game's start.
bool SanOf(const ChessGame& game, const std::vector<Half>& halves, std::size_t last, std::string& san) {
  chess::Position pos;
  StartPosition(game, pos);
  for (std::size_t k = 0; k <= last; ++k) {
    numeric::NumericText t;
    if (numeric::ParseNumericText(halves[k].number.c_str(), t) != 1) return false;
    const int from = chess::SquareAt(t.stf - 'a', t.str - '1');
    const int to = chess::SquareAt(t.fif - 'a', t.fir - '1');
    chess::Move m;
    if (!pos.FindMove(from, to, chess::PromotionKind(t.promotion), m)) return false;
    if (k == last) {
      san = pos.San(m);
      return true;
    }
    chess::Undo undo;
    pos.Play(m, undo);
  }
  return false;
}

}  // namespace

int MoveToSend(const ChessGame& game, const SendChoice& choice, xfcc::MoveToSend& out, std::string& reason) {
  const ServerLink& link = game.Server;
  if (!link.IsSet()) {
    reason = "The game is not a server game: it was not fetched from a server.";
    return 0;
  }
  if (link.SendUnsure) {
    reason = "The last send of this game got no answer, so it may have reached the server: fetch the game first.";
    return 0;
  }
  const std::vector<Half> halves = HalvesOf(game);
  const int moves = MovesIn(halves);
  out = xfcc::MoveToSend{};
  out.gameId = link.Id;
  out.resign = choice.resign;
  out.acceptDraw = choice.acceptDraw;
  out.offerDraw = choice.offerDraw;
  out.claimDraw = choice.claimDraw;
  out.message = choice.message;
  out.moveCount = link.ServerHalves / 2 + 1;
  if (moves == link.ServerHalves + 1 && !halves.empty()) {
    std::size_t last = halves.size() - 1;
    while (halves[last].keyword) --last;
    if (halves[last].side != link.MyColour) {
      reason = "The newest move of the file is not yours, and the server has not got it: fetch the game.";
      return 0;
    }
    if (!SanOf(game, halves, last, out.move)) {
      reason = "Your move " + encoding::Quote(halves[last].stored) + " is not a move of real chess.";
      return 0;
    }
    out.moveCount = halves[last].moveNum;
    return 1;
  }
  if (moves != link.ServerHalves) {
    reason = "The file's score is not the server's with your reply: fetch the game to compare them.";
    return 0;
  }
  // "resign" entered as the player's reply is the resignation.
  if (!halves.empty() && halves.back().keyword && halves.back().side == link.MyColour &&
      IsResignKeyword(halves.back().stored.c_str()) == 1)
    out.resign = true;
  if (!out.resign && !choice.acceptDraw && !choice.claimDraw && choice.message.empty()) {
    reason = "There is no move to send: enter your reply first.";
    return 0;
  }
  return 1;
}

void MarkSent(ChessGame& game, const xfcc::MoveToSend& sent, const ClockDate& today) {
  game.Server.SendUnsure = false;
  game.Server.MyTurn = false;
  if (sent.move.empty()) return;
  ++game.Server.ServerHalves;
  ChessMove* newest = nullptr;
  for (int i = game.Moves.Count() - 1; i >= 0 && newest == nullptr; --i) {
    ChessMove& pair = game.Moves.At(i);
    const char* text = game.Server.MyColour == 'W' ? pair.MoveW : pair.MoveB;
    if (text[0] != '\0' && IsResultKeyword(text) != 1) newest = &pair;
  }
  if (newest == nullptr) return;
  HalfMoveClock& clock = game.Server.MyColour == 'W' ? newest->ClockW : newest->ClockB;
  if (clock.Sent.IsSet()) return;
  clock.Sent = today;
  RecountClock(game);
}
