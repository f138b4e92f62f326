// Reads arbitrary bytes as a PGN file: the split into games, then every game
// the reader accepts (the first few of the file) must hold together: no
// square holds two pieces, a replay of its score gives the same board, and
// the PGN written for it reads back as the same score.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "game_support.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = pgn::FileText(std::string(reinterpret_cast<const char*>(data), size));
  const auto games = pgn::ListGames(text);
  std::size_t last = 0;
  for (const pgn::GameListing& listing : games) {
    Require(listing.Begin >= last && listing.Begin <= listing.End && listing.End <= text.size());
    last = listing.End;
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
