// Printing: File > Print Score Sheet and Print Move Card with their
// previews, and Options > My Name (--print-pdf is a runner of runners.cpp).
#include "print.h"
#include "gamesdesk.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "chessdia.h"
#include "chesswin.h"
#include "files.h"
#include "ids.h"
#include "myname.h"
#include "mynames.h"
#include "printer.h"
#include "printlayout.h"
#include "settings.h"
#include "today.h"

namespace {

// The glyphs of the text family: outlined pieces for White, solid for Black.
char32_t PieceGlyph(char piece, bool solid) {
  // The letters stand in the order of the Unicode chess symbols, so the index is the offset: N is
  // at 4, which gives 0x265E solid and 0x2658 outlined. Another letter gives 0.
  static const char kOrder[] = "KQRBNP";
  for (int i = 0; i < 6; ++i)
    if (kOrder[i] == piece) return (solid ? 0x265A : 0x2654) + static_cast<char32_t>(i);
  return 0;
}

void DrawItem(TPrintDC& dc, const PrintItem& item) {
  switch (item.kind) {
    case PrintItem::Kind::Text: {
      dc.SelectFont(item.font);
      // Measured after the font is selected, since the width depends on it. With x 100, w 60 and a
      // text 20 wide, Right starts at 140 and Centre at 120.
      const int width = dc.GetTextWidth(item.text.c_str());
      int x = item.x;
      if (item.align == PrintAlign::Right) x = item.x + item.w - width;
      if (item.align == PrintAlign::Centre) x = item.x + (item.w - width) / 2;
      dc.TextOut(x, item.y, item.text.c_str());
      break;
    }
    // For a line, w and h are the distances to its end point, so either may be 0.
    case PrintItem::Kind::Line: dc.Line(item.x, item.y, item.x + item.w, item.y + item.h, item.pen); break;
    case PrintItem::Kind::Frame: dc.Rectangle(item.x, item.y, item.w, item.h, item.pen); break;
    case PrintItem::Kind::Fill: dc.FillRect(item.x, item.y, item.w, item.h, item.grey); break;
    case PrintItem::Kind::Piece: {
      const char32_t solid = PieceGlyph(item.piece, true);
      if (solid == 0) break;
      // A White piece is the solid shape in white under the outlined one,
      // so that the dark squares do not show through it.
      const int inset = item.h / 20;
      // The margin is a twentieth of the height on each side: with h 100 the piece starts 5 in and
      // is 90 wide and high. The width of the item is not used.
      const int x = item.x + inset;
      const int y = item.y + inset;
      const int size = item.h - 2 * inset;
      if (item.color == 'W') {
        dc.Symbol(x, y, size, size, solid, 255);
        dc.Symbol(x, y, size, size, PieceGlyph(item.piece, false), 0);
      } else {
        dc.Symbol(x, y, size, size, solid, 0);
      }
      break;
    }
  }
}

// A printout made of laid-out pages.
class LayoutPrintout : public TPrintout {
 public:
  using Layout = std::function<std::vector<::PrintPage>(int, int, const TextMeasure&)>;
  // Only stores the layout function; the pages do not exist until Paginate has run with a device
  // to measure on.
  LayoutPrintout(std::string title, Layout layout) : title_(std::move(title)), layout_(std::move(layout)) {}

  std::string Title() const override { return title_; }
  int Paginate(TPrintDC& dc) override {
    // Holds the device by reference, so a layout may use it only during this call.
    const TextMeasure measure = [&dc](const std::string& text, const TPrintFont& font) {
      return dc.GetTextWidth(text.c_str(), font);
    };
    // Replaces the earlier pages, so paginating again for another page size starts afresh.
    pages_ = layout_(dc.PageWidth(), dc.PageHeight(), measure);
    return static_cast<int>(pages_.size());
  }
  void PrintPage(TPrintDC& dc, int page) override {
    // Pages count from 1, the vector from 0. Before Paginate, or for page 3 of 2, nothing is
    // drawn.
    if (page < 1 || page > static_cast<int>(pages_.size())) return;
    for (const PrintItem& item : pages_[page - 1]) DrawItem(dc, item);
  }

 private:
  std::string title_;
  Layout layout_;
  std::vector<::PrintPage> pages_;
};

std::string GameTitle(const ChessGame& game) {
  std::string title = game.GetPlayerW();
  title += " - ";
  title += game.GetPlayerB();
  return title == " - " ? std::string("Game") : title;
}

}  // namespace

std::unique_ptr<TPrintout> SheetPrintout(const ChessGame& game, bool flipped) {
  auto facts = std::make_shared<SheetFacts>(GatherSheet(game, flipped, PrintedNotation()));
  facts->printed = IsoDate(Today());
  return std::make_unique<LayoutPrintout>(
      "Score Sheet " + GameTitle(game),
      [facts](int w, int h, const TextMeasure& m) { return LayoutScoreSheet(*facts, w, h, m); });
}

// The card of the player's move to send; none, with the reason, when there
// is none and no blank reply is asked for.
std::unique_ptr<TPrintout> CardPrintout(const ChessGame& game, bool flipped, bool blankReply, std::string& refusal) {
  const char side = PlayerSide(game, MyNames(), flipped);
  auto facts = std::make_shared<CardFacts>(GatherCard(game, side, PrintedNotation(), blankReply));
  facts->printed = IsoDate(Today());
  refusal = facts->refusal;
  if (!refusal.empty()) return nullptr;
  return std::make_unique<LayoutPrintout>(
      "Move Card " + GameTitle(game),
      [facts](int w, int h, const TextMeasure& m) { return LayoutMoveCard(*facts, w, h, m); });
}

TPrintSetup SheetSetup() { return TPrintSetup{LocalPaper(), false, kHelpFile, HELP_PRINTING}; }
TPrintSetup CardSetup() { return TPrintSetup{PaperSize::A6, true, kHelpFile, HELP_PRINTING}; }

PrintNotation ChosenPrintNotation() { return PrintNotationFromName(ReadSetting(kPrintNotationKey, "recorded")); }

bool BlankReply() { return ReadSetting(kBlankReplyKey, "0") == "1"; }

PrintNotation PrintedNotation() {
  // The numeric setting overrides the chosen notation, which is read only when that setting is not
  // "1".
  return ReadSetting(kShowNumericSetting, "0") == "1" ? PrintNotation::Numeric : ChosenPrintNotation();
}

// What goes on paper is the real game: in analysis mode, the held one.
void ChessWindow::CmFilePrintSheet() { RunPrintDialog(this, SheetSetup(), *SheetPrintout(GameToSave(), IsFlipped == 1)); }

void ChessWindow::CmFilePreviewSheet() {
  // GameToSave also gives a held game the orientation on the screen. The printout is a temporary
  // destroyed at the end of this statement, so the callee must not keep it.
  RunPrintPreview(this, SheetSetup(), *SheetPrintout(GameToSave(), IsFlipped == 1));
}

// The card, or the reason there is none in a message box.
std::unique_ptr<TPrintout> ChessWindow::CardToPrint() {
  std::string refusal;
  std::unique_ptr<TPrintout> card = CardPrintout(GameToSave(), IsFlipped == 1, BlankReply(), refusal);
  if (card == nullptr) {
    const std::string text = refusal +
                             "\n\nTo print the card with an empty line to write the reply on, tick the box for it "
                             "in Options > My Name.";
    MessageBox(this, text.c_str(), "Move Card", MB_OK | MB_ICONEXCLAMATION);
  }
  return card;
}

void ChessWindow::CmFilePrintCard() {
  if (const std::unique_ptr<TPrintout> card = CardToPrint()) RunPrintDialog(this, CardSetup(), *card);
}

void ChessWindow::CmFilePreviewCard() {
  if (const std::unique_ptr<TPrintout> card = CardToPrint()) RunPrintPreview(this, CardSetup(), *card);
}

void ChessWindow::CmOptionsMyName() {
  // A hidden desk needs no refresh here, because Show lists the folder again.
  TMyNameDialog dialog(this, IDD_MYNAME);
  // The desk tells the player's side by these names.
  if (dialog.Execute() == IDOK && GamesDesk && GamesDesk->View().IsShown()) GamesDesk->Refresh();
}
