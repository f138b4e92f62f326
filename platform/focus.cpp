/*
 * Hands window activation and keyboard focus around when a modal wait starts and ends. A ModalWait
 * records the active window and its focused control while it is built, so it must be made before
 * the waiting window becomes active. Its destructor picks a window that is still visible,
 * consulting the dialog that NoteModelessActive stored, and passes the control on to
 * FocusInWindow.
 */
#include "focus.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

namespace {
QPointer<QWidget> lastModeless;
}

void NoteModelessActive(QWidget* dialog) { lastModeless = dialog; }

QWidget* LastModeless() {
  QWidget* w = lastModeless.data();
  return w != nullptr && w->isVisible() ? w : nullptr;
}

QWidget* WaitOwner(QWidget* owner) {
  QWidget* active = QApplication::activeWindow();
  // The help viewer owns nothing: a wait over it would block it.
  const bool ours = active != nullptr && active->isVisible() && owner != nullptr &&
                    (active == owner || active->parentWidget() == owner || qobject_cast<QDialog*>(active) != nullptr);
  return ours ? active : owner;
}

void FocusInWindow(QWidget* control) {
  if (control == nullptr) return;
  QWidget* window = control->window();
  if (window->isVisible() && !window->isActiveWindow()) {
    window->raise();
    window->activateWindow();
  }
  control->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

namespace {

// Makes a waiting window the active one when it is first painted, that is
// once it is on the screen; without a window manager nothing else would.
class ActivateWhenShown : public QObject {
 public:
  // As a child of the window, the filter is freed with it even when no paint ever comes.
  explicit ActivateWhenShown(QWidget* window) : QObject(window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* window = static_cast<QWidget*>(watched);
      window->removeEventFilter(this);
      // Activation waits for the event loop, after this paint; the window as context drops the
      // call if it dies first.
      QTimer::singleShot(0, window, [window] {
        if (window->isVisible() && !window->isActiveWindow()) window->activateWindow();
      });
      deleteLater();
    }
    return false;
  }
};

}  // namespace

ModalWait::ModalWait(QWidget* waiting) : window_(QApplication::activeWindow()) {
  if (window_ != nullptr) focus_ = window_->focusWidget();
  if (waiting != nullptr) new ActivateWhenShown(waiting);
}

ModalWait::~ModalWait() {
  QWidget* target = nullptr;
  auto* modal = qobject_cast<QDialog*>(window_.data());
  // A modal dialog comes first, since it blocks the modeless ones.
  if (modal != nullptr && modal->isModal() && modal->isVisible()) {
    target = modal;
  } else if (QWidget* modeless = LastModeless()) {
    target = modeless;
  } else if (window_ != nullptr && window_->isVisible()) {
    target = window_;
  }
  if (target == nullptr) return;
  // The saved control serves only while it still sits in the chosen window; otherwise that
  // window's own focus widget is used.
  QWidget* focus = target == window_ && focus_ != nullptr && focus_->window() == target ? focus_.data()
                                                                                          : target->focusWidget();
  if (focus != nullptr) {
    FocusInWindow(focus);
  } else {
    target->raise();
    target->activateWindow();
  }
}
