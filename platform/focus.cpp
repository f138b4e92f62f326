#include "focus.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

namespace {
QPointer<QWidget> lastModeless;
}

void NoteModelessActive(QWidget* dialog) { lastModeless = dialog; }

QWidget* LastModeless() {
  QWidget* w = lastModeless.data();
  return w != nullptr && w->isVisible() ? w : nullptr;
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

ModalWait::ModalWait() : window_(QApplication::activeWindow()) {
  if (window_ != nullptr) focus_ = window_->focusWidget();
}

ModalWait::~ModalWait() {
  QWidget* target = nullptr;
  auto* modal = qobject_cast<QDialog*>(window_.data());
  if (modal != nullptr && modal->isModal() && modal->isVisible()) {
    target = modal;
  } else if (QWidget* modeless = LastModeless()) {
    target = modeless;
  } else if (window_ != nullptr && window_->isVisible()) {
    target = window_;
  }
  if (target == nullptr) return;
  QWidget* focus = target == window_ && focus_ != nullptr && focus_->window() == target ? focus_.data()
                                                                                          : target->focusWidget();
  if (focus != nullptr) {
    FocusInWindow(focus);
  } else {
    target->raise();
    target->activateWindow();
  }
}
