// The screen the main frame stands on: its place when not maximised, and
// whether a window manager is there to maximise it.
#pragma once

#include <QRect>

// Three quarters of the available area each way, centred in it.
QRect NormalFrameGeometry(const QRect& available);

// True when something other than the program places and maximises top-level
// windows: a window manager on an X display, or a platform that does it
// itself (offscreen, Wayland).
bool WindowManagerRuns();
