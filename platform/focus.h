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

// The window a modal wait belongs to: the active window of the program (a
// modeless or modal dialog in use), else the given owner's window. The wait
// is shown over it, and the window manager gives the focus back to it.
QWidget* WaitOwner(QWidget* owner);

// Brings the control's window to the front as the active window and gives
// the control the focus; an edit's text is selected, so typing replaces it.
void FocusInWindow(QWidget* control);

// Lives for the length of a modal wait (message box, modal dialog, file
// dialog). The waiting window becomes the active one once it shows, with or
// without a window manager. At the end of the wait the activation goes back
// to a modal dialog that was waited from, else to the modeless dialog in use,
// else to the window that was active; its focused control gets the focus
// again, an edit's text selected.
class ModalWait {
 public:
  explicit ModalWait(QWidget* waiting);
  ~ModalWait();
  ModalWait(const ModalWait&) = delete;
  ModalWait& operator=(const ModalWait&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};
