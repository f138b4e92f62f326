// Reads arbitrary bytes as a game file. The reader either refuses them and
// leaves the game in hand as it was, or yields a game that, written and read
// again, comes back field for field and writes the same bytes. The clock
// section after the pieces is read the same way: every date, the control
// and the leave come back.
//
// The same bytes also make a game: cut at NUL bytes, the pieces are the five
// header texts, the comment and the move texts, whatever they hold. Writing
// that game and reading it must always succeed (game -> bytes -> game), give
// back every text that holds nothing the writer has to replace, and keep
// every other text's length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chessfile.h"
#include "encoding.h"
#include "game_support.h"
#include "gameclock.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

bool SameText(const char* a, const char* b, std::size_t size) {
  return std::memchr(a, '\0', size) != nullptr && std::memchr(b, '\0', size) != nullptr && std::strcmp(a, b) == 0;
}

bool SameGame(ChessGame& a, ChessGame& b) {
  const char* ta[] = {a.PlayerW, a.PlayerB, a.Opening, a.Date, a.Event};
  const char* tb[] = {b.PlayerW, b.PlayerB, b.Opening, b.Date, b.Event};
  for (int i = 0; i < 5; ++i) {
    if (!SameText(ta[i], tb[i], kHeaderTextSize)) return false;
  }
  if (!SameText(a.Comment, b.Comment, kCommentSize)) return false;
  const std::int16_t na[] = {a.PlayerWRating,   a.PlayerBRating,   a.Notation,        a.Resolution,
                             a.TimeW,           a.TimeB,           a.BlackCanCastleK, a.BlackCanCastleQ,
                             a.WhiteCanCastleK, a.WhiteCanCastleQ, a.IsBoardFlip,     a.EnPassant};
  const std::int16_t nb[] = {b.PlayerWRating,   b.PlayerBRating,   b.Notation,        b.Resolution,
                             b.TimeW,           b.TimeB,           b.BlackCanCastleK, b.BlackCanCastleQ,
                             b.WhiteCanCastleK, b.WhiteCanCastleQ, b.IsBoardFlip,     b.EnPassant};
  if (std::memcmp(na, nb, sizeof na) != 0) return false;
  const int n = a.GetNumberOfMoves();
  if (b.GetNumberOfMoves() != n) return false;
  bool same = true;
  for (int i = 0; i < n; ++i) {
    const ChessMove ma = a.GetMove();
    const ChessMove mb = b.GetMove();
    same = same && ma.MoveNum == mb.MoveNum && SameText(ma.MoveW, mb.MoveW, kMoveTextSize) &&
           SameText(ma.MoveB, mb.MoveB, kMoveTextSize) && ma.ClockW == mb.ClockW && ma.ClockB == mb.ClockB;
    a.PutMove(ma);
    b.PutMove(mb);
  }
  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos& p = a.PosArray[i];
    const ChessPos& q = b.PosArray[i];
    same = same && p.Piece == q.Piece && p.Color == q.Color && p.File == q.File && p.Rank == q.Rank &&
           p.Alive == q.Alive && p.Origin == q.Origin;
  }
  return same && a.Clock == b.Clock;
}

bool Holds(std::string_view text, const char* bytes) { return text.find_first_of(bytes) != std::string_view::npos; }

void GameFromBytes(const std::string& bytes) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= bytes.size() && parts.size() < 40) {
    const std::size_t nul = std::min(bytes.find('\0', at), bytes.size());
    parts.push_back(bytes.substr(at, nul - at));
    at = nul + 1;
  }
  parts.resize(std::max<std::size_t>(parts.size(), 6));

  ChessGame made;
  support::NewGame(made, bytes.size() % 2 == 0 ? kAbbreviated : kLongAlgebraic);
  made.PutResolution(static_cast<std::int16_t>(kWhiteWon + bytes.size() % 4));
  made.PutPlayerWRating(static_cast<std::int16_t>(bytes.size() * 2654435761u));
  char* const headers[] = {made.PlayerW, made.PlayerB, made.Opening, made.Date, made.Event};
  for (int i = 0; i < 5; ++i) CopyText(headers[i], kHeaderTextSize, parts[static_cast<std::size_t>(i)].c_str());
  made.PutComment(parts[5].c_str());
  made.FlMoves();
  for (std::size_t i = 6; i < parts.size(); i += 2) {
    ChessMove pair;
    pair.MoveNum = static_cast<std::int16_t>(made.GetNumberOfMoves() + 1);
    CopyText(pair.MoveW, parts[i].c_str());
    if (i + 1 < parts.size()) CopyText(pair.MoveB, parts[i + 1].c_str());
    made.PutMove(pair);
  }

  const std::string written = GameFileBytes(made);
  Require(written.find(kEndOfData) == std::string::npos);
  ChessGame back;
  Require(ReadGameBytes(written, back) == 1);
  ChessGame again;
  Require(ReadGameBytes(GameFileBytes(back), again) == 1);
  Require(SameGame(back, again));

  const char* const heldHeaders[] = {made.PlayerW, made.PlayerB, made.Opening, made.Date, made.Event};
  const char* const backHeaders[] = {back.PlayerW, back.PlayerB, back.Opening, back.Date, back.Event};
  for (int i = 0; i < 5; ++i) {
    const std::string_view held = heldHeaders[i];
    if (!encoding::IsUtf8(held)) continue;
    if (Holds(held, "\r\n\x1A")) {
      Require(std::strlen(backHeaders[i]) == held.size());
    } else {
      Require(held == backHeaders[i]);
    }
  }
  const std::string_view comment = made.Comment;
  if (encoding::IsUtf8(comment) && !Holds(comment, "\r\n\x1A\x14")) Require(comment == back.Comment);
  Require(back.Notation == made.Notation && back.Resolution == made.Resolution);
  Require(back.PlayerWRating == made.PlayerWRating);
  const int n = made.GetNumberOfMoves();
  Require(back.GetNumberOfMoves() == n);
  for (int i = 0; i < n; ++i) {
    const ChessMove a = made.GetMove();
    const ChessMove b = back.GetMove();
    Require(a.MoveNum == b.MoveNum);
    for (const auto& [held, read] : {std::pair{a.MoveW, b.MoveW}, std::pair{a.MoveB, b.MoveB}}) {
      const std::string_view text = held;
      if (encoding::IsUtf8(text) && !Holds(text, " _\r\n\x1A") && text != "WW" && text != "BB")
        Require(text == read);
    }
    made.PutMove(a);
    back.PutMove(b);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  GameFromBytes(bytes);
  ChessGame hand;
  support::NewGame(hand, kAbbreviated);
  hand.PutPlayerW("in hand");
  hand.SetEnPassant(1);
  const std::string before = GameFileBytes(hand);

  if (ReadGameBytes(bytes, hand) != 1) {
    Require(GameFileBytes(hand) == before);
    return 0;
  }
  Require(hand.IsEnPassant() == 1);
  Require(support::OneLivingPiecePerSquare(hand) == 1);
  const std::string written = GameFileBytes(hand);
  ChessGame again;
  again.SetEnPassant(1);
  Require(ReadGameBytes(written, again) == 1);
  Require(SameGame(hand, again));
  Require(GameFileBytes(again) == written);
  const std::string score = ScoreBytes(hand);
  Require(score.size() >= 6 * 4);
  HoldsOnlyTheEmptyFirstPair(hand);
  // The clock of what was read answers every question without harm.
  ClockRows(hand);
  GameOversteps(hand);
  SideStanding(hand, 'W');
  DaysSinceLastMove(hand, MakeDate(2026, 12, 24));
  RecountClock(hand);
  return 0;
}
