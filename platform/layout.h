// Building a dialog's widgets from its template, and reading and writing
// controls whatever widget stands for them.
#pragma once

#include <functional>

#include <QString>

class QDialog;
class QWidget;

// Lays out the template's controls in dialog units of the dialog's font and
// sizes the dialog to hold them. Push buttons report their id to onButton.
bool BuildFromTemplate(QDialog& dialog, int templateId, const std::function<void(int)>& onButton);

// The control with this id in a built dialog, or nullptr.
QWidget* FindControl(const QDialog& dialog, int id);
int ControlId(const QWidget* control);

// Text of an edit, label, button or check box. Multi-line edits hold their
// line breaks as CR LF.
QString WidgetText(const QWidget* control);
void SetWidgetText(QWidget* control, const QString& text);
// An edit accepts at most this many characters (line breaks count as two).
void SetTextLimit(QWidget* control, int maxChars);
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
