// Typing goes where the user types: a modal wait gives the activation and the
// focus back when it ends, and a control can be given the focus together with
// its window.
#pragma once

#include <QPointer>
#include <QWidget>

// Remembered whenever a modeless dialog becomes active or is opened.
void NoteModelessActive(QWidget* dialog);
// The modeless dialog that was active last, while it is still shown.
QWidget* LastModeless();

// Brings the control's window to the front as the active window and gives
// the control the focus; an edit's text is selected, so typing replaces it.
void FocusInWindow(QWidget* control);

// Lives for the length of a modal wait (message box, modal dialog, file
// dialog). At its end the activation goes back to a modal dialog that was
// waited from, else to the modeless dialog in use, else to the window that
// was active; its focused control gets the focus again, an edit's text selected.
class ModalWait {
 public:
  ModalWait();
  ~ModalWait();
  ModalWait(const ModalWait&) = delete;
  ModalWait& operator=(const ModalWait&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};
