/*
 * Names are compared after both sides are folded to one lower-case form without blanks, and the
 * board's orientation decides the side when the names do not.
 */
#include "player.h"

#include <cstddef>

namespace {

// The name without blanks (no-break spaces too), with A to Z in lower case.
std::string Folded(const char* name) {
  std::string out;
  for (const char* p = name; *p != '\0'; ++p) {
    const char c = *p;
    if (c == ' ' || c == '\t') continue;
    // A no-break space is two bytes in UTF-8, C2 A0. At worst p[1] is the closing zero, so looking
    // ahead stays inside the string.
    if (c == '\xC2' && p[1] == '\xA0') {
      ++p;
      continue;
    }
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace

int IsMyName(const char* name, const std::vector<std::string>& myNames) {
  const std::string folded = Folded(name);
  // A blank header name would otherwise match a blank entry of myNames.
  if (folded.empty()) return 0;
  for (const std::string& mine : myNames)
    if (Folded(mine.c_str()) == folded) return 1;
  return 0;
}

char PlayerSide(const ChessGame& game, const std::vector<std::string>& myNames, bool flipped) {
  const bool white = IsMyName(game.GetPlayerW(), myNames) == 1;
  const bool black = IsMyName(game.GetPlayerB(), myNames) == 1;
  if (white != black) return white ? 'W' : 'B';
  return flipped ? 'B' : 'W';
}

std::vector<std::string> NamesOf(const std::string& text) {
  std::vector<std::string> names;
  std::string line;
  // One step past the end counts as a line end, so a last line without one is taken too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    const std::size_t b = line.find_first_not_of(" \t");
    if (b != std::string::npos) names.push_back(line.substr(b, line.find_last_not_of(" \t") - b + 1));
    line.clear();
  }
  return names;
}
