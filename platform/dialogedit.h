// An edit of a dialog, where Alt with a key types nothing: the key goes on
// to the dialog, whose buttons it may name, as in other desktop programs.
// Without this, Alt+F typed in the move edit would leave an "f" there.
#pragma once

#include <QKeyEvent>

template <class Edit>
class DialogEdit : public Edit {
 public:
  using Edit::Edit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) != 0 && (mods & Qt::ControlModifier) == 0 && !event->text().isEmpty()) {
      event->ignore();
      return;
    }
    Edit::keyPressEvent(event);
  }
};
