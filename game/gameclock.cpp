#include "gameclock.h"

#include <limits>
#include <utility>

#include "entry.h"

namespace {

std::int16_t Held16(std::int32_t v) {
  if (v > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (v < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(v);
}

// Calls f(pair, side, clock) for each half with a text, in order of play;
// the pairs go back into the list as f left them.
template <typename F>
void EachHalfMove(ChessGame& game, F f) {
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    ChessMove m = game.GetMove();
    if (m.MoveW[0] != '\0') f(i, m, 'W', m.ClockW);
    if (m.MoveB[0] != '\0') f(i, m, 'B', m.ClockB);
    game.PutMove(m);
  }
}

std::int16_t SideTotal(ChessGame& game, char side) { return side == 'W' ? game.GetTimeW() : game.GetTimeB(); }

}  // namespace

std::vector<ClockRow> ClockRows(ChessGame& game) {
  std::vector<ClockRow> rows;
  std::int32_t own[2] = {0, 0};
  std::int16_t count[2] = {0, 0};
  EachHalfMove(game, [&](int pair, ChessMove& m, char side, HalfMoveClock& clock) {
    ClockRow row;
    row.Pair = pair;
    row.MoveNum = m.MoveNum;
    row.Side = side;
    row.SideMove = ++count[side == 'W' ? 0 : 1];
    row.Text = side == 'W' ? m.MoveW : m.MoveB;
    row.Clock = clock;
    // The days the total holds for it: what was added when it was entered,
    // or when its dates were last counted.
    row.Days = clock.Used;
    std::int32_t counted = 0;
    HalfMoveDays(clock, game.Clock.Leave(side), counted, &row.Refusal);
    own[side == 'W' ? 0 : 1] += row.Days;
    rows.push_back(row);
  });
  std::int32_t total[2] = {SideTotal(game, 'W') - own[0], SideTotal(game, 'B') - own[1]};
  for (ClockRow& row : rows) row.Total = total[row.Side == 'W' ? 0 : 1] += row.Days;
  return rows;
}

std::int16_t MovesMadeBy(ChessGame& game, char side) {
  std::int16_t n = 0;
  EachHalfMove(game, [&](int, ChessMove&, char s, HalfMoveClock&) { n += s == side ? 1 : 0; });
  return n;
}

ControlStanding SideStanding(ChessGame& game, char side) {
  return StandingBeforeNextControl(game.Clock.Control, MovesMadeBy(game, side), SideTotal(game, side));
}

std::vector<GameOverstep> GameOverstepsAt(ChessGame& game) {
  const std::vector<ClockRow> rows = ClockRows(game);
  std::vector<GameOverstep> found;
  for (char side : {'W', 'B'}) {
    std::vector<std::int32_t> days;
    std::vector<int> pairs;
    std::int32_t own = 0;
    for (const ClockRow& row : rows) {
      if (row.Side != side) continue;
      days.push_back(row.Days);
      pairs.push_back(row.Pair);
      own += row.Days;
    }
    for (Overstep& o : FindOversteps(game.Clock.Control, side, days, SideTotal(game, side) - own))
      found.push_back(GameOverstep{pairs[static_cast<std::size_t>(o.Move - 1)], side, std::move(o.Text)});
  }
  return found;
}

std::vector<std::string> GameOversteps(ChessGame& game) {
  std::vector<std::string> texts;
  for (GameOverstep& o : GameOverstepsAt(game)) texts.push_back(std::move(o.Text));
  return texts;
}

std::int32_t DaysSinceLastMove(ChessGame& game, const ClockDate& today) {
  ClockDate last;
  bool any = false;
  EachHalfMove(game, [&](int, ChessMove&, char, HalfMoveClock& clock) {
    any = true;
    last = clock.Sent.IsSet() ? clock.Sent : clock.Received;
  });
  if (!any || !last.IsSet() || !IsValidDate(last) || !IsValidDate(today)) return -1;
  const std::int32_t days = DaysBetween(last, today);
  return days < 0 ? -1 : days;
}

int HasClockData(ChessGame& game) {
  if (!game.Clock.IsEmpty()) return 1;
  bool dated = false;
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove m = game.GetMove();
    game.PutMove(m);
    for (const HalfMoveClock* c : {&m.ClockW, &m.ClockB}) dated = dated || c->Received.IsSet() || c->Sent.IsSet();
  }
  return dated ? 1 : 0;
}

void PutNewestClock(ChessGame& game, char side, const HalfMoveClock& clock) {
  const int n = game.GetNumberOfMoves();
  for (int i = 1; i <= n; ++i) {
    ChessMove m = game.GetMove();
    if (i == n) (side == 'W' ? m.ClockW : m.ClockB) = clock;
    game.PutMove(m);
  }
}

void RecountClock(ChessGame& game) {
  std::int32_t change[2] = {0, 0};
  EachHalfMove(game, [&](int, ChessMove&, char side, HalfMoveClock& clock) {
    std::int32_t days = 0;
    if (!clock.IsDated() || !HalfMoveDays(clock, game.Clock.Leave(side), days)) return;
    change[side == 'W' ? 0 : 1] += days - clock.Used;
    clock.Used = Held16(days);
  });
  game.PutTimeW(Held16(game.GetTimeW() + change[0]));
  game.PutTimeB(Held16(game.GetTimeB() + change[1]));
}

void ClearClock(ChessGame& game) {
  game.Clock = GameClock{};
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    ChessMove m = game.GetMove();
    m.ClockW = HalfMoveClock{};
    m.ClockB = HalfMoveClock{};
    game.PutMove(m);
  }
}

void CopyClock(ChessGame& to, ChessGame& from) {
  std::vector<ChessMove> pairs;
  const int n = from.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    pairs.push_back(from.GetMove());
    from.PutMove(pairs.back());
  }
  const int m = to.GetNumberOfMoves();
  for (int i = 0; i < m; ++i) {
    ChessMove pair = to.GetMove();
    if (i < n) {
      pair.ClockW = pairs[static_cast<std::size_t>(i)].ClockW;
      pair.ClockB = pairs[static_cast<std::size_t>(i)].ClockB;
    }
    to.PutMove(pair);
  }
  to.Clock = from.Clock;
  to.PutTimeW(from.GetTimeW());
  to.PutTimeB(from.GetTimeB());
}

void PutClockAt(ChessGame& game, int place, char side, const HalfMoveClock& clock) {
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    ChessMove pair = game.GetMove();
    if (i == place) (side == 'W' ? pair.ClockW : pair.ClockB) = clock;
    game.PutMove(pair);
  }
}

std::string ClockStatusLine(ChessGame& game) {
  if (HasClockData(game) != 1 || game.GetResolution() != kInProgress) return "";
  const char side = SideToMove(game);
  std::string text = std::string(SideName(side)) + " to move. " + StandingText(side, SideStanding(game, side));
  const std::size_t over = GameOversteps(game).size();
  if (over == 1) text += ". One overstep in the game";
  if (over > 1) text += ". " + std::to_string(over) + " oversteps in the game";
  return text;
}

namespace {

// The Sent date of the half-move that rows[i] answers: the row before, when
// the opponent made it.
ClockDate TheirSent(const std::vector<ClockRow>& rows, std::size_t i, char side) {
  if (i == 0 || rows[i - 1].Side == side) return ClockDate{};
  return rows[i - 1].Clock.Sent;
}

}  // namespace

std::vector<std::vector<DateDoubt>> RowDoubts(const std::vector<ClockRow>& rows, const ClockDate& today) {
  std::vector<std::vector<DateDoubt>> doubts;
  doubts.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ClockRow& r = rows[i];
    doubts.push_back(DoubtsAbout(r.Clock.Received, r.Clock.Sent, TheirSent(rows, i, r.Side), today));
  }
  return doubts;
}

std::vector<DateDoubt> NextHalfMoveDoubts(ChessGame& game, char side, const ClockDate& received,
                                          const ClockDate& sent, const ClockDate& today) {
  const std::vector<ClockRow> rows = ClockRows(game);
  return DoubtsAbout(received, sent, TheirSent(rows, rows.size(), side), today);
}
