// Reading PGN files: the character set, the tokens, the split into games,
// and one game played into a record as if its moves had been typed.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "conditional.h"
#include "calendar.h"
#include "chessgam_text.h"
#include "clock.h"
#include "gameclock.h"
#include "encoding.h"
#include "entry.h"
#include "numeric.h"
#include "pgn.h"
#include "position.h"
#include "setup.h"

namespace pgn {

namespace {

// Tokens

enum class Kind { End, Tag, Comment, Open, Close, Nag, Word };

struct Token {
  Kind kind = Kind::End;
  std::string_view text;   // a word, a comment's inside, a tag's name
  std::string_view value;  // a tag's value, escapes resolved (until the next tag)
  std::size_t valueAt = 0; // a tag's value as written: where it starts,
  std::size_t valueLength = 0;  // how long it is,
  bool escaped = false;    // and whether it holds an escape
  std::size_t begin = 0;   // where the token starts in the text
  std::size_t end = 0;     // just after it
};

// What a character is to the scanner, looked up in a table: a blank, or a
// mark that ends a word.
enum : unsigned char { kBlank = 1, kEndsWord = 2 };
struct CharClasses {
  unsigned char of[256] = {};
  constexpr CharClasses() {
    for (const char c : {' ', '\t', '\r', '\n', '\f', '\v'}) of[static_cast<unsigned char>(c)] = kBlank | kEndsWord;
    for (const char c : {'{', '}', '(', ')', '[', ']', ';', '"', '$'}) of[static_cast<unsigned char>(c)] = kEndsWord;
  }
};
constexpr CharClasses kClasses;

bool IsSpace(char c) { return (kClasses.of[static_cast<unsigned char>(c)] & kBlank) != 0; }
bool EndsWord(char c) { return (kClasses.of[static_cast<unsigned char>(c)] & kEndsWord) != 0; }

// A tag value as written, its escapes resolved when it has any.
std::string Unescaped(std::string_view written, bool escaped) {
  if (!escaped) return std::string(written);
  std::string out;
  out.reserve(written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '\\' && i + 1 < written.size() && (written[i + 1] == '"' || written[i + 1] == '\\')) ++i;
    out += written[i];
  }
  return out;
}

// The most of a tag value a reader makes: more than any field keeps.
constexpr std::size_t kKeptValue = kCommentSize;

// The tokens of a text. A listing leaves the tag values in the text
// (values false); a reader has them made, up to kKeptValue bytes.
class Scanner {
 public:
  explicit Scanner(std::string_view t, bool values = true) : t_(t), values_(values) {}

  // The next token, made in tok. Most tokens are words (moves, move
  // numbers, results), taken here; of a word only its kind, text and place
  // are set, the rest being a tag's. The marks and the end are told apart
  // out of line, so that this stays short enough to be taken into the
  // loops that read. (The place is counted in a local, which the token
  // cannot share.)
  void Next(Token& tok) {
    SkipSpace();
    tok.begin = at_;
    std::size_t at = at_;
    if (at < t_.size() && !EndsWord(t_[at])) {
      while (at < t_.size() && !EndsWord(t_[at])) ++at;
      tok.kind = Kind::Word;
      tok.text = std::string_view(t_.data() + at_, at - at_);
      at_ = at;
    } else {
      ReadMark(tok);
    }
    tok.end = at_;
  }

 private:
  // The end, or a token led by a mark that ends a word.
  [[gnu::noinline]] void ReadMark(Token& tok) {
    tok = Token();
    tok.begin = at_;
    if (at_ >= t_.size()) return;
    const char c = t_[at_];
    if (c == '[') {
      ReadTag(tok);
    } else if (c == '{') {
      const std::size_t close = t_.find('}', at_ + 1);
      const std::size_t stop = close == std::string_view::npos ? t_.size() : close;
      tok.kind = Kind::Comment;
      tok.text = t_.substr(at_ + 1, stop - at_ - 1);
      at_ = close == std::string_view::npos ? t_.size() : close + 1;
    } else if (c == ';') {
      const std::size_t eol = t_.find('\n', at_);
      const std::size_t stop = eol == std::string_view::npos ? t_.size() : eol;
      tok.kind = Kind::Comment;
      tok.text = t_.substr(at_ + 1, stop - at_ - 1);
      at_ = stop;
    } else if (c == '(' || c == ')') {
      tok.kind = c == '(' ? Kind::Open : Kind::Close;
      ++at_;
    } else if (c == '$') {
      tok.kind = Kind::Nag;
      ++at_;
      while (at_ < t_.size() && t_[at_] >= '0' && t_[at_] <= '9') ++at_;
    } else {
      tok.kind = Kind::Nag;  // a stray ']', '}' or '"', of no meaning: passed over
      ++at_;
    }
  }

  // Blanks, and lines escaped with '%' in their first column.
  void SkipSpace() {
    std::size_t at = at_;
    while (at < t_.size()) {
      if (IsSpace(t_[at])) {
        ++at;
      } else if (t_[at] == '%' && (at == 0 || t_[at - 1] == '\n' || t_[at - 1] == '\r')) {
        while (at < t_.size() && t_[at] != '\n') ++at;
      } else {
        break;
      }
    }
    at_ = at;
  }

  // [Name "value"]; a damaged tag is passed over to the end of its line.
  void ReadTag(Token& tok) {
    tok.kind = Kind::Tag;
    std::size_t p = at_ + 1;
    while (p < t_.size() && (t_[p] == ' ' || t_[p] == '\t')) ++p;
    const std::size_t name = p;
    while (p < t_.size() && !IsSpace(t_[p]) && t_[p] != '"' && t_[p] != ']') ++p;
    tok.text = t_.substr(name, p - name);
    while (p < t_.size() && (t_[p] == ' ' || t_[p] == '\t')) ++p;
    if (p < t_.size() && t_[p] == '"') {
      tok.valueAt = p + 1;
      for (++p; p < t_.size() && t_[p] != '"' && t_[p] != '\n'; ++p) {
        if (t_[p] == '\\' && p + 1 < t_.size() && (t_[p + 1] == '"' || t_[p + 1] == '\\')) {
          ++p;
          tok.escaped = true;
        }
      }
      tok.valueLength = p - tok.valueAt;
      if (values_) {
        const std::string_view written = t_.substr(tok.valueAt, std::min(tok.valueLength, kKeptValue));
        if (tok.escaped) {
          value_ = Unescaped(written, true);
          tok.value = value_;
        } else {
          tok.value = written;
        }
      }
      if (p < t_.size() && t_[p] == '"') ++p;
    }
    const std::size_t close = t_.find_first_of("]\n", p);
    at_ = close == std::string_view::npos ? t_.size() : close + 1;
  }

  std::string_view t_;
  bool values_ = true;
  std::size_t at_ = 0;
  std::string value_;  // the last tag value that held an escape, resolved
};

// The names of a game's tags, each found in one look however many the game
// has (a repeated name starts the next game). The few of most games are
// compared in turn; past them, every name is kept in a hash table. The
// names stay in the text.
class TagNames {
 public:
  TagNames() = default;

  // False when the game has the name already; else it has it from now on
  // (or is passed over: after kMostTags names, only counted).
  bool Add(std::string_view name) {
    if (count_ < kFew) {
      for (int i = 0; i < count_; ++i) {
        if (few_[i] == name) return false;
      }
      few_[count_++] = name;
      return true;
    }
    if (count_ >= kMostTags) {
      ++count_;
      return true;
    }
    if (count_ == kFew) {
      if (slots_.empty()) slots_.resize(kSlots);
      for (const std::string_view n : few_) Insert(n);
    }
    if (!Insert(name)) return false;
    ++count_;
    return true;
  }
  // The first name of the next game, whose names are cleared.
  void Start(std::string_view name) {
    few_[0] = name;
    count_ = 1;
  }
  // The names added, and those passed over beyond kMostTags.
  int Count() const { return count_; }
  // The next game's names, none yet.
  void Clear() {
    if (count_ >= kFew && ++round_ == 0) {  // the table may hold this game's names
      std::fill(slots_.begin(), slots_.end(), Slot{});
      round_ = 1;
    }
    count_ = 0;
  }

 private:
  static constexpr int kFew = 16;
  static constexpr std::size_t kSlots = 2048;  // more than twice kMostTags: probes stay short
  static_assert(kSlots >= 2 * kMostTags);
  struct Slot {
    std::string_view name;
    std::uint32_t round = 0;  // the game the slot holds a name of
  };
  static std::size_t Hash(std::string_view name) {
    std::size_t h = 14695981039346656037ull;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h ^ (h >> 29);
  }
  bool Insert(std::string_view name) {
    std::size_t at = Hash(name) & (kSlots - 1);
    for (; slots_[at].round == round_; at = (at + 1) & (kSlots - 1)) {
      if (slots_[at].name == name) return false;
    }
    slots_[at] = Slot{name, round_};
    return true;
  }
  std::string_view few_[kFew];
  int count_ = 0;
  std::vector<Slot> slots_;  // made for the first game with more than kFew tags
  std::uint32_t round_ = 1;
};

// A tag value's place in the text, as a listing keeps it.
ListedText Listed(std::size_t at, std::size_t length, bool escaped) {
  ListedText listed;
  listed.at = static_cast<std::uint32_t>(at);
  listed.length = static_cast<std::uint16_t>(std::min<std::size_t>(length, 0xFFFF));
  listed.form = escaped ? ListedText::Escaped : ListedText::AsWritten;
  return listed;
}

// Words of the movetext

// Number: digits standing alone, which must be the number of the move to
// come.
enum class WordKind { Skip, Move, Result, Number };

// Four or five digits: a move in ICCF numeric notation, which some
// correspondence archives use for their movetext (no game reaches move
// 1000, so it is never a move number).
bool IsNumericWord(std::string_view w) {
  if (w.size() != 4 && w.size() != 5) return false;
  for (const char c : w) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

WordKind ClassifyOther(std::string_view w, std::string_view& san, std::string_view& result, bool latin1);

// What a word of the movetext is; for a move, san is the move without its
// number, for a result, result is the token. latin1: the word is in the
// bytes of a Latin-1 file, where ½-½ has bytes of its own. The moves and
// the move numbers, nearly every word, are told here; the rest out of line,
// so that this stays short enough to be taken into the loops that read.
inline WordKind Classify(std::string_view w, std::string_view& san, std::string_view& result, bool latin1 = false) {
  // Most words are moves, led by a letter: no result, number or glyph is.
  if (!w.empty() && ((w[0] >= 'a' && w[0] <= 'z') || (w[0] >= 'A' && w[0] <= 'Z'))) {
    if (w[0] == 'e' && (w == "e.p." || w == "ep")) return WordKind::Skip;
    san = w;
    return WordKind::Move;
  }
  // Digits up to a dot or the word's end: a move number, or a numeric
  // move. No result or castling is one, for they have '-' or '/' after
  // their first digit.
  std::size_t i = 0;
  while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
  if (i > 0 && i == w.size()) {
    san = w;
    if (!IsNumericWord(w)) return WordKind::Number;  // a move number without its dot
    return WordKind::Move;
  }
  if (i > 0 && w[i] == '.') {
    while (i < w.size() && w[i] == '.') ++i;
    if (i == w.size()) return WordKind::Skip;
    return Classify(w.substr(i), san, result, latin1);  // the move after its number
  }
  return ClassifyOther(w, san, result, latin1);
}

// The words led by neither a letter nor a move number.
[[gnu::noinline]] WordKind ClassifyOther(std::string_view w, std::string_view& san, std::string_view& result,
                                         bool latin1) {
  const std::string_view halves = latin1 ? "\xBD-\xBD" : "\xC2\xBD-\xC2\xBD";  // ½-½
  if (w == "1-0" || w == "0-1" || w == "1/2-1/2" || w == "*" || w == halves) {
    result = w == halves ? std::string_view("1/2-1/2") : w;
    return WordKind::Result;
  }
  if (w.substr(0, 3) == "0-0" || (!w.empty() && w[0] >= '0' && w[0] <= '9')) {
    san = w;
    return WordKind::Move;  // castling; or digits that are no number: played, and refused
  }
  if (w == "--") {
    san = w;
    return WordKind::Move;
  }
  // Annotation glyphs standing alone: !, ?!, +-, =, +/- and the like.
  if (w.find_first_not_of("!?+-=/#") == std::string_view::npos) return WordKind::Skip;
  san = w;
  return WordKind::Move;
}

// What a byte can be in a move's text, looked up in a table: a mark it may
// end with (check, mate, a glyph; a NUL byte too, as the reader has always
// passed it over), a piece's letter, a promotion piece's, a file, a rank, or
// what may stand between the squares.
enum : unsigned char { kMark = 1, kPiece = 2, kPromotion = 4, kFile = 8, kRank = 16, kBetween = 32 };
struct SanClasses {
  unsigned char of[256] = {};
  constexpr SanClasses() {
    for (const char c : {'+', '#', '!', '?', '\0'}) of[static_cast<unsigned char>(c)] |= kMark;
    for (const char c : {'K', 'Q', 'R', 'B', 'N', 'P'}) of[static_cast<unsigned char>(c)] |= kPiece;
    for (const char c : {'Q', 'R', 'B', 'N', 'q', 'r', 'b', 'n'}) of[static_cast<unsigned char>(c)] |= kPromotion;
    for (char c = 'a'; c <= 'h'; ++c) of[static_cast<unsigned char>(c)] |= kFile;
    for (char c = '1'; c <= '8'; ++c) of[static_cast<unsigned char>(c)] |= kRank;
    for (const char c : {'x', ':', '-'}) of[static_cast<unsigned char>(c)] |= kBetween;
  }
};
constexpr SanClasses kSanClasses;

bool Is(char c, unsigned char classes) { return (kSanClasses.of[static_cast<unsigned char>(c)] & classes) != 0; }
bool IsFileChar(char c) { return Is(c, kFile); }
bool IsRankChar(char c) { return Is(c, kRank); }

// A move as the SAN text names it; -1 for what it leaves open.
struct SanMove {
  char kind = 'P';
  int fromFile = -1, fromRank = -1;
  int to = -1;
  char promotion = 0;
  int castle = 0;  // 1 king-side, 2 queen-side
};

// The text read from its end: the marks, an en passant note, the
// promotion, the target square, what stands between, and the start square's
// rank and file as far as they are given; then the piece's letter.
bool ParseSan(std::string_view w, SanMove& out) {
  auto trimMarks = [&w]() {
    while (!w.empty() && Is(w.back(), kMark)) w.remove_suffix(1);
  };
  trimMarks();
  // An en passant note, with marks of its own before it.
  const std::size_t marked = w.size();
  if (w.size() > 4 && w.back() == '.' && w.substr(w.size() - 4) == "e.p.") w.remove_suffix(4);
  if (w.size() > 4 && w.back() == 'p' && w[w.size() - 2] == 'e' && IsRankChar(w[w.size() - 3])) w.remove_suffix(2);
  if (w.size() != marked) trimMarks();
  if ((w.size() == 3 || w.size() == 5) && (w[0] == 'O' || w[0] == '0' || w[0] == 'o')) {
    if (w == "O-O" || w == "0-0" || w == "o-o") {
      out.castle = 1;
      return true;
    }
    if (w == "O-O-O" || w == "0-0-0" || w == "o-o-o") {
      out.castle = 2;
      return true;
    }
  }
  if (w.empty()) return false;
  if (Is(w[0], kPiece)) {
    out.kind = w[0];
    w.remove_prefix(1);
  }
  if (w.size() >= 3 && Is(w.back(), kPromotion) && (w[w.size() - 2] == '=' || IsRankChar(w[w.size() - 2]))) {
    out.promotion = w.back();
    if (out.promotion >= 'a') out.promotion = static_cast<char>(out.promotion - 'a' + 'A');
    w.remove_suffix(1);
    if (w.back() == '=') w.remove_suffix(1);
    if (out.kind != 'P') return false;
  }
  if (w.size() < 2 || !IsFileChar(w[w.size() - 2]) || !IsRankChar(w.back())) return false;
  out.to = chess::SquareAt(w[w.size() - 2] - 'a', w.back() - '1');
  w.remove_suffix(2);
  if (!w.empty() && Is(w.back(), kBetween)) w.remove_suffix(1);
  if (!w.empty() && IsRankChar(w.back())) {
    out.fromRank = w.back() - '1';
    w.remove_suffix(1);
  }
  if (!w.empty() && IsFileChar(w.back())) {
    out.fromFile = w.back() - 'a';
    w.remove_suffix(1);
  }
  return w.empty();
}

// A numeric move as SAN would name it: the piece on the start square, both
// squares and the piece of a promotion. False with the reason when the text
// names no square or piece, or a promotion lacks its piece.
bool ParseNumeric(std::string_view w, const chess::Position& pos, SanMove& out, std::string& why) {
  char text[kMoveTextSize];
  CopyText(text, std::string(w).c_str());
  numeric::NumericText named;
  if (numeric::ParseNumericText(text, named) != 1) {
    why = message;
    return false;
  }
  const int from = chess::SquareAt(named.stf - 'a', named.str - '1');
  out.kind = chess::KindLetter(chess::KindOf(pos.At(from)));
  out.fromFile = named.stf - 'a';
  out.fromRank = named.str - '1';
  out.to = chess::SquareAt(named.fif - 'a', named.fir - '1');
  out.promotion = named.promotion;
  if (out.kind == 'P' && (named.fir == '8' || named.fir == '1') && out.promotion == 0) {
    why = numeric::kAddThePiece;
    return false;
  }
  return true;
}

bool IsCastling(const chess::Position& pos, chess::Move m) {
  return chess::KindOf(pos.At(m.from)) == chess::kKing && (m.to - m.from == 2 || m.from - m.to == 2);
}

// The one legal move the text names; false when it names none, or several.
// Castling is the king's move of two files onto its square; a pawn that
// reaches its last rank without a piece named becomes a queen.
bool FindMove(const chess::Position& pos, const SanMove& san, chess::Move& out) {
  const bool white = pos.SideToMove() == chess::kWhite;
  const int to = san.castle == 0 ? san.to : (san.castle == 1 ? 6 : 2) + (white ? 0 : 56);
  chess::MoveList legal;
  pos.MovesTo(to, chess::KindOfLetter(san.castle != 0 ? 'K' : san.kind), legal);
  const chess::Kind promotion = chess::PromotionKind(san.promotion != 0 ? san.promotion : 'Q');
  int matches = 0;
  for (const chess::Move& m : legal) {
    if (san.castle != 0) {
      if (!IsCastling(pos, m)) continue;
    } else {
      if (san.fromFile >= 0 && chess::FileOf(m.from) != san.fromFile) continue;
      if (san.fromRank >= 0 && chess::RankOf(m.from) != san.fromRank) continue;
      if (m.promotion != chess::kNoKind ? m.promotion != promotion : san.promotion != 0) continue;
    }
    out = m;
    ++matches;
  }
  return matches == 1;
}

// The refusal of a text that names several legal moves, as a typed one is
// refused: the texts that tell the pieces apart.
std::string SeveralMoves(const chess::Position& pos, const SanMove& san) {
  if (san.castle != 0 || san.kind == 'P') return std::string();
  chess::MoveList legal;
  pos.MovesTo(san.to, chess::KindOfLetter(san.kind), legal);
  StartSquares fits, movers;
  for (const chess::Move& m : legal) {
    if (IsCastling(pos, m)) continue;
    const char file = static_cast<char>('a' + chess::FileOf(m.from));
    const char rank = static_cast<char>('1' + chess::RankOf(m.from));
    movers.Add(file, rank);
    if ((san.fromFile < 0 || chess::FileOf(m.from) == san.fromFile) &&
        (san.fromRank < 0 || chess::RankOf(m.from) == san.fromRank))
      fits.Add(file, rank);
  }
  if (fits.count < 2) return std::string();
  return AmbiguousMoveReason(san.kind, fits, movers, static_cast<char>('a' + chess::FileOf(san.to)),
                             static_cast<char>('1' + chess::RankOf(san.to)), pos.At(san.to) != chess::kNoPiece);
}

// Text helpers

// A PGN date as the date field holds it: 1994.03.12, 1994.03, 1994 or
// nothing, as far as the parts are known; anything else as it stands.
// A date that is longer than the date field is cut to it here, so that the
// game information shows what is held.
std::string FieldDate(const std::string& tag) {
  const std::string_view known = KnownDottedPart(tag);
  if (known.size() != tag.size()) return std::string(known);
  return tag == "?" ? "" : std::string(encoding::Cut(tag, kDateTextSize - 1));
}

std::string FieldText(const std::string& tag) { return tag == "?" || tag == "-" ? "" : tag; }

// A rating within the 16 bits of the field; anything but digits gives 0.
std::int16_t Rating(const std::string& tag) {
  std::size_t i = 0;
  const bool negative = !tag.empty() && tag[0] == '-';
  if (negative) ++i;
  if (i >= tag.size()) return 0;
  long value = 0;
  for (; i < tag.size(); ++i) {
    if (tag[i] < '0' || tag[i] > '9') return 0;
    value = std::min<long>(value * 10 + (tag[i] - '0'), 40000);
  }
  if (negative) value = -value;
  return static_cast<std::int16_t>(std::max<long>(-32768, std::min<long>(32767, value)));
}

// A game that starts from another position than the usual one. The FEN
// tag names the position, whatever SetUp says; SetUp "1" without it names
// none that could be played from.
bool SetUpPosition(const std::string& setUp, const std::string& fen) {
  static const char kStart[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
  if (!fen.empty()) return fen.compare(0, sizeof kStart - 1, kStart) != 0;
  return setUp == "1";
}

// The number of the move the half-move (from 0) of the game is part of, and
// whether it is Black's: the game's start gives the first.
int NumberOfHalf(const ChessGame& g, int half) {
  return FirstMoveNumber(g) + (half + (FirstSide(g) == 'B' ? 1 : 0)) / 2;
}
bool IsBlacksHalf(const ChessGame& g, int half) { return (half + (FirstSide(g) == 'B' ? 1 : 0)) % 2 == 1; }

// A refusal quotes the move's text, at most 40 characters of it.
std::string MoveName(const ChessGame& g, int half, const std::string_view san) {
  return "Move " + std::to_string(NumberOfHalf(g, half)) + (IsBlacksHalf(g, half) ? " for Black, " : " for White, ") +
         encoding::Quote(san);
}

// The game's start, when its tags set one up: laid out in the record, and
// the board the moves are read on set to it. False with the reason when
// the FEN names no position the record can start from.
bool SetUpStart(ChessGame& g, const std::string& fen, chess::Position& pos, std::string& reason) {
  std::string why;
  if (fen.empty()) {
    reason = "The game starts from a set-up position, but has no FEN tag to name it.";
    return false;
  }
  if (!SetStartFen(g, fen, why)) {
    reason = "The game's FEN cannot be set up: " + why;
    return false;
  }
  g.SetUpStartPosition();
  StartPosition(g, pos);
  return true;
}

// The record being built: each move, in the text the program writes for it,
// takes the road of a typed one, with the promotion piece of the PGN move.
class Recorder {
 public:
  explicit Recorder(ChessGame& g) : g_(g) {}

  bool Add(chess::Move m, char side) {
    char text[kMoveTextSize];
    const auto file = [](int sq) { return static_cast<char>('a' + chess::FileOf(sq)); };
    const auto rank = [](int sq) { return static_cast<char>('1' + chess::RankOf(sq)); };
    if (WrittenMoveText(g_, file(m.from), rank(m.from), file(m.to), rank(m.to), side, text) != 1) {
      return false;
    }
    Entry entry;
    entry.text = text;
    entry.side = side;
    entry.promotion = m.promotion == chess::kNoKind ? 0 : chess::KindLetter(m.promotion);
    return RecordEntry(g_, firstMove_, entry) == EntryOutcome::kRecorded;
  }

  // A result keyword in the slot of the side it belongs to; when the winner
  // is to move, in the loser's slot of the next turn.
  void AddKeyword(const char* keyword, char side) {
    Entry entry;
    entry.text = keyword;
    entry.side = side;
    RecordEntry(g_, firstMove_, entry);
  }

 private:
  ChessGame& g_;
  std::int16_t firstMove_ = 0;  // the score starts empty
};

// The command [%ccsnt 2026.12.24] (optionally with ",17:53" or ",17:53:02"
// after the date) in a comment's text: the day its move was sent, the
// command standing at at for length bytes, which the comment leaves (an
// empty command too, which names no day). No date and no command when there
// is none or it names no real day; the text then stays as it is, for it is
// the player's own words.
ClockDate SentDate(std::string_view text, std::size_t& at, std::size_t& length) {
  constexpr std::string_view command = "[%ccsnt";
  const std::size_t found = text.find(command);
  if (found == std::string_view::npos) return ClockDate{};
  const std::size_t close = text.find(']', found);
  if (close == std::string_view::npos) return ClockDate{};
  std::string_view value = text.substr(found + command.size(), close - found - command.size());
  value = value.substr(0, value.find(','));
  ClockDate sent;
  if (!ParseIsoDate(value, sent, '.')) return ClockDate{};
  at = found;
  length = close - found + 1;
  return sent;
}

// The words of comments added to a field's text as they are read: runs of
// blanks and line breaks made one blank, none at either end, one between
// what the field had and what comes. Once the text has more than the field
// keeps, the rest is passed over unread. latin1: the words are a Latin-1
// file's bytes, made UTF-8 here.
class Words {
 public:
  Words(std::string& into, bool latin1) : into_(into), latin1_(latin1), blank_(!into.empty()) {}

  void Add(std::string_view text) {
    for (const char c : text) {
      if (into_.size() >= kCommentSize) return;
      if (IsSpace(c)) {
        blank_ = blank_ || wrote_;
        continue;
      }
      if (blank_) into_ += ' ';
      blank_ = false;
      wrote_ = true;
      const unsigned char u = static_cast<unsigned char>(c);
      if (latin1_ && u >= 0x80) {
        into_ += static_cast<char>(0xC0 | (u >> 6));
        into_ += static_cast<char>(0x80 | (u & 0x3F));
      } else {
        into_ += c;
      }
    }
  }

 private:
  std::string& into_;
  const bool latin1_;
  bool blank_;          // a blank is due before the next word
  bool wrote_ = false;  // a word of these has been added
};

// A TimeControl of moves in whole days of seconds, "10/2592000"; its first
// period is taken. No control for any other form.
TimeControl ControlOf(const std::string& value) {
  const std::size_t slash = value.find('/');
  if (slash == std::string::npos || slash == 0) return TimeControl{};
  const std::string moves = value.substr(0, slash);
  std::string seconds = value.substr(slash + 1);
  const std::size_t colon = seconds.find(':');
  if (colon != std::string::npos) seconds.erase(colon);
  auto digits = [](const std::string& t) {
    return !t.empty() && t.size() <= 12 && t.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(moves) || !digits(seconds)) return TimeControl{};
  const long long m = std::stoll(moves);
  const long long sec = std::stoll(seconds);
  if (m <= 0 || m > 32767 || sec <= 0 || sec % 86400 != 0 || sec / 86400 > 32767) return TimeControl{};
  return TimeControl{static_cast<std::int16_t>(m), static_cast<std::int16_t>(sec / 86400), 0};
}

std::string TooLong() { return "The game is longer than " + std::to_string(kMostPairs) + " moves."; }

// A new game whose score starts empty, not with the placeholder pair.
void NewRecord(ChessGame& g) {
  g.Reset();
  g.FlMoves();
}

// Whether the record's living pieces are those of the position, one a
// square.
bool SameBoard(const ChessGame& g, const chess::Position& pos) {
  int living = 0;
  for (const ChessPos& e : g.PosArray) {
    if (e.Alive != 1) continue;
    ++living;
    if (e.File < 'a' || e.File > 'h' || e.Rank < '1' || e.Rank > '8') return false;
    const chess::Piece p = pos.At(chess::SquareAt(e.File - 'a', e.Rank - '1'));
    if (p != chess::MakePiece(e.Color == 'W' ? chess::kWhite : chess::kBlack, chess::KindOfLetter(e.Piece))) return false;
  }
  return living == __builtin_popcountll(pos.Pieces(chess::kWhite) | pos.Pieces(chess::kBlack));
}

}  // namespace

FileView ViewFile(std::string_view bytes, const std::function<void(std::size_t)>& passed, const Stop& stop) {
  const std::size_t skipped = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  bytes.remove_prefix(skipped);
  // Looked through in blocks, each ending before the first byte of a
  // character, so that a block is valid UTF-8 exactly when its part of the
  // whole is.
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  bool utf8 = true;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = std::min(bytes.size(), at + kBlock);
    for (int back = 0; back < 3 && end < bytes.size() && end > at + 1 &&
                       (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80;
         ++back) {
      --end;
    }
    const std::string_view block = bytes.substr(at, end - at);
    const void* mark = std::memchr(block.data(), '\x1A', block.size());
    const std::size_t kept = mark == nullptr ? block.size() : static_cast<const char*>(mark) - block.data();
    utf8 = utf8 && encoding::IsUtf8(block.substr(0, kept));
    if (passed) passed(skipped + at + kept);
    if (mark != nullptr || (stop && stop())) {
      bytes = bytes.substr(0, at + kept);
      break;
    }
    at = end;
  }
  return FileView(bytes, !utf8);
}

std::string FileView::Text(std::size_t begin, std::size_t end) const {
  begin = std::min(begin, bytes.size());
  const std::string_view part = bytes.substr(begin, std::max(begin, end) - begin);
  return latin1 ? encoding::Latin1ToUtf8(part) : std::string(part);
}

std::string FileText(std::string bytes) {
  const FileView view = ViewFile(bytes);
  if (view.latin1) return encoding::Latin1ToUtf8(view.bytes);
  const std::size_t begin = static_cast<std::size_t>(view.bytes.data() - bytes.data());
  bytes.resize(begin + view.bytes.size());
  bytes.erase(0, begin);
  return bytes;
}

std::string GameListing::Shown(const FileView& file, const ListedText& listed) {
  if (listed.form == ListedText::Halves) return "1/2-1/2";
  const std::string_view text = file.bytes;
  if (listed.at > text.size()) return {};
  // Cut where the text was cut, never inside a character.
  const std::string held = file.latin1 ? encoding::Latin1ToUtf8(text.substr(listed.at, listed.length)) : std::string();
  const std::string_view written =
      file.latin1 ? std::string_view(held) : encoding::Cut(text.substr(listed.at), listed.length);
  std::string out;
  if (listed.form == ListedText::Escaped) {
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (written[i] == '\\' && i + 1 < written.size() && (written[i + 1] == '"' || written[i + 1] == '\\')) ++i;
      out += written[i];
    }
  } else {
    out = written;
  }
  return out;
}

std::vector<GameListing> ListGames(const FileView& file,
                                   const std::function<void(std::size_t, std::size_t)>& progress, const Stop& stop) {
  // Gathered in blocks, then copied into a list of the exact size, each
  // block given back once copied: no spare room kept, and no copy of the
  // whole list made each time it grows.
  constexpr std::size_t kBlock = 4096;
  std::vector<std::vector<GameListing>> blocks;
  std::size_t count = 0;
  ForEachGame(file, [&](const GameListing& game) {
    if (blocks.empty() || blocks.back().size() == kBlock) {
      blocks.emplace_back();
      blocks.back().reserve(kBlock);
    }
    blocks.back().push_back(game);
    ++count;
  }, progress, stop);
  std::vector<GameListing> games;
  games.reserve(count);
  for (std::vector<GameListing>& block : blocks) {
    games.insert(games.end(), block.begin(), block.end());
    std::vector<GameListing>().swap(block);
  }
  return games;
}

void ForEachGame(const FileView& file, const std::function<void(const GameListing&)>& take,
                 const std::function<void(std::size_t, std::size_t)>& progress, const Stop& stop) {
  const std::string_view text = file.bytes;
  Scanner scanner(text, false);
  GameListing game;
  bool started = false;    // the game has a token
  bool movetext = false;   // it has reached its movetext
  bool hasContent = false; // a tag, a move or a result
  int halves = 0;
  int depth = 0;
  TagNames tagNames;
  std::size_t lastEnd = 0;
  std::size_t nextReport = 0;
  const bool reports = progress || stop;

  auto finish = [&](std::size_t end) {
    if (started && hasContent) {
      game.End = end;
      game.Moves = (halves + 1) / 2;
      take(game);
    }
    game = GameListing();
    started = movetext = hasContent = false;
    halves = depth = 0;
    tagNames.Clear();
  };
  Token tok;
  for (scanner.Next(tok); tok.kind != Kind::End; scanner.Next(tok)) {
    if (reports && tok.begin >= nextReport) {
      if (progress) progress(tok.begin, text.size());
      if (stop && stop()) return;
      nextReport = tok.begin + 256 * 1024;
    }
    if (tok.kind == Kind::Tag) {
      const std::string_view name = tok.text;
      if (movetext || depth > 0 || !tagNames.Add(name)) {
        finish(lastEnd);
        tagNames.Start(name);
      } else if (tagNames.Count() > kMostTags) {
        lastEnd = tok.end;  // passed over, as the reader passes it over
        continue;
      }
      const ListedText value = Listed(tok.valueAt, tok.valueLength, tok.escaped);
      if (name == "White") game.white = value;
      if (name == "Black") game.black = value;
      if (name == "Event") game.event = value;
      if (name == "Date") game.date = value;
      if (name == "Result") game.result = value;
      hasContent = true;
    } else {
      movetext = true;
      if (tok.kind == Kind::Open) ++depth;
      if (tok.kind == Kind::Close && depth > 0) --depth;
    }
    if (!started) {
      started = true;
      game.Begin = tok.begin;
    }
    lastEnd = tok.end;
    if (tok.kind == Kind::Word && depth == 0) {
      std::string_view san, result;
      const WordKind kind = Classify(tok.text, san, result, file.latin1);
      if (kind == WordKind::Move) {
        ++halves;
        hasContent = true;
      } else if (kind == WordKind::Result) {
        if (game.result.length == 0) {
          game.result = Listed(tok.begin, tok.end - tok.begin, false);
          if (result != tok.text) game.result.form = ListedText::Halves;
        }
        hasContent = true;
        finish(tok.end);
      }
    }
  }
  finish(lastEnd);
  if (progress) progress(text.size(), text.size());
}

namespace {

// A game's text read into g: the bytes of a Latin-1 file when latin1, the
// text starting at origin in the file's bytes (for the notes' passed).
int ReadText(std::string_view text, bool latin1, std::size_t origin, ChessGame& g, std::string& reason,
             ReadNotes* notes) {
  QuietRules quiet;
  NewRecord(g);
  Recorder recorder(g);
  chess::Position pos;
  Scanner scanner(text);
  std::string resultTag, resultToken, white, black, event, date, opening, whiteElo, blackElo, fen, setUp, control;
  std::string leading, later;
  int halves = 0;
  int depth = 0;
  int tags = 0;
  bool movetext = false;
  // The conditional lines after the last move, each as its variation's text.
  std::vector<std::string> conditionals;
  std::size_t variationAt = 0;
  int conditionalsHalves = 0;
  const bool reports = notes != nullptr && (notes->passed || notes->stop);
  std::size_t nextReport = 0;
  if (notes != nullptr) notes->warning.clear();
  Token tok;
  for (scanner.Next(tok); tok.kind != Kind::End && resultToken.empty(); scanner.Next(tok)) {
    if (reports && tok.begin >= nextReport) {
      if (notes->passed) notes->passed(origin + tok.begin);
      if (notes->stop && notes->stop()) {
        reason = kStopped;
        return 0;
      }
      nextReport = tok.begin + (std::size_t{1} << 20);
    }
    // Tags after the movetext belong to the next game.
    if (tok.kind == Kind::Tag && movetext) break;
    if (tok.kind != Kind::Tag && !movetext) {
      movetext = true;
      if (SetUpPosition(setUp, fen)) {
        if (!SetUpStart(g, fen, pos, reason)) return 0;
      }
    }
    switch (tok.kind) {
      case Kind::Tag: {
        if (++tags > kMostTags) break;  // passed over, as the split into games does
        const std::string_view n = tok.text;
        if (n == "White") white = tok.value;
        if (n == "Black") black = tok.value;
        if (n == "Event") event = tok.value;
        if (n == "Date") date = tok.value;
        if (n == "Opening") opening = tok.value;
        if (n == "WhiteElo") whiteElo = tok.value;
        if (n == "BlackElo") blackElo = tok.value;
        if (n == "Result") resultTag = tok.value;
        if (n == "FEN") fen = tok.value;
        if (n == "SetUp") setUp = tok.value;
        if (n == "TimeControl") control = tok.value;
        break;
      }
      case Kind::Comment:
        if (depth == 0) {
          std::string& into = halves == 0 ? leading : later;
          const std::string_view inside = tok.text;
          // Only a move has a postmark: before the first, the command is
          // the game comment's own text.
          std::size_t at = inside.size(), length = 0;
          const ClockDate sent = halves > 0 ? SentDate(inside, at, length) : ClockDate{};
          if (sent.IsSet()) {
            HalfMoveClock clock;
            clock.Sent = sent;
            PutNewestClock(g, halves % 2 == 1 ? 'W' : 'B', clock);
          }
          if (into.size() < kCommentSize) {
            Words words(into, latin1);
            words.Add(inside.substr(0, at));
            words.Add(inside.substr(std::min(inside.size(), at + length)));
          }
        }
        break;
      case Kind::Open:
        if (depth == 0) variationAt = tok.begin;
        ++depth;
        break;
      case Kind::Close:
        if (depth > 0) --depth;
        if (depth == 0) {
          const std::string_view variation = text.substr(variationAt, tok.begin + 1 - variationAt);
          // Only those after the last move count.
          if (IsConditionalVariation(variation)) {
            if (conditionalsHalves != halves) conditionals.clear();
            conditionalsHalves = halves;
            conditionals.emplace_back(variation);
          }
        }
        break;
      case Kind::Nag:
      case Kind::End:
        break;
      case Kind::Word: {
        if (depth > 0) break;
        std::string_view san, result;
        const WordKind kind = Classify(tok.text, san, result, latin1);
        if (kind == WordKind::Result) {
          resultToken = std::string(result);
        } else if (kind == WordKind::Number) {
          // A number where the numbering is at another: a typo, most
          // likely of a move, which is not passed over in silence.
          if (san.find_first_not_of('0') == std::string_view::npos ||
              san.substr(san.find_first_not_of('0')) != std::to_string(NumberOfHalf(g, halves))) {
            reason = MoveName(g, halves, tok.text) + ", is neither a move nor the number of move " +
                     std::to_string(NumberOfHalf(g, halves)) + ".";
            return 0;
          }
        } else if (kind == WordKind::Move) {
          SanMove parsed;
          chess::Move m;
          bool named;
          if (IsNumericWord(san)) {
            std::string why;
            named = ParseNumeric(san, pos, parsed, why);
            if (!named && !why.empty()) {
              reason = MoveName(g, halves, san) + ": " + why;
              return 0;
            }
          } else {
            named = ParseSan(san, parsed);
          }
          if (!named || !FindMove(pos, parsed, m)) {
            const std::string several = named ? SeveralMoves(pos, parsed) : std::string();
            reason = MoveName(g, halves, san) + (several.empty() ? ", cannot be played." : ": " + several);
            return 0;
          }
          // Rarely no text of the program's notation names the move: a
          // disambiguated text finds another piece on the square it names.
          g.HoldBoard(pos);  // the record's board is the reader's
          if (!recorder.Add(m, pos.SideToMove() == chess::kWhite ? 'W' : 'B')) {
            reason = MoveName(g, halves, san) + ", cannot be recorded.";
            return 0;
          }
          chess::Undo undo;
          pos.Play(m, undo);
          if (++halves > 2 * kMostPairs) {
            reason = TooLong();
            return 0;
          }
        }
        break;
      }
    }
  }
  if (!movetext && SetUpPosition(setUp, fen)) {  // tags alone
    if (!SetUpStart(g, fen, pos, reason)) return 0;
  }
  if (!SameBoard(g, pos)) {
    reason = "The game cannot be recorded.";
    return 0;
  }

  if (latin1) {
    for (std::string* t : {&white, &black, &event, &date, &opening}) *t = encoding::Latin1ToUtf8(*t);
  }
  if (tags > kMostTags && notes != nullptr) {
    notes->warning = "The game has " + std::to_string(tags) + " tags; those after the first " +
                     std::to_string(kMostTags) + " were passed over.";
  }
  g.PutPlayerW(FieldText(white).c_str());
  g.PutPlayerB(FieldText(black).c_str());
  g.PutEvent(FieldText(event).c_str());
  g.PutDate(FieldDate(date).c_str());
  g.PutOpening(FieldText(opening).c_str());
  g.PutPlayerWRating(Rating(whiteElo));
  g.PutPlayerBRating(Rating(blackElo));
  g.PutComment((leading.empty() ? later : leading).c_str());
  g.Clock.Control = ControlOf(control);
  DateReceiptsFromSent(g);

  const std::string& result = resultToken.empty() ? resultTag : resultToken;
  if (result != "1-0" && result != "0-1" && result != "1/2-1/2") {
    if (conditionalsHalves != halves) conditionals.clear();
    if (!ReadConditionalVariations(g, conditionals, reason)) return 0;
  }
  const char toMove = pos.SideToMove() == chess::kWhite ? 'W' : 'B';
  if (result == "1-0") {
    recorder.AddKeyword("resign", 'B');
    g.PutResolution(kWhiteWon);
  } else if (result == "0-1") {
    recorder.AddKeyword("resign", 'W');
    g.PutResolution(kBlackWon);
  } else if (result == "1/2-1/2") {
    recorder.AddKeyword("draw", toMove);
    g.PutResolution(kDrawn);
  }
  if (g.GetNumberOfMoves() == 0) g.InitMoves();
  if (g.Moves.Count() > kMostPairs) {  // the result took a pair of its own
    reason = TooLong();
    return 0;
  }
  return 1;
}

}  // namespace

int ReadGame(std::string_view text, ChessGame& g, std::string& reason, ReadNotes* notes) {
  return ReadText(text, false, 0, g, reason, notes);
}

int ReadGame(const FileView& file, const GameListing& game, ChessGame& g, std::string& reason, ReadNotes* notes) {
  const std::size_t begin = std::min(game.Begin, file.bytes.size());
  const std::string_view text = file.bytes.substr(begin, std::max(begin, game.End) - begin);
  const int read = ReadText(text, file.latin1, begin, g, reason, notes);
  // A refusal quotes the move as the file has it.
  if (read != 1 && file.latin1) reason = encoding::Repaired(reason);
  return read;
}

}  // namespace pgn
