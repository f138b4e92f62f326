/*
 * Counts the whole clock of a game in one pass and answers questions about it from that count.
 * CountClock keeps the count in the game's CountedClock and makes a new one when the pairs,
 * settings or totals differ from the copies the count holds. So the functions here that change
 * dates, days or totals need not discard it; the next reader finds the difference. Two sums must
 * be kept apart: Own covers the half-moves with a text, for the rows, and Held covers every half,
 * for CarriedTime and SettleTotals.
 */
#include "gameclock.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "chessgam.h"
#include "walk.h"

namespace {

// Holds a sum at the nearest limit: 40000 becomes 32767, where a bare cast would wrap to a
// negative total.
std::int16_t Held16(std::int64_t v) {
  if (v > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (v < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(v);
}

bool Fits16(std::int64_t v) {
  return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

int SideSlot(char side) { return side == 'W' ? 0 : 1; }

std::int16_t SideTotal(const ChessGame& game, char side) { return side == 'W' ? game.GetTimeW() : game.GetTimeB(); }

// Bytes after the terminator do not count, and a text that fills the whole array needs none.
bool SameText(const char (&a)[kMoveTextSize], const char (&b)[kMoveTextSize]) {
  return std::strncmp(a, b, kMoveTextSize) == 0;
}

// Compares what Count reads from a pair. If Count comes to use another field of ChessMove, it must
// be compared here too, or an outdated count would pass as current.
bool SamePair(const ChessMove& a, const ChessMove& b) {
  return a.MoveNum == b.MoveNum && a.ClockW == b.ClockW && a.ClockB == b.ClockB && SameText(a.MoveW, b.MoveW) &&
         SameText(a.MoveB, b.MoveB);
}

// Whether count was made from the game as it stands.
bool CountedFrom(const ClockCount& count, const ChessGame& game) {
  const int n = game.Moves.Count();
  // The sizes are compared first, so that the loop below can index both lists up to n.
  if (static_cast<int>(count.Pairs.size()) != n || count.TimeW != game.TimeW || count.TimeB != game.TimeB ||
      !(count.Clock == game.Clock))
    return false;
  for (int i = 0; i < n; ++i) {
    if (!SamePair(count.Pairs[static_cast<std::size_t>(i)], game.Moves.At(i))) return false;
  }
  return true;
}

std::shared_ptr<const ClockCount> Count(const ChessGame& game) {
  auto count = std::make_shared<ClockCount>();
  ClockCount& c = *count;
  const int n = game.Moves.Count();
  c.Pairs.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) c.Pairs.push_back(game.Moves.At(i));
  c.Clock = game.Clock;
  c.TimeW = game.TimeW;
  c.TimeB = game.TimeB;
  // Two slots for each pair, White's first: Black's half of the pair at place 3 is at 2 * 3 + 1 =
  // 7. A half without a text keeps its -1.
  c.rowOf.assign(2 * static_cast<std::size_t>(n), -1);
  c.Rows.reserve(2 * static_cast<std::size_t>(n));
  const LeaveDays leave[2] = {LeaveDays(game.Clock.LeaveW), LeaveDays(game.Clock.LeaveB)};
  std::vector<std::int32_t> days[2];
  std::vector<int> pairs[2];  // the pair of each side's move
  for (int i = 0; i < n; ++i) {
    const ChessMove& m = c.Pairs[static_cast<std::size_t>(i)];
    for (char side : {'W', 'B'}) {
      const int s = SideSlot(side);
      const char* text = side == 'W' ? m.MoveW : m.MoveB;
      const HalfMoveClock& clock = side == 'W' ? m.ClockW : m.ClockB;
      // Dates and Used are taken before the test for a text, so a half without one still counts in
      // Dated and Held, though it gets no row.
      c.Dated = c.Dated || clock.Received.IsSet() || clock.Sent.IsSet();
      c.Held[s] += clock.Used;
      if (text[0] == '\0') continue;
      ClockRow row;
      row.Pair = i;
      row.MoveNum = m.MoveNum;
      row.Side = side;
      row.SideMove = ++c.MovesMade[s];
      row.Text.assign(text, strnlen(text, kMoveTextSize));
      row.Clock = clock;
      // The days the total holds for it: what was added when it was entered,
      // or when its dates were last counted.
      row.Days = clock.Used;
      // This call is made for the Refusal alone; counted is thrown away, since the row's days are
      // the stored Used.
      std::int32_t counted = 0;
      HalfMoveDays(clock, leave[s], counted, &row.Refusal);
      c.Own[s] += row.Days;
      days[s].push_back(row.Days);
      pairs[s].push_back(i);
      c.rowOf[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(s)] = static_cast<int>(c.Rows.size());
      c.Rows.push_back(std::move(row));
    }
  }
  // The time each side had before its first row. With TimeW at 30 and White's rows holding 5, 8
  // and 7 days, it starts at 10, and the rows' totals become 15, 23 and 30.
  std::int64_t total[2] = {game.TimeW - c.Own[0], game.TimeB - c.Own[1]};
  for (char side : {'W', 'B'}) {
    const int s = SideSlot(side);
    // This must run before the last loop, which advances total row by row; here it is still the
    // starting time.
    for (Overstep& o : FindOversteps(game.Clock.Control, side, days[s], total[s])) {
      // o.Move counts the side's own moves from 1, so move 1 is found at pairs[s][0].
      c.Oversteps[s].push_back(
          GameOverstep{pairs[s][static_cast<std::size_t>(o.Move - 1)], side, std::move(o.Text)});
    }
  }
  for (ClockRow& row : c.Rows) row.Total = total[SideSlot(row.Side)] += row.Days;
  return count;
}

}  // namespace

// The pointer leads into Rows, so the caller must keep the count alive while using it.
const ClockRow* ClockCount::RowAt(int place, char side) const {
  if (place < 0 || 2 * static_cast<std::size_t>(place) >= rowOf.size()) return nullptr;
  const int r = rowOf[2 * static_cast<std::size_t>(place) + static_cast<std::size_t>(SideSlot(side))];
  return r < 0 ? nullptr : &Rows[static_cast<std::size_t>(r)];
}

std::shared_ptr<const ClockCount> CountClock(const ChessGame& game) {
  // A changed game gets a new count object and the earlier one is not altered, so a caller still
  // holding that one can go on reading it.
  if (game.CountedClock == nullptr || !CountedFrom(*game.CountedClock, game)) game.CountedClock = Count(game);
  return game.CountedClock;
}

std::vector<ClockRow> ClockRows(const ChessGame& game) { return CountClock(game)->Rows; }

std::int16_t MovesMadeBy(const ChessGame& game, char side) { return CountClock(game)->MovesMade[SideSlot(side)]; }

ControlStanding SideStanding(const ChessGame& game, char side) {
  return StandingBeforeNextControl(game.Clock.Control, MovesMadeBy(game, side), SideTotal(game, side));
}

std::vector<GameOverstep> GameOverstepsAt(const ChessGame& game) {
  const std::shared_ptr<const ClockCount> count = CountClock(game);
  std::vector<GameOverstep> found = count->Oversteps[0];
  found.insert(found.end(), count->Oversteps[1].begin(), count->Oversteps[1].end());
  return found;
}

std::vector<std::string> GameOversteps(const ChessGame& game) {
  std::vector<std::string> texts;
  for (GameOverstep& o : GameOverstepsAt(game)) texts.push_back(std::move(o.Text));
  return texts;
}

std::string SideClockLine(const ChessGame& game, char side) {
  std::string text = ShortStandingText(side, SideStanding(game, side));
  const std::size_t over = CountClock(game)->Oversteps[SideSlot(side)].size();
  if (over > 0) text += ", " + std::to_string(over) + (over == 1 ? " overstep" : " oversteps");
  return text;
}

std::int32_t DaysSinceLastMove(const ChessGame& game, const ClockDate& today) {
  const std::shared_ptr<const ClockCount> count = CountClock(game);
  if (count->Rows.empty()) return -1;
  const HalfMoveClock& clock = count->Rows.back().Clock;
  const ClockDate last = clock.Sent.IsSet() ? clock.Sent : clock.Received;
  // Both dates are checked before DaysBetween is asked; an invalid one gives -1, as a missing one
  // does.
  if (!last.IsSet() || !IsValidDate(last) || !IsValidDate(today)) return -1;
  const std::int32_t days = DaysBetween(last, today);
  return days < 0 ? -1 : days;
}

int HasClockData(const ChessGame& game) { return !game.Clock.IsEmpty() || CountClock(game)->Dated ? 1 : 0; }

void PutNewestClock(ChessGame& game, char side, const HalfMoveClock& clock) {
  ChessMove* newest = game.Moves.Newest();
  if (newest != nullptr) (side == 'W' ? newest->ClockW : newest->ClockB) = clock;
}

// Taken before half-moves are changed and given to SettleTotals afterwards, this keeps the carried
// time intact. With a total of 30 and Held at 20 it is 10; when a half of 4 days is then removed,
// SettleTotals puts 10 + 16 = 26.
std::int64_t CarriedTime(const ChessGame& game, char side) {
  return SideTotal(game, side) - CountClock(game)->Held[SideSlot(side)];
}

int SettleTotals(ChessGame& game, const std::int64_t (&carried)[2]) {
  const std::shared_ptr<const ClockCount> count = CountClock(game);
  const std::int64_t w = carried[0] + count->Held[0];
  const std::int64_t b = carried[1] + count->Held[1];
  game.PutTimeW(Held16(w));
  game.PutTimeB(Held16(b));
  return Fits16(w) && Fits16(b) ? 1 : 0;
}

void RecountClock(ChessGame& game) {
  std::int64_t change[2] = {0, 0};
  const LeaveDays leave[2] = {LeaveDays(game.Clock.LeaveW), LeaveDays(game.Clock.LeaveB)};
  ChangeEachHalfMove(game, [&](const HalfMoveIn<ChessMove>& h) {
    HalfMoveClock& clock = h.Clock();
    std::int32_t days = 0;
    if (!clock.IsDated() || !HalfMoveDays(clock, leave[SideSlot(h.Side)], days)) return;
    // Reads the old Used, so it must come before the assignment below. Only the difference goes to
    // the total, which keeps carried time in it: a Used of 5 that becomes 8 turns a total of 30
    // into 33.
    change[SideSlot(h.Side)] += days - clock.Used;
    clock.Used = static_cast<std::int16_t>(days);  // at most kMostMoveDays
  });
  game.PutTimeW(Held16(game.GetTimeW() + change[0]));
  game.PutTimeB(Held16(game.GetTimeB() + change[1]));
}

void DateReceiptsFromSent(ChessGame& game) {
  ClockDate before;
  ChangeEachHalfMove(game, [&](const HalfMoveIn<ChessMove>& h) {
    HalfMoveClock& clock = h.Clock();
    if (clock.Sent.IsSet() && !clock.Received.IsSet() && before.IsSet()) clock.Received = before;
    // An unset Sent is taken over as well. It breaks the chain, so the next half-move gets no
    // Received date rather than one from two half-moves back.
    before = clock.Sent;
  });
  RecountClock(game);
}

void ClearClock(ChessGame& game) {
  game.Clock = GameClock{};
  for (ChessMove& m : game.Moves) {
    m.ClockW = HalfMoveClock{};
    m.ClockB = HalfMoveClock{};
  }
}

void CopyClock(ChessGame& to, const ChessGame& from) {
  if (&to != &from) {
    const int n = std::min(to.Moves.Count(), from.Moves.Count());
    for (int i = 0; i < n; ++i) {
      to.Moves.At(i).ClockW = from.Moves.At(i).ClockW;
      to.Moves.At(i).ClockB = from.Moves.At(i).ClockB;
    }
  }
  to.Clock = from.Clock;
  // The totals are copied whole even when to has fewer pairs than from; the days of the pairs left
  // out then show up in to as carried time.
  to.PutTimeW(from.GetTimeW());
  to.PutTimeB(from.GetTimeB());
}

void PutClockAt(ChessGame& game, int place, char side, const HalfMoveClock& clock) {
  if (place < 0 || place >= game.Moves.Count()) return;
  ChessMove& pair = game.Moves.At(place);
  (side == 'W' ? pair.ClockW : pair.ClockB) = clock;
}

std::string ClockStatusLine(const ChessGame& game) {
  if (HasClockData(game) != 1 || game.GetResolution() != kInProgress) return "";
  const char side = SideToMove(game);
  std::string text = std::string(SideName(side)) + " to move. " + StandingText(side, SideStanding(game, side));
  // The standing is that of the side to move, but the oversteps are those of both sides.
  const std::size_t over = GameOversteps(game).size();
  if (over == 1) text += ". One overstep in the game";
  if (over > 1) text += ". " + std::to_string(over) + " oversteps in the game";
  return text;
}

namespace {

// The Sent date of the half-move that rows[i] answers: the row before, when
// the opponent made it.
ClockDate TheirSent(const std::vector<ClockRow>& rows, std::size_t i, char side) {
  // i may be rows.size(), for a half-move not yet recorded, as NextHalfMoveDoubts asks. An unset
  // date is returned when no half-move of the opponent comes just before.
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

std::vector<DateDoubt> NextHalfMoveDoubts(const ChessGame& game, char side, const ClockDate& received,
                                          const ClockDate& sent, const ClockDate& today) {
  const std::vector<ClockRow> rows = ClockRows(game);
  return DoubtsAbout(received, sent, TheirSent(rows, rows.size(), side), today);
}
