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
// every other text's length. Two bytes out of three also give the game a
// clock: dates, typed times, leave of both sides, a control and totals taken
// from the same bytes. Written and read, every date, time, period and total
// comes back, take-back gives back the days of what it withdraws, and the
// clock answers every question. One byte count in five gives it an exchange
// too: the first two texts as e-mail addresses, a repeat interval, draw
// offers and repeats, which come back as they were.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chessfile.h"
#include "encoding.h"
#include "entry.h"
#include "game_support.h"
#include "gameclock.h"

namespace {

// Aborts, saying which line's requirement failed.
void Require(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "game_file_fuzz.cpp:%d: requirement failed\n", line);
  std::abort();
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

// Reads small numbers off the bytes, from the end backwards, and 0 once
// they are used up.
struct Dice {
  const std::string& bytes;
  std::size_t at;
  explicit Dice(const std::string& b) : bytes(b), at(b.size()) {}
  unsigned Next() { return at == 0 ? 0u : static_cast<unsigned char>(bytes[--at]); }
  unsigned Wide() { return Next() << 8 | Next(); }
};

// A date from the whole calendar, more often from a few years, or none.
ClockDate SomeDate(Dice& dice) {
  const unsigned kind = dice.Next() % 8;
  if (kind == 0) return ClockDate{};
  if (kind == 1) return DateOfDay(DayNumber(MakeDate(1, 1, 1)) + static_cast<std::int32_t>(dice.Wide() * 56u));
  return DateOfDay(DayNumber(MakeDate(2026, 1, 1)) + static_cast<std::int32_t>(dice.Wide() % 2000));
}

// Dates and times on the pairs, leave, a control and totals, from the bytes.
void GiveAClock(ChessGame& g, Dice& dice) {
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    ChessMove m = g.GetMove();
    for (HalfMoveClock* c : {&m.ClockW, &m.ClockB}) {
      c->Received = SomeDate(dice);
      c->Sent = SomeDate(dice);
      c->Used = static_cast<std::int16_t>(dice.Wide());
    }
    g.PutMove(m);
  }
  for (std::vector<LeavePeriod>* leave : {&g.Clock.LeaveW, &g.Clock.LeaveB}) {
    for (unsigned k = dice.Next() % 5; k > 0; --k) {
      const LeavePeriod p{SomeDate(dice), SomeDate(dice)};
      if (IsValidLeave(p)) leave->push_back(p);
    }
  }
  if (dice.Next() % 2 == 0) {
    const std::int16_t moves = static_cast<std::int16_t>(1 + dice.Next() % 40);
    g.Clock.Control = TimeControl{moves, static_cast<std::int16_t>(1 + dice.Wide() % 32767),
                                  static_cast<std::int16_t>(dice.Wide() % 32768)};
  }
  g.PutTimeW(static_cast<std::int16_t>(dice.Wide()));
  g.PutTimeB(static_cast<std::int16_t>(dice.Wide()));
}

// Every question the clock answers, on a game as it stands: the rows end on
// the totals, which hold the carried time and every half's Used.
void AskTheClock(ChessGame& g) {
  const std::vector<ClockRow> rows = ClockRows(g);
  for (char side : {'W', 'B'}) {
    const std::int16_t total = side == 'W' ? g.TimeW : g.TimeB;
    std::int64_t held = 0;
    for (int i = 0; i < g.GetNumberOfMoves(); ++i) held += (side == 'W' ? g.Moves.At(i).ClockW : g.Moves.At(i).ClockB).Used;
    Require(CarriedTime(g, side) == total - held);
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
      if (r->Side != side) continue;
      Require(r->Total == total);
      break;
    }
  }
  GameOversteps(g);
  SideStanding(g, 'W');
  SideClockLine(g, 'B');
  ClockStatusLine(g);
  DaysSinceLastMove(g, MakeDate(2026, 12, 24));
}

// The clock of a game read from the file of made: the same dates, times,
// control, leave and totals, even where a text the file cannot hold as it is
// came back as no half-move at all.
// Then, taken back half-move by half-move, it keeps its carried time.
void ClockCameBack(ChessGame& made, ChessGame& back) {
  Require(back.Clock == made.Clock);
  for (int i = 0; i < made.GetNumberOfMoves(); ++i) {
    Require(made.Moves.At(i).ClockW == back.Moves.At(i).ClockW && made.Moves.At(i).ClockB == back.Moves.At(i).ClockB);
  }
  Require(back.TimeW == made.TimeW && back.TimeB == made.TimeB);
  AskTheClock(back);
  const std::int64_t carried[2] = {CarriedTime(back, 'W'), CarriedTime(back, 'B')};
  ChessGame shorter;
  CopyGameRecord(shorter, back);
  bool held = false;  // a total held at its 16-bit limit has lost what was beyond it
  for (int k = 0; k < 6 && shorter.GetNumberOfMoves() > 0; ++k) {
    TakeBackHalfMove(shorter);
    held = held || shorter.TimeW == -32768 || shorter.TimeW == 32767 || shorter.TimeB == -32768 ||
           shorter.TimeB == 32767;
    Require(held || (CarriedTime(shorter, 'W') == carried[0] && CarriedTime(shorter, 'B') == carried[1]));
  }
  RecountClock(back);
  AskTheClock(back);
}

// The exchange's addresses (any text), repeat interval, draw offers and
// repeats, from the bytes.
void GiveAnExchange(ChessGame& g, Dice& dice, const std::string& w, const std::string& b) {
  CopyText(g.Exchange.EmailW, w.c_str());
  CopyText(g.Exchange.EmailB, b.c_str());
  g.Exchange.RepeatDays = static_cast<std::int16_t>(dice.Next() % 3 == 0 ? 0 : 1 + dice.Wide() % 32767);
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    for (char side : {'W', 'B'}) {
      const unsigned roll = dice.Next();
      (side == 'W' ? g.Moves.At(i).ClockW : g.Moves.At(i).ClockB).DrawOffered = roll % 4 == 0;
      for (unsigned k = roll % 3; k > 0; --k) {
        const ClockDate on = SomeDate(dice);
        if (on.IsSet()) RecordRepeat(g, i, side, on);
      }
    }
  }
}

// The exchange of a game read back is the one written.
void ExchangeCameBack(const ChessGame& made, const ChessGame& back) {
  Require(SameText(made.Exchange.EmailW, back.Exchange.EmailW, kEmailSize));
  Require(SameText(made.Exchange.EmailB, back.Exchange.EmailB, kEmailSize));
  Require(made.Exchange.RepeatDays == back.Exchange.RepeatDays);
  Require(made.Exchange.Repeats == back.Exchange.Repeats);
  for (int i = 0; i < made.GetNumberOfMoves(); ++i) {
    Require(made.Moves.At(i).ClockW.DrawOffered == back.Moves.At(i).ClockW.DrawOffered);
    Require(made.Moves.At(i).ClockB.DrawOffered == back.Moves.At(i).ClockB.DrawOffered);
  }
}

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

  Dice dice(bytes);
  if (bytes.size() % 3 != 0) {
    GiveAClock(made, dice);
    AskTheClock(made);
  }

  if (bytes.size() % 5 == 1) GiveAnExchange(made, dice, parts[0], parts[1]);

  const std::string written = GameFileBytes(made);
  Require(written.find(kEndOfData) == std::string::npos || HasClockData(made) == 1 || HasExchangeData(made) == 1);
  ChessGame back;
  Require(ReadGameBytes(written, back) == 1);
  if (HasClockData(made) == 1) ClockCameBack(made, back);
  ExchangeCameBack(made, back);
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
