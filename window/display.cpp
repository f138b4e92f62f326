// How the game is looked at: stepping back through it, the board's size,
// the mark on the last move, and the window's caption.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chessdia.h"
#include "chesswin.h"
#include "dc.h"
#include "ids.h"
#include "numeric.h"
#include "walk.h"
#include "settings.h"

namespace {

constexpr char kBoardSizeKey[] = "view/boardSize";
constexpr char kMarkLastMoveKey[] = "options/markLastMove";
constexpr char kRefuseSelfCheckKey[] = "options/refuseSelfCheck";

}  // namespace

void ChessWindow::ShowHalfMove(int halfMoves) {
  const int total = CountHalfMoves(ThisGame);
  if (halfMoves < 0 || halfMoves >= total) {
    ShowNewest();
    return;
  }
  if (shownHalfMoves_ < 0) steppedTotal_ = total;
  shownHalfMoves_ = halfMoves;
  Invalidate(true);
}

bool ChessWindow::ShowNewest() {
  if (shownHalfMoves_ < 0) return false;
  shownHalfMoves_ = -1;
  Invalidate(true);
  return true;
}

// The move is named as the score column shows it, in numbers when they are shown.
std::string ChessWindow::ShownMoveLine() {
  if (shownHalfMoves_ < 0) return std::string();
  if (shownHalfMoves_ == 0) return "Showing the starting position. End returns to the newest.";
  const std::vector<numeric::NumericPair> shown = numeric::ShownPairs(ThisGame, ShowNumeric == 1);
  std::string move;
  ForEachHalfMove(ThisGame, [&](const HalfMove& h) {
    const std::size_t i = static_cast<std::size_t>(h.Place);
    if (i >= shown.size()) return false;
    if (h.Ply != shownHalfMoves_) return true;
    const std::string number = std::to_string(h.MoveNum);
    move = h.Side == 'W' ? number + ". " + shown[i].White : number + "... " + shown[i].Black;
    return false;
  });
  return "Showing the position after " + move + ". End returns to the newest.";
}

// Left and Right step one half-move, Home goes to the start and End back to
// the newest; F1 asks for help.
void ChessWindow::EvKeyDown(unsigned key, unsigned, unsigned) {
  const int shown = shownHalfMoves_ >= 0 ? shownHalfMoves_ : CountHalfMoves(ThisGame);
  switch (key) {
    case VK_F1: Help(this, kHelpFile, HELP_INDEX, 0); break;
    case VK_LEFT: ShowHalfMove(shown > 0 ? shown - 1 : 0); break;
    case VK_RIGHT: ShowHalfMove(shown + 1); break;
    case VK_HOME: ShowHalfMove(0); break;
    case VK_END: ShowNewest(); break;
    default: break;
  }
}

// Turning the wheel away steps back, towards oneself forward.
void ChessWindow::EvMouseWheel(int notches, TPoint point) {
  if (!rBoardArea.Contains(PicturePoint(point))) return;
  const int shown = shownHalfMoves_ >= 0 ? shownHalfMoves_ : CountHalfMoves(ThisGame);
  ShowHalfMove(std::max(0, shown - notches));
}

void ChessWindow::SetBoardSize(int size) {
  BoardSize = static_cast<std::int16_t>(size >= kSizeNormal && size <= kSizeFit ? size : kSizeNormal);
  WriteSetting(kBoardSizeKey, std::to_string(BoardSize));
  ApplyBoardSize();
  // A move dialog beside the board stays beside it.
  UpdateWindow();
  for (TMoveEntryDialog* dialog : {static_cast<TMoveEntryDialog*>(ptdEnterMoves.get()),
                                   static_cast<TMoveEntryDialog*>(ptdAnalysisEnterMoves.get())})
    if (dialog != nullptr && dialog->IsWindow()) dialog->KeepClearOfOwner();
}

// The menu shows the size, and the window holds the whole picture at it;
// Fit to Window never draws smaller than Normal.
void ChessWindow::ApplyBoardSize() {
  if (TFrameWindow* frame = Frame()) {
    for (int size = kSizeNormal; size <= kSizeFit; ++size) frame->CheckMenuItem(CM_SIZENORMAL + size, size == BoardSize);
    frame->CheckMenuItem(CM_MARKLASTMOVE, MarkLastMove == 1);
    frame->CheckMenuItem(CM_REFUSESELFCHECK, RefuseSelfCheck == 1);
  }
  TTextMetric tm;
  GetTextMetrics(tm);
  const PictureFrame picture = MeasurePicture(tm.tmHeight + tm.tmExternalLeading, 2 * tm.tmAveCharWidth,
                                              tm.tmAveCharWidth, 256, 256);
  const double scale = BoardScale(BoardSize);
  SetMinimumClientSize(static_cast<int>(std::ceil((picture.right - picture.left) * scale)),
                       static_cast<int>(std::ceil((picture.bottom - picture.top) * scale)));
  Invalidate(true);
}

void ChessWindow::CmSizeNormal() { SetBoardSize(kSizeNormal); }
void ChessWindow::CmSizeLarge() { SetBoardSize(kSizeLarge); }
void ChessWindow::CmSizeExtraLarge() { SetBoardSize(kSizeExtraLarge); }
void ChessWindow::CmSizeFit() { SetBoardSize(kSizeFit); }

void ChessWindow::CmMarkLastMove() {
  MarkLastMove = MarkLastMove == 1 ? 0 : 1;
  WriteSetting(kMarkLastMoveKey, MarkLastMove == 1 ? "1" : "0");
  ApplyBoardSize();
}

void ChessWindow::CmRefuseSelfCheck() {
  RefuseSelfCheck = RefuseSelfCheck == 1 ? 0 : 1;
  WriteSetting(kRefuseSelfCheckKey, RefuseSelfCheck == 1 ? "1" : "0");
  if (TFrameWindow* frame = Frame()) frame->CheckMenuItem(CM_REFUSESELFCHECK, RefuseSelfCheck == 1);
}

// What the last session chose.
void ChessWindow::ReadViewSettings() {
  const std::string size = ReadSetting(kBoardSizeKey, "0");
  BoardSize = static_cast<std::int16_t>(size.size() == 1 && size[0] >= '0' && size[0] <= '3' ? size[0] - '0' : 0);
  MarkLastMove = ReadSetting(kMarkLastMoveKey, "0") == "1" ? 1 : 0;
  RefuseSelfCheck = ReadSetting(kRefuseSelfCheckKey, "0") == "1" ? 1 : 0;
}

// "game.chs* — Pawnpost", or "Pawnpost" alone for a game with no file.
std::string ChessWindow::Caption() const {
  if (IsNewGame == 1) return "Pawnpost";
  const std::string& path = FileData->FileName;
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (IsDirty == 1) name += '*';
  return name + " \xE2\x80\x94 Pawnpost";
}

void ChessWindow::UpdateCaption() {
  const std::string caption = Caption();
  if (caption == caption_ || Frame() == nullptr) return;
  caption_ = caption;
  Frame()->SetCaption(caption.c_str());
}

// The last half-move goes, with or without a move-entry dialog open, and a
// result keyword with it, so that a game decided by mistake goes on. The
// board shows the newest position first.
void ChessWindow::CmGameTakeBack() {
  ShowNewest();
  if (FirstMove == 1 || ThisGame.GetNumberOfMoves() == 0) return;
  TMoveEntryDialog* dialog = AnalysisMode == 1 ? static_cast<TMoveEntryDialog*>(ptdAnalysisEnterMoves.get())
                                               : static_cast<TMoveEntryDialog*>(ptdEnterMoves.get());
  if (dialog != nullptr && dialog->IsWindow()) {
    dialog->CallTakeBack();
  } else {
    GameTakeBack();
  }
  if (AnalysisMode != 1) IsDirty = 1;
}
