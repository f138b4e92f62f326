// A game as standard PGN: the tags in their usual order and the movetext in
// SAN, computed from a replay of the score.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conditional.h"
#include "calendar.h"
#include "chessgam_text.h"
#include "clock.h"
#include "encoding.h"
#include "entry.h"
#include "pgn.h"
#include "position.h"
#include "setup.h"
#include "walk.h"

namespace pgn {

namespace {

constexpr std::size_t kLineWidth = 80;

// The value of a tag between its quotes: backslash and quote escaped, any
// control character a blank.
std::string TagValue(const char* held) {
  const std::string value = encoding::Repaired(held);
  std::string out;
  for (const char* c = value.c_str(); *c != '\0'; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (*c == '\\' || *c == '"') out += '\\';
    out += u < 0x20 || u == 0x7f ? ' ' : *c;
  }
  return out;
}

void Tag(std::string& out, const char* name, const std::string& value) {
  out += '[';
  out += name;
  out += " \"";
  out += value;
  out += "\"]\n";
}

std::string OrUnknown(const char* field) {
  const std::string v = TagValue(field);
  return v.find_first_not_of(' ') == std::string::npos ? "?" : v;
}

// Words joined by blanks into lines of at most kLineWidth characters.
class Lines {
 public:
  explicit Lines(std::string& out) : out_(out) {}
  void Add(const std::string& word) {
    if (used_ > 0 && used_ + 1 + word.size() > kLineWidth) {
      out_ += '\n';
      used_ = 0;
    } else if (used_ > 0) {
      out_ += ' ';
      ++used_;
    }
    out_ += word;
    used_ += word.size();
  }
  void End() {
    if (used_ > 0) out_ += '\n';
    used_ = 0;
  }

 private:
  std::string& out_;
  std::size_t used_ = 0;
};

// The words of a text, split at blanks and control characters.
std::vector<std::string> CommentWordList(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ' || u < 0x20 || u == 0x7f) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The game comment as one {...} comment: braces become parentheses, line
// breaks and tabs blanks; the words are spread over the lines, a word too
// long for a line being cut.
void AddComment(Lines& lines, const std::string& held) {
  std::string text = encoding::Repaired(held);
  for (char& c : text) {
    if (c == '{') c = '(';
    if (c == '}') c = ')';
  }
  std::vector<std::string> words = CommentWordList(text);
  if (words.empty()) return;
  words.front().insert(0, "{");
  words.back() += '}';
  for (const std::string& w : words) {
    for (std::string_view rest = w; !rest.empty();) {
      std::size_t n = encoding::FitBytes(rest, kLineWidth);
      if (n == 0) n = rest.size();
      lines.Add(std::string(rest.substr(0, n)));
      rest.remove_prefix(n);
    }
  }
}

// A result keyword in a side's slot gives the result it stands for.
const char* KeywordResult(const char* text, char side) {
  if (IsDrawKeyword(text) == 1) return "1/2-1/2";
  if (IsResignKeyword(text) == 1) return side == 'W' ? "0-1" : "1-0";
  return nullptr;
}

const char* ResolutionResult(std::int16_t resolution) {
  switch (resolution) {
    case kWhiteWon: return "1-0";
    case kBlackWon: return "0-1";
    case kDrawn: return "1/2-1/2";
    default: return nullptr;
  }
}

std::string MoveName(std::int16_t number, char side, const char* text) {
  return "Move " + std::to_string(number) + (side == 'W' ? " for White, " : " for Black, ") + text;
}

// The replay of the score that yields the SAN of each half-move.
class Writer {
 public:
  explicit Writer(const ChessGame& g) : g_(g) {
    scratch_.Notation = g.Notation;
    scratch_.WhiteCanCastleK = scratch_.WhiteCanCastleQ = 1;
    scratch_.BlackCanCastleK = scratch_.BlackCanCastleQ = 1;
    scratch_.EnPassant = 0;
    for (int i = 0; i < kPieceCount; ++i) letters_[i] = g.PosArray[i].Piece;
    if (HasSetUpStart(g)) {  // the replay starts where the game does
      CopyText(scratch_.StartFen, g.StartFen);
      scratch_.SetUpStartPosition();
      StartPosition(g, position_);
    }
  }

  // Reads the whole score into sans_ and result_; false with reason set
  // when a half-move is not legal chess.
  bool Run(std::string& reason) {
    bool ok = true;
    // The walk ends at a refused half-move or at a result keyword.
    ForEachHalfMove(g_, [&](const HalfMove& h) {
      ok = Half(h.MoveNum, h.Text, h.Side, h.Clock(), reason);
      return ok && result_ == nullptr;
    });
    return ok;
  }

  const std::vector<std::string>& Sans() const { return sans_; }
  // The Sent date of each half-move of Sans().
  const std::vector<ClockDate>& Sents() const { return sents_; }
  // The side that has been mated at the end of the score, or 0.
  char Mated() const { return position_.IsMate() ? Side() : 0; }
  // Whether the side to move at the end of the score has no move and is
  // not in check.
  bool Stalemate() const { return position_.IsStalemate(); }
  const char* KeywordResultSeen() const { return result_; }

 private:
  bool Half(std::int16_t number, const char* text, char side, const HalfMoveClock& clock, std::string& reason) {
    if (text[0] == '\0') return true;
    result_ = KeywordResult(text, side);
    if (result_ != nullptr) return true;

    char move[kMoveTextSize];
    CopyText(move, text);
    scratch_.HoldBoard(position_);  // the scratch record's board is the replay's
    if (scratch_.Notation == kAbbreviated) {
      scratch_.TranslateMove(move, side);
    } else if (IsLongEnPassant(move)) {
      scratch_.EnPassant = 1;
    }
    const movetext::LongMove lm = movetext::ReadLong(move);
    const int mover = scratch_.PieceAt(lm.stf, lm.str);
    chess::Move found;
    bool legal = false;
    if (side == Side() && mover >= 0 && movetext::IsFile(lm.fif) && movetext::IsRank(lm.fir)) {
      const int from = chess::SquareAt(lm.stf - 'a', lm.str - '1');
      const int to = chess::SquareAt(lm.fif - 'a', lm.fir - '1');
      // A pawn becomes the piece its entry ended the game as.
      const chess::Kind chosen = chess::PromotionKind(letters_[mover]) != chess::kNoKind
                                     ? chess::PromotionKind(letters_[mover])
                                     : chess::kQueen;
      chess::MoveList moves;
      position_.MovesTo(to, chess::KindOf(position_.At(from)), moves);
      for (const chess::Move& m : moves) {
        if (m.from == from && (m.promotion == chess::kNoKind || m.promotion == chosen)) {
          found = m;
          legal = true;
          break;
        }
      }
    }
    if (!legal) {
      reason = MoveName(number, side, text) + ", is not a legal move of chess.";
      return false;
    }
    // The mark comes from the position the move leads to, which the replay
    // goes on from.
    sans_.push_back(position_.SanWithoutMark(found));
    sents_.push_back(clock.Sent);
    chess::Undo undo;
    position_.Play(found, undo);
    if (const char mark = position_.CheckMark()) sans_.back() += mark;
    scratch_.UpdatePosition(move);
    scratch_.EnPassant = 0;
    if (report->Promotion == 1) {
      report->Promotion = 0;
      scratch_.PosArray[report->CurrentPos].Piece = chess::KindLetter(found.promotion);
    }
    return true;
  }

  char Side() const { return position_.SideToMove() == chess::kWhite ? 'W' : 'B'; }

  QuietRules quiet_;
  const ChessGame& g_;
  ChessGame scratch_;
  chess::Position position_;
  char letters_[kPieceCount];
  std::vector<std::string> sans_;
  std::vector<ClockDate> sents_;
  const char* result_ = nullptr;
};

struct DatePart {
  std::string text;
  bool number = false;
  bool unknown = false;  // "??" or "????"
};

}  // namespace

bool PgnDate(const char* date, std::string& out) {
  out = "????.??.??";
  std::vector<DatePart> parts;
  char separator = 0;
  auto is = [](int (*test)(int), char c) { return test(static_cast<unsigned char>(c)) != 0; };
  for (const char* c = date; *c != '\0';) {
    DatePart p;
    if (is(std::isdigit, *c)) {
      while (is(std::isdigit, *c)) p.text += *c++;
      p.number = true;
    } else if (is(std::isalpha, *c)) {
      while (is(std::isalpha, *c)) p.text += *c++;
      if (*c == '.') ++c;
    } else if (*c == '?') {
      while (*c == '?') p.text += *c++;
      p.unknown = true;
    } else if (*c == '.' || *c == '/' || *c == '-' || *c == ' ' || *c == ',') {
      if (separator == 0 && *c != ' ' && *c != ',') separator = *c;
      ++c;
      continue;
    } else {
      return false;
    }
    parts.push_back(p);
    if (parts.size() > 3) return false;
  }
  if (parts.empty()) return false;

  int year = 0, month = 0, day = 0;
  auto value = [](const DatePart& p) { return p.text.size() <= 4 ? std::stoi(p.text) : -1; };
  auto isYear = [](const DatePart& p) { return p.number && p.text.size() == 4; };
  int named = 0;
  for (const DatePart& p : parts) {
    if (!p.number && !p.unknown) {
      if (named != 0) return false;
      named = MonthByName(p.text);
      if (named == 0) return false;
    }
  }
  std::vector<const DatePart*> numbers;
  for (const DatePart& p : parts) {
    if (p.number || p.unknown) numbers.push_back(&p);
  }
  if (named != 0) {
    // March 1994; 12 March 1994; March 12, 1994; 1994 March 12
    month = named;
    const DatePart* y = nullptr;
    const DatePart* d = nullptr;
    for (const DatePart* p : numbers) {
      if (p->unknown) return false;
      if (isYear(*p) && y == nullptr) {
        y = p;
      } else if (d == nullptr && p->text.size() <= 2) {
        d = p;
      } else {
        return false;
      }
    }
    if (y == nullptr) return false;
    year = value(*y);
    day = d != nullptr ? value(*d) : 0;
  } else if (numbers.size() == 1) {
    if (!isYear(*numbers[0])) return false;
    year = value(*numbers[0]);
  } else if (numbers.size() == 2) {
    // 1994.03 or 03/1994
    const DatePart* y = isYear(*numbers[0]) ? numbers[0] : numbers[1];
    const DatePart* m = y == numbers[0] ? numbers[1] : numbers[0];
    if (!isYear(*y) || m->text.size() > 2) return false;
    year = value(*y);
    month = m->unknown ? 0 : value(*m);
    if (!m->unknown && month == 0) return false;
  } else {
    const DatePart& a = *numbers[0];
    const DatePart& b = *numbers[1];
    const DatePart& c = *numbers[2];
    if (isYear(a) || (a.unknown && a.text.size() == 4)) {
      // 1994.03.12, with ?? for the unknown parts
      if (a.unknown && !(b.unknown && c.unknown)) return false;
      if (b.unknown && !c.unknown) return false;
      if (b.text.size() > 2 || c.text.size() > 2) return false;
      year = a.unknown ? 0 : value(a);
      month = b.unknown ? 0 : value(b);
      day = c.unknown ? 0 : value(c);
      if (a.unknown) return false;
      if (!b.unknown && month == 0) return false;
      if (!c.unknown && day == 0) return false;
    } else if (isYear(c)) {
      // 12.03.1994 and 12-03-1994 day first, 3/12/1994 month first; a
      // first number over 12 is always the day, a second one the day too.
      // Unlike a date field of the clock (ParseTypedDate, in the locale's
      // order), a slash date of two small numbers is read month first here
      // on every machine, so that a stored game's Date is exported as it
      // always was.
      if (a.unknown || b.unknown || a.text.size() > 2 || b.text.size() > 2) return false;
      int first = value(a);
      int second = value(b);
      const bool monthFirst = (separator == '/' && first <= 12) || second > 12;
      month = monthFirst ? first : second;
      day = monthFirst ? second : first;
      year = value(c);
    } else {
      return false;
    }
  }
  if (year < 1000 || month < 0 || month > 12 || day < 0 || day > 31) return false;
  if (month == 0 && day != 0) return false;
  if (day != 0 && day > DaysInMonth(year, month)) return false;
  out = DottedDate(year, month, day);
  return true;
}

std::string CommentWords(std::string_view text) {
  std::string out;
  for (const std::string& word : CommentWordList(text)) out += (out.empty() ? "" : " ") + word;
  return out;
}

int WriteGame(const ChessGame& g, std::string& out, std::string& reason) {
  Writer writer(g);
  if (!writer.Run(reason)) return 0;

  const char* result = writer.KeywordResultSeen();
  if (result == nullptr) result = ResolutionResult(g.Resolution);
  // A mate or a stalemate ends the game even where no result was entered.
  if (result == nullptr && writer.Mated() != 0) result = writer.Mated() == 'W' ? "0-1" : "1-0";
  if (result == nullptr && writer.Stalemate()) result = "1/2-1/2";
  if (result == nullptr) result = "*";

  std::string date;
  std::string comment = g.Comment;
  const std::string typedDate = TagValue(g.Date);
  if (!PgnDate(g.Date, date) && typedDate.find_first_not_of(' ') != std::string::npos) {
    comment = "Date: " + std::string(g.Date) + (comment.empty() ? "" : " " + comment);
  }

  std::string text;
  Tag(text, "Event", OrUnknown(g.Event));
  Tag(text, "Site", "?");
  Tag(text, "Date", date);
  Tag(text, "Round", "?");
  Tag(text, "White", OrUnknown(g.PlayerW));
  Tag(text, "Black", OrUnknown(g.PlayerB));
  Tag(text, "Result", result);
  if (g.PlayerWRating > 0) Tag(text, "WhiteElo", std::to_string(g.PlayerWRating));
  if (g.PlayerBRating > 0) Tag(text, "BlackElo", std::to_string(g.PlayerBRating));
  if (TagValue(g.Opening).find_first_not_of(' ') != std::string::npos) Tag(text, "Opening", TagValue(g.Opening));
  // Moves and seconds, the standard form, for a control of days.
  if (g.Clock.Control.IsSet()) {
    Tag(text, "TimeControl",
        std::to_string(g.Clock.Control.Moves) + "/" + std::to_string(static_cast<long long>(g.Clock.Control.Days) * 86400));
  }
  if (HasSetUpStart(g)) {
    Tag(text, "SetUp", "1");
    Tag(text, "FEN", g.StartFen);
  }
  Tag(text, "Mode", "PM");
  text += '\n';

  Lines lines(text);
  AddComment(lines, comment);
  const std::vector<std::string>& sans = writer.Sans();
  // The numbers follow the start: a game set up with Black to move opens
  // with "N...".
  const std::size_t blackFirst = FirstSide(g) == 'B' ? 1 : 0;
  const int firstNumber = FirstMoveNumber(g);
  for (std::size_t i = 0; i < sans.size(); ++i) {
    const std::size_t half = i + blackFirst;
    if (half % 2 == 0) lines.Add(std::to_string(firstNumber + static_cast<int>(half / 2)) + ".");
    if (i == 0 && blackFirst == 1) lines.Add(std::to_string(firstNumber) + "...");
    lines.Add(sans[i]);
    // The postmark, as correspondence servers write it.
    const ClockDate& sent = writer.Sents()[i];
    if (sent.IsSet()) {
      std::string day = IsoDate(sent);
      std::replace(day.begin(), day.end(), '-', '.');
      lines.Add("{[%ccsnt " + day + "]}");
    }
  }
  // The conditional lines after the last move, when the game keeps them.
  for (const std::string& word : ConditionalVariationWords(g, sans.empty() ? std::string() : sans.back())) lines.Add(word);
  lines.Add(result);
  lines.End();
  text += '\n';
  out += text;
  return 1;
}

std::string FileBytes(std::string_view text) { return encoding::ToFile(text); }

std::string AppendedBytes(std::string file, std::string_view game) {
  const bool latin1File = encoding::HasHighBytes(file) && !encoding::IsUtf8(file);
  const bool utf8File = encoding::HasHighBytes(file) && !latin1File;
  std::string added;
  if (utf8File) {
    added = game;
  } else if (latin1File && encoding::FitsLatin1(game)) {
    added = encoding::Utf8ToLatin1(game);
  } else if (latin1File) {
    // A Latin-1 file cannot hold the game: the whole file becomes UTF-8, so
    // that the names before it stay as they were.
    file = encoding::Latin1ToUtf8(file);
    added = game;
  } else {
    added = FileBytes(game);  // a file all ASCII takes the game's rule
  }
  if (!file.empty() && file.back() != '\n') file += '\n';
  if (!file.empty() && file.compare(file.size() - std::min<std::size_t>(2, file.size()), 2, "\n\n") != 0) file += '\n';
  return file + added;
}

}  // namespace pgn
