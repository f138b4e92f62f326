// The conditional lines in PGN: one variation of the game's last move a
// line, which repeats that move, the comment {conditional} first.
#include <algorithm>
#include <cctype>

#include "conditional.h"
#include "gameposition.h"
#include "position.h"

namespace pgn {

namespace {

constexpr char kMark[] = "{conditional}";

// The words of a variation's text without its brackets and comments, and
// without move numbers.
std::vector<std::string> VariationMoves(std::string_view v) {
  std::string plain;
  int braces = 0;
  for (char c : v) {
    // The depth rises before the test below and falls after it, so neither brace of a comment is
    // copied. The spaces left in its place keep "Nf3{x}Nc6" two words.
    if (c == '{') ++braces;
    if (braces == 0 && c != '(' && c != ')') plain += c;
    if (c == '}' && braces > 0) --braces;
    if (braces > 0 || c == '}') plain += ' ';
  }
  std::vector<std::string> moves;
  for (std::string& w : LineWords(plain)) {
    if (w.find_first_not_of("0123456789.") == std::string::npos) continue;  // a number alone
    // PGN's null move "--" is read as "any", the reverse of what ConditionalVariationWords writes.
    moves.push_back(w == "--" ? "any" : w);
  }
  return moves;
}

}  // namespace

std::vector<std::string> ConditionalVariationWords(const ChessGame& game, const std::string& lastSan) {
  std::vector<std::string> words;
  if (!ConditionalsApply(game)) return words;
  const int count = CountHalfMoves(game);
  chess::Position before;
  std::string reason;
  // The variation stands in place of the last move, so its numbering starts from the position one
  // half-move earlier. When the replay does not reach that position, no words are returned.
  if (PositionOfGame(game, count - 1, before, reason) != count - 1) return words;
  const bool lastWhite = before.SideToMove() == chess::kWhite;
  const int lastNumber = before.MoveNumber();
  for (const std::string& line : ConditionalLines(game, LineNotation::kSan)) {
    words.push_back(std::string("(") + kMark);
    words.push_back(std::to_string(lastNumber) + (lastWhite ? "." : "..."));
    words.push_back(lastSan);
    // The line as ConditionalLines numbers it: "if", then "24...Nd7",
    // "25.Qe2", "any"; PGN numbers White's moves only.
    bool white = !lastWhite;
    // After White's 24th move the line opens with Black's reply, which gets no number, and the
    // next word gets "25."; after Black's 24th it opens with White's move, so the count starts at
    // 25.
    int number = lastWhite ? lastNumber : lastNumber + 1;
    for (std::string& w : LineWords(std::string_view(line).substr(2))) {
      if (white) words.push_back(std::to_string(number) + ".");
      words.push_back(w == "any" ? std::string("--") : w);
      if (!white) ++number;
      white = !white;
    }
    // The bracket joins the last word pushed, as "(" joined the mark, so neither becomes a word of
    // its own.
    words.back() += ")";
  }
  return words;
}

bool IsConditionalVariation(std::string_view variation) {
  std::size_t i = 0;
  while (i < variation.size() && (variation[i] == '(' || std::isspace(static_cast<unsigned char>(variation[i])))) ++i;
  if (i >= variation.size() || variation[i] != '{') return false;
  const std::size_t close = variation.find('}', i);
  if (close == std::string_view::npos) return false;
  std::string_view inside = variation.substr(i + 1, close - i - 1);
  while (!inside.empty() && std::isspace(static_cast<unsigned char>(inside.front()))) inside.remove_prefix(1);
  while (!inside.empty() && std::isspace(static_cast<unsigned char>(inside.back()))) inside.remove_suffix(1);
  return inside == "conditional";
}

// Returns true with reason untouched when there is nothing to read or the game's own moves cannot
// be replayed. The first bad variation ends the reading with false, and lines added before it are
// not taken back here.
bool ReadConditionalVariations(ChessGame& game, const std::vector<std::string>& variations, std::string& reason) {
  if (variations.empty() || game.GetResolution() != kInProgress) return true;
  const int count = CountHalfMoves(game);
  chess::Position before, after;
  std::string why;
  if (count == 0 || PositionOfGame(game, count - 1, before, why) < 0 || PositionOfGame(game, -1, after, why) < 0)
    return true;
  for (std::size_t i = 0; i < variations.size(); ++i) {
    const std::string name = "Conditional line " + std::to_string(i + 1);
    std::vector<std::string> moves = VariationMoves(variations[i]);
    chess::Move last;
    chess::Position p = before.Copy();
    chess::Undo undo;
    const bool repeats = !moves.empty() && p.ReadSan(moves.front(), last, why);
    if (repeats) p.Play(last, undo);
    // Positions are compared, not texts, so the first move may be spelt differently from the score
    // as long as it leads to the same position.
    if (!repeats || p != after) {
      reason = name + " does not begin with the game's last move.";
      return false;
    }
    moves.erase(moves.begin());
    if (!AddConditionalLine(game, moves, why)) {
      reason = name + ", " + why;
      return false;
    }
  }
  return true;
}

}  // namespace pgn
