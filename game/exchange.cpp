/*
 * Keeps a game's repeats in one flat list, where a half-move is told by the place of its pair and
 * its side. No counter is held beside it: the number of a new repeat comes from the entries
 * already there.
 */
#include "exchange.h"

#include <algorithm>

#include "chessgam.h"

int HasExchangeData(const ChessGame& game) {
  if (!game.Exchange.IsEmpty()) return 1;
  for (const ChessMove& m : game.Moves)
    if (m.ClockW.DrawOffered || m.ClockB.DrawOffered) return 1;
  return 0;
}

std::vector<MoveRepeat> RepeatsOf(const ChessGame& game, int place, char side) {
  std::vector<MoveRepeat> out;
  for (const MoveRepeat& r : game.Exchange.Repeats)
    if (r.Place == place && r.Side == side) out.push_back(r);
  return out;
}

std::int16_t RecordRepeat(ChessGame& game, int place, char side, const ClockDate& date) {
  const std::size_t sent = RepeatsOf(game, place, side).size();
  // With kMostRepeats at 2, three calls for one half-move return 1, 2 and 0.
  if (sent >= static_cast<std::size_t>(kMostRepeats)) return 0;
  const auto number = static_cast<std::int16_t>(sent + 1);
  game.Exchange.Repeats.push_back(MoveRepeat{static_cast<std::int16_t>(place), side, number, date});
  return number;
}

void DropRepeatsOf(ChessGame& game, int place, char side) {
  std::vector<MoveRepeat>& all = game.Exchange.Repeats;
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](const MoveRepeat& r) { return r.Place == place && r.Side == side; }),
            all.end());
}
