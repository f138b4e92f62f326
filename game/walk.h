// One walk through the score of a game: every half-move with a text, in
// order of play, read in place. The score is not rotated, so a reader needs
// no writable game.
#pragma once

#include <cstdint>
#include <type_traits>

#include "chessgam.h"

// One half-move as the walk visits it. Pair is ChessMove or const ChessMove.
template <class Pair>
struct HalfMoveIn {
  int Place = 0;             // its pair's place in the score, from 0
  int Ply = 0;               // which half-move with a text it is, from 1
  std::int16_t MoveNum = 0;  // its pair's number
  char Side = 'W';           // 'W' or 'B'
  const char* Text = "";     // the stored text, never empty
  Pair* Move = nullptr;      // the pair it belongs to

  // The dates and days of this half.
  auto& Clock() const { return Side == 'W' ? Move->ClockW : Move->ClockB; }
};
using HalfMove = HalfMoveIn<const ChessMove>;

namespace walk_detail {

template <class Pair, class Game, class F>
void Walk(Game& game, F& f) {
  HalfMoveIn<Pair> h;
  const int n = game.Moves.Count();
  for (int i = 0; i < n; ++i) {
    Pair& pair = game.Moves.At(i);
    h.Place = i;
    h.MoveNum = pair.MoveNum;
    h.Move = &pair;
    for (char side : {'W', 'B'}) {
      const char* text = side == 'W' ? pair.MoveW : pair.MoveB;
      if (text[0] == '\0') continue;
      h.Side = side;
      h.Text = text;
      ++h.Ply;
      if constexpr (std::is_same_v<decltype(f(h)), bool>) {
        if (!f(h)) return;
      } else {
        f(h);
      }
    }
  }
}

}  // namespace walk_detail

// Calls f(const HalfMove&) for each half-move with a text: White's then
// Black's of each pair, pairs oldest first. f may return void, or a bool,
// false to end the walk there.
template <class F>
void ForEachHalfMove(const ChessGame& game, F&& f) {
  walk_detail::Walk<const ChessMove>(game, f);
}

// The same walk for a writer: f(const HalfMoveIn<ChessMove>&) may change
// the half-move's clock where it stands, but must not add or take away
// pairs.
template <class F>
void ChangeEachHalfMove(ChessGame& game, F&& f) {
  walk_detail::Walk<ChessMove>(game, f);
}
