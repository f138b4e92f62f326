// The measures of a printed page, plain data that a page layout is made of
// without knowing the printer: decipoints and the fonts of the text family.
#pragma once

// A page's coordinates are decipoints, 1/720 inch, from the sheet's top-left
// corner, whatever the resolution of the printer.
constexpr int kDecipointsPerInch = 720;
constexpr int MillimetresToDecipoints(double mm) { return static_cast<int>(mm * kDecipointsPerInch / 25.4 + 0.5); }

struct TPrintFont {
  int size = 100;  // the em, in decipoints: 100 is 10 points
  bool bold = false;
};
