#include "chessfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "clockfile.h"
#include "encoding.h"
#include "gameclock.h"
#include "numeric.h"
#include "setup.h"

namespace {

constexpr char kTerminator[] = " \r\r\n";
constexpr std::size_t kPositionSize = 6 * kPieceCount;

// Writing

void Line(std::string& out, std::string_view text) {
  out.append(text.data(), text.size());
  out += kTerminator;
}

void Number(std::string& out, std::int16_t value) { Line(out, std::to_string(value)); }

// A byte the reader takes for the end of a line or of the data.
bool EndsLineOrData(char c) { return c == '\r' || c == '\n' || c == kEndOfData; }

// A header text as written: valid UTF-8, each CR, LF and 0x1A a blank, as a
// PGN tag has them, so that the text stays one line.
void HeaderLine(std::string& out, const char* text) {
  std::string line = encoding::Repaired(text);
  for (char& c : line) {
    if (EndsLineOrData(c)) c = ' ';
  }
  Line(out, line);
}

// The comment as written: each line break (CR LF, or a lone CR or LF) the
// single byte 0x14; a 0x1A, and a 0x14 that was in the text, a blank.
void CommentLine(std::string& out, const char* text) {
  const std::string held = encoding::Repaired(text);
  std::string line;
  line.reserve(held.size());
  for (std::size_t i = 0; i < held.size(); ++i) {
    const char c = held[i];
    if (c == '\r' && i + 1 < held.size() && held[i + 1] == '\n') continue;  // the LF writes the break
    if (c == '\r' || c == '\n') {
      line += kCommentBreak;
    } else {
      line += c == kEndOfData || c == kCommentBreak ? ' ' : c;
    }
  }
  Line(out, line);
}

// A move text without its trailing blanks, each inner blank written as
// `blank`, or the placeholder when nothing is left. The game file writes '_',
// so that every pair line reads back as three words, and writes so a byte
// that would end the line or the data too; the score, which is only read by
// people, keeps the blank.
void MoveWord(std::string& out, const char* text, const char* placeholder, char blank) {
  const std::string held = encoding::Repaired(text);
  std::size_t n = held.size();
  while (n > 0 && held[n - 1] == ' ') --n;
  if (n == 0) {
    out += placeholder;
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const char c = held[i];
    out += c == ' ' || (blank == '_' && EndsLineOrData(c)) ? blank : c;
  }
}

// An empty White half is written "WW" in any pair, not only in pair 1: an
// empty word would leave the line two words, which no reader takes back.
void PairLines(std::string& out, const ChessGame& game, char blank) {
  for (const ChessMove& pair : game.Moves) {
    out += std::to_string(pair.MoveNum);
    out += ' ';
    MoveWord(out, pair.MoveW, "WW", blank);
    out += ' ';
    MoveWord(out, pair.MoveB, "BB", blank);
    out += kTerminator;
  }
}

// Reading

class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  // The next line's text, without its LF and the blank before it.
  bool NextLine(std::string_view& text) {
    const std::size_t end = data_.find('\n', at_);
    if (end == std::string_view::npos) return false;
    text = data_.substr(at_, end - at_);
    if (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    at_ = end + 1;
    return true;
  }
  bool NextNumber(std::int16_t& value) {
    std::string_view text;
    return NextLine(text) && ParseNumber(text, value);
  }
  std::string_view Rest() const { return data_.substr(at_); }

  // A number that must lie within min and max as written, nothing wrapped:
  // the codes and the pair count. False for anything else.
  static bool ParseExact(std::string_view text, long min, long max, long& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t first = i;
    long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      n = n * 10 + (text[i] - '0');
      if (n > 100000) return false;
    }
    if (i == first) return false;
    value = negative ? -n : n;
    return value >= min && value <= max;
  }
  bool NextExact(long min, long max, long& value) {
    std::string_view text;
    return NextLine(text) && ParseExact(text, min, max, value);
  }

  // Leading blanks, an optional sign, then digits up to the first other
  // character; the low 16 bits are kept. False when no digit follows.
  static bool ParseNumber(std::string_view text, std::int16_t& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t low = 0;
    const std::size_t first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) low = (low * 10 + (text[i] - '0')) & 0xFFFFu;
    if (i == first) return false;
    if (negative) low = (0x10000u - low) & 0xFFFFu;
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low));
    return true;
  }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
};

// A NUL byte ends a text, as it does in its field.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

void PutText(char* field, int size, std::string_view text) {
  text = encoding::Cut(UpToNul(text), static_cast<std::size_t>(size - 1));
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = '\0';
}
template <int N>
void PutText(char (&field)[N], std::string_view text) { PutText(field, N, text); }

// The comment with each 0x14 turned back into CR LF; a break or a character
// that does not fit whole is left out, as is everything after it.
void PutComment(char (&field)[kCommentSize], std::string_view text) {
  std::string held;
  for (char c : UpToNul(text)) {
    if (held.size() >= kCommentSize + 4) break;  // enough to see where a character ends
    if (c == kCommentBreak) {
      held += "\r\n";
    } else {
      held += c;
    }
  }
  std::string_view fitted = encoding::Cut(held, kCommentSize - 1);
  if (!fitted.empty() && fitted.back() == '\r' && held.size() > fitted.size()) fitted.remove_suffix(1);
  std::memcpy(field, fitted.data(), fitted.size());
  field[fitted.size()] = '\0';
}

// A word of a pair line as a move text: '_' becomes a blank, the text is cut
// to its field and loses trailing blanks; the placeholder is the empty text.
void PutMoveWord(char (&field)[kMoveTextSize], std::string_view word, const char* placeholder) {
  word = encoding::Cut(UpToNul(word), kMoveTextSize - 1);
  std::size_t n = 0;
  for (char c : word) field[n++] = c == '_' ? ' ' : c;
  while (n > 0 && field[n - 1] == ' ') --n;
  field[n] = '\0';
  if (std::strcmp(field, placeholder) == 0) field[0] = '\0';
}

// Splits a pair line at runs of blanks. A lone "ep" is joined to the word
// before it while the line holds more than three words.
std::vector<std::string> PairWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  for (std::size_t k = 2; k < words.size() && words.size() > 3;) {
    if (words[k] == "ep") {
      words[k - 1] += " ep";
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
  return words;
}

bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

bool ReadPosition(std::string_view rest, ChessPos (&pieces)[kPieceCount]) {
  if (rest.size() < kPositionSize) return false;
  for (std::size_t i = kPositionSize; i < rest.size(); ++i) {
    if (rest[i] != ' ' && rest[i] != '\n') return false;
  }
  bool taken[8][8] = {};
  for (int i = 0; i < kPieceCount; ++i) {
    const char* r = rest.data() + 6 * i;
    if (!IsOneOf(r[0], "KQRBNP") || !IsOneOf(r[1], "WB") || r[2] < 'a' || r[2] > 'h' || r[3] < '1' || r[3] > '8')
      return false;
    ChessPos& p = pieces[i];
    p = ChessPos{r[0], r[1], r[2], r[3], static_cast<std::int16_t>(r[4] == '1'), static_cast<std::int16_t>(r[5] == '1')};
    if (p.Alive == 1) {
      bool& square = taken[p.File - 'a'][p.Rank - '1'];
      if (square) return false;
      square = true;
    }
  }
  return true;
}

}  // namespace

std::string GameFileBytes(const ChessGame& game) {
  std::string out;
  out.reserve(512 + 32 * static_cast<std::size_t>(game.GetNumberOfMoves()));
  HeaderLine(out, game.GetPlayerW());
  HeaderLine(out, game.GetPlayerB());
  HeaderLine(out, game.GetOpening());
  HeaderLine(out, game.GetDate());
  HeaderLine(out, game.GetEvent());
  Number(out, game.GetPlayerWRating());
  Number(out, game.GetPlayerBRating());
  Number(out, game.GetNotation());
  Number(out, game.GetResolution());
  Number(out, game.GetTimeW());
  Number(out, game.GetTimeB());
  Number(out, game.CanBlackCastleK());
  Number(out, game.CanBlackCastleQ());
  Number(out, game.CanWhiteCastleK());
  Number(out, game.CanWhiteCastleQ());
  Number(out, game.IsBoardFlipped());

  CommentLine(out, game.GetComment());

  Number(out, game.GetNumberOfMoves());
  PairLines(out, game, '_');
  for (const ChessPos& p : game.PosArray) {
    out += p.Piece;
    out += p.Color;
    out += p.File;
    out += p.Rank;
    out += p.Alive == 1 ? '1' : '0';
    out += p.Origin == 1 ? '1' : '0';
  }
  std::string file = encoding::ToFile(out);
  // The clock section is plain ASCII; it follows the file's own 0x1A.
  if (HasSectionData(game) == 1) file += ClockSectionBytes(game);
  return file;
}

int ReadGameBytes(const std::string& bytes, ChessGame& game, GameFileFault* fault) {
  GameFileFault ignored;
  GameFileFault& why = fault != nullptr ? *fault : ignored;
  why = GameFileFault::TooLarge;
  if (bytes.size() > kGameFileLimit) return 0;
  why = GameFileFault::Damaged;
  // 0x1A ends the data; every CR is dropped.
  const std::string_view game_bytes = std::string_view(bytes).substr(0, bytes.find(kEndOfData));
  std::string data = encoding::FromFile(game_bytes);
  data.erase(std::remove(data.begin(), data.end(), '\r'), data.end());

  Reader in(data);
  ChessGame scratch;
  std::string_view text;
  char* const headers[] = {scratch.PlayerW, scratch.PlayerB, scratch.Opening, scratch.Date, scratch.Event};
  for (char* field : headers) {
    if (!in.NextLine(text)) return 0;
    PutText(field, kHeaderTextSize, text);
  }
  // Ratings, times and flags keep the low 16 bits of what they hold; the
  // notation and the result must be one of their codes.
  std::int16_t* const before[] = {&scratch.PlayerWRating, &scratch.PlayerBRating};
  std::int16_t* const after[] = {&scratch.TimeW,           &scratch.TimeB,           &scratch.BlackCanCastleK,
                                 &scratch.BlackCanCastleQ, &scratch.WhiteCanCastleK, &scratch.WhiteCanCastleQ,
                                 &scratch.IsBoardFlip};
  for (std::int16_t* field : before) {
    if (!in.NextNumber(*field)) return 0;
  }
  long notation = 0, resolution = 0;
  if (!in.NextExact(kLongAlgebraic, kAbbreviated, notation) || !in.NextExact(kWhiteWon, kInProgress, resolution))
    return 0;
  scratch.Notation = static_cast<std::int16_t>(notation);
  scratch.Resolution = static_cast<std::int16_t>(resolution);
  for (std::int16_t* field : after) {
    if (!in.NextNumber(*field)) return 0;
  }
  if (!in.NextLine(text)) return 0;
  PutComment(scratch.Comment, text);

  long count = 0;
  if (!in.NextExact(0, 32767, count)) return 0;
  scratch.FlMoves();
  for (int i = 0; i < count; ++i) {
    if (!in.NextLine(text)) return 0;
    const std::vector<std::string> words = PairWords(text);
    ChessMove pair;
    if (words.size() != 3 || !Reader::ParseNumber(words[0], pair.MoveNum)) return 0;
    PutMoveWord(pair.MoveW, words[1], "WW");
    PutMoveWord(pair.MoveB, words[2], "BB");
    scratch.PutMove(pair);
  }
  if (!ReadPosition(in.Rest(), scratch.PosArray.Entries())) return 0;
  // What follows the 0x1A: the clock section, when it is there.
  const std::size_t end = bytes.find(kEndOfData);
  if (end != std::string::npos && !ReadClockSection(std::string_view(bytes).substr(end + 1), scratch)) return 0;

  CopyGameRecord(game, scratch);
  game.SetBoardFlipped(scratch.IsBoardFlipped());
  return 1;
}

std::string ScoreBytes(const ChessGame& game) {
  std::string out;
  out.reserve(1600 + 32 * static_cast<std::size_t>(game.GetNumberOfMoves()));
  Line(out, std::string(game.GetPlayerW()) + "   " + std::to_string(game.GetPlayerWRating()));
  Line(out, std::string(game.GetPlayerB()) + " " + std::to_string(game.GetPlayerBRating()));
  Line(out, game.GetOpening());
  Line(out, game.GetDate());
  Line(out, game.GetEvent());
  Line(out, game.GetComment());
  // The pair lines of the game file, but as people read the score: a
  // promotion with the piece the pawn became (bxa8=N), which the game file
  // keeps in its table of pieces.
  for (const numeric::NumericPair& pair : numeric::ShownPairs(game, false)) {
    out += std::to_string(pair.MoveNum);
    out += ' ';
    MoveWord(out, pair.White.c_str(), "WW", ' ');
    out += ' ';
    MoveWord(out, pair.Black.c_str(), "BB", ' ');
    out += kTerminator;
  }
  return encoding::ToFile(encoding::Repaired(out));
}

int HoldsOnlyTheEmptyFirstPair(const ChessGame& game) {
  if (game.GetNumberOfMoves() != 1) return 0;
  const ChessMove& pair = game.Moves.At(0);
  return pair.MoveNum == FirstMoveNumber(game) && pair.MoveW[0] == '\0' && pair.MoveB[0] == '\0' ? 1 : 0;
}
