#include "clockfile.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "conditional.h"
#include "gameclock.h"
#include "setup.h"

const char kClockMarker[] = "Pawnpost clock";

namespace {

constexpr char kTerminator[] = " \r\r\n";
constexpr int kVersion = 1;
// The version of a section that holds a server link: older readers refuse
// it rather than drop the link on their next save.
constexpr int kServerVersion = 2;

// Writing, a character at a time: a long game writes a line for each of its
// half-moves.

void PutNumber(std::string& out, std::int32_t v) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, end);
}

// Writes the date, or "-" for none, at q; returns the end. Room for 10.
char* DateInto(char* q, const ClockDate& d) {
  if (!d.IsSet()) {
    *q++ = '-';
    return q;
  }
  return PutIsoDate(q, d);
}

void PutDate(std::string& out, const ClockDate& d) {
  char text[10];
  out.append(text, static_cast<std::size_t>(DateInto(text, d) - text));
}

// Reading, in place: the section's lines one by one, each split into at most
// kMostWords words.

constexpr std::size_t kMostWords = 8;

struct Words {
  std::string_view w[kMostWords];
  std::size_t n = 0;
  bool tooMany = false;
};

// The next line of text from at, without its LF; false at the end. Its
// CRs and blanks are left for Split.
bool NextLine(std::string_view text, std::size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(at, end - at);
  at = end < text.size() ? end + 1 : end;
  return true;
}

// Splits at runs of blanks; a CR counts as a blank, as the file's reader
// drops every CR.
Words Split(std::string_view line) {
  Words words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\r') ++i;
    if (i > start) {
      if (words.n == kMostWords) {
        words.tooMany = true;
        break;
      }
      words.w[words.n++] = line.substr(start, i - start);
    }
  }
  return words;
}

// A decimal number within [lo, hi]: an optional '-', then digits only.
bool Number(std::string_view w, std::int32_t lo, std::int32_t hi, std::int32_t& value) {
  bool negative = false;
  if (!w.empty() && w[0] == '-') {
    negative = true;
    w.remove_prefix(1);
  }
  if (w.empty() || w.size() > 6) return false;
  value = 0;
  for (char c : w) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  return value >= lo && value <= hi;
}

// A decimal number of at most 12 digits, with an optional '-'.
bool Wide(std::string_view w, std::int64_t& value) {
  bool negative = false;
  if (!w.empty() && w[0] == '-') {
    negative = true;
    w.remove_prefix(1);
  }
  if (w.empty() || w.size() > 12) return false;
  value = 0;
  for (char c : w) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  return true;
}

// "-" for no date, else YYYY-MM-DD naming a real day.
bool Date(std::string_view w, ClockDate& d) {
  if (w == "-") {
    d = ClockDate{};
    return true;
  }
  return w.size() == 10 && ReadIsoDate(w.data(), d);
}

bool Side(std::string_view w, char& side) {
  if (w != "W" && w != "B") return false;
  side = w[0];
  return true;
}

// A move line read straight from the section's text, for speed: a long
// game has a line for each of its half-moves. "move", place, side, Received,
// Sent, Used, each after one blank, then blanks and CRs up to the LF. On
// success at moves past the line; false, at unchanged, for any other line,
// which Split then reads word by word.
struct MoveLine {
  std::int32_t place = 0;
  char side = 0;
  HalfMoveClock clock;
};

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Digits (with a '-' first when negative is allowed), at most six, within [lo, hi].
bool ReadInt(const char*& p, const char* end, std::int32_t lo, std::int32_t hi, std::int32_t& value) {
  const bool negative = lo < 0 && p < end && *p == '-';
  if (negative) ++p;
  const char* first = p;
  std::int32_t v = 0;
  while (p < end && IsDigit(*p) && p - first < 6) v = v * 10 + (*p++ - '0');
  if (p == first) return false;
  value = negative ? -v : v;
  return value >= lo && value <= hi;
}

// "-" for no date, else YYYY-MM-DD naming a real day.
bool ReadDate(const char*& p, const char* end, ClockDate& d) {
  if (p < end && *p == '-') {
    ++p;
    d = ClockDate{};
    return true;
  }
  if (end - p < 10 || !ReadIsoDate(p, d)) return false;
  p += 10;
  return true;
}

bool ReadMoveLine(std::string_view text, std::size_t& at, std::int32_t most, MoveLine& m) {
  const char* p = text.data() + at;
  const char* const end = text.data() + text.size();
  if (end - p < 5 || p[0] != 'm' || p[1] != 'o' || p[2] != 'v' || p[3] != 'e' || p[4] != ' ') return false;
  p += 5;
  std::int32_t used = 0;
  if (!ReadInt(p, end, 1, most, m.place)) return false;
  if (end - p < 3 || p[0] != ' ' || (p[1] != 'W' && p[1] != 'B') || p[2] != ' ') return false;
  m.side = p[1];
  p += 3;
  if (!ReadDate(p, end, m.clock.Received) || p == end || *p++ != ' ' || !ReadDate(p, end, m.clock.Sent) ||
      p == end || *p++ != ' ' || !ReadInt(p, end, -32768, 32767, used))
    return false;
  while (p < end && (*p == ' ' || *p == '\r')) ++p;
  if (p < end) {
    if (*p != '\n') return false;
    ++p;
  }
  m.clock.Used = static_cast<std::int16_t>(used);
  at = static_cast<std::size_t>(p - text.data());
  return true;
}

// The exchange's lines
//
//   email W a.player%40example.org         an address, each byte outside '!'..'~' and each '%' as %XX
//   interval 10                             the game's repeat interval in days (only when it sets one)
//   offer 12 W                              a draw offered with a half-move: pair place (from 1), side
//   repeat 12 W 1 2026-07-20                a repeat of a half-move: place, side, number, the day sent

void PutEmail(std::string& out, const char* email) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char* p = email; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c > ' ' && c < 0x7F && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadEmail(std::string_view w, char (&email)[kEmailSize]) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    char c = w[i];
    if (c == '%') {
      if (i + 2 >= w.size()) return false;
      const int hi = HexDigit(w[i + 1]);
      const int lo = HexDigit(w[i + 2]);
      if (hi < 0 || lo < 0) return false;
      c = static_cast<char>(hi * 16 + lo);
      if (c == '\0') return false;
      i += 2;
    }
    if (n + 1 >= sizeof email) return false;
    email[n++] = c;
  }
  email[n] = '\0';
  return n > 0;
}

void ExchangeLinesInto(std::string& out, const ChessGame& game) {
  const GameExchange& ex = game.Exchange;
  for (char side : {'W', 'B'}) {
    if (ex.Email(side)[0] == '\0') continue;
    out += "email ";
    out += side;
    out += ' ';
    PutEmail(out, ex.Email(side));
    out += kTerminator;
  }
  if (ex.RepeatDays != 0) {
    out += "interval ";
    PutNumber(out, ex.RepeatDays);
    out += kTerminator;
  }
  // As the move lines, for every half that holds an offer.
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove& m = game.Moves.At(i);
    for (char side : {'W', 'B'}) {
      if (!(side == 'W' ? m.ClockW : m.ClockB).DrawOffered) continue;
      out += "offer ";
      PutNumber(out, i + 1);
      out += ' ';
      out += side;
      out += kTerminator;
    }
  }
  for (const MoveRepeat& r : ex.Repeats) {
    out += "repeat ";
    PutNumber(out, r.Place + 1);
    out += ' ';
    out += r.Side;
    out += ' ';
    PutNumber(out, r.Number);
    out += ' ';
    PutDate(out, r.Date);
    out += kTerminator;
  }
}

// What the exchange's lines of a section hold, put into the game once the
// whole section is read.
struct ExchangeRead {
  GameExchange exchange;
  std::vector<bool> offers;  // 2 * place + (side == 'B')
  bool intervalSeen = false;
};

// The half-move a line names: its pair among the game's and a side, as a
// move line names one.
bool NamedHalf(const ChessGame& game, std::string_view placeWord, std::string_view sideWord, std::int32_t& place,
               char& side) {
  return Number(placeWord, 1, game.GetNumberOfMoves(), place) && Side(sideWord, side);
}

// Reads one of the exchange's lines; false for a line that is none of them
// or is damaged.
bool ReadExchangeLine(const Words& w, const ChessGame& game, ExchangeRead& read) {
  std::int32_t place = 0;
  char side = 0;
  if (w.w[0] == "email" && w.n == 3) {
    if (!Side(w.w[1], side)) return false;
    char(&email)[kEmailSize] = side == 'W' ? read.exchange.EmailW : read.exchange.EmailB;
    return email[0] == '\0' && ReadEmail(w.w[2], email);
  }
  if (w.w[0] == "interval" && w.n == 2 && !read.intervalSeen) {
    std::int32_t days = 0;
    if (!Number(w.w[1], 1, 32767, days)) return false;
    read.exchange.RepeatDays = static_cast<std::int16_t>(days);
    read.intervalSeen = true;
    return true;
  }
  if (w.w[0] == "offer" && w.n == 3) {
    if (!NamedHalf(game, w.w[1], w.w[2], place, side)) return false;
    const std::size_t i = 2 * static_cast<std::size_t>(place - 1) + (side == 'B' ? 1 : 0);
    if (read.offers[i]) return false;
    read.offers[i] = true;
    return true;
  }
  if (w.w[0] == "repeat" && w.n == 5) {
    std::int32_t number = 0;
    MoveRepeat r;
    if (!NamedHalf(game, w.w[1], w.w[2], place, side) || !Number(w.w[3], 1, kMostRepeats, number) ||
        !Date(w.w[4], r.Date) || !r.Date.IsSet())
      return false;
    r.Place = static_cast<std::int16_t>(place - 1);
    r.Side = side;
    r.Number = static_cast<std::int16_t>(number);
    for (const MoveRepeat& o : read.exchange.Repeats)
      if (o.Place == r.Place && o.Side == r.Side && o.Number == r.Number) return false;
    read.exchange.Repeats.push_back(r);
    return true;
  }
  return false;
}

}  // namespace

int HasSectionData(const ChessGame& game) {
  const bool any = HasClockData(game) == 1 || game.NoEngines == 1 || game.Server.IsSet() || HasConditionals(game) ||
                   HasSetUpStart(game) || HasExchangeData(game) == 1;
  return any ? 1 : 0;
}

std::string ClockSectionBytes(const ChessGame& game) {
  std::string out;
  out.reserve(64 + 48 * static_cast<std::size_t>(game.GetNumberOfMoves()) * 2);
  out += '\x1A';
  out += kClockMarker;
  out += ' ';
  PutNumber(out, game.Server.IsSet() ? kServerVersion : kVersion);
  out += kTerminator;
  if (HasSetUpStart(game)) {
    out += "start ";
    out += game.StartFen;
    out += kTerminator;
  }
  if (game.Server.IsSet()) PutServerLines(out, game.Server, kTerminator);
  if (game.NoEngines == 1) {
    out += "engines not-allowed";
    out += kTerminator;
  }
  const TimeControl& c = game.Clock.Control;
  if (c.IsSet() || c.MaxPerMove != 0) {
    out += "control ";
    PutNumber(out, c.Moves);
    out += ' ';
    PutNumber(out, c.Days);
    out += ' ';
    PutNumber(out, c.MaxPerMove);
    out += kTerminator;
  }
  // Time a side's total holds beyond its half-moves' days, which only an
  // older file's total kept; most games have none and write no such line.
  for (char side : {'W', 'B'}) {
    const std::int64_t carried = CarriedTime(game, side);
    if (carried == 0) continue;
    out += "carried ";
    out += side;
    out += ' ';
    out += std::to_string(carried);
    out += kTerminator;
  }
  for (char side : {'W', 'B'}) {
    for (const LeavePeriod& p : game.Clock.Leave(side)) {
      out += "leave ";
      out += side;
      out += ' ';
      PutDate(out, p.From);
      out += ' ';
      PutDate(out, p.To);
      out += kTerminator;
    }
  }
  // Each move line is made in a buffer of its own and appended whole.
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove& m = game.Moves.At(i);
    for (char side : {'W', 'B'}) {
      const HalfMoveClock& h = side == 'W' ? m.ClockW : m.ClockB;
      if (h.IsEmpty()) continue;
      char line[64] = "move ";
      char* q = std::to_chars(line + 5, line + sizeof line, i + 1).ptr;
      *q++ = ' ';
      *q++ = side;
      *q++ = ' ';
      q = DateInto(q, h.Received);
      *q++ = ' ';
      q = DateInto(q, h.Sent);
      *q++ = ' ';
      q = std::to_chars(q, line + sizeof line, static_cast<int>(h.Used)).ptr;
      for (const char* t = kTerminator; *t != '\0'; ++t) *q++ = *t;
      out.append(line, static_cast<std::size_t>(q - line));
    }
  }
  out += ConditionalSectionLines(game, kTerminator);
  ExchangeLinesInto(out, game);
  out += "end";
  out += kTerminator;
  return out;
}

int ReadClockSection(std::string_view afterEnd, ChessGame& game) {
  std::size_t at = 0;
  std::string_view line;
  if (!NextLine(afterEnd, at, line)) return 1;
  const std::string_view name(kClockMarker);
  if (line.substr(0, name.size()) != name) return 1;  // no section: what follows 0x1A is ignored, as ever
  const Words marker = Split(line.substr(name.size()));
  std::int32_t version = 0;
  if (line.size() == name.size() || (line[name.size()] != ' ' && line[name.size()] != '\r')) return 0;
  if (marker.n != 1 || !Number(marker.w[0], 1, 9999, version) || (version != kVersion && version != kServerVersion))
    return 0;
  ServerLink link;

  GameClock clock;
  const int n = game.GetNumberOfMoves();
  std::vector<HalfMoveClock> halves(2 * static_cast<std::size_t>(n));
  std::vector<bool> seen(halves.size(), false);
  bool ended = false;
  bool controlSeen = false;
  bool noEngines = false;
  std::int64_t carried[2] = {0, 0};
  bool carriedSeen[2] = {false, false};
  std::string startFen;
  ConditionalSectionReader conditionals;
  ExchangeRead exchange;
  exchange.offers.assign(halves.size(), false);
  while (!ended) {
    MoveLine m;
    if (ReadMoveLine(afterEnd, at, n, m)) {
      const std::size_t i = 2 * static_cast<std::size_t>(m.place - 1) + (m.side == 'W' ? 0 : 1);
      if (seen[i]) return 0;
      seen[i] = true;
      halves[i] = m.clock;
      continue;
    }
    if (!NextLine(afterEnd, at, line)) break;
    const Words w = Split(line);
    if (w.n == 0 || w.tooMany) return 0;
    const int server = version == kServerVersion ? ReadServerLine(w.w, w.n, link) : -1;
    if (server == 0) return 0;
    if (server == 1) continue;
    if (w.w[0] == "end" && w.n == 1) {
      ended = true;
    } else if (w.w[0] == "move" && w.n == 6) {
      std::int32_t place = 0, used = 0;
      char side = 0;
      HalfMoveClock h;
      if (!Number(w.w[1], 1, n, place) || !Side(w.w[2], side) || !Date(w.w[3], h.Received) ||
          !Date(w.w[4], h.Sent) || !Number(w.w[5], -32768, 32767, used))
        return 0;
      h.Used = static_cast<std::int16_t>(used);
      const std::size_t i = 2 * static_cast<std::size_t>(place - 1) + (side == 'W' ? 0 : 1);
      if (seen[i]) return 0;
      seen[i] = true;
      halves[i] = h;
    } else if (w.w[0] == "start" && w.n == 7 && startFen.empty()) {
      // The FEN of a set-up start, its six fields.
      for (std::size_t i = 1; i < w.n; ++i) startFen.append(i > 1 ? " " : "").append(w.w[i]);
      std::string reason;
      if (!IsStartFen(startFen, reason)) return 0;
    } else if (w.w[0] == "engines" && w.n == 2 && w.w[1] == "not-allowed" && !noEngines) {
      noEngines = true;
    } else if (w.w[0] == "control" && w.n == 4 && !controlSeen) {
      std::int32_t moves = 0, days = 0, most = 0;
      if (!Number(w.w[1], 0, 32767, moves) || !Number(w.w[2], 0, 32767, days) || !Number(w.w[3], 0, 32767, most))
        return 0;
      if ((moves == 0) != (days == 0)) return 0;  // moves without days, or days without moves, is no control
      clock.Control = TimeControl{static_cast<std::int16_t>(moves), static_cast<std::int16_t>(days),
                                  static_cast<std::int16_t>(most)};
      controlSeen = true;
    } else if (w.w[0] == "carried" && w.n == 3) {
      char side = 0;
      if (!Side(w.w[1], side) || carriedSeen[side == 'W' ? 0 : 1] || !Wide(w.w[2], carried[side == 'W' ? 0 : 1]))
        return 0;
      carriedSeen[side == 'W' ? 0 : 1] = true;
    } else if (w.w[0] == "leave" && w.n == 4) {
      char side = 0;
      LeavePeriod p;
      if (!Side(w.w[1], side) || !Date(w.w[2], p.From) || !Date(w.w[3], p.To) || !IsValidLeave(p)) return 0;
      clock.Leave(side).push_back(p);
    } else if (ConditionalSectionReader::Takes(w.w[0])) {
      if (!conditionals.Read(std::vector<std::string_view>(w.w, w.w + w.n))) return 0;
    } else if (!ReadExchangeLine(w, game, exchange)) {
      return 0;
    }
  }
  if (!ended) return 0;
  if (version == kServerVersion && !link.IsSet()) return 0;
  while (NextLine(afterEnd, at, line)) {
    if (Split(line).n != 0) return 0;  // nothing but blank lines after the end
  }

  for (int i = 0; i < n; ++i) {
    ChessMove& m = game.Moves.At(i);
    m.ClockW = halves[2 * static_cast<std::size_t>(i)];
    m.ClockB = halves[2 * static_cast<std::size_t>(i) + 1];
    m.ClockW.DrawOffered = exchange.offers[2 * static_cast<std::size_t>(i)];
    m.ClockB.DrawOffered = exchange.offers[2 * static_cast<std::size_t>(i) + 1];
  }
  game.Clock = clock;
  std::string reason;
  if (!startFen.empty() && !SetStartFen(game, startFen, reason)) return 0;
  game.Server = link;
  game.Exchange = exchange.exchange;
  game.NoEngines = noEngines ? 1 : 0;
  if (!conditionals.Finish(game)) return 0;
  // The totals are what the half-moves hold, and what a side carried; a
  // section whose totals do not fit is refused.
  return SettleTotals(game, carried);
}
