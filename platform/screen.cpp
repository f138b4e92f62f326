#include "screen.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>

QRect NormalFrameGeometry(const QRect& available) {
  const int width = available.width() * 3 / 4;
  const int height = available.height() * 3 / 4;
  return QRect(available.x() + (available.width() - width) / 2, available.y() + (available.height() - height) / 2,
               width, height);
}

namespace {

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>;

// The window named in a window-valued property, or XCB_WINDOW_NONE.
xcb_window_t WindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  // The error of a window that is gone comes back here, not to Qt's event queue.
  xcb_generic_error_t* error = nullptr;
  const PropertyReply reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), &error), &free);
  free(error);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return XCB_WINDOW_NONE;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace

// A window manager that follows the freedesktop.org conventions names a check
// window of its own in this property of the root window, and the check window
// names itself; a property left behind by a manager that has gone names a
// window that no longer answers.
bool WindowManagerRuns() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return true;
  xcb_connection_t* c = x11->connection();
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr), &free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t check = WindowProperty(c, root, atom->atom);
  return check != XCB_WINDOW_NONE && WindowProperty(c, check, atom->atom) == check;
}
