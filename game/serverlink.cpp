/*
 * Turns a ServerLink into lines of text for a game file and reads those lines back one at a time.
 * Writing puts the link's words between single blanks, so a message goes through Percent, which
 * leaves no blank in it; reading takes a line already split into words and picks the fields by the
 * first word. The writer and the reader must keep the same words in the same order, since a state
 * line is told apart by position alone.
 */
#include "serverlink.h"

#include <cstdlib>

#include "chessgbl.h"
#include "encoding.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Blanks, control bytes, '%' and bytes above '~' become three characters, so the result is one
// word of printable ASCII. The cast to unsigned keeps the shift and the index right for bytes from
// 0x80: 0xC3 gives kHex[12] and kHex[3], "%C3".
std::string Percent(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u > ' ' && u <= '~' && c != '%') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes Percent, taking small hex digits too. A '%' without two hex digits after it makes the
// whole text damaged, and out then holds only the part read so far.
bool Unpercent(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// Printable ASCII within a field of size.
bool Plain(std::string_view w, std::size_t size) {
  // The size counts the closing zero, so a word of size - 1 characters is the longest that fits.
  if (w.empty() || w.size() >= size) return false;
  for (const char c : w) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

bool Bit(std::string_view w, bool& on) {
  if (w != "0" && w != "1") return false;
  on = w == "1";
  return true;
}

// At most six digits are let through, so atoi cannot overflow; the range is checked after the sign
// is put back. "-1" becomes 1 times -1, which passes where lo is -1.
bool Count(std::string_view w, std::int32_t lo, std::int32_t hi, std::int32_t& value) {
  bool negative = !w.empty() && w[0] == '-';
  if (negative) w.remove_prefix(1);
  if (w.empty() || w.size() > 6 || w.find_first_not_of("0123456789") != std::string_view::npos) return false;
  value = std::atoi(std::string(w).c_str()) * (negative ? -1 : 1);
  return value >= lo && value <= hi;
}

}  // namespace

void PutServerLines(std::string& out, const ServerLink& link, const char* terminator) {
  out += "server ";
  out += link.Endpoint;
  out += ' ';
  out += link.Id;
  out += ' ';
  // Anything but 'B' is written as 'W', because the reader refuses every other letter.
  out += link.MyColour == 'B' ? 'B' : 'W';
  out += terminator;
  if (link.NoDatabases || link.NoBooks || link.NoTablebases) {
    out += "server-rules";
    if (link.NoDatabases) out += " databases";
    if (link.NoBooks) out += " books";
    if (link.NoTablebases) out += " tablebases";
    out += terminator;
  }
  out += "server-state " + std::to_string(link.ServerHalves) + (link.MyTurn ? " 1" : " 0") +
         (link.DrawOffered ? " 1 " : " 0 ") + std::to_string(link.DaysLeft) + " " +
         std::to_string(link.OpponentDaysLeft) + (link.SendUnsure ? " 1" : " 0");
  out += terminator;
  if (link.Message[0] != '\0') {
    out += "server-message ";
    out += Percent(link.Message);
    out += terminator;
  }
}

// Fields are set as their words are read, so after a 0 the link may hold part of a damaged line.
int ReadServerLine(const std::string_view* w, std::size_t n, ServerLink& link) {
  if (n == 0) return -1;
  if (w[0] == "server") {
    if (n != 4 || !Plain(w[1], kServerEndpointSize) || !Plain(w[2], kServerIdSize) || (w[3] != "W" && w[3] != "B"))
      return 0;
    CopyText(link.Endpoint, std::string(w[1]).c_str());
    CopyText(link.Id, std::string(w[2]).c_str());
    link.MyColour = w[3][0];
    return 1;
  }
  if (w[0] == "server-rules") {
    for (std::size_t i = 1; i < n; ++i) {
      if (w[i] == "databases") link.NoDatabases = true;
      else if (w[i] == "books") link.NoBooks = true;
      else if (w[i] == "tablebases") link.NoTablebases = true;
      else return 0;
    }
    return 1;
  }
  if (w[0] == "server-state") {
    // The checks run from left to right in the order PutServerLines writes the values, and the
    // first bad word ends the reading.
    return n == 7 && Count(w[1], 0, 65534, link.ServerHalves) && Bit(w[2], link.MyTurn) &&
                   Bit(w[3], link.DrawOffered) && Count(w[4], -1, 99999, link.DaysLeft) &&
                   Count(w[5], -1, 99999, link.OpponentDaysLeft) && Bit(w[6], link.SendUnsure)
               ? 1
               : 0;
  }
  if (w[0] == "server-message") {
    std::string text;
    if (n != 2 || !Unpercent(w[1], text) || text.size() >= kServerMessageSize) return 0;
    CopyText(link.Message, encoding::Repaired(text).c_str());
    return 1;
  }
  return -1;
}
