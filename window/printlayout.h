// The printed pages as lists of boxes and texts, laid out from a game's
// facts for a sheet of paper. Plain data: drawn by the print commands,
// looked at directly by tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "printunits.h"
#include "printfacts.h"

enum class PrintAlign { Left, Centre, Right };

// One thing on a page, in decipoints from the sheet's top-left corner.
struct PrintItem {
  enum class Kind {
    Text,   // text in font, in the box x..x+w, its top at y; always fits its box
    Line,   // from (x, y) to (x + w, y + h), pen wide
    Frame,  // the outline of the box, pen wide
    Fill,   // the box in grey
    Piece,  // the piece color/piece filling the square box
  };
  Kind kind = Kind::Text;
  int x = 0, y = 0, w = 0, h = 0;
  std::string text;
  TPrintFont font;
  PrintAlign align = PrintAlign::Left;
  int pen = 0;
  int grey = 0;
  char color = 0, piece = 0;
};

using PrintPage = std::vector<PrintItem>;

// The width of a text (UTF-8) in a font, in decipoints.
using TextMeasure = std::function<int(const std::string&, const TPrintFont&)>;

// The score sheet: the header and page number on every page, the score in
// numbered pairs in as many columns as the width holds (two at least), then
// the totals, the result, the diagram of the position and the comment.
std::vector<PrintPage> LayoutScoreSheet(const SheetFacts& facts, int pageWidth, int pageHeight,
                                        const TextMeasure& measure);

// The move card, postcard size (A6 across). On a sheet as small as that it
// fills the sheet; on a larger one it stands in the top-left part with
// cutting marks at its corners.
std::vector<PrintPage> LayoutMoveCard(const CardFacts& facts, int pageWidth, int pageHeight,
                                      const TextMeasure& measure);

// The size of the card, across.
constexpr int kCardWidth = MillimetresToDecipoints(148);
constexpr int kCardHeight = MillimetresToDecipoints(105);

// The diagram's squares on a page: the box of the square of file (0 = a)
// and rank (0 = 1), from the page's items; false when the page has no
// diagram.
bool FindDiagramSquare(const PrintPage& page, int file, int rank, int& x, int& y, int& size);
