// Drawing the board, its pieces, labels, header lines and score column, and
// the two display commands.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chesswin.h"
#include "gameclock.h"
#include "dc.h"
#include "ids.h"
#include "movelists.h"
#include "numeric.h"
#include "walk.h"

WhiteSquareSet WhiteSquares;

void WhiteSquareSet::Add(WhiteSquare square) {
  if (Contains(square) || count_ == 32) return;
  squares_[count_++] = square;
}

bool WhiteSquareSet::Contains(WhiteSquare square) const {
  for (int i = 0; i < count_; ++i)
    if (squares_[i] == square) return true;
  return false;
}

namespace {

// Appends text to out (of size characters), cutting it to fit.
void Append(char* out, int size, const char* text) {
  const int used = static_cast<int>(std::strlen(out));
  CopyText(out + used, size - used, text);
}

}  // namespace

void ComposePlayerLine(char* out, int size, const char* name, std::int16_t rating, const char* side) {
  CopyText(out, size, name);
  Append(out, size, "  ");
  if (rating != 0) {
    char number[7];
    std::snprintf(number, sizeof number, "%d", rating);
    Append(out, size, number);
  }
  Append(out, size, "   ");
  Append(out, size, side);
}

void ComposeEventLine(char* out, int size, const char* event, const char* date, const char* opening) {
  CopyText(out, size, event);
  Append(out, size, "  ");
  Append(out, size, date);
  Append(out, size, "  ");
  Append(out, size, opening);
}

void ComposeMoveRow(char* out, int size, std::int16_t moveNum, const char* moveW) {
  char number[8];
  std::snprintf(number, sizeof number, "%d", moveNum);
  CopyText(out, size, number);
  Append(out, size, ". ");
  Append(out, size, moveW);
}

int PieceBitmapId(char color, char piece, bool light) {
  static const char kOrder[] = "PNBRQK";
  const char* at = piece != '\0' ? std::strchr(kOrder, piece) : nullptr;
  if (at == nullptr || (color != 'W' && color != 'B')) return 0;
  const int base = color == 'W' ? 101 : 113;
  return base + 2 * static_cast<int>(at - kOrder) + (light ? 1 : 0);
}

PictureFrame MeasurePicture(int lineH, int lineW, int charW, int boardW, int boardH) {
  PictureFrame frame{};
  // The rank labels, or the event line: it starts half its character count
  // left of the board.
  frame.left = -std::max(lineW, (kEventLineSize - 1) / 2);
  frame.top = -7 * lineH;  // "Analysis Mode"
  // The score column: Black's moves of up to nine characters.
  frame.right = boardW + 2 * lineW + 86 + (kMoveTextSize - 1) * charW;
  // The player line below the board, or the last of the fifteen rows.
  frame.bottom = std::max(boardH - 32 + 5 * lineH, 16 * lineH);
  return frame;
}

TPoint PlaceBoard(int screenW, int screenH, int boardW, int boardH, const PictureFrame& picture, const TRect& client) {
  const int x = screenW / 2 - boardW / 2;
  const int y = screenH / 2 - boardH / 2;
  const bool fits = x + picture.left >= client.left && y + picture.top >= client.top &&
                    x + picture.right <= client.right && y + picture.bottom <= client.bottom;
  if (fits) return TPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  const int width = picture.right - picture.left;
  const int height = picture.bottom - picture.top;
  const int left = client.left + std::max(0, (client.right - client.left - width) / 2);
  const int top = client.top + std::max(0, (client.bottom - client.top - height) / 2);
  return TPoint{static_cast<std::int16_t>(left - picture.left), static_cast<std::int16_t>(top - picture.top)};
}

// The light squares are those whose file number (a = 1) plus rank is odd.
void ChessWindow::InitWhiteSquares() {
  for (char file = 'a'; file <= 'h'; ++file)
    for (char rank = '1'; rank <= '8'; ++rank)
      if (((file - 'a' + 1) + (rank - '0')) % 2 == 1) WhiteSquares.Add(WhiteSquare{file, rank});
}

// The status line, which every change repaints: the result of a decided
// game, else the side to move's days.
void ChessWindow::Paint(TDC& dc, bool, const TRect&) {
  UpdateCaption();
  ShowBoard(dc);
  const char* result = ResultText(ThisGame.GetResolution());
  SetStatusText(result != nullptr ? result : ClockStatusLine(ThisGame).c_str());
}

namespace {

// The client area in the picture's own pixels at the scale.
TRect Unscaled(const TRect& r, double scale) {
  auto f = [scale](int v) { return static_cast<std::int16_t>(std::floor(v / scale)); };
  return TRect{f(r.left), f(r.top), f(r.right), f(r.bottom)};
}

// Where half-move k (from 1) of the game stands: its pair's place (from 1)
// and its side. Place 0 when there is none.
struct HalfMovePlace {
  int place = 0;
  bool white = true;
};
HalfMovePlace FindHalfMove(const ChessGame& game, int k) {
  HalfMovePlace at;
  ForEachHalfMove(game, [&](const HalfMove& h) {
    if (h.Ply == k) at = HalfMovePlace{h.Place + 1, h.Side == 'W'};
    return h.Ply < k;
  });
  return at;
}

constexpr unsigned kShownMoveColour = 0x000080;
constexpr unsigned kLastMoveColour = 0x1E64C8;

}  // namespace

double BoardScale(int size) {
  switch (size) {
    case kSizeLarge: return 1.5;
    case kSizeExtraLarge: return 2.0;
    default: return 1.0;
  }
}

double FitScale(int pictureW, int pictureH, const TRect& client) {
  if (pictureW <= 0 || pictureH <= 0) return 1.0;
  const double w = static_cast<double>(client.right - client.left) / pictureW;
  const double h = static_cast<double>(client.bottom - client.top) / pictureH;
  return std::max(1.0, std::min(w, h));
}

TPoint ChessWindow::PicturePoint(TPoint point) const {
  if (nScale == 1.0) return point;
  return TPoint{static_cast<std::int16_t>(std::floor(point.x / nScale)),
                static_cast<std::int16_t>(std::floor(point.y / nScale))};
}

void ChessWindow::ShowBoard(TDC& dc) {
  TTextMetric tm;
  dc.GetTextMetrics(tm);
  const int nLineH = tm.tmHeight + tm.tmExternalLeading;
  const int nLineW = 2 * tm.tmAveCharWidth;

  // The whole picture is drawn at the board size's scale, from the
  // high-resolution pictures when it is enlarged.
  const TRect device = GetClientRect();
  double scale = BoardScale(BoardSize);
  if (BoardSize == kSizeFit) {
    const PictureFrame frame = MeasurePicture(nLineH, nLineW, tm.tmAveCharWidth, 256, 256);
    scale = FitScale(frame.right - frame.left, frame.bottom - frame.top, device);
  }
  nScale = scale;
  dc.SetScale(scale);

  TBitmap board(IDB_BOARD, scale);
  TMemoryDC memDC;
  memDC.SelectObject(board);
  const int width = board.IsValid() ? board.Width() : 256;
  const int height = board.IsValid() ? board.Height() : 256;

  char whiteLine[kWhiteLineSize];
  char blackLine[kBlackLineSize];
  ComposePlayerLine(whiteLine, kWhiteLineSize, ThisGame.GetPlayerW(), ThisGame.GetPlayerWRating(), "White");
  ComposePlayerLine(blackLine, kBlackLineSize, ThisGame.GetPlayerB(), ThisGame.GetPlayerBRating(), "Black");
  char evLine[kEventLineSize];
  ComposeEventLine(evLine, kEventLineSize, ThisGame.GetEvent(), ThisGame.GetDate(), ThisGame.GetOpening());
  const int evX = -static_cast<int>(std::strlen(evLine)) / 2;

  // A long header reaches further right than the score column; it counts
  // where the window is wide enough to hold it at all.
  const TRect client = Unscaled(device, scale);
  PictureFrame picture = MeasurePicture(nLineH, nLineW, tm.tmAveCharWidth, width, height);
  const int headerRight = std::max({evX + dc.GetTextWidth(evLine), dc.GetTextWidth(whiteLine),
                                    dc.GetTextWidth(blackLine)});
  if (headerRight - picture.left <= client.right - client.left) picture.right = std::max(picture.right, headerRight);
  const TPoint place = PlaceBoard(static_cast<int>(GetSystemMetrics(SM_CXSCREEN) / scale),
                                 static_cast<int>(GetSystemMetrics(SM_CYSCREEN) / scale), width, height, picture,
                                 client);
  nBoardX = place.x;
  nBoardY = place.y;
  // At one and a half times the squares start on whole pixels from an even corner.
  if (BoardSize == kSizeLarge) {
    nBoardX = static_cast<std::int16_t>(nBoardX - (nBoardX & 1));
    nBoardY = static_cast<std::int16_t>(nBoardY - (nBoardY & 1));
  }
  rBoardArea = TRect{nBoardX, nBoardY, static_cast<std::int16_t>(nBoardX + width),
                     static_cast<std::int16_t>(nBoardY + height)};
  dc.BitBlt(nBoardX, nBoardY, width, height, memDC, 0, 0, SRCCOPY);

  if (ShowAlg == 1) {
    for (int k = 0; k < 8; ++k) {
      const char rank[2] = {static_cast<char>(IsFlipped == 1 ? '1' + k : '8' - k), '\0'};
      dc.TextOut(nBoardX - nLineW, nBoardY + 16 + 32 * k, rank);
      const char file[2] = {static_cast<char>(IsFlipped == 1 ? 'h' - k : 'a' + k), '\0'};
      dc.TextOut(nBoardX + 8 + 32 * k, nBoardY + 224 + 2 * nLineH, file);
    }
  }

  if (AnalysisMode == 1) dc.TextOut(nBoardX, nBoardY - 7 * nLineH, "Analysis Mode");

  // Looking back ends when the game has changed since it began.
  const int total = CountHalfMoves(ThisGame);
  if (shownHalfMoves_ >= 0 && total != steppedTotal_) shownHalfMoves_ = -1;
  const std::string shownLine = ShownMoveLine();
  if (!shownLine.empty()) dc.TextOut(nBoardX, nBoardY - 6 * nLineH, shownLine.c_str());

  dc.TextOut(nBoardX + evX, nBoardY - 5 * nLineH, evLine);

  const char* top = IsFlipped == 1 ? whiteLine : blackLine;
  const char* bottom = IsFlipped == 1 ? blackLine : whiteLine;
  dc.TextOut(nBoardX, nBoardY - 3 * nLineH, top);
  dc.TextOut(nBoardX, nBoardY + 224 + 4 * nLineH, bottom);

  const int nMoveX = nBoardX + width + 2 * nLineW;
  int nMoveY = nBoardY;
  dc.TextOut(nMoveX + 43, nMoveY, "Moves");
  nMoveY += nLineH;

  // The last fifteen pairs, or fifteen from the one of the move shown.
  const std::vector<numeric::NumericPair> pairs = numeric::ShownPairs(ThisGame, ShowNumeric == 1);
  const int num = static_cast<int>(pairs.size());
  const HalfMovePlace shown = shownHalfMoves_ > 0 ? FindHalfMove(ThisGame, shownHalfMoves_) : HalfMovePlace{};
  int first = num - 14;
  if (shown.place != 0 && shown.place < first) first = shown.place;
  for (int mn = std::max(first, 1); mn <= num && mn < first + 15; ++mn) {
    const numeric::NumericPair& pair = pairs[static_cast<std::size_t>(mn - 1)];
    char row[kMoveRowSize];
    ComposeMoveRow(row, kMoveRowSize, static_cast<std::int16_t>(pair.MoveNum), pair.White.c_str());
    dc.TextOut(nMoveX, nMoveY, row);
    const char* black = pair.Black == "BB" ? "" : pair.Black.c_str();
    dc.TextOut(nMoveX + 86, nMoveY, black);
    if (mn == shown.place) {
      const int x = shown.white ? nMoveX + dc.GetTextWidth(row) - dc.GetTextWidth(pair.White.c_str()) : nMoveX + 86;
      const int w = dc.GetTextWidth(shown.white ? pair.White.c_str() : black);
      dc.FrameRect(x - 2, nMoveY, w + 4, nLineH, 1, kShownMoveColour);
    }
    nMoveY += nLineH;
  }

  // The position shown, and the squares of its last move.
  PastPosition past;
  const bool lookingBack = shownHalfMoves_ >= 0;
  if (lookingBack || MarkLastMove == 1) ReplayHalfMoves(ThisGame, lookingBack ? shownHalfMoves_ : total, past);
  shownPieces_ = lookingBack ? past.Pieces : nullptr;
  FillBoard(dc, nBoardX, nBoardY);
  shownPieces_ = nullptr;
  if (MarkLastMove == 1) {
    for (const char* square : {past.From, past.To}) {
      if (square[0] == '\0') continue;
      const int f = square[0] - 'a';
      const int r = square[1] - '1';
      const int x = IsFlipped == 1 ? nBoardX + 32 * (7 - f) : nBoardX + 32 * f;
      const int y = IsFlipped == 1 ? nBoardY + 32 * r : nBoardY + 32 * (7 - r);
      dc.FrameRect(x, y, 32, 32, 2, kLastMoveColour);
    }
  }
  memDC.RestoreBitmap();
}

void ChessWindow::FillBoard(TDC& dc, std::int16_t nBX, std::int16_t nBY) {
  // Every paint loads the piece pictures afresh and releases them at its end.
  std::unique_ptr<TBitmap> pictures[IDB_LASTPIECE - IDB_FIRSTPIECE + 1];
  for (int id = IDB_FIRSTPIECE; id <= IDB_LASTPIECE; ++id)
    pictures[id - IDB_FIRSTPIECE] = std::make_unique<TBitmap>(id, nScale);
  TMemoryDC memDC;

  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos p = shownPieces_ != nullptr ? shownPieces_[i] : ThisGame.GetPosition(i);
    if (p.Alive != 1) continue;
    const bool light = WhiteSquares.Contains(WhiteSquare{p.File, p.Rank});
    const int f = p.File - 'a';
    const int r = p.Rank - '1';
    const int x = IsFlipped == 1 ? nBX + 32 * (7 - f) : nBX + 32 * f;
    const int y = IsFlipped == 1 ? nBY + 32 * r : nBY + 32 * (7 - r);
    const int id = PieceBitmapId(p.Color, p.Piece, light);
    if (id == 0) continue;
    const TBitmap& picture = *pictures[id - IDB_FIRSTPIECE];
    memDC.SelectObject(picture);
    dc.BitBlt(x, y, picture.Width(), picture.Height(), memDC, 0, 0, SRCCOPY);
  }
  memDC.RestoreBitmap();
}

void ChessWindow::CmBoardFlip() {
  if (IsFlipped == 0) {
    IsFlipped = 1;
    ThisGame.SetBoardFlipped(1);
  } else {
    IsFlipped = 0;
    ThisGame.SetBoardFlipped(0);
  }
  Invalidate(true);
}

void ChessWindow::CmBoardShowAlg() {
  ShowAlg = ShowAlg == 1 ? 0 : 1;
  Invalidate(true);
}
