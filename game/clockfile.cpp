#include "clockfile.h"

#include <cstdint>
#include <vector>

#include "gameclock.h"

const char kClockMarker[] = "Pawnpost clock";

namespace {

constexpr char kTerminator[] = " \r\r\n";
constexpr int kVersion = 1;

std::string DateWord(const ClockDate& d) { return d.IsSet() ? IsoDate(d) : "-"; }

void Line(std::string& out, const std::string& text) {
  out += text;
  out += kTerminator;
}

// Splits at runs of blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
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

bool Date(std::string_view w, ClockDate& d) {
  if (w == "-") {
    d = ClockDate{};
    return true;
  }
  return !w.empty() && ParseIsoDate(w, d) && d.IsSet();
}

bool Side(std::string_view w, char& side) {
  if (w != "W" && w != "B") return false;
  side = w[0];
  return true;
}

// The section's lines, CRs dropped, each without its LF and the blank before it.
std::vector<std::string_view> Lines(std::string_view text, std::string& store) {
  store.clear();
  for (char c : text) {
    if (c != '\r') store += c;
  }
  std::vector<std::string_view> lines;
  std::string_view rest(store);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) {
      // the last line has no end; an "end" line may stand so
      lines.push_back(rest);
      break;
    }
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.push_back(line);
    rest.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string ClockSectionBytes(ChessGame& game) {
  std::string out = "\x1A";
  Line(out, std::string(kClockMarker) + " " + std::to_string(kVersion));
  const TimeControl& c = game.Clock.Control;
  if (c.IsSet() || c.MaxPerMove != 0) {
    Line(out, "control " + std::to_string(c.Moves) + " " + std::to_string(c.Days) + " " + std::to_string(c.MaxPerMove));
  }
  for (char side : {'W', 'B'}) {
    for (const LeavePeriod& p : game.Clock.Leave(side)) {
      Line(out, std::string("leave ") + side + " " + DateWord(p.From) + " " + DateWord(p.To));
    }
  }
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove m = game.GetMove();
    game.PutMove(m);
    for (char side : {'W', 'B'}) {
      const HalfMoveClock& h = side == 'W' ? m.ClockW : m.ClockB;
      if (h.IsEmpty()) continue;
      Line(out, "move " + std::to_string(i + 1) + " " + side + " " + DateWord(h.Received) + " " + DateWord(h.Sent) +
                    " " + std::to_string(h.Used));
    }
  }
  Line(out, "end");
  return out;
}

int ReadClockSection(std::string_view afterEnd, ChessGame& game) {
  std::string store;
  const std::vector<std::string_view> lines = Lines(afterEnd, store);
  if (lines.empty()) return 1;
  const std::string_view name(kClockMarker);
  if (lines[0].substr(0, name.size()) != name) return 1;  // no section: what follows 0x1A is ignored, as ever
  const std::vector<std::string_view> marker = Words(lines[0]);
  const std::size_t markerWords = Words(name).size();
  std::int32_t version = 0;
  if (marker.size() != markerWords + 1 || !Number(marker.back(), 1, 9999, version) || version != kVersion) return 0;

  GameClock clock;
  const int n = game.GetNumberOfMoves();
  std::vector<HalfMoveClock> halves(2 * static_cast<std::size_t>(n));
  std::vector<bool> seen(halves.size(), false);
  bool ended = false;
  bool controlSeen = false;
  std::size_t k = 1;
  for (; k < lines.size() && !ended; ++k) {
    const std::vector<std::string_view> w = Words(lines[k]);
    if (w.empty()) return 0;
    if (w[0] == "end" && w.size() == 1) {
      ended = true;
    } else if (w[0] == "control" && w.size() == 4 && !controlSeen) {
      std::int32_t moves = 0, days = 0, most = 0;
      if (!Number(w[1], 0, 32767, moves) || !Number(w[2], 0, 32767, days) || !Number(w[3], 0, 32767, most)) return 0;
      clock.Control = TimeControl{static_cast<std::int16_t>(moves), static_cast<std::int16_t>(days),
                                  static_cast<std::int16_t>(most)};
      controlSeen = true;
    } else if (w[0] == "leave" && w.size() == 4) {
      char side = 0;
      LeavePeriod p;
      if (!Side(w[1], side) || !Date(w[2], p.From) || !Date(w[3], p.To) || !IsValidLeave(p)) return 0;
      clock.Leave(side).push_back(p);
    } else if (w[0] == "move" && w.size() == 6) {
      std::int32_t place = 0, used = 0;
      char side = 0;
      HalfMoveClock h;
      if (!Number(w[1], 1, n, place) || !Side(w[2], side) || !Date(w[3], h.Received) || !Date(w[4], h.Sent) ||
          !Number(w[5], -32768, 32767, used))
        return 0;
      h.Used = static_cast<std::int16_t>(used);
      const std::size_t at = 2 * static_cast<std::size_t>(place - 1) + (side == 'W' ? 0 : 1);
      if (seen[at]) return 0;
      seen[at] = true;
      halves[at] = h;
    } else {
      return 0;
    }
  }
  if (!ended) return 0;
  for (; k < lines.size(); ++k) {
    if (!Words(lines[k]).empty()) return 0;  // nothing but blank lines after the end
  }

  for (int i = 0; i < n; ++i) {
    ChessMove m = game.GetMove();
    m.ClockW = halves[2 * static_cast<std::size_t>(i)];
    m.ClockB = halves[2 * static_cast<std::size_t>(i) + 1];
    game.PutMove(m);
  }
  game.Clock = clock;
  return 1;
}
