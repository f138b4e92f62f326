// Drawing: a device context over the window, bitmaps from the program's
// resources and a memory context to copy them from.
#pragma once

#include <memory>

class QPainter;
class QPixmap;

constexpr unsigned SRCCOPY = 0x00CC0020;

struct TTextMetric {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
};

class TBitmap {
 public:
  // Loads picture resId; on a high-density screen, or for drawing enlarged
  // by more than scale 1, its double-size version. Width and height are in
  // logical pixels either way.
  explicit TBitmap(int resId, double scale = 1.0);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  bool IsValid() const;
  int Width() const;
  int Height() const;
  const QPixmap& Pixmap() const { return *pixmap_; }

 private:
  std::unique_ptr<QPixmap> pixmap_;
};

class TMemoryDC {
 public:
  void SelectObject(const TBitmap& bitmap) { selected_ = &bitmap; }
  void RestoreBitmap() { selected_ = nullptr; }
  const TBitmap* Selected() const { return selected_; }

 private:
  const TBitmap* selected_ = nullptr;
};

class TDC {
 public:
  explicit TDC(QPainter& painter) : painter_(painter) {}

  // Text with its top-left corner at (x, y), in the context's font and colour.
  void TextOut(int x, int y, const char* text);
  // How far text drawn by TextOut reaches to the right of its x.
  int GetTextWidth(const char* text) const;
  void GetTextMetrics(TTextMetric& tm) const;
  // Copies w x h pixels of the bitmap selected into src, from (sx, sy), to (x, y).
  void BitBlt(int x, int y, int w, int h, const TMemoryDC& src, int sx, int sy, unsigned rop = SRCCOPY);
  // A frame of the given thickness just inside the rectangle, in the colour 0xRRGGBB.
  void FrameRect(int x, int y, int w, int h, int thickness, unsigned rgb);
  // From here on everything is drawn enlarged by this factor, from the
  // window's top-left corner; 1 draws pixel for pixel.
  void SetScale(double scale);

 private:
  QPainter& painter_;
};

// Screen width (SM_CXSCREEN) or height (SM_CYSCREEN) in logical pixels.
int GetSystemMetrics(int index);
// The device-pixel ratio the bitmaps are loaded for (1 on ordinary screens).
double BitmapPixelRatio();
