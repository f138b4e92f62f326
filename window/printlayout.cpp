#include "printlayout.h"

#include "encoding.h"

#include <algorithm>
#include <functional>

namespace {

// Decipoints are tenths of a point, 720 to the inch, so 25.4 mm comes to 720.
constexpr int MM(double mm) { return MillimetresToDecipoints(mm); }

// Font sizes are in decipoints like the positions, so 95 is 9.5 points; true makes the type bold.
const TPrintFont kTitle{130, true};
const TPrintFont kLabel{80, true};
const TPrintFont kBody{95, false};
const TPrintFont kBodyBold{95, true};
const TPrintFont kSmall{75, false};
const TPrintFont kPageNumber{80, false};
// The number of pairs a short score puts in one column before it begins the next.
constexpr int kShortColumn = 20;

// Lines stand 1.3 times the type size apart. Multiplying first keeps the precision in whole
// numbers: 95 gives 1235 / 10 = 123.
int LineHeight(const TPrintFont& font) { return font.size * 13 / 10; }

// A page being filled: every text is cut to its box.
class PageBuilder {
 public:
  explicit PageBuilder(const TextMeasure& measure) : measure_(measure) {}

  int Width(const std::string& text, const TPrintFont& font) const { return measure_(text, font); }
  const TextMeasure& Measure() const { return measure_; }

  // The text, cut with "..." where it is wider than w; returns the width it takes.
  int Text(int x, int y, int w, const std::string& text, const TPrintFont& font, PrintAlign align = PrintAlign::Left) {
    PrintItem item;
    item.kind = PrintItem::Kind::Text;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = LineHeight(font);
    // The item keeps the full box in w, not the width of the cut text, because right and centre
    // alignment need the box.
    item.text = Fit(text, font, w);
    item.font = font;
    item.align = align;
    const int used = Width(item.text, font);
    // A text that is empty, or cut to nothing, adds no item to the page. Code that needs an item
    // to exist has to push it itself, as SheetHeader does for the page number.
    if (!item.text.empty()) page.push_back(item);
    return used;
  }
  // The end point is stored as an extent from the start, so w or h is negative for a line drawn
  // leftwards or upwards, as in the cutting marks and the tick's cross.
  void Line(int x1, int y1, int x2, int y2, int pen) { Box(PrintItem::Kind::Line, x1, y1, x2 - x1, y2 - y1).pen = pen; }
  void Frame(int x, int y, int w, int h, int pen) { Box(PrintItem::Kind::Frame, x, y, w, h).pen = pen; }
  void Fill(int x, int y, int w, int h, int grey, const std::string& name = std::string()) {
    PrintItem& item = Box(PrintItem::Kind::Fill, x, y, w, h);
    item.grey = grey;
    // Holds the square's name in a diagram; FindDiagramSquare searches for it.
    item.text = name;
  }
  void Piece(int x, int y, int size, char color, char piece) {
    PrintItem& item = Box(PrintItem::Kind::Piece, x, y, size, size);
    item.color = color;
    item.piece = piece;
  }
  // A new item of the kind on the page, at x, y with the extent w, h.
  PrintItem& Box(PrintItem::Kind kind, int x, int y, int w, int h) {
    PrintItem item;
    item.kind = kind;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    page.push_back(item);
    // The reference points into the page's vector and holds until the next item is added, so
    // callers set their remaining fields at once.
    return page.back();
  }

  // Takes characters off the end until the rest and the dots fit together. Where not even one
  // character fits beside the dots, the result is empty rather than dots alone. Trailing spaces go
  // too, so the dots follow a word directly.
  std::string Fit(const std::string& text, const TPrintFont& font, int w) const {
    if (Width(text, font) <= w) return text;
    std::string cut = text;
    // Whole characters come off, never a part of one.
    while (!cut.empty() && Width(cut + "...", font) > w) cut.resize(encoding::FitBytes(cut, cut.size() - 1));
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut.empty() ? std::string() : cut + "...";
  }

  // The text in lines no wider than w: broken at its line breaks, then
  // between words, and inside a word too long for a line.
  std::vector<std::string> Wrap(const std::string& text, const TPrintFont& font, int w) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The test includes start == size, so an empty text gives one empty line and "a\n" gives "a"
    // and an empty line.
    while (start <= text.size()) {
      // The minimum turns npos, for a last paragraph without a line break, into the end of the
      // text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string paragraph = text.substr(start, end - start);
      std::string line;
      std::size_t i = 0;
      while (i < paragraph.size()) {
        std::size_t j = paragraph.find(' ', i);
        if (j == std::string::npos) j = paragraph.size();
        std::string word = paragraph.substr(i, j - i);
        // A second space in a row yields an empty word, which puts that space back inside a line;
        // at the start of a line it vanishes.
        const std::string tried = line.empty() ? word : line + " " + word;
        if (Width(tried, font) <= w) {
          line = tried;
        } else {
          if (!line.empty()) lines.push_back(line);
          line.clear();
          // A word of more than one character is cut between characters.
          while (Width(word, font) > w && encoding::FitBytes(word, word.size() - 1) > 0) {
            // Finds the longest beginning of the word that fits, but takes at least one character
            // even when that is wider than w. So the word gets shorter in each round and the loop
            // ends.
            std::size_t k = encoding::FitBytes(word, word.size() - 1);
            while (Width(word.substr(0, k), font) > w && encoding::FitBytes(word, k - 1) > 0)
              k = encoding::FitBytes(word, k - 1);
            lines.push_back(word.substr(0, k));
            word.erase(0, k);
          }
          // What is left of a cut word opens the new line, and the next words may join it.
          line = word;
        }
        i = j + 1;
      }
      lines.push_back(line);
      if (end >= text.size()) break;
      start = end + 1;
    }
    return lines;
  }

  PrintPage page;

 private:
  // A reference, so the caller's measure must outlive the builder.
  const TextMeasure& measure_;
};

// ---------------------------------------------------------------- the sheet

struct SheetGeometry {
  // The edges of the printable area as page coordinates, not margin widths.
  int left, right, top, bottom;
};

// The header every page of the sheet begins with; returns where the page
// goes on below it. The page number is filled in once the pages are counted.
// Under the players come the time control and the leave where the game has
// them, and the note, when there is one.
int SheetHeader(PageBuilder& b, const SheetFacts& facts, const SheetGeometry& g, const std::string& note,
                std::size_t& pageNumberItem) {
  const int width = g.right - g.left;
  int y = g.top;
  b.Text(g.left, y, width * 2 / 3, "Correspondence Chess Score Sheet", kTitle);
  pageNumberItem = b.page.size();
  PrintItem number;
  number.kind = PrintItem::Kind::Text;
  number.x = g.left + width / 2;
  number.y = y + (LineHeight(kTitle) - LineHeight(kPageNumber)) / 2;
  number.w = width - width / 2;
  number.h = LineHeight(kPageNumber);
  number.font = kPageNumber;
  number.align = PrintAlign::Right;
  b.page.push_back(number);
  y += LineHeight(kTitle) + MM(1);
  b.Line(g.left, y, g.right, y, 12);
  y += MM(2);

  const int gap = MM(6);
  const int half = (width - gap) / 2;
  int labelW = 0;
  for (const char* l : {"White", "Black", "Event", "Date", "Opening", "Control", "Leave"})
    labelW = std::max(labelW, b.Width(l, kLabel));
  labelW += MM(3);
  const int row = LineHeight(kBody) + MM(0.5);
  const int labelDrop = (LineHeight(kBody) - LineHeight(kLabel)) * 3 / 4;
  auto field = [&](int x, int yy, int w, const char* label, const std::string& value, const TPrintFont& font) {
    b.Text(x, yy + labelDrop, labelW, label, kLabel);
    b.Text(x + labelW, yy, w - labelW, value, font);
  };
  field(g.left, y, half, "White", facts.white, kBodyBold);
  field(g.left + half + gap, y, half, "Event", facts.event, kBody);
  y += row;
  field(g.left, y, half, "Black", facts.black, kBodyBold);
  field(g.left + half + gap, y, half, "Date", facts.date, kBody);
  y += row;
  field(g.left, y, width, "Opening", facts.opening, kBody);
  y += row;
  if (!facts.control.empty()) {
    field(g.left, y, width, "Control", facts.control, kBody);
    y += row;
  }
  if (!facts.leave.empty()) {
    // Two lines at most, the second cut where the periods go on.
    std::vector<std::string> lines = b.Wrap(facts.leave, kBody, width - labelW);
    if (lines.size() > 2) {
      std::string rest;
      for (std::size_t i = 1; i < lines.size(); ++i) rest += (i > 1 ? " " : "") + lines[i];
      lines.resize(2);
      lines[1] = rest;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      field(g.left, y, width, i == 0 ? "Leave" : "", lines[i], kBody);
      y += row;
    }
  }
  if (!note.empty()) {
    for (const std::string& line : b.Wrap(note, kSmall, width)) {
      b.Text(g.left, y, width, line, kSmall);
      y += LineHeight(kSmall);
    }
    y += MM(0.5);
  }
  y += MM(0.5);
  b.Line(g.left, y, g.right, y, 6);
  return y + MM(3);
}

// Where a page goes on below its header.
int SheetHeaderHeight(const PageBuilder& b, const SheetFacts& facts, const SheetGeometry& g, const std::string& note) {
  PageBuilder scratch(b.Measure());
  std::size_t unused = 0;
  return SheetHeader(scratch, facts, g, note, unused);
}

// What a column of pairs shows of each half-move: the move; the days it
// used; the dates it was received and sent.
struct ScoreCells {
  bool days = false, dates = false;
  bool moves = true;
};

// The widths of one column of pairs in a font size.
struct ScoreColumns {
  ScoreCells cells;
  TPrintFont move, clock, heading;
  int number = 0, half = 0, moveW = 0, receivedW = 0, sentW = 0, daysW = 0, gap = 0, width = 0;
  int count = 0;
  int row = 0;
  bool fits = false;  // count columns stand in the width
};

// A half's cells from its left edge: the move, then Received, Sent, Days.
int ReceivedAt(const ScoreColumns& c) { return c.cells.moves ? c.moveW + c.gap : 0; }
int SentAt(const ScoreColumns& c) { return ReceivedAt(c) + c.receivedW + c.gap; }
int DaysAt(const ScoreColumns& c) { return c.cells.dates ? SentAt(c) + c.sentW + c.gap : ReceivedAt(c); }
// Where each half starts, from the column's left edge.
int HalfAt(const ScoreColumns& c, int side) { return c.number + c.gap + side * (c.half + 2 * c.gap); }

void SetWidths(ScoreColumns& c) {
  c.half = c.cells.days ? DaysAt(c) + c.daysW : c.cells.dates ? SentAt(c) + c.sentW : c.moveW;
  // The frame of an overstep stands a little beyond the half on either side.
  c.width = HalfAt(c, 1) + c.half + c.gap / 2;
}

ScoreColumns MeasureColumns(const PageBuilder& b, const SheetFacts& facts, int size, ScoreCells cells) {
  ScoreColumns c;
  c.cells = cells;
  c.move = TPrintFont{size, false};
  c.clock = TPrintFont{size * 4 / 5, false};
  c.heading = TPrintFont{size * 4 / 5, true};
  c.gap = size / 2;
  // The widest of the numbers: a font's digits need not be alike.
  c.number = b.Width("1.", c.move);
  for (const SheetPair& p : facts.pairs) c.number = std::max(c.number, b.Width(std::to_string(p.number) + ".", c.move));
  c.moveW = cells.moves ? std::max(b.Width("White", c.heading), b.Width("Black", c.heading)) : 0;
  // Without the moves, the sides are named over the dates.
  c.receivedW = cells.moves ? b.Width("Received", c.heading)
                            : std::max(b.Width("White received", c.heading), b.Width("Black received", c.heading));
  c.sentW = b.Width("Sent", c.heading);
  c.daysW = b.Width("Days", c.heading);
  for (const SheetPair& p : facts.pairs) {
    if (cells.moves) c.moveW = std::max({c.moveW, b.Width(p.white, c.move), b.Width(p.black, c.move)});
    for (const PrintedClock* k : {&p.whiteClock, &p.blackClock}) {
      if (cells.dates) {
        c.receivedW = std::max(c.receivedW, b.Width(k->received, c.clock));
        c.sentW = std::max(c.sentW, b.Width(k->sent, c.clock));
      }
      if (cells.days) c.daysW = std::max(c.daysW, b.Width(k->days, c.clock));
    }
  }
  SetWidths(c);
  c.row = LineHeight(c.move) + size / 6;
  return c;
}

// The largest type, down to a small one, in which least columns of pairs
// with these cells fit; not fitting, the smallest.
ScoreColumns ChooseColumns(const PageBuilder& b, const SheetFacts& facts, int width, int columnGap, ScoreCells cells,
                           int least) {
  ScoreColumns c;
  for (int size : {100, 92, 85, 78, 72, 66}) {
    c = MeasureColumns(b, facts, size, cells);
    c.fits = least * c.width + (least - 1) * columnGap <= width;
    if (c.fits) break;
  }
  c.count = c.fits ? std::clamp((width + columnGap) / (c.width + columnGap), least, 4) : least;
  return c;
}

// Columns that do not fit even alone: the moves' cells narrowed until one does.
void CutToWidth(ScoreColumns& c, int width) {
  if (c.fits) return;
  c.moveW = std::max(0, c.moveW - (c.width - width + 1) / 2);
  SetWidths(c);
}

void ScoreHeading(PageBuilder& b, const ScoreColumns& c, int x, int y) {
  for (int side = 0; side < 2; ++side) {
    const int at = x + HalfAt(c, side);
    if (c.cells.moves) b.Text(at, y, c.moveW, side == 0 ? "White" : "Black", c.heading);
    if (c.cells.dates) {
      const char* received = c.cells.moves ? "Received" : side == 0 ? "White received" : "Black received";
      b.Text(at + ReceivedAt(c), y, c.receivedW, received, c.heading);
      b.Text(at + SentAt(c), y, c.sentW, "Sent", c.heading);
    }
    if (c.cells.days) b.Text(at + DaysAt(c), y, c.daysW, "Days", c.heading, PrintAlign::Right);
  }
}

// One pair; a half-move at which an overstep falls stands in a frame.
void ScoreRow(PageBuilder& b, const ScoreColumns& c, const SheetPair& p, int x, int y) {
  b.Text(x, y, c.number, std::to_string(p.number) + ".", c.move, PrintAlign::Right);
  const int clockDrop = (LineHeight(c.move) - LineHeight(c.clock)) * 3 / 4;
  const std::pair<const std::string*, const PrintedClock*> halves[] = {{&p.white, &p.whiteClock},
                                                                       {&p.black, &p.blackClock}};
  for (int side = 0; side < 2; ++side) {
    const auto& [move, clock] = halves[side];
    const int at = x + HalfAt(c, side);
    if (c.cells.moves) b.Text(at, y, c.moveW, *move, c.move);
    if (c.cells.dates) {
      b.Text(at + ReceivedAt(c), y + clockDrop, c.receivedW, clock->received, c.clock);
      b.Text(at + SentAt(c), y + clockDrop, c.sentW, clock->sent, c.clock);
    }
    if (c.cells.days) b.Text(at + DaysAt(c), y + clockDrop, c.daysW, clock->days, c.clock, PrintAlign::Right);
    if (clock->over) b.Frame(at - c.gap / 3, y, c.half + 2 * (c.gap / 3), LineHeight(c.move), 8);
  }
}

// The position: squares, pieces, a frame and the coordinates, oriented as
// the board is shown. Returns its height.
int Diagram(PageBuilder& b, const BoardFacts& board, int x, int y, int square) {
  const int side = 8 * square;
  for (int rank = 0; rank < 8; ++rank) {
    for (int file = 0; file < 8; ++file) {
      // Turns board indexes into places counted from the top left. For e4, file 4 and rank 3, that
      // is column 4, row 4 with White at the bottom, and column 3, row 3 when flipped.
      const int column = board.flipped ? 7 - file : file;
      const int row = board.flipped ? rank : 7 - rank;
      const int sx = x + column * square;
      const int sy = y + row * square;
      // An odd sum is light: a1 gives 0 and is dark, h1 gives 7 and is light.
      const bool light = (file + rank) % 2 == 1;
      const std::string name{static_cast<char>('a' + file), static_cast<char>('1' + rank)};
      // The square goes on the page before its piece, so that drawing in list order puts the piece
      // on top.
      b.Fill(sx, sy, square, square, light ? 255 : 178, name);
      if (board.piece[rank][file] != 0) b.Piece(sx, sy, square, board.color[rank][file], board.piece[rank][file]);
    }
  }
  b.Frame(x, y, side, side, 14);
  const TPrintFont coordinate{square * 2 / 5, false};
  const int labelH = LineHeight(coordinate);
  for (int k = 0; k < 8; ++k) {
    // k counts rows from the top, so the labels run 8 down to 1, or 1 down to 8 when flipped.
    const std::string rank(1, static_cast<char>(board.flipped ? '1' + k : '8' - k));
    // The rank labels lie to the left of x, so the caller has to leave at least 4 mm free there.
    b.Text(x - MM(4), y + k * square + (square - labelH) / 2, MM(3), rank, coordinate, PrintAlign::Centre);
    const std::string file(1, static_cast<char>(board.flipped ? 'h' - k : 'a' + k));
    b.Text(x + k * square, y + side + MM(1), square, file, coordinate, PrintAlign::Centre);
  }
  // LayoutScoreSheet works out this same height beforehand for blockH; the two must change
  // together.
  return side + MM(1) + labelH;
}

// The pairs in columns c, from y on, on as many pages as they take; returns
// where the page goes on below them.
int PlaceScore(PageBuilder& b, const SheetFacts& facts, const ScoreColumns& c, const SheetGeometry& g, int y,
               const std::function<int()>& startPage) {
  const int width = g.right - g.left;
  const int columnGap = MM(7);
  const int columnW = c.count > 1 ? (width - (c.count - 1) * columnGap) / c.count : width;
  const int headingH = LineHeight(c.heading) + MM(1);
  const int n = static_cast<int>(facts.pairs.size());
  int next = 0;
  int fresh = 0;  // pages begun in a row without a pair placed
  while (next < n) {
    const int rowsFree = (g.bottom - y - headingH) / c.row;
    if (rowsFree < 1) {
      // A header that leaves no room for a pair is given up on: a page of
      // nothing but the header helps nobody.
      if (++fresh > 1) return y;
      y = startPage();
      continue;
    }
    fresh = 0;
    const int left = n - next;
    // The last page's pairs stand in columns of even length.
    // A short score fills a column of some length before it starts the next.
    const int rows = left <= rowsFree * c.count ? std::min(rowsFree, std::max((left + c.count - 1) / c.count,
                                                                              std::min(left, kShortColumn)))
                                                : rowsFree;
    const int columns = std::min(c.count, (left + rows - 1) / rows);
    for (int col = 0; col < columns; ++col) {
      const int x = g.left + col * (columnW + columnGap);
      ScoreHeading(b, c, x, y);
      b.Line(x, y + headingH - MM(0.5), x + std::min(c.width, columnW), y + headingH - MM(0.5), 5);
      for (int r = 0; r < rows; ++r) {
        const int index = next + col * rows + r;
        if (index < n) ScoreRow(b, c, facts.pairs[index], x, y + headingH + r * c.row);
      }
    }
    next += std::min(left, rows * columns);
    y += headingH + rows * c.row;
    if (next < n) y = startPage();
  }
  return y;
}

}  // namespace

std::vector<PrintPage> LayoutScoreSheet(const SheetFacts& facts, int pageWidth, int pageHeight,
                                        const TextMeasure& measure) {
  const SheetGeometry g{MM(15), pageWidth - MM(15), MM(13), pageHeight - MM(13)};
  const int width = g.right - g.left;
  std::vector<PrintPage> pages;
  std::vector<std::size_t> numberItems;
  PageBuilder b(measure);

  // The columns: every cell in two columns or more where they fit; else the
  // moves and days in two, the dates following on pages of their own; else
  // the same in one column; at last the moves cut to it.
  const int columnGap = MM(7);
  const ScoreCells full{facts.hasDates, facts.hasDates};
  const ScoreCells daysOnly{facts.hasDates, false};
  ScoreColumns c;
  bool datesAfter = false;
  for (const int least : {2, 1}) {
    c = ChooseColumns(b, facts, width, columnGap, full, least);
    if (c.fits) break;
    if (!facts.hasDates) continue;
    c = ChooseColumns(b, facts, width, columnGap, daysOnly, least);
    datesAfter = true;
    if (c.fits) break;
    datesAfter = false;
  }
  if (!c.fits) c = ChooseColumns(b, facts, width, columnGap, full, 1);
  CutToWidth(c, width);
  const std::string note = datesAfter ? "The days of each move are in the score; its dates follow after the game." : "";

  auto startPage = [&] {
    if (!b.page.empty()) pages.push_back(std::move(b.page));
    b.page.clear();
    std::size_t numberItem = 0;
    const int y = SheetHeader(b, facts, g, note, numberItem);
    numberItems.push_back(numberItem);
    return y;
  };
  int y = PlaceScore(b, facts, c, g, startPage(), startPage);

  // The end of the game: the diagram, and beside it the result and the totals.
  const int square = MM(7.5);
  const int board = 8 * square;
  const int blockH = board + MM(1) + LineHeight(TPrintFont{square * 2 / 5, false}) + MM(2);
  y += MM(5);
  if (y + blockH > g.bottom) y = startPage();
  const int boardX = g.left + MM(5);
  if (y + blockH <= g.bottom) {
    Diagram(b, facts.board, boardX, y, square);
    const int textX = boardX + board + MM(10);
    const int textW = g.right - textX;
    int ty = y;
    const std::string result = facts.result.empty() ? "Game in progress" : facts.result;
    b.Text(textX, ty, textW, "Result", kLabel);
    ty += LineHeight(kLabel);
    b.Text(textX, ty, textW, result, kTitle);
    ty += LineHeight(kTitle) + MM(3);
    b.Text(textX, ty, textW, facts.totals.label, kLabel);
    ty += LineHeight(kLabel);
    b.Text(textX, ty, textW, "White  " + facts.totals.white, kBody);
    ty += LineHeight(kBody);
    b.Text(textX, ty, textW, "Black  " + facts.totals.black, kBody);
    ty += LineHeight(kBody) + MM(3);
    b.Text(textX, ty, textW, "Position", kLabel);
    ty += LineHeight(kLabel);
    b.Text(textX, ty, textW, facts.lastMove.empty() ? "at the start" : "after " + facts.lastMove, kBody);
    y += blockH;
  }

  // A block of text under a label below: on the next page when it fits
  // there and not here, in lines that go on to further pages when it fills
  // more than a page.
  const int pageRoom = g.bottom - SheetHeaderHeight(b, facts, g, note);
  auto textBlock = [&](const char* label, const std::vector<std::string>& lines) {
    y += MM(3);
    const int blockH = LineHeight(kLabel) + MM(0.5) + static_cast<int>(lines.size()) * LineHeight(kBody);
    if (y + blockH > g.bottom && (blockH <= pageRoom || y + LineHeight(kLabel) + 3 * LineHeight(kBody) > g.bottom))
      y = startPage();
    if (y + LineHeight(kLabel) + LineHeight(kBody) > g.bottom) return;  // no page has room for it
    b.Text(g.left, y, width, label, kLabel);
    y += LineHeight(kLabel) + MM(0.5);
    for (const std::string& line : lines) {
      if (y + LineHeight(kBody) > g.bottom) y = startPage();
      if (y + LineHeight(kBody) > g.bottom) return;
      b.Text(g.left, y, width, line, kBody);
      y += LineHeight(kBody);
    }
  };
  if (!facts.oversteps.empty()) {
    std::vector<std::string> lines;
    for (const std::string& o : facts.oversteps) {
      const std::vector<std::string> wrapped = b.Wrap(o, kBody, width);
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    textBlock("Oversteps of the time control (framed in the score)", lines);
  }
  if (!facts.conditionals.empty()) {
    std::vector<std::string> lines;
    for (const std::string& c : facts.conditionals) {
      const std::vector<std::string> wrapped = b.Wrap(c, kBody, width);
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    textBlock(("Conditional moves, sent with " + facts.lastMove).c_str(), lines);
  }
  if (!facts.comment.empty()) textBlock("Comment", b.Wrap(facts.comment, kBody, width));

  // The dates, where the score had no room for them: every cell, on pages
  // of their own.
  if (datesAfter) {
    y = startPage();
    b.Text(g.left, y, width, "The dates of the moves", kLabel);
    y += LineHeight(kLabel) + MM(1);
    // The dates beside their moves where that fits, else by the pairs' numbers.
    ScoreColumns dates = ChooseColumns(b, facts, width, columnGap, full, 1);
    if (!dates.fits) dates = ChooseColumns(b, facts, width, columnGap, ScoreCells{true, true, false}, 1);
    CutToWidth(dates, width);
    PlaceScore(b, facts, dates, g, y, startPage);
  }
  pages.push_back(std::move(b.page));

  const std::string count = std::to_string(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p)
    pages[p][numberItems[p]].text = (facts.printed.empty() ? "" : "Printed " + facts.printed + "   ") + "Page " +
                                     std::to_string(p + 1) + " of " + count;
  return pages;
}

// ---------------------------------------------------------------- the card

namespace {

// Draws two strokes at each corner, pointing away from the card. They run from 2 to 9 mm outside
// its edges, so no mark lies on the card itself.
void CuttingMarks(PageBuilder& b, int x, int y, int w, int h) {
  const int near = MM(2);
  const int far = MM(9);
  for (const int cx : {x, x + w}) {
    for (const int cy : {y, y + h}) {
      // Left and top corners point to smaller coordinates, right and bottom ones to larger.
      const int dx = cx == x ? -1 : 1;
      const int dy = cy == y ? -1 : 1;
      b.Line(cx + dx * near, cy, cx + dx * far, cy, 5);
      b.Line(cx, cy + dy * near, cx, cy + dy * far, 5);
    }
  }
}

// A tick box with its text; ticked, it holds a cross.
int TickBox(PageBuilder& b, int x, int y, int right, const std::string& text, bool ticked, const TPrintFont& font) {
  const int box = font.size;
  const int top = y + (LineHeight(font) - box) / 2;
  b.Frame(x, top, box, box, 8);
  if (ticked) {
    b.Line(x + box / 5, top + box / 5, x + box * 4 / 5, top + box * 4 / 5, 12);
    b.Line(x + box / 5, top + box * 4 / 5, x + box * 4 / 5, top + box / 5, 12);
  }
  return box + MM(2) + b.Text(x + box + MM(2), y, std::min(MM(60), right - x - box - MM(2)), text, font);
}

// The conditional lines under the reply, in small type: three lines at
// most, the card's room; a longer tree says where the rest is. Returns the
// height reached.
constexpr int kCardConditionalLines = 3;
int CardConditionals(PageBuilder& b, const std::string& conditionals, int left, int at, int width) {
  if (conditionals.empty()) return at;
  std::vector<std::string> lines = b.Wrap("Conditional: " + conditionals, kSmall, width);
  if (static_cast<int>(lines.size()) > kCardConditionalLines) {
    lines.resize(kCardConditionalLines - 1);
    lines.push_back("... (more than the card holds: see the score sheet)");
  }
  for (const std::string& line : lines) {
    b.Text(left, at, width, line, kSmall);
    at += LineHeight(kSmall);
  }
  return at + MM(1);
}

}  // namespace

std::vector<PrintPage> LayoutMoveCard(const CardFacts& facts, int pageWidth, int pageHeight,
                                      const TextMeasure& measure) {
  PageBuilder b(measure);
  // A sheet of about the card's size is the card; a larger one carries it
  // with the marks to cut it out by.
  const bool onSheet = static_cast<long long>(pageWidth) * pageHeight >
                       static_cast<long long>(kCardWidth) * kCardHeight * 3 / 2;
  int x = 0;
  int y = 0;
  int w = pageWidth;
  int h = pageHeight;
  int pad = MM(8);
  if (onSheet) {
    x = MM(18);
    y = MM(18);
    w = kCardWidth;
    h = kCardHeight;
    pad = MM(7);
    CuttingMarks(b, x, y, w, h);
    b.Text(x, y + h + MM(10), w, "Cut along the marks at the corners.", kSmall, PrintAlign::Centre);
  }
  const int left = x + pad;
  const int right = x + w - pad;
  const int width = right - left;
  int labelW = 0;
  for (const char* l : {"Event", "Game", "From", "To", "Your move", "My reply", "Received", "Sent", "Days"})
    labelW = std::max(labelW, b.Width(l, kLabel));
  labelW += MM(3);
  const int row = LineHeight(kBody) + MM(1);
  const int labelDrop = (LineHeight(kBody) - LineHeight(kLabel)) * 3 / 4;
  auto label = [&](int lx, int ly, const char* text, int dropTo = LineHeight(kBody)) {
    b.Text(lx, ly + (dropTo - LineHeight(kLabel)) * 3 / 4, labelW, text, kLabel);
  };
  (void)labelDrop;

  int at = y + pad;
  b.Text(left, at, width, "Correspondence Chess", kTitle);
  if (!facts.printed.empty()) {
    b.Text(left, at + (LineHeight(kTitle) - LineHeight(kPageNumber)) / 2, width, "Printed " + facts.printed,
           kPageNumber, PrintAlign::Right);
  }
  at += LineHeight(kTitle) + MM(0.5);
  b.Line(left, at, right, at, 12);
  at += MM(2);

  label(left, at, "Event");
  b.Text(left + labelW, at, width - labelW, facts.event, kBody);
  at += row;
  label(left, at, "Game");
  std::string game = facts.game;
  if (!facts.date.empty()) game += ", " + facts.date;
  b.Text(left + labelW, at, width - labelW, game, kBody);
  at += row;
  const int half = width / 2;
  const auto sideName = [](char side) { return side == 'W' ? std::string(" (White)") : std::string(" (Black)"); };
  // The names are not cut: a long one goes on over further lines, three at
  // most (more than a name of the game's length takes on any card).
  const auto names = [&](const char* what, std::string name, char side) {
    label(left, at, what);
    for (char& c : name)
      if (static_cast<unsigned char>(c) < ' ') c = ' ';
    std::vector<std::string> lines = b.Wrap(name + sideName(side), kBodyBold, width - labelW);
    if (lines.size() > 3) {
      for (std::size_t i = 3; i < lines.size(); ++i) lines[2] += " " + lines[i];
      lines.resize(3);
    }
    for (const std::string& line : lines) {
      b.Text(left + labelW, at, width - labelW, line, kBodyBold);
      at += LineHeight(kBody);
    }
    at += row - LineHeight(kBody);
  };
  names("From", facts.from, facts.side);
  names("To", facts.to, facts.side == 'W' ? 'B' : 'W');
  b.Line(left, at, right, at, 6);
  at += MM(2.5);

  const TPrintFont theirs{125, false};
  const TPrintFont mine{160, true};
  label(left, at, "Your move", LineHeight(theirs));
  // A repeat says so at the right: "Repeat 1" and the day of the original.
  if (!facts.repeat.empty())
    b.Text(left, at + LineHeight(theirs) - LineHeight(kBodyBold), width, facts.repeat, kBodyBold, PrintAlign::Right);
  if (facts.theirMove.empty()) {
    b.Line(left + labelW, at + LineHeight(theirs) - MM(1), left + labelW + MM(40), at + LineHeight(theirs) - MM(1), 5);
  } else {
    b.Text(left + labelW, at, width - labelW, facts.theirMove, theirs);
  }
  at += LineHeight(theirs) + MM(1);
  label(left, at, "My reply", LineHeight(mine));
  if (facts.reply.empty()) {
    // The reply's number, and a line to write the move on.
    const int number =
        facts.replyNumber.empty() ? 0 : b.Text(left + labelW, at, width - labelW, facts.replyNumber + " ", mine);
    const int line = left + labelW + number;
    b.Line(line, at + LineHeight(mine) - MM(1), std::min(right, line + MM(40)), at + LineHeight(mine) - MM(1), 5);
  } else {
    b.Text(left + labelW, at, width - labelW, facts.reply, mine);
  }
  at += LineHeight(mine) + MM(1.5);
  at = CardConditionals(b, facts.conditionals, left, at, width);
  b.Line(left, at, right, at, 6);
  at += MM(2.5);

  // The reply's dates and days: written out where the game has them, a
  // line to write on where not.
  const int third = width / 3;
  const std::pair<const char*, const std::string*> cells[] = {
      {"Received", &facts.replyClock.received}, {"Sent", &facts.replyClock.sent}, {"Days", &facts.replyClock.days}};
  for (int k = 0; k < 3; ++k) {
    const int cx = left + k * third;
    const int cellW = third - MM(3);
    const int lw = b.Width(cells[k].first, kLabel) + MM(2);
    b.Text(cx, at + (LineHeight(kBody) - LineHeight(kLabel)) * 3 / 4, lw, cells[k].first, kLabel);
    if (cells[k].second->empty()) {
      b.Line(cx + lw, at + LineHeight(kBody) - MM(0.5), cx + cellW, at + LineHeight(kBody) - MM(0.5), 5);
    } else {
      b.Text(cx + lw, at, cellW - lw, *cells[k].second, kBody);
    }
  }
  at += row + MM(1);
  {
    const int lw = b.Width(facts.totals.label, kLabel) + MM(3);
    b.Text(left, at + (LineHeight(kBody) - LineHeight(kLabel)) * 3 / 4, lw, facts.totals.label, kLabel);
    const int cellW = (width - lw) / 2;
    b.Text(left + lw, at, cellW - MM(2), "White " + facts.totals.white, kBody);
    b.Text(left + lw + cellW, at, cellW, "Black " + facts.totals.black, kBody);
  }
  at += row + MM(1.5);

  const int used = TickBox(b, left, at, right, "I offer a draw", facts.drawOffer, kBody);
  TickBox(b, left + std::max(used + MM(8), half), at, right, "I resign", facts.resigns, kBody);

  // The signature at the foot of the card.
  const int foot = y + h - pad - MM(1);
  const int sigW = b.Width("Signature", kLabel) + MM(2);
  b.Text(left + half, foot - LineHeight(kLabel), sigW, "Signature", kLabel);
  b.Line(left + half + sigW, foot, right, foot, 5);
  return {std::move(b.page)};
}

// Finds a square by the name Diagram gave its fill, so the place is right for a flipped board too.
// file and rank count from 0: 4 and 3 look for "e4". On a page without the diagram it returns
// false and leaves x, y and size untouched.
bool FindDiagramSquare(const PrintPage& page, int file, int rank, int& x, int& y, int& size) {
  const std::string name{static_cast<char>('a' + file), static_cast<char>('1' + rank)};
  for (const PrintItem& item : page) {
    if (item.kind == PrintItem::Kind::Fill && item.text == name) {
      x = item.x;
      y = item.y;
      size = item.w;
      return true;
    }
  }
  return false;
}
