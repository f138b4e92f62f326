#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "window.h"

namespace {
constexpr int kGap = 12;    // between the clear area and the window's frame
constexpr int kTitle = 32;  // room for the title bar above the window
constexpr int kBorders = 8; // room for the frame's left and right borders
}

namespace {

// The owner's clear area in screen coordinates, and the room its screen
// leaves for windows; false when there is no clear area or no screen.
bool ClearOnScreen(const TWindow& owner, QPoint& topLeft, QPoint& bottomRight, QRect& avail) {
  const TRect clear = owner.ClearArea();
  if (clear.right <= clear.left || clear.bottom <= clear.top) return false;
  QWidget* client = owner.Widget();
  topLeft = client->mapToGlobal(QPoint(clear.left, clear.top));
  bottomRight = client->mapToGlobal(QPoint(clear.right, clear.bottom));
  const QScreen* screen = client->screen() != nullptr ? client->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return false;
  avail = screen->availableGeometry();
  return true;
}

// beside, when given and shown, decides the side and widens the clear area on its side.
bool Place(QWidget& window, const TWindow& owner, Side preferred, int minWidth, const QWidget* beside) {
  QPoint topLeft, bottomRight;
  QRect avail;
  if (!ClearOnScreen(owner, topLeft, bottomRight, avail)) return false;

  const bool resizable = window.minimumSize() != window.maximumSize();
  const int wanted = window.width();
  const int least = resizable ? std::min(std::max(minWidth, 1), wanted) : wanted;
  int leftEdge = topLeft.x();
  int rightEdge = bottomRight.x();
  if (beside != nullptr && beside->isVisible()) {
    const QRect other = beside->frameGeometry();
    if (other.center().x() < (topLeft.x() + bottomRight.x()) / 2) {
      preferred = Side::Right;
      leftEdge = std::min(leftEdge, other.left());
    } else {
      preferred = Side::Left;
      rightEdge = std::max(rightEdge, other.right() + 1);
    }
  }
  const int roomLeft = leftEdge - kGap - avail.left();
  const int roomRight = avail.right() + 1 - (rightEdge + kGap) - kBorders;

  // The preferred side when it has room, else the other; when neither has,
  // the side with more room, against the screen's edge, covering the least.
  Side side = preferred;
  const auto room = [&](Side s) { return s == Side::Left ? roomLeft : roomRight; };
  const Side other = preferred == Side::Left ? Side::Right : Side::Left;
  if (room(side) < least) side = room(other) >= least || room(other) > room(side) ? other : side;
  const int width = std::clamp(room(side), least, wanted);
  if (width != window.width()) window.resize(width, window.height());
  if (resizable && window.height() > avail.height() - kTitle) window.resize(width, avail.height() - kTitle);
  int x = side == Side::Left ? leftEdge - kGap - width : rightEdge + kGap;
  x = std::clamp(x, avail.left(), std::max(avail.left(), avail.right() + 1 - kBorders - width));
  const int y = std::clamp(topLeft.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - kTitle - window.height()));
  window.move(x, y);
  return true;
}

}  // namespace

bool PlaceBeside(QWidget& window, const TWindow& owner, Side preferred, int minWidth) {
  return Place(window, owner, preferred, minWidth, nullptr);
}

bool PlaceBesideBoth(QWidget& window, const TWindow& owner, const QWidget& beside, int minWidth) {
  return Place(window, owner, Side::Right, minWidth, &beside);
}

bool PlaceBelow(QWidget& window, const TWindow& owner, int minHeight, int minWidth) {
  QPoint topLeft, bottomRight;
  QRect avail;
  if (!ClearOnScreen(owner, topLeft, bottomRight, avail)) return false;
  const int top = bottomRight.y() + kGap + kTitle;
  const int room = avail.bottom() - kBorders - top;
  if (room < minHeight) return false;
  // A dialog beside the clear area's left side ends kGap before it.
  const int clearOfDialogs = std::max(avail.left() + kBorders, topLeft.x());
  const int besideWidth = std::min(window.width(), avail.right() - kBorders - clearOfDialogs);
  if (minWidth > 0 && besideWidth >= minWidth) {
    window.setGeometry(clearOfDialogs, top, besideWidth, std::min(window.height(), room));
    return true;
  }
  const int width = std::min(window.width(), avail.width() - 2 * kBorders);
  int left = (topLeft.x() + bottomRight.x()) / 2 - width / 2;
  left = std::max(avail.left() + kBorders, std::min(left, avail.right() - kBorders - width));
  window.setGeometry(left, top, width, std::min(window.height(), room));
  return true;
}
