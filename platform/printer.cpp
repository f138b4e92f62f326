/*
 * Sends a printout to a PDF file, a printer or a preview through one drawing routine, PrintOn,
 * which scales the painter to decipoints, has the printout lay itself out and then draws the pages
 * asked for. The PDF way renders into memory and writes the file afterwards; the print dialog and
 * the preview prepare a QPrinter with the same layout and draw on it once the user has had a say.
 * While a ScriptedUser is active, neither dialog is built: its next path decides between a PDF and
 * a cancel. A run without a window needs a TPrintSession first, because fonts need a
 * QGuiApplication.
 */
#include "printer.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>
#include <QWidget>

#include <cstdlib>

#include "files.h"
#include "platform.h"
#include "prompts.h"
#include "seam.h"
#include "session.h"
#include "window.h"

namespace {

// The one text family of printed pages; fonts-dejavu-core is always there.
const char kFamily[] = "DejaVu Sans";

// The pixel size is in the painter's own units, which PrintOn makes decipoints, so size 100 is
// 100/720 inch, or 10 points. SelectFont and GetTextWidth both build their fonts here; a setting
// changed for one alone would make measured and drawn widths differ.
QFont MakeFont(const TPrintFont& printFont) {
  QFont font(QString::fromUtf8(kFamily));
  // Qt refuses a pixel size of zero or less, so such a size becomes 1.
  font.setPixelSize(printFont.size > 0 ? printFont.size : 1);
  font.setBold(printFont.bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  // No shaping keeps "fi" and "fl" from being joined
  // into ligatures, so that a PDF's text reads back as it was written.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// The width is in decipoints under PrintOn's scale: 10 is one point. Flat caps end a line exactly
// at its end points, and mitred joins keep the corners of boxes square.
QPen MakePen(int width, int grey = 0) {
  QPen pen(QColor(grey, grey, grey));
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// Margins are zero because the printout places everything from the sheet's corner itself. A paper
// that is neither Letter nor A6 becomes A4.
QPageLayout MakeLayout(const TPrintSetup& setup) {
  const QPageSize::PageSizeId id = setup.paper == PaperSize::Letter ? QPageSize::Letter
                                   : setup.paper == PaperSize::A6   ? QPageSize::A6
                                                                    : QPageSize::A4;
  return QPageLayout(QPageSize(id), setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Lays out and draws the printout on a device whose painting starts at the
// sheet's corner. Pages from..to (0 for all). The number of pages drawn,
// or -1 when the device cannot be painted on.
int PrintOn(QPagedPaintDevice& device, const QPageLayout& layout, TPrintout& printout, int from = 0, int to = 0) {
  QPainter painter;
  if (!painter.begin(&device)) return -1;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The full rectangle already has width and height exchanged for landscape.
  const QRectF sheet = layout.fullRectPoints();
  // At 1200 dots per inch the scale is 1200 / 720, about 1.67 dots to a decipoint, so 720 units
  // span an inch on any device.
  const QTransform toDecipoints =
      QTransform::fromScale(device.logicalDpiX() / double(kDecipointsPerInch),
                            device.logicalDpiY() / double(kDecipointsPerInch));
  painter.setTransform(toDecipoints);
  // A point is ten decipoints: A4 upright, 595 by 842 points, gives a page of 5950 by 8420.
  TPrintDC dc(painter, static_cast<int>(sheet.width() * 10 + 0.5), static_cast<int>(sheet.height() * 10 + 0.5));
  // Must come before the first PrintPage, which draws from this layout, and it also gives the
  // count that limits the range below.
  const int pages = printout.Paginate(dc);
  // Zero leaves an end of the range open, and an end past the last page is cut back. Pages 2 to 9
  // of a printout of 5 draw 2 to 5 and return 4; a start beyond the last page draws nothing and
  // returns 0.
  const int first = from > 0 ? from : 1;
  const int last = to > 0 && to < pages ? to : pages;
  int drawn = 0;
  for (int page = first; page <= last; ++page) {
    // The device opens with its first page ready, so a new one is begun just between pages; doing
    // so before the first would put out a blank sheet.
    if (drawn > 0) device.newPage();
    // Whatever font, pen or transform a page sets is undone after it, so each page starts from the
    // state that Paginate left, with the scale set afresh.
    painter.save();
    painter.setTransform(toDecipoints);
    printout.PrintPage(dc, page);
    painter.restore();
    ++drawn;
  }
  painter.end();
  return drawn;
}

// Returns an empty text on success, else the reason. pages gets the number drawn, or -1 when
// painting could not begin; it keeps its count when the drawing worked but the file could not be
// written.
std::string WritePdfCounting(const std::string& path, const TPrintSetup& setup, TPrintout& printout, int& pages) {
  QByteArray bytes;
  {
    // The writer and the buffer both end with this block, so the bytes are complete and no longer
    // in use when they are copied below. Nothing touches the file on disk until then.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const QPageLayout layout = MakeLayout(setup);
    writer.setPageLayout(layout);
    // Must be set before PrintOn, which derives its scale from the writer's resolution.
    writer.setResolution(1200);
    writer.setTitle(QString::fromUtf8(printout.Title().c_str()));
    writer.setCreator(QStringLiteral("Pawnpost"));
    pages = PrintOn(writer, layout, printout);
    if (pages < 0) return path + ": the PDF could not be made";
  }
  // The length is passed along because a PDF may hold zero bytes, at which a plain C string would
  // end.
  const FileStatus status =
      WriteFileAtomically(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return status == FileStatus::Ok ? std::string() : Refusal(path, status);
}

// A scripted user answers in place of the dialogs: the printout goes to the
// PDF file named, or nowhere.
int AnswerForUser(ScriptedUser& user, bool preview, const TPrintSetup& setup, TPrintout& printout) {
  const std::string path = user.NextPrintPath();
  int pages = 0;
  // Stands unless a path was given; a successful write then replaces it with an empty text, which
  // is what makes the answer IDOK.
  std::string reason = "cancelled";
  if (!path.empty()) reason = WritePdfCounting(path, setup, printout, pages);
  user.RecordPrint(preview, printout.Title(), static_cast<int>(setup.paper), setup.landscape, pages, reason);
  // Without a help file F1 is not connected in the real dialogs, so no topic is recorded either.
  user.prints.back().helpContext = setup.helpFile != nullptr ? setup.helpContext : 0;
  return !path.empty() && reason.empty() ? IDOK : IDCANCEL;
}

// Full page mode puts the painter's origin at the sheet's corner instead of the printable area's,
// as PrintOn expects.
void SetUp(QPrinter& printer, const TPrintSetup& setup, TPrintout& printout) {
  printer.setPageLayout(MakeLayout(setup));
  printer.setFullPage(true);
  printer.setDocName(QString::fromUtf8(printout.Title().c_str()));
  printer.setCreator(QStringLiteral("Pawnpost"));
}

QWidget* OwnerWidget(TWindow* owner) {
  if (owner == nullptr) return nullptr;
  QWidget* w = owner->Widget();
  return w != nullptr ? w->window() : nullptr;
}

// F1 opens the printing topic, as in the program's own dialogs. The dialog
// waits on its owner only, so that the help viewer stays usable.
void OfferHelp(QDialog& dialog, TWindow* owner, const TPrintSetup& setup) {
  if (OwnerWidget(owner) != nullptr) dialog.setWindowModality(Qt::WindowModal);
  if (setup.helpFile == nullptr) return;
  // The shortcut keeps its own copy of the name and number, so it does not depend on setup. It is
  // a child of the dialog and goes with it.
  const std::string file = setup.helpFile;
  const unsigned long context = setup.helpContext;
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), &dialog), &QShortcut::activated, &dialog,
                   [owner, file, context] { Help(owner, file.c_str(), HELP_CONTEXT, context); });
}

int PrintOnPrinter(QPrinter& printer, TPrintout& printout) {
  // A page range chosen in the dialog; the printer makes the copies.
  const int from = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
  const int to = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
  // The layout is read back from the printer, not from the setup, because the user may have
  // changed paper or orientation in the dialog.
  return PrintOn(printer, printer.pageLayout(), printout, from, to);
}

}  // namespace

// Starts with the default TPrintFont and a black pen one point wide, so text drawn before any
// SelectFont has a known look.
TPrintDC::TPrintDC(QPainter& painter, int pageWidth, int pageHeight)
    : TDC(painter), painter_(painter), pageWidth_(pageWidth), pageHeight_(pageHeight) {
  SelectFont(TPrintFont{});
  painter_.setPen(MakePen(10));
}

void TPrintDC::SelectFont(const TPrintFont& font) { painter_.setFont(MakeFont(font)); }

// Since the font's pixel size is in decipoints, so is the width returned, whatever the device's
// resolution. A null text measures as an empty one.
int TPrintDC::GetTextWidth(const char* text, const TPrintFont& font) const {
  return QFontMetrics(MakeFont(font)).horizontalAdvance(QString::fromUtf8(text == nullptr ? "" : text));
}

// The pen is put back afterwards, so the colour of later texts stays as it was. The line lies
// centred on its coordinates: with a pen of 10, a level line at y 100 covers 95 to 105.
void TPrintDC::Line(int x1, int y1, int x2, int y2, int pen) {
  painter_.save();
  painter_.setPen(MakePen(pen));
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  painter_.restore();
}

// The outline straddles the box's edge, half the pen inside and half outside; the inside is left
// unpainted.
void TPrintDC::Rectangle(int x, int y, int w, int h, int pen) {
  painter_.save();
  painter_.setPen(MakePen(pen));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRectF(x, y, w, h));
  painter_.restore();
}

// No outline is drawn, so this covers exactly the box, unlike Rectangle.
void TPrintDC::FillRect(int x, int y, int w, int h, int grey) {
  painter_.fillRect(QRectF(x, y, w, h), QColor(grey, grey, grey));
}

// Takes over the family and style of the font now selected, but not its weight or size; the
// restore brings that font back for the texts that follow.
void TPrintDC::Symbol(int x, int y, int w, int h, char32_t code, int grey) {
  painter_.save();
  QFont font = painter_.font();
  font.setPixelSize(h > 0 ? h : 1);
  font.setBold(false);
  painter_.setFont(font);
  painter_.setPen(QColor(grey, grey, grey));
  painter_.drawText(QRectF(x, y, w, h), Qt::AlignCenter, QString::fromUcs4(&code, 1));
  painter_.restore();
}

PaperSize LocalPaper() {
  const QLocale::Territory t = QLocale::system().territory();
  const bool letter = t == QLocale::UnitedStates || t == QLocale::Canada || t == QLocale::Mexico ||
                      t == QLocale::Chile || t == QLocale::Colombia || t == QLocale::Venezuela ||
                      t == QLocale::Philippines || t == QLocale::PuertoRico;
  return letter ? PaperSize::Letter : PaperSize::A4;
}

// Leaves paper unchanged when the name is not known.
bool PaperFromName(const std::string& name, PaperSize& paper) {
  const QString n = QString::fromStdString(name).toLower();
  if (n == QLatin1String("a4")) {
    paper = PaperSize::A4;
  } else if (n == QLatin1String("letter")) {
    paper = PaperSize::Letter;
  } else if (n == QLatin1String("a6")) {
    paper = PaperSize::A6;
  } else {
    return false;
  }
  return true;
}

std::string WritePdf(const std::string& path, const TPrintSetup& setup, TPrintout& printout) {
  int pages = 0;
  return WritePdfCounting(path, setup, printout, pages);
}

int RunPrintDialog(TWindow* owner, const TPrintSetup& setup, TPrintout& printout) {
  if (ScriptedUser* user = ScriptedUser::Active()) return AnswerForUser(*user, false, setup, printout);
  QPrinter printer(QPrinter::HighResolution);
  SetUp(printer, setup, printout);
  QPrintDialog dialog(&printer, OwnerWidget(owner));
  dialog.setWindowTitle(QString::fromUtf8(("Print " + printout.Title()).c_str()));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  OfferHelp(dialog, owner, setup);
  if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
  // A negative count alone means failure; a range that holds no pages still counts as printed.
  // Failure returns IDCANCEL like a cancel, after the message.
  if (PrintOnPrinter(printer, printout) < 0) {
    MessageBox(owner, "The printer could not be started.", "Print Error", MB_OK | MB_ICONEXCLAMATION);
    return IDCANCEL;
  }
  return IDOK;
}

int RunPrintPreview(TWindow* owner, const TPrintSetup& setup, TPrintout& printout) {
  if (ScriptedUser* user = ScriptedUser::Active()) return AnswerForUser(*user, true, setup, printout);
  QPrinter printer(QPrinter::HighResolution);
  SetUp(printer, setup, printout);
  QPrintPreviewDialog dialog(&printer, OwnerWidget(owner));
  dialog.setWindowTitle(QString::fromUtf8(("Preview " + printout.Title()).c_str()));
  // The preview asks for its pages again whenever it needs them anew, as after a change of paper,
  // so Paginate can run several times on one printout and must start over each time.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&printout](QPrinter* p) { PrintOnPrinter(*p, printout); });
  // An owner of 1200 by 1000 gives a preview of 900 by 900.
  if (const QWidget* w = OwnerWidget(owner)) dialog.resize(w->width() * 3 / 4, w->height() * 9 / 10);
  OfferHelp(dialog, owner, setup);
  return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// QGuiApplication keeps referring to argc and argv, so they must outlive it. app is declared last
// and is therefore destroyed first.
struct TPrintSession::Data {
  int argc = 1;
  char name[9] = "pawnpost";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QGuiApplication> app;
};

TPrintSession::TPrintSession() : data_(std::make_unique<Data>()) {
  // An application that already exists is used as it is; app then stays empty and the destructor
  // ends nothing.
  if (QGuiApplication::instance() != nullptr) return;
  // Pages need fonts, not a screen: the offscreen platform serves anywhere.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareRuntimeDirectory();
  data_->app = std::make_unique<QGuiApplication>(data_->argc, data_->argv);
}

// Defined here, where Data is complete, because the unique_ptr must be able to delete it.
TPrintSession::~TPrintSession() = default;
