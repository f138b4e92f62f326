// Reads arbitrary bytes as a PGN file: the split into games, then every game
// the reader accepts (the first few of the file) must hold together: no
// square holds two pieces, a replay of its score gives the same board, and
// the PGN written for it reads back as the same score, with the same Sent
// dates, time control and date. Read where it stands in the file's own
// bytes, a game reads as it does from the file's text.
//
// The same bytes also make a game (game -> bytes -> game): the first bytes
// choose legal moves, and the rest, cut at NUL bytes, are the header texts
// and the comment, whatever they hold; the last part gives the game's date,
// its Sent dates and its time control. Its PGN file must list exactly one
// game that reads back with the same score, dates and control, and with
// every text that holds nothing PGN has to change.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "encoding.h"
#include "entry.h"
#include "game_support.h"
#include "gameclock.h"
#include "pgn.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

std::string Score(ChessGame& g) {
  std::string s;
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove pair = g.GetMove();
    Require(std::memchr(pair.MoveW, '\0', kMoveTextSize) != nullptr);
    Require(std::memchr(pair.MoveB, '\0', kMoveTextSize) != nullptr);
    s += std::to_string(pair.MoveNum) + ' ' + pair.MoveW + ' ' + pair.MoveB + '\n';
    g.PutMove(pair);
  }
  return s;
}

// Each half-move's Sent date, in order of play.
std::vector<ClockDate> SentDates(ChessGame& g) {
  std::vector<ClockDate> sent;
  for (const ClockRow& row : ClockRows(g)) sent.push_back(row.Clock.Sent);
  return sent;
}

// What PGN carries of the clock and the date: the Sent dates, the moves and
// days of the control, and the date as PGN writes it.
void RequireSameDates(ChessGame& g, ChessGame& back) {
  std::vector<ClockDate> sent = SentDates(g), read = SentDates(back);
  // A result keyword the PGN added is a half-move without a date.
  if (read.size() == sent.size() + 1 && !read.back().IsSet()) read.pop_back();
  Require(sent == read);
  Require(back.Clock.Control.Moves == g.Clock.Control.Moves && back.Clock.Control.Days == g.Clock.Control.Days);
  std::string date, dateBack;
  if (pgn::PgnDate(g.Date, date)) {
    Require(pgn::PgnDate(back.Date, dateBack) && dateBack == date);
  }
}

void CheckAccepted(ChessGame& g) {
  Require(support::OneLivingPiecePerSquare(g) == 1);
  Require(g.Notation == kAbbreviated);
  Require(std::memchr(g.Comment, '\0', kCommentSize) != nullptr);
  const std::string board = support::BoardOf(g);
  const std::string score = Score(g);
  g.ReplayMoves();
  Require(support::BoardOf(g) == board);

  std::string text, reason;
  Require(pgn::WriteGame(g, text, reason) == 1);
  ChessGame back;
  Require(pgn::ReadGame(text, back, reason) == 1);
  // A mate or a stalemate without a result gets one in the PGN, which comes
  // back as a result keyword; the game is otherwise the same.
  Require(back.Resolution == g.Resolution ? Score(back) == score : g.Resolution == kInProgress);
  Require(support::BoardOf(back) == board);
  RequireSameDates(g, back);
}

void GameFromBytes(std::string_view bytes) {
  // Moves: one byte each, up to the first NUL, each choosing a legal move;
  // a game that ends in mate or stalemate is written with its result.
  std::size_t at = 0;
  const std::string movetext = support::RandomSanMovetext(200, [&](int count) {
    if (at >= bytes.size() || bytes[at] == '\0') return -1;
    return static_cast<unsigned char>(bytes[at++]) % count;
  });
  ChessGame g;
  std::string reason;
  Require(pgn::ReadGame(movetext, g, reason) == 1);

  std::string parts[6];
  for (std::string& part : parts) {
    if (at >= bytes.size()) break;
    ++at;  // the NUL before it
    const std::size_t nul = std::min(bytes.find('\0', at), bytes.size());
    part = std::string(bytes.substr(at, nul - at));
    at = nul;
  }
  char* const headers[] = {g.PlayerW, g.PlayerB, g.Event, g.Opening};
  for (int i = 0; i < 4; ++i) CopyText(headers[i], kHeaderTextSize, parts[i].c_str());
  g.PutComment(parts[4].c_str());
  g.PutPlayerWRating(static_cast<std::int16_t>(bytes.size() % 3000));
  // The last part: three bytes for the date (a year, a month or a whole
  // day), two for the control, then three for each half-move's Sent date
  // (none for a byte 0).
  const std::string_view clock = parts[5];
  auto byte = [&clock](std::size_t i) { return i < clock.size() ? static_cast<unsigned char>(clock[i]) : 0; };
  if (byte(0) != 0) {
    char date[kDateTextSize];
    const int year = 1900 + byte(0) % 200, month = 1 + byte(1) % 12, day = 1 + byte(2) % 28;
    if (byte(1) % 3 == 0) std::snprintf(date, sizeof date, "%04d", year);
    else if (byte(1) % 3 == 1) std::snprintf(date, sizeof date, "%04d.%02d", year, month);
    else std::snprintf(date, sizeof date, "%04d.%02d.%02d", year, month, day);
    g.PutDate(date);
  }
  if (byte(3) != 0) g.Clock.Control = TimeControl{static_cast<std::int16_t>(byte(3)), static_cast<std::int16_t>(1 + byte(4)), 0};
  // A result keyword has no place for a date in PGN.
  const std::vector<ClockRow> rows = ClockRows(g);
  for (std::size_t half = 0; half < rows.size() && 5 + 3 * half + 2 < clock.size(); ++half) {
    const std::size_t at = 5 + 3 * half;
    if (byte(at) == 0 || IsResultKeyword(rows[half].Text.c_str()) == 1) continue;
    HalfMoveClock c;
    c.Sent = ClockDate{static_cast<std::int16_t>(1990 + byte(at) % 60), static_cast<std::int8_t>(1 + byte(at + 1) % 12),
                       static_cast<std::int8_t>(1 + byte(at + 2) % 28)};
    PutClockAt(g, rows[half].Pair, rows[half].Side, c);
  }

  std::string text;
  Require(pgn::WriteGame(g, text, reason) == 1);
  const std::string file = pgn::FileText(pgn::FileBytes(text));
  const auto games = pgn::ListGames(file);
  Require(games.size() == 1);
  ChessGame back;
  Require(pgn::ReadGame(std::string_view(file).substr(games[0].Begin, games[0].End - games[0].Begin), back, reason) == 1);
  Require(Score(back) == Score(g));
  Require(back.PlayerWRating == g.PlayerWRating);
  RequireSameDates(g, back);
  Require(std::string_view(back.Date) == g.Date);
  const char* const read[] = {back.PlayerW, back.PlayerB, back.Event, back.Opening};
  for (int i = 0; i < 4; ++i) {
    const std::string_view held = headers[i];
    bool plain = encoding::IsUtf8(held) && held != "?" && held != "-" && held.find_first_not_of(' ') != held.npos;
    for (char c : held) plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
    if (plain) Require(held == read[i]);
  }
  // A word longer than a line is cut over lines, and so comes back as two.
  const std::string words = pgn::CommentWords(g.Comment);
  bool shortWords = true;
  for (std::size_t w = 0, blank; w < words.size(); w = blank + 1) {
    blank = std::min(words.find(' ', w), words.size());
    shortWords = shortWords && blank - w < 70;
  }
  if (encoding::IsUtf8(g.Comment) && words.find_first_of("{}") == std::string::npos && shortWords)
    Require(words == pgn::CommentWords(back.Comment));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  GameFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string text = pgn::FileText(std::string(reinterpret_cast<const char*>(data), size));
  const auto games = pgn::ListGames(text);
  std::size_t last = 0;
  for (const pgn::GameListing& listing : games) {
    Require(listing.Begin >= last && listing.Begin <= listing.End && listing.End <= text.size());
    last = listing.End;
  }
  // Listed in the file's own bytes, as the import and the game list do, the
  // file has the same games with the same texts.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const pgn::FileView view = pgn::ViewFile(bytes);
  const auto inPlace = pgn::ListGames(view);
  Require(inPlace.size() == games.size());
  for (std::size_t i = 0; i < games.size(); ++i) {
    Require(inPlace[i].Text(view) == games[i].Text(text));
    Require(inPlace[i].Moves == games[i].Moves);
    Require(inPlace[i].White(view) == games[i].White(text) || games[i].white.length == 0xFFFF);
    Require(inPlace[i].Result(view) == games[i].Result(text));
  }
  for (std::size_t i = 0; i < games.size() && i < 4; ++i) {
    ChessGame g;
    std::string reason;
    const std::string_view one = std::string_view(text).substr(games[i].Begin, games[i].End - games[i].Begin);
    ChessGame inPlaceGame;
    std::string inPlaceReason;
    const int readInPlace = pgn::ReadGame(view, inPlace[i], inPlaceGame, inPlaceReason);
    if (pgn::ReadGame(one, g, reason) == 1) {
      Require(readInPlace == 1 && Score(inPlaceGame) == Score(g) && std::strcmp(inPlaceGame.Comment, g.Comment) == 0 &&
              std::strcmp(inPlaceGame.PlayerW, g.PlayerW) == 0 && std::strcmp(inPlaceGame.Event, g.Event) == 0);
      CheckAccepted(g);
    } else {
      Require(!reason.empty() && readInPlace == 0);
    }
  }
  return 0;
}
