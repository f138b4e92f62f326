// Printing: a device context over a printed page, with the drawing
// operations of the screen's and a few for lines and boxes; a printout that
// lays out and draws its pages; a PDF file, the print dialog and the print
// preview as the places a printout goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dc.h"
#include "printunits.h"

class QPainter;
class TWindow;

class TPrintDC : public TDC {
 public:
  // painter draws on the device; its coordinates become decipoints.
  TPrintDC(QPainter& painter, int pageWidth, int pageHeight);

  // The whole sheet, in decipoints.
  int PageWidth() const { return pageWidth_; }
  int PageHeight() const { return pageHeight_; }

  // The font of the following texts, in the program's one text family.
  void SelectFont(const TPrintFont& font);
  // How wide a text is in a font, without selecting it.
  int GetTextWidth(const char* text, const TPrintFont& font) const;
  using TDC::GetTextWidth;

  // Lines and boxes, their pens in decipoints; grey from 0 (black) to 255 (white).
  void Line(int x1, int y1, int x2, int y2, int pen);
  void Rectangle(int x, int y, int w, int h, int pen);
  void FillRect(int x, int y, int w, int h, int grey);
  // One character of the text family (a code point beyond Latin-1 too),
  // centred in the box, as high as the box, in the grey given.
  void Symbol(int x, int y, int w, int h, char32_t code, int grey);

 private:
  QPainter& painter_;
  int pageWidth_;
  int pageHeight_;
};

// What is printed: it lays out its pages for the sheet of the context it is
// given, then draws them one by one.
class TPrintout {
 public:
  virtual ~TPrintout() = default;
  // The document's name, for the print queue and the preview's title.
  virtual std::string Title() const = 0;
  // Lays the pages out for dc's sheet and returns how many there are.
  virtual int Paginate(TPrintDC& dc) = 0;
  // Draws page 1, 2, ... of the last layout.
  virtual void PrintPage(TPrintDC& dc, int page) = 0;
};

enum class PaperSize { A4, Letter, A6 };

struct TPrintSetup {
  PaperSize paper = PaperSize::A4;
  bool landscape = false;
  // The topic F1 opens in the print and preview dialogs; none when 0.
  const char* helpFile = nullptr;
  unsigned long helpContext = 0;
};

// The paper of this place: Letter where the locale uses it, else A4.
PaperSize LocalPaper();
// The paper named on a command line: "A4", "Letter" or "A6" in any case.
bool PaperFromName(const std::string& name, PaperSize& paper);

// Writes the printout to a PDF file, whole or not at all. Returns an empty
// text, or why it was not written, naming the file ("NAME: Unable to write
// file", "NAME is read-only; it is left as it is").
std::string WritePdf(const std::string& path, const TPrintSetup& setup, TPrintout& printout);

// The standard print dialog (printer or PDF file, copies, page set-up), then
// the printout on what was chosen. IDOK when printed, IDCANCEL.
int RunPrintDialog(TWindow* owner, const TPrintSetup& setup, TPrintout& printout);
// The print preview, with its own buttons to set up and print.
int RunPrintPreview(TWindow* owner, const TPrintSetup& setup, TPrintout& printout);

// What a printout run from the command line needs of the window system: a
// text and font machinery without any display. Made once, before printing.
class TPrintSession {
 public:
  TPrintSession();
  ~TPrintSession();
  TPrintSession(const TPrintSession&) = delete;
  TPrintSession& operator=(const TPrintSession&) = delete;

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};
