// Drawing the board, its pieces, labels, header lines and score column, and
// the two display commands.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chesswin.h"
#include "dc.h"
#include "ids.h"
#include "numeric.h"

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

void ChessWindow::Paint(TDC& dc, bool, const TRect&) { ShowBoard(dc); }

void ChessWindow::ShowBoard(TDC& dc) {
  TTextMetric tm;
  dc.GetTextMetrics(tm);
  const int nLineH = tm.tmHeight + tm.tmExternalLeading;
  const int nLineW = 2 * tm.tmAveCharWidth;

  TBitmap board(IDB_BOARD);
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
  const TRect client = GetClientRect();
  PictureFrame picture = MeasurePicture(nLineH, nLineW, tm.tmAveCharWidth, width, height);
  const int headerRight = std::max({evX + dc.GetTextWidth(evLine), dc.GetTextWidth(whiteLine),
                                    dc.GetTextWidth(blackLine)});
  if (headerRight - picture.left <= client.right - client.left) picture.right = std::max(picture.right, headerRight);
  const TPoint place = PlaceBoard(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width, height,
                                 picture, client);
  nBoardX = place.x;
  nBoardY = place.y;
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

  dc.TextOut(nBoardX + evX, nBoardY - 5 * nLineH, evLine);

  const char* top = IsFlipped == 1 ? whiteLine : blackLine;
  const char* bottom = IsFlipped == 1 ? blackLine : whiteLine;
  dc.TextOut(nBoardX, nBoardY - 3 * nLineH, top);
  dc.TextOut(nBoardX, nBoardY + 224 + 4 * nLineH, bottom);

  const int nMoveX = nBoardX + width + 2 * nLineW;
  int nMoveY = nBoardY;
  dc.TextOut(nMoveX + 43, nMoveY, "Moves");
  nMoveY += nLineH;

  const std::vector<numeric::NumericPair> pairs = numeric::ShownPairs(ThisGame, ShowNumeric == 1);
  const std::size_t num = pairs.size();
  for (std::size_t mn = num > 15 ? num - 15 : 0; mn < num; ++mn) {
    const numeric::NumericPair& pair = pairs[mn];
    char row[kMoveRowSize];
    ComposeMoveRow(row, kMoveRowSize, static_cast<std::int16_t>(pair.MoveNum), pair.White.c_str());
    dc.TextOut(nMoveX, nMoveY, row);
    dc.TextOut(nMoveX + 86, nMoveY, pair.Black == "BB" ? "" : pair.Black.c_str());
    nMoveY += nLineH;
  }

  FillBoard(dc, nBoardX, nBoardY);
  memDC.RestoreBitmap();
}

void ChessWindow::FillBoard(TDC& dc, std::int16_t nBX, std::int16_t nBY) {
  // Every paint loads the piece pictures afresh and releases them at its end.
  std::unique_ptr<TBitmap> pictures[IDB_LASTPIECE - IDB_FIRSTPIECE + 1];
  for (int id = IDB_FIRSTPIECE; id <= IDB_LASTPIECE; ++id)
    pictures[id - IDB_FIRSTPIECE] = std::make_unique<TBitmap>(id);
  TMemoryDC memDC;

  for (int i = 0; i < kPieceCount; ++i) {
    const ChessPos p = ThisGame.GetPosition(i);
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
