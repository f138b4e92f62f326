#include "paste.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "entry.h"
#include "gameposition.h"
#include "numeric.h"
#include "position.h"
#include "setup.h"
#include "walk.h"

namespace {

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A long form: an optional piece letter, the start square, '-', 'x' or ':',
// the target square, an optional promotion piece (with or without '='),
// then "ep" or "e.p." and marks. The squares and the piece on success.
bool ReadLongForm(std::string_view w, int& from, int& to, chess::Kind& promotion) {
  std::size_t i = 0;
  if (i < w.size() && std::strchr("KQRBN", w[i]) != nullptr) ++i;
  if (w.size() < i + 5 || !IsFile(w[i]) || !IsRank(w[i + 1]) || std::strchr("-x:", w[i + 2]) == nullptr ||
      !IsFile(w[i + 3]) || !IsRank(w[i + 4]))
    return false;
  from = chess::SquareAt(w[i] - 'a', w[i + 1] - '1');
  to = chess::SquareAt(w[i + 3] - 'a', w[i + 4] - '1');
  i += 5;
  promotion = chess::kNoKind;
  if (i < w.size() && w[i] == '=') ++i;
  if (i < w.size() && std::strchr("QRBN", w[i]) != nullptr) promotion = chess::PromotionKind(w[i++]);
  std::string_view rest = w.substr(i);
  if (rest.substr(0, 4) == "e.p.") rest.remove_prefix(4);
  else if (rest.substr(0, 2) == "ep") rest.remove_prefix(2);
  for (char c : rest)
    if (std::strchr("+#!?", c) == nullptr) return false;
  return true;
}

// Whether the word can be a move at all: the shape of a number, a long form
// or a SAN, which a legal move still has to be.
bool LooksLikeMove(std::string_view w) {
  if (w.empty()) return false;
  if (numeric::IsNumericText(std::string(w).c_str()) == 1) return true;
  int from = 0, to = 0;
  chess::Kind promotion = chess::kNoKind;
  if (ReadLongForm(w, from, to, promotion)) return true;
  if (w.substr(0, 3) == "O-O" || w.substr(0, 3) == "0-0") return true;
  // A SAN: letters and digits of the board, ending on a square before its marks.
  std::size_t end = w.size();
  while (end > 0 && std::strchr("+#!?", w[end - 1]) != nullptr) --end;
  std::string_view core = w.substr(0, end);
  if (core.size() >= 2 && std::strchr("QRBN", core.back()) != nullptr) {
    core.remove_suffix(1);
    if (!core.empty() && core.back() == '=') core.remove_suffix(1);
  }
  if (core.size() < 2 || core.size() > 7 || !IsFile(core[core.size() - 2]) || !IsRank(core.back())) return false;
  for (char c : core)
    if (!IsFile(c) && !IsRank(c) && std::strchr("KQRBNx", c) == nullptr) return false;
  return true;
}

// The legal move the word names in pos; false with the reason otherwise.
bool MoveOfWord(const chess::Position& pos, std::string_view w, chess::Move& m, std::string& reason) {
  const std::string text(w);
  numeric::NumericText n;
  if (numeric::IsNumericText(text.c_str()) == 1) {
    if (numeric::ParseNumericText(text.c_str(), n) != 1 ||
        !pos.FindMove(chess::SquareAt(n.stf - 'a', n.str - '1'), chess::SquareAt(n.fif - 'a', n.fir - '1'),
                      chess::PromotionKind(n.promotion), m)) {
      reason = "it is no legal move here";
      return false;
    }
    return true;
  }
  int from = 0, to = 0;
  chess::Kind promotion = chess::kNoKind;
  if (ReadLongForm(w, from, to, promotion)) {
    if (pos.FindMove(from, to, promotion, m)) return true;
    reason = "it is no legal move here";
    return false;
  }
  return pos.ReadSan(w, m, reason);
}

// A word with the punctuation round it taken off.
std::string_view Trimmed(std::string_view w) {
  while (!w.empty() && std::strchr("([{\"'<", w.front()) != nullptr) w.remove_prefix(1);
  while (!w.empty() && std::strchr(")]}\"'>,;:", w.back()) != nullptr) w.remove_suffix(1);
  return w;
}

std::string Lower(std::string_view w) {
  std::string out;
  for (char c : w) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A word of the text, in order, as the scan reads it.
std::vector<std::string_view> Words(const std::string& text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
    const std::size_t start = i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) == 0) ++i;
    if (i > start) words.push_back(std::string_view(text).substr(start, i - start));
  }
  return words;
}

// The move number a word starts with: "24", "24.", "24...", "24…" and "24.Bg5"
// (the move then in rest); dots gives how many dots followed (3 for "…").
bool ReadNumber(std::string_view w, int& number, int& dots, std::string_view& rest) {
  std::size_t i = 0;
  while (i < w.size() && IsDigit(w[i]) && i < 4) ++i;
  if (i == 0 || i == 4 || (i < w.size() && IsDigit(w[i]))) return false;
  number = 0;
  for (std::size_t k = 0; k < i; ++k) number = number * 10 + (w[k] - '0');
  dots = 0;
  while (i < w.size() && w[i] == '.') {
    ++dots;
    ++i;
  }
  if (w.substr(i, 3) == "\xE2\x80\xA6") {  // an ellipsis character
    dots = 3;
    i += 3;
  }
  rest = w.substr(i);
  return number > 0 && (rest.empty() || dots > 0);
}

}  // namespace

PastedMove FindPastedMove(ChessGame& game, const std::string& text, bool numbers) {
  PastedMove found;
  const char side = SideToMove(game);
  // The number the side's next move takes: after the newest half-move, or
  // the game's first.
  int want = FirstMoveNumber(game);
  ForEachHalfMove(game, [&want](const HalfMove& h) {
    if (h.Place == 0 && (std::strcmp(h.Text, "WW") == 0 || std::strcmp(h.Text, "BB") == 0)) return;
    want = h.Side == 'W' ? h.MoveNum : h.MoveNum + 1;
  });
  if (game.GetResolution() != kInProgress) {
    found.Reason = "The game is decided: there is no move to take.";
    return found;
  }
  chess::Position pos;
  std::string why;
  if (PositionOfGame(game, -1, pos, why) < 0) {
    found.Reason = "The score cannot be replayed, so no move can be read for it.";
    return found;
  }

  // Each move-like word is numbered when a move number leads to it.
  int number = 0;      // 0: no number leads
  char numbered = 0;   // the side of the next move-like word under number
  std::string numberedReason;
  std::vector<chess::Move> others;
  std::string otherWords;
  chess::Move chosen;
  std::string_view chosenWord;
  const std::vector<std::string_view> words = Words(text);
  std::string label;  // the word before, lower case, without its colon
  for (std::string_view raw : words) {
    std::string_view w = Trimmed(raw);
    // Dates: after "sent" or "date" the day the move was sent, after
    // "received" the day the player's own move arrived.
    ClockDate day;
    std::string_view date = w;
    while (!date.empty() && std::strchr(".)", date.back()) != nullptr) date.remove_suffix(1);
    if (date.size() >= 8 && IsDigit(date.front()) && ParseTypedDate(date, day, false) && day.IsSet()) {
      if ((label == "sent" || label == "posted") && !found.Sent.IsSet()) found.Sent = day;
      if (label == "date" && !found.Sent.IsSet()) found.Sent = day;
      if (label == "received" && !found.Received.IsSet()) found.Received = day;
      label.clear();
      number = 0;
      continue;
    }
    int n = 0, dots = 0;
    std::string_view rest;
    if (ReadNumber(w, n, dots, rest)) {
      number = n;
      numbered = dots >= 2 ? 'B' : 'W';
      w = rest;
      if (w.empty()) continue;
    }
    if (w == "..." || w == "\xE2\x80\xA6" || w == "..") {
      if (number != 0) numbered = 'B';
      continue;
    }
    if (!LooksLikeMove(w)) {
      label = Lower(w);
      if (!label.empty() && label.back() == ':') label.pop_back();
      number = 0;
      continue;
    }
    label.clear();
    chess::Move m;
    std::string reason;
    const bool legal = MoveOfWord(pos, w, m, reason);
    if (number != 0) {
      if (number == want && numbered == side && chosenWord.empty()) {
        if (legal) {
          chosen = m;
          chosenWord = w;
        } else if (numberedReason.empty()) {
          numberedReason = std::to_string(want) + (side == 'W' ? "." : "...") + std::string(w) + ": " + reason;
        }
      }
      if (numbered == 'W') {
        numbered = 'B';
      } else {
        number = 0;
      }
    } else if (legal) {
      bool seen = false;
      for (const chess::Move& o : others) seen = seen || o == m;
      if (!seen) {
        others.push_back(m);
        otherWords += (otherWords.empty() ? "" : ", ") + std::string(w);
      }
    }
  }
  std::string_view word = chosenWord;
  if (word.empty()) {
    if (others.size() == 1) {
      chosen = others.front();
      word = otherWords;
    } else {
      const std::string move = std::to_string(want) + (side == 'W' ? "." : "...");
      if (!numberedReason.empty()) {
        found.Reason = "The move " + numberedReason + ".";
      } else if (others.empty()) {
        found.Reason = "No move " + move + " for " + (side == 'W' ? "White" : "Black") + " was found in the text.";
      } else {
        found.Reason = "The text holds several moves for " + std::string(side == 'W' ? "White" : "Black") + " (" +
                       otherWords + ") and none numbered " + move;
        found.Reason += ".";
      }
      return found;
    }
  }

  // The move as the program writes it: its numbers, or the text a click
  // would enter in the game's notation.
  char digits[kMoveTextSize] = "";
  const char kPromo[] = {0, 0, '4', '3', '2', '1'};  // by chess::Kind: knight 4, bishop 3, rook 2, queen 1
  std::string nums = std::to_string(chess::FileOf(chosen.from) + 1) + std::to_string(chess::RankOf(chosen.from) + 1) +
                     std::to_string(chess::FileOf(chosen.to) + 1) + std::to_string(chess::RankOf(chosen.to) + 1);
  if (chosen.promotion != chess::kNoKind) nums += kPromo[chosen.promotion];
  std::strncpy(digits, nums.c_str(), sizeof digits - 1);
  found.AsWritten = std::string(word);
  if (numbers) {
    found.Text = digits;
  } else {
    numeric::NumericMove move;
    char written[kMoveTextSize] = "";
    if (numeric::ReadNumeric(game, digits, side, move) != 1) {
      found.Reason = "The move " + found.AsWritten + " cannot be entered in this game.";
      return found;
    }
    numeric::WrittenText(game, move, side, written);
    found.Text = written;
    if (move.promotion != 0 && found.Text.find('=') == std::string::npos &&
        found.Text.size() + 2 < static_cast<std::size_t>(kMoveTextSize)) {
      found.Text += '=';
      found.Text += move.promotion;
    }
  }
  found.Found = true;
  return found;
}
