// Where dialogs and the help viewer open: beside the part of the owner's
// window that they must not cover (the board), level with its top.
#pragma once

class QWidget;
class TWindow;

enum class Side { Left, Right };

// Moves the window beside the owner's clear area, on the preferred side when
// the screen has room for it there, else on the other side; when neither has,
// on the side with more room against the screen's edge. A window that may be
// resized is narrowed, down to minWidth, to find room. Returns false, leaving
// the window where it is, when the owner has no clear area.
bool PlaceBeside(QWidget& window, const TWindow& owner, Side preferred, int minWidth = 0);

// The same beside a window that already stands beside the clear area, such
// as the dialog that asked for help: the free side of the clear area is
// preferred, and on the other side the room starts beyond that window.
bool PlaceBesideBoth(QWidget& window, const TWindow& owner, const QWidget& beside, int minWidth);

// Moves a resizable window below the owner's clear area when at least
// minHeight of it fits there; else returns false and leaves it. It starts at
// the clear area's left edge, clear of the column at its left where the
// modeless dialogs stand, when minWidth of it fits there; else it is as wide
// as it wants to be where the screen has room, centred under the clear area.
bool PlaceBelow(QWidget& window, const TWindow& owner, int minHeight, int minWidth = 0);
