/*
 * Draws text, bitmaps and frames through a QPainter that the caller owns, and loads the bitmaps
 * from the program's resources. Callers work in logical pixels throughout; TBitmap hides whether
 * the normal or the double-size picture was loaded, and BitBlt converts back to the picture's real
 * pixels.
 */
#include "dc.h"

#include <QColor>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "platform.h"
#include "seam.h"

double BitmapPixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

TBitmap::TBitmap(int resId, double scale) : pixmap_(std::make_unique<QPixmap>()) {
  const QString base = QStringLiteral(":/bitmaps/%1").arg(resId);
  const QString hiDpi = base + QStringLiteral("@2x.png");
  // The product decides: screen ratio 1.25 at scale 1 takes the double size, ratio 2 at scale 0.5
  // the normal one. A missing or unreadable double-size file falls back to the normal one.
  if (BitmapPixelRatio() * scale > 1.0 && QFile::exists(hiDpi) && pixmap_->load(hiDpi)) {
    pixmap_->setDevicePixelRatio(2.0);
  } else {
    pixmap_->load(base + QStringLiteral(".png"));
  }
}

TBitmap::~TBitmap() = default;

bool TBitmap::IsValid() const { return !pixmap_->isNull(); }
int TBitmap::Width() const { return static_cast<int>(pixmap_->width() / pixmap_->devicePixelRatio()); }
int TBitmap::Height() const { return static_cast<int>(pixmap_->height() / pixmap_->devicePixelRatio()); }

void TDC::TextOut(int x, int y, const char* text) {
  if (text == nullptr) text = "";
  if (ScriptedUser* user = ScriptedUser::Active()) user->RecordText(x, y, text);
  const QFontMetrics fm(painter_.font());
  // drawText places the baseline, so the ascent is added to make y the top of the text.
  painter_.drawText(x, y + fm.ascent(), QString::fromUtf8(text));
}

int TDC::GetTextWidth(const char* text) const {
  return QFontMetrics(painter_.font()).horizontalAdvance(QString::fromUtf8(text == nullptr ? "" : text));
}

void TDC::GetTextMetrics(TTextMetric& tm) const {
  const QFontMetrics fm(painter_.font());
  tm.tmHeight = fm.height();
  tm.tmAscent = fm.ascent();
  tm.tmExternalLeading = fm.leading() > 0 ? fm.leading() : 0;
  tm.tmAveCharWidth = fm.averageCharWidth();
}

void TDC::BitBlt(int x, int y, int w, int h, const TMemoryDC& src, int sx, int sy, unsigned) {
  const TBitmap* bitmap = src.Selected();
  // With nothing selected, or a picture that failed to load, nothing is drawn.
  if (bitmap == nullptr || !bitmap->IsValid()) return;
  const QPixmap& pm = bitmap->Pixmap();
  const double ratio = pm.devicePixelRatio();
  // The source rectangle is in real pixels: at ratio 2, sx 10 starts at pixel 20.
  painter_.drawPixmap(QRectF(x, y, w, h), pm, QRectF(sx * ratio, sy * ratio, w * ratio, h * ratio));
}

void TDC::FrameRect(int x, int y, int w, int h, int thickness, unsigned rgb) {
  const QColor colour(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                      static_cast<int>(rgb & 0xFF));
  // Each pass draws a ring one pixel further in and stops once none is left: a width of 5 allows
  // at most three.
  for (int i = 0; i < thickness && 2 * i < w && 2 * i < h; ++i) {
    painter_.fillRect(QRectF(x + i, y + i, w - 2 * i, 1), colour);
    painter_.fillRect(QRectF(x + i, y + h - 1 - i, w - 2 * i, 1), colour);
    painter_.fillRect(QRectF(x + i, y + i, 1, h - 2 * i), colour);
    painter_.fillRect(QRectF(x + w - 1 - i, y + i, 1, h - 2 * i), colour);
  }
}

void TDC::SetScale(double scale) {
  // Factors do not multiply: 2 followed by 3 draws at 3.
  painter_.resetTransform();
  if (scale == 1.0) return;
  painter_.scale(scale, scale);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

int GetSystemMetrics(int index) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the size is 0, as for an unknown index.
  if (screen == nullptr) return 0;
  const QRect g = screen->geometry();
  if (index == SM_CXSCREEN) return g.width();
  if (index == SM_CYSCREEN) return g.height();
  return 0;
}
