// Reads arbitrary bytes as a game file. The reader either refuses them and
// leaves the game in hand as it was, or yields a game that, written and read
// again, comes back field for field and writes the same bytes. The clock
// section after the pieces is read the same way: every date, the control
// and the leave come back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "chessfile.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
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
