// Building a dialog's widgets from its template, and reading and writing
// controls whatever widget stands for them.
#pragma once

#include <functional>
#include <map>

#include <QString>

class QDialog;
class QWidget;

// What a control must show whole besides its own text: its widest expected
// line and, for a list box, how many lines.
struct ControlExtent {
  QString widest;
  int lines = 0;
};
using ControlExtents = std::map<int, ControlExtent>;  // by control id

// Lays out the template's controls in dialog units of the dialog's font and
// sizes the dialog to hold them. Push buttons report their id to onButton.
// A control too small for its text (or its extent) grows, and the controls to
// its right or below move along, so that the template's arrangement holds.
// The dialog is at least wide enough for its caption.
bool BuildFromTemplate(QDialog& dialog, int templateId, const std::function<void(int)>& onButton,
                       const ControlExtents& extents = {});

// The width a window needs to show this caption whole in its title bar,
// with the title bar's icon and buttons.
int CaptionWidth(const QWidget& window, const QString& caption);

// The control with this id in a built dialog, or nullptr.
QWidget* FindControl(const QDialog& dialog, int id);
int ControlId(const QWidget* control);

// Text of an edit, label, button or check box. Multi-line edits hold their
// line breaks as CR LF.
QString WidgetText(const QWidget* control);
void SetWidgetText(QWidget* control, const QString& text);
// An edit accepts a text of at most this many bytes in UTF-8, the way the
// program holds texts (line breaks count as two).
void SetTextLimit(QWidget* control, int maxBytes);
// The text cut to at most maxBytes bytes of UTF-8, never inside a character.
QString FitUtf8(const QString& text, int maxBytes);
// Checks or unchecks a check box or radio button, even the last checked one of a group.
void SetButtonState(QWidget* control, bool checked);

// Dialog units to pixels for a font.
struct DialogUnits {
  int baseX;  // average character width
  int baseY;  // character height
  int X(int du) const { return du * baseX / 4; }
  int Y(int du) const { return du * baseY / 8; }
};
DialogUnits DialogUnitsFor(const QWidget& dialog);
