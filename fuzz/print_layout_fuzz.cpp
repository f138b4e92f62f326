// Lays out the score sheet and the move card of a game made from arbitrary
// bytes: a game of real chess of some length, in either notation, perhaps
// ended by a result keyword, with dates, days, a time control and leave
// periods, header texts and a comment of any bytes, printed on any of the
// papers in a text measure of any width from narrow to wide. On every page
// every item stands inside the sheet and every text fits its box; every
// half-move of the score is on some page, in order, with its number and its
// dates where the game has them, whole; every overstep is framed; the card
// holds the reply it was gathered with, or is refused with a reason.
//
// Input:
//   bytes 0-3   the seed of the game          byte 4   its half-moves
//   byte 5      bit 0 long notation, bit 1 Black at the bottom, bit 2 the
//               player is Black, bit 3 a blank reply, bits 4-5 the paper,
//               bit 6 a result keyword after the moves, bit 7 a decided game
//   byte 6      the measure's width of a character, from narrow to wide
//   bytes 7-9   the control: moves, days, the most for one move
//   byte 10     how many leave periods
//   then        a byte for each half-move: 0 none, else its days and
//               whether it is dated; then the header texts and the comment,
//               cut at NUL bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entry.h"
#include "game_support.h"
#include "gameclock.h"
#include "printfacts.h"
#include "printlayout.h"

namespace {

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // The bytes up to the next NUL, or to the end.
  std::string Text() {
    std::string text;
    while (at_ < size_ && data_[at_] != 0) text += static_cast<char>(data_[at_++]);
    if (at_ < size_) ++at_;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The width of a text: each byte by its own width, from about a tenth of the
// font's size up to nearly all of it, so that appending never narrows a text.
TextMeasure MeasureOf(int narrow) {
  return [narrow](const std::string& text, const TPrintFont& font) {
    long long w = 0;
    for (unsigned char c : text) w += static_cast<long long>(font.size) * (narrow + (c & 31)) / 64;
    return static_cast<int>(std::min<long long>(w, 1 << 30));
  };
}

void CheckPages(const std::vector<PrintPage>& pages, int w, int h, const TextMeasure& measure) {
  Require(!pages.empty(), "no page");
  for (const PrintPage& page : pages) {
    for (const PrintItem& item : page) {
      if (item.kind == PrintItem::Kind::Line) {
        Require(item.x >= 0 && item.y >= 0 && item.x <= w && item.y <= h, "a line starts off the sheet");
        Require(item.x + item.w >= 0 && item.y + item.h >= 0 && item.x + item.w <= w && item.y + item.h <= h,
                "a line ends off the sheet");
        continue;
      }
      Require(item.w >= 0 && item.h >= 0, "a box of negative size");
      const bool inside = item.x >= 0 && item.y >= 0 && item.x + item.w <= w && item.y + item.h <= h;
      if (!inside)
        std::fprintf(stderr, "kind %d at %d,%d size %d,%d '%s' on %d,%d\n", static_cast<int>(item.kind), item.x,
                     item.y, item.w, item.h, item.text.c_str(), w, h);
      Require(inside, "a box off the sheet");
      if (item.kind == PrintItem::Kind::Text) {
        Require(!item.text.empty(), "an empty text");
        Require(measure(item.text, item.font) <= item.w, "a text wider than its box");
      }
    }
  }
}

// The texts of the pages in order, with the page each is on.
struct Placed {
  std::size_t page;
  const PrintItem* item;
};
std::vector<Placed> TextsOf(const std::vector<PrintPage>& pages) {
  std::vector<Placed> texts;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const PrintItem& item : pages[p])
      if (item.kind == PrintItem::Kind::Text) texts.push_back(Placed{p, &item});
  return texts;
}

bool Inside(const PrintItem& inner, const PrintItem& outer) {
  return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Every pair's number, in order, each followed on its page by its two
// halves, whole; the dates of the pairs somewhere on the pages; each
// overstep's half in a frame.
void CheckScore(const SheetFacts& facts, const std::vector<PrintPage>& pages) {
  const std::vector<Placed> texts = TextsOf(pages);
  std::multimap<std::string, int> shown;
  for (const Placed& t : texts) shown.emplace(t.item->text, 0);
  // The half of a pair whose number is texts[n]: after it, on its page and row.
  const auto halfOf = [&](std::size_t n, const std::string& half) -> const PrintItem* {
    for (std::size_t k = n + 1; k < texts.size() && texts[k].page == texts[n].page; ++k)
      if (texts[k].item->text == half && texts[k].item->y == texts[n].item->y) return texts[k].item;
    return nullptr;
  };
  std::size_t at = 0;
  for (const SheetPair& pair : facts.pairs) {
    const std::string number = std::to_string(pair.number) + ".";
    const std::pair<const std::string*, const PrintedClock*> halves[] = {{&pair.white, &pair.whiteClock},
                                                                         {&pair.black, &pair.blackClock}};
    // The first row of this number after the last pair's that holds both halves.
    bool found = false;
    for (; at < texts.size() && !found; ++at) {
      if (texts[at].item->text != number) continue;
      found = true;
      for (const auto& [half, clock] : halves) found = found && (half->empty() || halfOf(at, *half) != nullptr);
      if (!found) continue;
      for (const auto& [half, clock] : halves) {
        if (half->empty() || !clock->over) continue;
        const PrintItem* shownHalf = halfOf(at, *half);
        bool framed = false;
        for (const PrintItem& f : pages[texts[at].page])
          framed = framed || (f.kind == PrintItem::Kind::Frame && Inside(*shownHalf, f));
        Require(framed, "an overstep's half-move is not framed");
      }
    }
    if (!found) std::fprintf(stderr, "pair %s '%s' '%s'\n", number.c_str(), pair.white.c_str(), pair.black.c_str());
    Require(found, "a pair is on no page whole, or out of order");
    for (const auto& [half, clock] : halves)
      for (const std::string* date : {&clock->received, &clock->sent})
        Require(date->empty() || shown.count(*date) > 0, "a date is on no page");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  unsigned seed = 0;
  for (int i = 0; i < 4; ++i) seed = seed << 8 | in.Byte();
  const int plies = in.Byte();
  const std::uint8_t flags = in.Byte();
  const int narrow = 8 + in.Byte() % 24;
  TimeControl control;
  control.Moves = static_cast<std::int16_t>(in.Byte() % 41);
  control.Days = static_cast<std::int16_t>(in.Byte() % 121);
  control.MaxPerMove = static_cast<std::int16_t>(in.Byte() % 31);
  const int leaves = in.Byte() % 8;

  const std::int16_t notation = (flags & 1) != 0 ? kLongAlgebraic : kAbbreviated;
  auto game = std::make_unique<ChessGame>();
  support::NewGame(*game, notation);
  support::MoveEntry entry(*game);
  const support::ModelGame model = support::RandomGame(seed, plies);
  char side = 'W';
  for (const support::ModelMove& m : model.moves) {
    const std::string& text = notation == kAbbreviated ? m.abv : m.lng;
    Require(entry.Add(text.c_str(), side, m.promote != 0 ? m.promote : 'Q') == 1, "a model move was refused");
    side = side == 'W' ? 'B' : 'W';
  }
  if ((flags & 0x40) != 0) entry.Add((flags & 0x80) != 0 ? "draw" : "resigns", side);
  if ((flags & 0xC0) == 0x80) game->PutResolution(side == 'W' ? kBlackWon : kWhiteWon);

  // The clock: a dated half-move is received on a day after the last one's
  // Sent, and sent its days later.
  game->Clock.Control = control;
  ClockDate day = MakeDate(2026, 1, 1);
  for (const ClockRow& row : ClockRows(*game)) {
    const std::uint8_t b = in.Byte();
    if (b == 0) continue;
    HalfMoveClock clock;
    clock.Used = static_cast<std::int16_t>(b % 40);
    if ((b & 0x80) != 0) {
      clock.Received = DateOfDay(DayNumber(day) + 1 + (b >> 5 & 3));
      clock.Sent = DateOfDay(DayNumber(clock.Received) + clock.Used);
      day = clock.Sent;
    }
    const int place = row.Pair;
    PutClockAt(*game, place, row.Side, clock);
  }
  for (int i = 0; i < leaves; ++i) {
    const std::uint8_t b = in.Byte();
    const ClockDate from = DateOfDay(DayNumber(MakeDate(2026, 1, 1)) + in.Byte() * 2);
    game->Clock.Leave((b & 1) != 0 ? 'B' : 'W').push_back(LeavePeriod{from, DateOfDay(DayNumber(from) + (b >> 1))});
  }
  RecountClock(*game);
  game->PutPlayerW(in.Text().c_str());
  game->PutPlayerB(in.Text().c_str());
  game->PutEvent(in.Text().c_str());
  game->PutDate(in.Text().c_str());
  game->PutOpening(in.Text().c_str());
  game->PutComment(in.Text().c_str());

  static const int kPapers[4][2] = {{5953, 8419}, {6120, 7920}, {2976, 4195}, {kCardWidth, kCardHeight}};
  const int* paper = kPapers[flags >> 4 & 3];
  const TextMeasure measure = MeasureOf(narrow);
  const PrintNotation printed[] = {PrintNotation::AsRecorded, PrintNotation::Abbreviated, PrintNotation::Long,
                                   PrintNotation::Numeric};
  const PrintNotation chosen = printed[seed % 4];

  const SheetFacts sheet = GatherSheet(*game, (flags & 2) != 0, chosen);
  std::size_t halves = 0;
  for (const SheetPair& p : sheet.pairs) halves += !p.white.empty() + !p.black.empty();
  Require(halves == ClockRows(*game).size(), "the sheet's facts lost a half-move");
  std::size_t over = 0;
  for (const SheetPair& p : sheet.pairs) over += p.whiteClock.over + p.blackClock.over;
  Require(sheet.oversteps.size() == GameOversteps(*game).size() && over <= sheet.oversteps.size(),
          "the oversteps are not the clock's");
  const std::vector<PrintPage> pages = LayoutScoreSheet(sheet, paper[0], paper[1], measure);
  CheckPages(pages, paper[0], paper[1], measure);
  CheckScore(sheet, pages);

  const CardFacts card = GatherCard(*game, (flags & 4) != 0 ? 'B' : 'W', chosen, (flags & 8) != 0);
  Require(card.refusal.empty() || card.reply.empty(), "a card both refused and sent");
  Require(!card.refusal.empty() || !card.reply.empty() || (flags & 8) != 0, "a card neither refused nor sent");
  if (card.refusal.empty()) {
    const std::vector<PrintPage> cards = LayoutMoveCard(card, paper[0], paper[1], measure);
    Require(cards.size() == 1, "a card of more than one page");
    CheckPages(cards, paper[0], paper[1], measure);
    bool replied = card.reply.empty();
    for (const Placed& t : TextsOf(cards)) replied = replied || t.item->text == card.reply;
    Require(replied, "the card does not carry its reply");
  }
  return 0;
}
