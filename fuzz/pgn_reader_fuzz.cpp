// Reads arbitrary bytes as a PGN file: the split into games, then every game
// the reader accepts (the first few of the file) must hold together: no
// square holds two pieces, a replay of its score gives the same board, and
// the PGN written for it reads back as the same score.
//
// The same bytes also make a game (game -> bytes -> game): the first bytes
// choose legal moves, and the rest, cut at NUL bytes, are the header texts
// and the comment, whatever they hold. Its PGN file must list exactly one
// game that reads back with the same score, and with every text that holds
// nothing PGN has to change.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "encoding.h"
#include "game_support.h"
#include "pgn.h"
#include "pgn_board.h"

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
}

// Runs of white space made one blank, none at the ends: what a PGN comment
// keeps of the text's layout.
std::string Words(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ' || u < 0x20 || u == 0x7F) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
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

  std::string text;
  Require(pgn::WriteGame(g, text, reason) == 1);
  const std::string file = pgn::FileText(pgn::FileBytes(text));
  const auto games = pgn::ListGames(file);
  Require(games.size() == 1);
  ChessGame back;
  Require(pgn::ReadGame(std::string_view(file).substr(games[0].Begin, games[0].End - games[0].Begin), back, reason) == 1);
  Require(Score(back) == Score(g));
  Require(back.PlayerWRating == g.PlayerWRating);
  const char* const read[] = {back.PlayerW, back.PlayerB, back.Event, back.Opening};
  for (int i = 0; i < 4; ++i) {
    const std::string_view held = headers[i];
    bool plain = encoding::IsUtf8(held) && held != "?" && held != "-" && held.find_first_not_of(' ') != held.npos;
    for (char c : held) plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
    if (plain) Require(held == read[i]);
  }
  // A word longer than a line is cut over lines, and so comes back as two.
  const std::string words = Words(g.Comment);
  bool shortWords = true;
  for (std::size_t w = 0, blank; w < words.size(); w = blank + 1) {
    blank = std::min(words.find(' ', w), words.size());
    shortWords = shortWords && blank - w < 70;
  }
  if (encoding::IsUtf8(g.Comment) && words.find_first_of("{}") == std::string::npos && shortWords)
    Require(words == Words(back.Comment));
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
    if (pgn::ReadGame(one, g, reason) == 1) {
      CheckAccepted(g);
    } else {
      Require(!reason.empty());
    }
  }
  return 0;
}
