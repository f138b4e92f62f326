#include "printfacts.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "chessfile.h"
#include "conditional.h"
#include "entry.h"
#include "gameclock.h"
#include "message.h"
#include "numeric.h"
#include "setup.h"

// The pairs of the game in the notation asked for, as the score is shown
// (a promotion with its piece), from a converted copy when it is not the
// recorded one. The conversion reports through the window's fields and may
// leave a reason behind; both are kept as they were.
std::vector<numeric::NumericPair> PairsIn(const ChessGame& game, PrintNotation notation) {
  if (notation == PrintNotation::Numeric) return numeric::NumericPairs(game);
  const bool toLong = notation == PrintNotation::Long && game.GetNotation() == kAbbreviated;
  const bool toAbv = notation == PrintNotation::Abbreviated && game.GetNotation() == kLongAlgebraic;
  if (!toLong && !toAbv) return numeric::ShownPairs(game, false);
  const MoveReport reported = *report;
  char reason[kMessageSize];
  std::memcpy(reason, message, sizeof reason);
  auto copy = std::make_unique<ChessGame>();
  CopyGameRecord(*copy, game);
  if (toLong) {
    copy->ABVtoALGEBRAIC();
  } else {
    copy->ALGEBRAICtoABV();
  }
  copy->PutNotation(toLong ? kLongAlgebraic : kAbbreviated);
  std::vector<numeric::NumericPair> pairs = numeric::ShownPairs(*copy, false);
  *report = reported;
  std::memcpy(message, reason, sizeof reason);
  return pairs;
}

// The notation of the conditional lines beside the printed moves.
LineNotation LinesIn(const ChessGame& game, PrintNotation notation) {
  if (notation == PrintNotation::Numeric) return LineNotation::kNumbers;
  if (notation == PrintNotation::Long && game.GetNotation() != kLongAlgebraic) return LineNotation::kLong;
  if (notation == PrintNotation::Abbreviated && game.GetNotation() != kAbbreviated) return LineNotation::kSan;
  return LineNotation::kGame;
}

namespace {

// A placeholder half of the first pair prints as nothing.
std::string Half(const std::string& text) {
  if (text == "WW" || text == "BB") return std::string();
  return text;
}

// "12. e4" for White's half, "12... e5" for Black's.
std::string Numbered(int number, char side, const std::string& text) {
  return std::to_string(number) + (side == 'W' ? ". " : "... ") + text;
}

// Turns "\r\n" and a lone "\r" into one '\n': "a\r\nb\rc" becomes "a\nb\nc". Reading p[1] stays
// inside the text, as at worst it is the terminator.
std::string CommentLines(const char* comment) {
  std::string out;
  for (const char* p = comment; *p != '\0'; ++p) {
    if (*p == '\r') {
      out += '\n';
      if (p[1] == '\n') ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

// These names and those in PrintNotationFromName must stay the same, or a stored choice reads back
// as another one.
const char* PrintNotationName(PrintNotation notation) {
  switch (notation) {
    case PrintNotation::Abbreviated: return "abbreviated";
    case PrintNotation::Long: return "long";
    case PrintNotation::Numeric: return "numeric";
    case PrintNotation::AsRecorded: break;
  }
  return "recorded";
}

// An unknown or empty name falls back to AsRecorded, which needs no conversion. The comparison is
// case-sensitive.
PrintNotation PrintNotationFromName(const std::string& name) {
  if (name == "abbreviated") return PrintNotation::Abbreviated;
  if (name == "long") return PrintNotation::Long;
  if (name == "numeric") return PrintNotation::Numeric;
  return PrintNotation::AsRecorded;
}

// The dates as the clock keeps them, the days only for a half-move with both
// dates. A game without dates has every cell empty, and the pages leave the
// date columns out.
PrintedClock ClockOf(const ClockCount& count, int index, char side) {
  const ClockRow* r = count.RowAt(index, side);
  if (r == nullptr) return PrintedClock{};
  PrintedClock c{IsoDate(r->Clock.Received), IsoDate(r->Clock.Sent), ""};
  if (r->Clock.IsDated() && r->Refusal.empty()) c.days = std::to_string(r->Days);
  return c;
}

PrintedClock ClockOf(const ChessGame& game, int index, char side) { return ClockOf(*CountClock(game), index, side); }

// A game with dates counts its totals in days.
SideTotals TotalsOf(const ChessGame& game) {
  return SideTotals{HasClockData(game) == 1 ? "Days used" : "Time used", std::to_string(game.GetTimeW()),
                    std::to_string(game.GetTimeB())};
}

std::string ResultText(std::int16_t resolution) {
  switch (resolution) {
    case kWhiteWon: return "1-0";
    case kBlackWon: return "0-1";
    // The byte BD is the half sign in Windows-1252. Each escape ends where it should because
    // neither the hyphen nor the closing quote is a hex digit.
    case kDrawn: return "\xBD-\xBD";
    default: return std::string();
  }
}

// A rating of 0 counts as none. "Player" with 1850 gives "Player (1850)", and an empty name gives
// "(1850)" without a leading space.
std::string PlayerWithRating(const char* name, std::int16_t rating) {
  std::string text = name;
  if (rating != 0) text += (text.empty() ? "" : " ") + std::string("(") + std::to_string(rating) + ")";
  return text;
}

SheetFacts GatherSheet(const ChessGame& game, bool flipped, PrintNotation notation) {
  SheetFacts facts;
  facts.white = PlayerWithRating(game.GetPlayerW(), game.GetPlayerWRating());
  facts.black = PlayerWithRating(game.GetPlayerB(), game.GetPlayerBRating());
  facts.event = game.GetEvent();
  facts.date = game.GetDate();
  facts.opening = game.GetOpening();
  const std::vector<numeric::NumericPair> pairs = PairsIn(game, notation);
  const std::shared_ptr<const ClockCount> clock = CountClock(game);  // counted once for every row
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    SheetPair row;
    row.number = pairs[i].MoveNum;
    row.white = Half(pairs[i].White);
    row.black = Half(pairs[i].Black);
    row.whiteClock = ClockOf(*clock, static_cast<int>(i), 'W');
    row.blackClock = ClockOf(*clock, static_cast<int>(i), 'B');
    facts.hasDates = facts.hasDates || !row.whiteClock.Empty() || !row.blackClock.Empty();
    if (!row.black.empty()) {
      facts.lastMove = Numbered(row.number, 'B', row.black);
    } else if (!row.white.empty()) {
      facts.lastMove = Numbered(row.number, 'W', row.white);
    }
    facts.pairs.push_back(row);
  }
  for (const GameOverstep& o : GameOverstepsAt(game)) {
    if (o.Pair < 0 || o.Pair >= static_cast<int>(facts.pairs.size())) continue;
    SheetPair& at = facts.pairs[static_cast<std::size_t>(o.Pair)];
    (o.Side == 'W' ? at.whiteClock : at.blackClock).over = true;
    facts.oversteps.push_back(o.Text);
  }
  facts.control = ControlText(game.Clock.Control);
  for (const char side : {'W', 'B'}) {
    std::string periods;
    for (const LeavePeriod& p : game.Clock.Leave(side)) periods += (periods.empty() ? "" : ", ") + LeaveText(p);
    if (periods.empty()) continue;
    facts.leave += (facts.leave.empty() ? "" : "; ") + std::string(SideName(side)) + " " + periods;
  }
  // A game before its first move has a score of nothing at all.
  if (facts.pairs.size() == 1 && facts.pairs[0].white.empty() && facts.pairs[0].black.empty()) facts.pairs.clear();
  facts.totals = TotalsOf(game);
  facts.result = ResultText(game.GetResolution());
  facts.comment = CommentLines(game.GetComment());
  if (ConditionalsApply(game)) facts.conditionals = ConditionalLines(game, LinesIn(game, notation));
  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos p = game.GetPosition(i);
    if (p.Alive != 1 || p.File < 'a' || p.File > 'h' || p.Rank < '1' || p.Rank > '8') continue;
    facts.board.color[p.Rank - '1'][p.File - 'a'] = p.Color;
    facts.board.piece[p.Rank - '1'][p.File - 'a'] = p.Piece;
  }
  facts.board.flipped = flipped;
  return facts;
}

CardFacts GatherCard(const ChessGame& game, char side, PrintNotation notation, bool blankReply) {
  CardFacts card;
  card.event = game.GetEvent();
  card.whiteName = game.GetPlayerW();
  card.blackName = game.GetPlayerB();
  card.game = card.whiteName + " - " + card.blackName;
  card.date = game.GetDate();
  card.side = side == 'B' ? 'B' : 'W';
  card.from = card.side == 'W' ? card.whiteName : card.blackName;
  card.to = card.side == 'W' ? card.blackName : card.whiteName;
  card.totals = TotalsOf(game);

  // The card sends the player's move to send (message.h), named as the
  // pairs of the notation show it.
  const std::vector<numeric::NumericPair> pairs = PairsIn(game, notation);
  const MoveToSend send = FindMoveToSend(game, card.side, &pairs);
  const char them = card.side == 'W' ? 'B' : 'W';
  const auto shown = [&pairs](int place, char s) {
    const numeric::NumericPair& p = pairs[static_cast<std::size_t>(place)];
    return Half(s == 'W' ? p.White : p.Black);
  };
  if (send.TheirPlace >= 0) card.theirMove = Numbered(send.TheirNumber, them, shown(send.TheirPlace, them));
  if (send.Found) {
    const std::string text = shown(send.Place, card.side);
    card.reply = Numbered(send.Number, card.side, text);
    card.replyClock = ClockOf(game, send.Place, card.side);
    card.hasDates = !card.replyClock.Empty();
    const ChessMove& pair = game.Moves.At(send.Place);
    const HalfMoveClock& clock = card.side == 'W' ? pair.ClockW : pair.ClockB;
    card.drawOffer = IsDrawKeyword(text.c_str()) == 1 || clock.DrawOffered;
    card.resigns = IsResignKeyword(text.c_str()) == 1;
    const std::vector<MoveRepeat> repeats = RepeatsOf(game, send.Place, card.side);
    if (!repeats.empty()) {
      card.repeat = "Repeat " + std::to_string(repeats.back().Number);
      if (clock.Sent.IsSet()) card.repeat += " of " + IsoDate(clock.Sent);
    }
    if (ConditionalsApply(game)) card.conditionals = ConditionalLinesText(game, LinesIn(game, notation));
  } else {
    // White's move n is answered by n..., Black's by n+1.
    // With nothing played, the game's start gives the number: White's
    // first after a set-up start with Black to move is one more.
    const int first = FirstMoveNumber(game) + (FirstSide(game) == 'B' && card.side == 'W' ? 1 : 0);
    const int number = send.TheirPlace < 0 ? first : send.TheirNumber + (them == 'B' ? 1 : 0);
    card.replyNumber = std::to_string(number) + (card.side == 'W' ? "." : "...");
    if (!blankReply) card.refusal = send.Refusal;
  }
  return card;
}
