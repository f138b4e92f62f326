/*
 * Builds the message that carries a player's newest move to the opponent, and works out when
 * silence calls for a repeat or a report. FindMoveToSend picks the half-move to send and the one
 * it answers, or words a refusal; SilenceOf and MakeMoveMessage both start from its result. The
 * stored text of a half-move decides whether it is a result keyword, while the shown text, found
 * by place and side, is what the message prints. MailtoUrl packs an address, subject and body into
 * one link.
 */
#include "message.h"

#include "clock.h"
#include "entry.h"
#include "exchange.h"
#include "gameclock.h"
#include "setup.h"
#include "walk.h"

namespace {

// Any other resolution counts as open here, whereas SilenceOf goes on only with kInProgress.
bool Decided(std::int16_t resolution) {
  return resolution == kWhiteWon || resolution == kBlackWon || resolution == kDrawn;
}

// A placeholder half of the first pair shows as nothing.
std::string Half(const std::string& text) {
  if (text == "WW" || text == "BB") return std::string();
  return text;
}

// The shown text of a half-move; "" where shown has no such pair.
std::string ShownAt(const std::vector<numeric::NumericPair>& shown, int place, char side) {
  if (place < 0 || place >= static_cast<int>(shown.size())) return std::string();
  const numeric::NumericPair& p = shown[static_cast<std::size_t>(place)];
  return Half(side == 'W' ? p.White : p.Black);
}

// "24.Bg5" for White's half, "23...Nf6" for Black's.
std::string Numbered(int number, char side, const std::string& text) {
  return std::to_string(number) + (side == 'W' ? "." : "...") + text;
}

const HalfMoveClock& ClockAt(const ChessGame& game, int place, char side) {
  const ChessMove& pair = game.Moves.At(place);
  return side == 'W' ? pair.ClockW : pair.ClockB;
}

// The score in one paragraph, lines of at most width characters: every
// half-move but a result keyword, numbered from 1.
std::string ScoreParagraph(const ChessGame& game, const std::vector<numeric::NumericPair>& shown, std::size_t width) {
  std::string out, line;
  auto add = [&](const std::string& word) {
    // The 1 is the space before the word: at width 72, a line of 68 still takes "Nf6". The test
    // for an empty line lets an overlong word stand alone without an empty line before it.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + '\n';
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  };
  // Tells whether Black's half follows White's directly and can go without a number, as in "24.Bg5
  // Nf6". After a half that is passed over it is false, and Black's is written "24...Nf6".
  bool whiteShown = false;
  ForEachHalfMove(game, [&](const HalfMove& h) {
    const std::string text = ShownAt(shown, h.Place, h.Side);
    if (text.empty() || IsResultKeyword(h.Text) == 1) {
      whiteShown = false;
      return;
    }
    if (h.Side == 'W') {
      add(Numbered(h.MoveNum, 'W', text));
      whiteShown = true;
    } else {
      add(whiteShown ? text : Numbered(h.MoveNum, 'B', text));
      whiteShown = false;
    }
  });
  if (!line.empty()) out += line + '\n';
  return out;
}

}  // namespace

MoveToSend FindMoveToSend(const ChessGame& game, char side, const std::vector<numeric::NumericPair>* shown) {
  MoveToSend send;
  send.Side = side == 'B' ? 'B' : 'W';
  struct Seen {
    int place;
    std::int16_t number;
    char side;
    const char* text;
  };
  std::vector<Seen> played;
  ForEachHalfMove(game, [&played](const HalfMove& h) {
    // Placeholders are left out, or one in the first pair would pass for a move of the opponent.
    if (h.Place == 0 && (std::string(h.Text) == "WW" || std::string(h.Text) == "BB")) return;
    // The text is kept as a pointer and read after the walk, so it must point to storage that
    // outlasts the callback.
    played.push_back(Seen{h.Place, h.MoveNum, h.Side, h.Text});
  });
  const std::int16_t resolution = game.GetResolution();
  const bool mineLast = !played.empty() && played.back().side == send.Side;
  // In a decided game there is something to send only if the player's last half-move is itself the
  // result keyword.
  send.Found = mineLast && (!Decided(resolution) || IsResultKeyword(played.back().text) == 1);
  int theirs = -1;
  // Searches backwards from the half-move before the player's own, or from the last one when
  // nothing was found to send. With four half-moves and the player's last, k starts at 2.
  for (int k = static_cast<int>(played.size()) - (send.Found ? 2 : 1); k >= 0 && theirs < 0; --k)
    if (played[static_cast<std::size_t>(k)].side != send.Side) theirs = k;
  if (theirs >= 0) {
    send.TheirPlace = played[static_cast<std::size_t>(theirs)].place;
    send.TheirNumber = played[static_cast<std::size_t>(theirs)].number;
  }
  if (send.Found) {
    send.Place = played.back().place;
    send.Number = played.back().number;
    return send;
  }
  // Comes before the missing reply, since a decided game that ends on the opponent's move would
  // otherwise ask for an answer to it.
  if (Decided(resolution)) {
    const char* how = resolution == kDrawn ? "drawn" : resolution == kWhiteWon ? "won by White" : "won by Black";
    send.Refusal = std::string("The game is decided, ") + how + ": there is no move to send.";
  } else if (theirs >= 0) {
    const Seen& t = played[static_cast<std::size_t>(theirs)];
    const std::string text = shown != nullptr ? ShownAt(*shown, t.place, t.side) : std::string(t.text);
    send.Refusal = "Your reply to " + std::to_string(t.number) + (t.side == 'W' ? ". " : "... ") + text +
                   " is not entered yet.";
  } else {
    // Reached only when nothing has been played: a last half-move of the opponent would have set
    // theirs, and one of the player in an open game would have set Found.
    send.Refusal = send.Side == FirstSide(game) ? "Your first move is not entered yet."
                                                : "Your opponent's first move is not entered yet.";
  }
  return send;
}

Silence SilenceOf(const ChessGame& game, char side, const ClockDate& today) {
  Silence s;
  s.Side = side;
  if (game.GetResolution() != kInProgress || SideToMove(game) == side) return s;
  const MoveToSend send = FindMoveToSend(game, side);
  if (!send.Found) return s;
  s.Waiting = true;
  s.Place = send.Place;
  const HalfMoveClock& clock = ClockAt(game, send.Place, side);
  s.LastSent = clock.Sent.IsSet() ? clock.Sent : clock.Received;
  for (const MoveRepeat& r : RepeatsOf(game, send.Place, side)) {
    ++s.Repeats;
    // Takes the latest date, whatever the order of the list; when the half-move has no date, the
    // first repeat supplies one.
    if (!s.LastSent.IsSet() || DayNumber(r.Date) > DayNumber(s.LastSent)) s.LastSent = r.Date;
  }
  if (!s.LastSent.IsSet() || !today.IsSet()) return s;
  const std::int32_t days = DaysBetween(s.LastSent, today);
  if (days < 0) return s;
  s.Days = days;
  // Days run from the latest sending, so each repeat starts the interval anew. With 14 days and
  // kMostRepeats at 2, the first and second silences of 14 days make a repeat due, and the third a
  // report.
  if (days >= game.Exchange.Interval()) {
    s.RepeatDue = s.Repeats < kMostRepeats;
    s.ReportDue = !s.RepeatDue;
  }
  return s;
}

std::string RepeatMark(std::int16_t repeat, const ClockDate& original) {
  if (repeat <= 0) return std::string();
  std::string mark = "Repeat " + std::to_string(repeat);
  if (original.IsSet()) mark += " of the message of " + IsoDate(original);
  return mark;
}

MoveMessage MakeMoveMessage(const ChessGame& game, const std::vector<numeric::NumericPair>& shown, char side,
                            std::int16_t repeat, const ClockDate& repeatDate, LineNotation lines) {
  MoveMessage m;
  // shown is passed along so that a refusal prints the opponent's move as the message would.
  const MoveToSend send = FindMoveToSend(game, side, &shown);
  if (!send.Found) {
    m.Refusal = send.Refusal;
    return m;
  }
  const char me = send.Side;
  const char them = me == 'W' ? 'B' : 'W';
  const HalfMoveClock& mine = ClockAt(game, send.Place, me);
  const ChessMove& myPair = game.Moves.At(send.Place);
  const char* stored = me == 'W' ? myPair.MoveW : myPair.MoveB;
  const bool keyword = IsResultKeyword(stored) == 1;
  const std::string reply = ShownAt(shown, send.Place, me);
  const std::string players = std::string(game.GetPlayerW()) + " - " + game.GetPlayerB();

  std::string theirMove;
  // Stays null when the player's half-move answers nothing, as with the first move of a game; the
  // uses below test for that.
  const HalfMoveClock* theirs = nullptr;
  if (send.TheirPlace >= 0) {
    theirMove = Numbered(send.TheirNumber, them, ShownAt(shown, send.TheirPlace, them));
    theirs = &ClockAt(game, send.TheirPlace, them);
  }

  // A reply that is a result keyword says what it is.
  const bool theyOffered = theirs != nullptr && theirs->DrawOffered;
  // A draw keyword accepts only if the half-move answered carried an offer; otherwise it is itself
  // the offer. A keyword that is not a draw is worded as a resignation.
  const char* verdict = !keyword                   ? ""
                        : IsDrawKeyword(stored) != 1 ? "I resign"
                        : theyOffered                ? "I accept your draw offer"
                                                     : "I offer a draw";

  // The subject: the event, the game, the move answered and the reply.
  std::string subject = game.GetEvent()[0] != '\0' ? std::string(game.GetEvent()) + ": " : std::string();
  subject += players;
  std::string moves = theirMove;
  if (!keyword) moves += (moves.empty() ? "" : " ") + Numbered(send.Number, me, reply);
  if (!moves.empty()) subject += ", " + moves;
  if (keyword) subject += std::string(": ") + verdict;
  if (repeat > 0) subject = "Repeat " + std::to_string(repeat) + ": " + subject;
  m.Subject = subject;

  std::string& b = m.Body;
  if (repeat > 0) {
    b += RepeatMark(repeat, mine.Sent);
    if (repeatDate.IsSet()) b += ", sent again " + IsoDate(repeatDate);
    b += '\n';
  }
  if (game.GetEvent()[0] != '\0') b += std::string("Event: ") + game.GetEvent() + '\n';
  b += "Game: " + players + '\n';
  b += '\n';
  if (theirs != nullptr) {
    std::string line = "Your " + theirMove;
    if (theirs->Sent.IsSet()) line += " of " + IsoDate(theirs->Sent);
    // The day their move arrived is kept in the clock of the reply, hence mine.Received. The comma
    // is needed only after an "of" date.
    if (mine.Received.IsSet()) line += std::string(theirs->Sent.IsSet() ? "," : "") + " received " + IsoDate(mine.Received);
    b += line + '\n';
  }
  if (keyword) {
    b += std::string(verdict) + ".\n";
  } else {
    // Answering an offer with an ordinary move declines it, and the message says so.
    if (theyOffered) b += "I decline your draw offer.\n";
    b += "My move: " + Numbered(send.Number, me, reply) + '\n';
    if (mine.DrawOffered) b += "I offer a draw with this move.\n";
    if (ConditionalsApply(game)) b += "Conditional: " + ConditionalLinesText(game, lines) + '\n';
  }
  if (mine.Sent.IsSet()) b += "Sent: " + IsoDate(mine.Sent) + '\n';
  if (HasClockData(game) == 1) {
    for (char s : {'W', 'B'}) b += StandingText(s, SideStanding(game, s)) + '\n';
  }
  const std::string score = ScoreParagraph(game, shown, 72);
  if (!score.empty()) b += "\nScore:\n" + score;
  return m;
}

std::string MailtoUrl(const std::string& address, const std::string& subject, const std::string& body) {
  static const char kHex[] = "0123456789ABCDEF";
  auto encode = [](const std::string& text, bool lines) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Without the unsigned type, a byte above 127 could be negative, and c >> 4 would index
      // outside kHex. The byte 0xE9 becomes "%E9".
      const auto c = static_cast<unsigned char>(text[i]);
      const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_' || c == '~';
      // In the body a lone line feed becomes "%0D%0A", the line break of mailto links. One that
      // already follows a carriage return gets no second.
      if (lines && c == '\n' && (i == 0 || text[i - 1] != '\r')) out += "%0D";
      if (plain) {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    return out;
  };
  // The address keeps its '@' and '+' as written; the rest of it is encoded.
  std::string to;
  for (const char c : address) {
    // Encoding the rest keeps a '?' or '&' in the address from starting the link's fields early.
    if (c == '@' || c == '+') {
      to += c;
    } else {
      to += encode(std::string(1, c), false);
    }
  }
  return "mailto:" + to + "?subject=" + encode(subject, false) + "&body=" + encode(body, true);
}
