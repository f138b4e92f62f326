#include "layout.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "ids.h"
#include "restypes.h"

namespace {

const char kIdProperty[] = "controlId";

// Windows-style line breaks in the stored text, plain ones in the editor.
QString ToStored(QString text) { return text.replace(QLatin1Char('\n'), QLatin1String("\r\n")); }
QString FromStored(QString text) {
  return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QPushButton* MakeButton(QDialog& dialog, const DialogControl& c) {
  auto* button = new QPushButton(&dialog);
  if (c.text != nullptr) {
    button->setText(QString::fromLatin1(c.text));
  } else {
    QStyle* style = dialog.style();
    switch (c.id) {
      case IDC_OK:
        button->setText(QStringLiteral("OK"));
        button->setIcon(style->standardIcon(QStyle::SP_DialogOkButton));
        break;
      case IDC_CANCEL:
        button->setText(QStringLiteral("Cancel"));
        button->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
        break;
      case IDC_HELP:
        button->setText(QStringLiteral("Help"));
        button->setIcon(style->standardIcon(QStyle::SP_DialogHelpButton));
        break;
      default:
        break;
    }
  }
  button->setAutoDefault(false);
  button->setDefault((c.style & kDefault) != 0);
  return button;
}

QWidget* MakeControl(QDialog& dialog, const DialogControl& c) {
  const QString text = c.text != nullptr ? QString::fromLatin1(c.text) : QString();
  switch (c.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(text, &dialog);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(text, &dialog);
    case ControlKind::RadioButton:
      return new QRadioButton(text, &dialog);
    case ControlKind::Edit:
      if ((c.style & kMultiLine) != 0) {
        auto* edit = new QPlainTextEdit(&dialog);
        edit->setTabChangesFocus(true);
        return edit;
      }
      return new QLineEdit(&dialog);
    case ControlKind::ListBox: {
      auto* list = new QListWidget(&dialog);
      list->setVerticalScrollBarPolicy((c.style & kVScroll) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      return list;
    }
    case ControlKind::PushButton:
      return MakeButton(dialog, c);
    case ControlKind::ShadeHLine:
    case ControlKind::ShadeVLine: {
      auto* line = new QFrame(&dialog);
      line->setFrameShape(c.kind == ControlKind::ShadeHLine ? QFrame::HLine : QFrame::VLine);
      line->setFrameShadow(QFrame::Sunken);
      return line;
    }
  }
  return nullptr;
}

}  // namespace

DialogUnits DialogUnitsFor(const QWidget& dialog) {
  const QFontMetrics fm(dialog.font());
  const int alphabet = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return DialogUnits{(alphabet / 26 + 1) / 2, fm.height()};
}

bool BuildFromTemplate(QDialog& dialog, int templateId, const std::function<void(int)>& onButton) {
  const DialogTemplate* t = FindDialogTemplate(templateId);
  if (t == nullptr) return false;
  dialog.setWindowTitle(QString::fromLatin1(t->caption));
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  dialog.setWindowFlags(flags);
  const DialogUnits du = DialogUnitsFor(dialog);
  int right = 0;
  int bottom = 0;
  for (const DialogControl& c : t->controls) {
    QWidget* w = MakeControl(dialog, c);
    if (w == nullptr) continue;
    w->setProperty(kIdProperty, c.id);
    int width = std::max(du.X(c.cx), 1);
    // Labels, check boxes and radio buttons keep their place but show their
    // whole text, whatever the font's proportions.
    if (c.kind == ControlKind::Static || c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton)
      width = std::max(width, w->sizeHint().width());
    w->setGeometry(du.X(c.x), du.Y(c.y), width, std::max(du.Y(c.cy), 1));
    if ((c.style & kTabStop) == 0 && c.kind != ControlKind::Static) w->setFocusPolicy(Qt::ClickFocus);
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      const int id = c.id;
      QObject::connect(button, &QPushButton::clicked, &dialog, [onButton, id] { onButton(id); });
    }
    right = std::max(right, w->geometry().right() + 1);
    bottom = std::max(bottom, w->geometry().bottom() + 1);
  }
  dialog.setFixedSize(right + du.X(4), bottom + du.Y(4));
  return true;
}

QWidget* FindControl(const QDialog& dialog, int id) {
  if (id < 0) return nullptr;
  for (QWidget* w : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (ControlId(w) == id) return w;
  }
  return nullptr;
}

int ControlId(const QWidget* control) {
  if (control == nullptr) return -1;
  const QVariant v = control->property(kIdProperty);
  return v.isValid() ? v.toInt() : -1;
}

QString WidgetText(const QWidget* control) {
  if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(control)) return ToStored(e->toPlainText());
  if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
  return {};
}

void SetWidgetText(QWidget* control, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    e->setText(text);
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(control)) {
    e->setPlainText(FromStored(text));
  } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
    b->setText(text);
  } else if (auto* l = qobject_cast<QLabel*>(control)) {
    l->setText(text);
  }
}

void SetTextLimit(QWidget* control, int maxChars) {
  if (maxChars < 0) maxChars = 0;
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    e->setMaxLength(maxChars);
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(control)) {
    // An edit that would pass the limit is refused: the text goes back to
    // what it was, with the cursor where the typing happened, so typing into
    // a full text never pushes characters off its end. A text that is too
    // long from the start is cut, without half a line break.
    auto fitted = std::make_shared<QString>();
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, maxChars, fitted] {
      const QString text = e->toPlainText();
      const QString stored = ToStored(text);
      if (stored.size() <= maxChars) {
        *fitted = text;
        return;
      }
      if (fitted->isEmpty()) {
        QString cut = stored.left(maxChars);
        if (cut.endsWith(QLatin1Char('\r'))) cut.chop(1);
        e->setPlainText(FromStored(cut));
        e->moveCursor(QTextCursor::End);
        return;
      }
      const int at = e->textCursor().position() - static_cast<int>(text.size() - fitted->size());
      const QString before = *fitted;
      e->setPlainText(before);
      QTextCursor cursor = e->textCursor();
      cursor.setPosition(std::clamp(at, 0, static_cast<int>(before.size())));
      e->setTextCursor(cursor);
    });
  }
}

void SetButtonState(QWidget* control, bool checked) {
  auto* b = qobject_cast<QAbstractButton*>(control);
  if (b == nullptr) return;
  const bool exclusive = b->autoExclusive();
  if (!checked) b->setAutoExclusive(false);
  b->setChecked(checked);
  b->setAutoExclusive(exclusive);
}
