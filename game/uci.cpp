/*
 * Reads what a chess engine prints under the UCI protocol and turns its scores and moves into text
 * for people. ParseLine sorts one line into a Reply, handing info lines to ParseInfo; EngineLines
 * then keeps one line for each rank, with scores seen from White's side. At this stage moves are
 * checked only for their shape. Whether they are legal is settled later, when ReadMove looks them
 * up in a position and WalkPv plays a whole variation. EngineLines needs Reset with the side to
 * move before it takes lines, because the engine's scores are from that side.
 */
#include "uci.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "position_text.h"

namespace uci {
namespace {

// The limits a number of an info line must keep.
constexpr std::int64_t kMostDepth = 10000;
// Small enough that the value and its negative both fit the 32-bit score, so the casts in
// ParseInfo and the sign change in FromWhiteSide lose nothing.
constexpr std::int64_t kMostCentipawns = 10000000;
constexpr std::int64_t kMostMateMoves = 100000;
constexpr std::int64_t kMostCount = std::int64_t{1} << 62;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a line, split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into the line, so they are good only as long as the line's text is, and
  // RestAfter can find their place in it.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The rest of the line after the word at index (its own text, blanks
// inside kept, those at either end dropped).
std::string RestAfter(std::string_view line, std::string_view word) {
  // The word must be a view into this same line, as Words returns it; the place is found by
  // subtracting the two pointers, not by searching, so an earlier equal word cannot mislead it.
  std::size_t at = static_cast<std::size_t>(word.data() + word.size() - line.data());
  while (at < line.size() && IsBlank(line[at])) ++at;
  std::size_t end = line.size();
  while (end > at && IsBlank(line[end - 1])) --end;
  return std::string(line.substr(at, end - at));
}

// A whole decimal number within [low, high].
bool ReadNumber(std::string_view w, std::int64_t low, std::int64_t high, std::int64_t& out) {
  std::int64_t v = 0;
  const char* first = w.data();
  const char* last = w.data() + w.size();
  // from_chars takes '-' but not '+', so one leading '+' is skipped here. "+35" gives 35, while
  // "+-35" keeps its '+' and is refused.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // ptr must reach the end, so "12x" is refused as a whole rather than read as 12. out is written
  // only on success.
  if (ec != std::errc() || ptr != last || first == last || v < low || v > high) return false;
  out = v;
  return true;
}

// The shape of a long-algebraic move: e2e4, e7e8q.
bool LooksLikeMove(std::string_view w) {
  if (w.size() != 4 && w.size() != 5) return false;
  auto file = [](char c) { return c >= 'a' && c <= 'h'; };
  auto rank = [](char c) { return c >= '1' && c <= '8'; };
  if (!file(w[0]) || !rank(w[1]) || !file(w[2]) || !rank(w[3])) return false;
  if (w.size() == 5) {
    const char p = w[4];
    return p == 'q' || p == 'r' || p == 'b' || p == 'n' || p == 'Q' || p == 'R' || p == 'B' || p == 'N';
  }
  return true;
}

// Info words followed by one value this program does not use.
bool TakesOneValue(std::string_view w) {
  return w == "currmove" || w == "currmovenumber" || w == "hashfull" || w == "tbhits" || w == "sbhits" ||
         w == "cpuload";
}

// The words that start a field of an info line: a principal variation
// ends at one.
bool IsInfoWord(std::string_view w) {
  return TakesOneValue(w) || w == "depth" || w == "seldepth" || w == "multipv" || w == "score" ||
         w == "nodes" || w == "nps" || w == "time" || w == "pv" || w == "string" || w == "refutation" ||
         w == "currline";
}

Reply NotUnderstood(std::string why) {
  Reply r;
  r.kind = ReplyKind::kNotUnderstood;
  r.why = std::move(why);
  return r;
}

// Walks the words with one index, i, starting after "info". Each branch must move i forward, or
// the loop would not end. A known field with a bad value makes the whole line not understood; an
// unknown word is skipped.
Reply ParseInfo(std::string_view line, const std::vector<std::string_view>& w) {
  Reply r;
  r.kind = ReplyKind::kInfo;
  Info& info = r.info;
  std::size_t i = 1;
  // Reads the word after w[i] and steps over both. On failure it replaces the whole reply r, which
  // is why the callers simply return r: by then it holds the reason and not the half-read info.
  auto number = [&](std::string_view name, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (i + 1 >= w.size() || !ReadNumber(w[i + 1], low, high, out)) {
      r = NotUnderstood("The engine's \"" + std::string(name) + "\" has no number in range.");
      return false;
    }
    i += 2;
    return true;
  };
  while (i < w.size()) {
    const std::string_view word = w[i];
    std::int64_t v = 0;
    if (word == "string") {
      // Free text runs to the end of the line, so it is never searched for fields, and a fresh
      // reply drops the fields read before it.
      Reply s;
      s.kind = ReplyKind::kInfoString;
      s.text = RestAfter(line, word);
      return s;
    } else if (word == "depth") {
      if (!number(word, 0, kMostDepth, v)) return r;
      info.depth = static_cast<std::int32_t>(v);
    } else if (word == "seldepth") {
      if (!number(word, 0, kMostDepth, v)) return r;
      info.seldepth = static_cast<std::int32_t>(v);
    } else if (word == "multipv") {
      if (!number(word, 1, kMostRanks, v)) return r;
      info.multipv = static_cast<std::int32_t>(v);
    } else if (word == "nodes") {
      if (!number(word, 0, kMostCount, v)) return r;
      info.nodes = v;
    } else if (word == "nps") {
      if (!number(word, 0, kMostCount, v)) return r;
      info.nps = v;
    } else if (word == "time") {
      if (!number(word, 0, kMostCount, v)) return r;
      info.time = v;
    } else if (word == "score") {
      if (i + 1 >= w.size() || (w[i + 1] != "cp" && w[i + 1] != "mate"))
        return NotUnderstood("The engine's score is neither \"cp\" nor \"mate\".");
      const bool mate = w[i + 1] == "mate";
      // Steps onto "cp" or "mate", so that number finds the value one word further on. In "score
      // cp 35 lowerbound" i goes from "score" to "cp", 35 is read, and i lands on "lowerbound".
      ++i;
      const std::int64_t most = mate ? kMostMateMoves : kMostCentipawns;
      if (!number(mate ? "score mate" : "score cp", -most, most, v)) return r;
      info.hasScore = true;
      info.score.mate = mate;
      info.score.value = static_cast<std::int32_t>(v);
      // A score counts as exact until a bound word after it says otherwise; since this resets the
      // bound, the bound word has effect only when it follows the score.
      info.bound = Bound::kExact;
    } else if (word == "lowerbound") {
      info.bound = Bound::kLower;
      ++i;
    } else if (word == "upperbound") {
      info.bound = Bound::kUpper;
      ++i;
    } else if (word == "pv") {
      info.pv.clear();
      // Ends at a known field word without using it up, so the outer loop reads that field next.
      // Any other word here must look like a move.
      for (++i; i < w.size() && !IsInfoWord(w[i]); ++i) {
        if (!LooksLikeMove(w[i])) return NotUnderstood("The engine's line holds \"" + std::string(w[i].substr(0, 16)) + "\", which is no move.");
        info.pv.emplace_back(w[i]);
      }
    } else if (TakesOneValue(word)) {
      // When the value is missing at the end of the line, i goes past the last word and the loop
      // just ends.
      i += 2;
    } else {
      // Words of later versions of the protocol or of one engine (wdl,
      // refutation, currline, ...): passed over one at a time.
      ++i;
    }
  }
  return r;
}

}  // namespace

// Every line gets a reply: what cannot be read comes back as kNotUnderstood with a reason, never
// as an exception of its own. Length and control characters are checked before the line is split,
// so the later steps work on a bounded line of plain text. Bytes above 0x7f pass, as an engine's
// name may hold them.
Reply ParseLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.size() > kLongestLine) return NotUnderstood("The engine printed a line too long to read.");
  for (const char c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
      return NotUnderstood("The engine printed a control character.");
  const std::vector<std::string_view> w = Words(line);
  if (w.empty()) {
    Reply r;
    r.kind = ReplyKind::kEmpty;
    return r;
  }
  Reply r;
  const std::string_view first = w[0];
  // The one-word answers must stand alone; with anything after them the line falls through to the
  // last branch.
  if (first == "uciok" && w.size() == 1) {
    r.kind = ReplyKind::kUciOk;
  } else if (first == "readyok" && w.size() == 1) {
    r.kind = ReplyKind::kReadyOk;
  } else if (first == "id" && w.size() >= 2 && w[1] == "name") {
    r.kind = ReplyKind::kIdName;
    r.text = RestAfter(line, w[1]);
  } else if ((first == "id" && w.size() >= 2 && w[1] == "author") || first == "option" ||
             first == "copyprotection" || first == "registration") {
    r.kind = ReplyKind::kOther;
  } else if (first == "bestmove") {
    // An engine without a move to give writes "(none)" or "0000". The reply is still kBestMove,
    // with bestMove left empty, so a caller must check for that before reading the move.
    const bool none = w.size() >= 2 && (w[1] == "(none)" || w[1] == "0000");
    if (w.size() < 2 || (!none && !LooksLikeMove(w[1])))
      return NotUnderstood("The engine's best move is no move.");
    r.kind = ReplyKind::kBestMove;
    if (!none) r.bestMove = std::string(w[1]);
    // A malformed ponder move is dropped without spoiling the best move.
    if (w.size() >= 4 && w[2] == "ponder" && LooksLikeMove(w[3])) r.ponder = std::string(w[3]);
  } else if (first == "info") {
    return ParseInfo(line, w);
  } else {
    return NotUnderstood("The engine printed a line that is not UCI: \"" + std::string(line.substr(0, 40)) + "\".");
  }
  return r;
}

// Turns the side to move's score into White's. With Black to move, 35 becomes -35 centipawns. For
// a mate the sign moves into whiteMates and moves holds the bare count: -3 with White to move
// gives moves 3 and whiteMates false.
WhiteScore FromWhiteSide(const EngineScore& s, chess::Colour sideToMove) {
  WhiteScore out;
  const bool white = sideToMove == chess::kWhite;
  if (!s.mate) {
    out.cp = white ? s.value : -s.value;
    return out;
  }
  out.mate = true;
  out.moves = s.value < 0 ? -s.value : s.value;
  const bool moverMates = s.value > 0;  // mate 0: the side to move is mated
  out.whiteMates = white ? moverMates : !moverMates;
  return out;
}

// Writes pawns with two decimals, or a mate in words: 135 gives "+1.35", 0 gives "0.00", and a
// mate against White in 3 gives "Mated in 3". A count of 0 leaves out the "in".
std::string ScoreText(const WhiteScore& s) {
  if (s.mate) {
    std::string out = s.whiteMates ? "Mate" : "Mated";
    if (s.moves > 0) out += " in " + std::to_string(s.moves);
    return out;
  }
  const std::int64_t cp = s.cp;
  const std::int64_t a = cp < 0 ? -cp : cp;
  // The sign is written apart from the digits because -7 / 100 is 0 and would lose it; this way -7
  // becomes "-0.07".
  std::string out = cp > 0 ? "+" : cp < 0 ? "-" : "";
  out += std::to_string(a / 100) + '.';
  const std::int64_t hundredths = a % 100;
  if (hundredths < 10) out += '0';
  out += std::to_string(hundredths);
  return out;
}

// Shape first, then legality: the indexes into text are valid only once LooksLikeMove has passed,
// and FindMove decides whether the position has such a move.
bool ReadMove(const chess::Position& pos, std::string_view text, chess::Move& out) {
  if (!LooksLikeMove(text)) return false;
  const int from = chess::SquareAt(text[0] - 'a', text[1] - '1');
  const int to = chess::SquareAt(text[2] - 'a', text[3] - '1');
  chess::Kind promotion = chess::kNoKind;
  if (text.size() == 5) {
    const char c = text[4];
    // The promotion letter may be small or capital, and PromotionKind is given the capital.
    promotion = chess::PromotionKind(c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return pos.FindMove(from, to, promotion, out);
}

namespace {

// Plays pv from pos, handing each(p, m) the position before each move and
// the move; false, with why, at the first move that is not legal there.
template <class Each>
bool WalkPv(const chess::Position& pos, const std::vector<std::string>& pv, std::string& why, Each each) {
  // Plays on a copy, so the caller's position stays as it was.
  chess::Position p = pos.Copy();
  for (std::size_t i = 0; i < pv.size(); ++i) {
    chess::Move m;
    if (!ReadMove(p, pv[i], m)) {
      why = "The engine's move " + std::to_string(i + 1) + " (" + pv[i].substr(0, 16) + ") is not legal there.";
      return false;
    }
    // Called before the move is played, since its notation, move number and side belong to the
    // position it is made from.
    each(p, m);
    chess::Undo undo;
    p.Play(m, undo);
  }
  return true;
}

}  // namespace

// When a move is not legal, the moves before it stay in san, complete is false and why names the
// move by its number from 1.
SanLine PvToSan(const chess::Position& pos, const std::vector<std::string>& pv) {
  SanLine out;
  out.complete = WalkPv(pos, pv, out.why, [&out](const chess::Position& p, chess::Move m) { out.san.push_back(p.San(m)); });
  return out;
}

// Writes the form ReadMove takes, with the promotion as a small letter picked by the kind's
// number: "e7e8q".
std::string MoveText(chess::Move m) {
  std::string out = chess::SquareName(m.from) + chess::SquareName(m.to);
  if (m.promotion != chess::kNoKind) out += " pnbrqk"[m.promotion];
  return out;
}

std::string LongForm(const chess::Position& pos, chess::Move m) {
  // The namespace is needed: without it this function would be a candidate for the call as well.
  std::string out = chess::LongForm(pos, m);
  if (m.promotion != chess::kNoKind) {
    out += '=';
    out += chess::KindLetter(m.promotion);
  }
  return out;
}

// Numbers go before White's moves, and before Black's only when Black begins the line: "12... Nf6
// 13. Nc3". As in PvToSan, the text and moves before an illegal move are kept.
WrittenLine WriteLine(const chess::Position& pos, const std::vector<std::string>& pv, LineNotation notation) {
  WrittenLine out;
  out.complete = WalkPv(pos, pv, out.why, [&](const chess::Position& p, chess::Move m) {
    if (!out.text.empty()) out.text += ' ';
    if (p.SideToMove() == chess::kWhite) {
      out.text += std::to_string(p.MoveNumber()) + ". ";
    } else if (out.moves.empty()) {
      out.text += std::to_string(p.MoveNumber()) + "... ";
    }
    if (notation == LineNotation::kSan) {
      out.text += p.San(m);
    } else if (notation == LineNotation::kLong) {
      out.text += uci::LongForm(p, m);
    } else {
      out.text += chess::NumericForm(m);
    }
    out.moves.push_back(m);
  });
  return out;
}

// Must be called for each new position: lines of the old one would otherwise stay in their ranks,
// and scores would be turned for the wrong side.
void EngineLines::Reset(chess::Colour sideToMove) {
  side_ = sideToMove;
  lines_.clear();
  nps_ = -1;
}

// Returns true when the kept lines changed, so the caller knows whether there is something new to
// show. lines_ stays sorted by rank with one line for each rank, which the binary search depends
// on.
bool EngineLines::Take(const Info& info) {
  // The speed is kept even when the rest is turned away, so a line with only "nps" still updates
  // it, though the result is then false.
  if (info.nps >= 0) nps_ = info.nps;
  // ParseInfo accepts no depth below 0, so a negative one means the line gave none.
  if (info.depth < 0 || !info.hasScore) return false;
  Line line;
  line.rank = info.multipv;
  line.depth = info.depth;
  line.seldepth = info.seldepth;
  line.score = FromWhiteSide(info.score, side_);
  line.bound = info.bound;
  line.nodes = info.nodes;
  line.time = info.time;
  line.pv = info.pv;
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), line.rank,
                                   [](const Line& l, std::int32_t rank) { return l.rank < rank; });
  if (at == lines_.end() || at->rank != line.rank) {
    lines_.insert(at, std::move(line));
    return true;
  }
  // A bound says only that the score is at least or at most so much, so it does not push out an
  // exact score of the same rank, not even from a greater depth.
  if (line.bound != Bound::kExact && at->bound == Bound::kExact) return false;
  // Equal depth replaces the kept line, as a later report of the same depth is the newer one; a
  // smaller depth is ignored.
  if (line.depth < at->depth) return false;
  *at = std::move(line);
  return true;
}

}  // namespace uci
