/*
 * Builds a dialog's widgets from a template and gives access to them by control id.
 * BuildFromTemplate first makes and measures the widgets, then has Spread turn the measurements
 * into extra pixels at each template edge, and only then places them, since one widened control
 * moves others. The id stays on the widget as a property, which ControlId reads back and
 * FindControl searches by. The text functions choose by widget class and convert line breaks, and
 * the text limits count bytes of UTF-8, not characters.
 */
#include "layout.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QValidator>

#include <algorithm>
#include <map>
#include <vector>

#include "dateedit.h"
#include "dialogedit.h"
#include "ids.h"
#include "restypes.h"

namespace {

const char kIdProperty[] = "controlId";

// Windows-style line breaks in the stored text, plain ones in the editor.
QString ToStored(QString text) { return text.replace(QLatin1Char('\n'), QLatin1String("\r\n")); }
QString FromStored(QString text) {
  // CR LF goes first; were a lone CR replaced before it, each stored break would become two.
  return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QPushButton* MakeButton(QDialog& dialog, const DialogControl& c) {
  auto* button = new QPushButton(&dialog);
  if (c.text != nullptr) {
    button->setText(QString::fromUtf8(c.text));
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
  // Qt makes the buttons of a dialog auto-default, so Enter would press the one with the focus;
  // with that off, Enter goes to the kDefault button.
  button->setAutoDefault(false);
  button->setDefault((c.style & kDefault) != 0);
  return button;
}

QWidget* MakeKindOfControl(QDialog& dialog, const DialogControl& c);

QWidget* MakeControl(QDialog& dialog, const DialogControl& c) {
  QWidget* w = MakeKindOfControl(dialog, c);
  if (w != nullptr && (c.style & kFixedFont) != 0) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font brings its own size, so the dialog's is put in its place. A dialog
    // font set in pixels reports -1 here, and then the system size stays.
    if (dialog.font().pointSizeF() > 0) fixed.setPointSizeF(dialog.font().pointSizeF());
    w->setFont(fixed);
  }
  return w;
}

QWidget* MakeKindOfControl(QDialog& dialog, const DialogControl& c) {
  const QString text = c.text != nullptr ? QString::fromUtf8(c.text) : QString();
  switch (c.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(text, &dialog);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap((c.style & kMultiLine) != 0);  // a text of several lines
      return label;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(text, &dialog);
    case ControlKind::RadioButton:
      return new QRadioButton(text, &dialog);
    case ControlKind::Edit:
      if ((c.style & kMultiLine) != 0) {
        auto* edit = new DialogEdit<QPlainTextEdit>(&dialog);
        edit->setTabChangesFocus(true);
        return edit;
      }
      if ((c.style & kPasswordEdit) != 0) {
        auto* edit = new DialogEdit<QLineEdit>(&dialog);
        edit->setEchoMode(QLineEdit::Password);
        return edit;
      }
      return new DialogEdit<QLineEdit>(&dialog);
    case ControlKind::DateEdit:
      return MakeDateEdit(&dialog);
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
  // Half the width of an upper and lower case pair, rounded: an alphabet of 390 pixels gives 15 a
  // pair and a baseX of 8.
  return DialogUnits{(alphabet / 26 + 1) / 2, fm.height()};
}

namespace {

// One control's stretch of an axis, in dialog units, and the pixels it needs.
struct Span {
  int from;
  int to;
  int need;
};

// The extra pixels at each edge of an axis: every span gets at least its need,
// and a span that began at or after another's end still does, so nothing that
// stood side by side comes to overlap.
std::map<int, int> Spread(const std::vector<Span>& spans, const std::function<int(int)>& pixels) {
  std::map<int, std::vector<const Span*>> ending;
  std::map<int, int> extra;
  for (const Span& s : spans) {
    extra[s.from] = 0;
    extra[s.to] = 0;
    ending[s.to].push_back(&s);
  }
  // The edges come in ascending order, so the extra at a span's start is final when its end is
  // reached; this needs from to be below to. What one edge gains, the later ones carry. With 7/4
  // pixels a unit, a span from 0 to 40 that needs 100 pixels has 70, so edge 40 gains 30. A
  // neighbour from 44 to 84 then starts at 77 + 30 = 107 and ends at 147 + 30 = 177, still 70
  // wide.
  int carried = 0;
  for (auto& [edge, add] : extra) {
    add = carried;
    for (const Span* s : ending[edge]) {
      const int have = pixels(s->to) - pixels(s->from);
      add = std::max(add, extra[s->from] + s->need - have);
    }
    carried = add;
  }
  return extra;
}

// The pixels a control needs to show its text, or its extent, whole.
QSize Needed(QWidget& w, const DialogControl& c, const ControlExtent* extent) {
  QSize need(0, 0);
  if (c.kind == ControlKind::Static || c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton ||
      c.kind == ControlKind::PushButton) {
    need.setWidth(w.sizeHint().width());
  }
  if (extent == nullptr) return need;
  const QFontMetrics fm(w.font());
  if (auto* list = qobject_cast<QListWidget*>(&w)) {
    // The list measures a real row in its own font and style, so the widest line goes in for the
    // measurement and is cleared again, leaving the list empty.
    list->addItem(extent->widest);
    const int frame = 2 * list->frameWidth();
    need.setWidth(std::max(need.width(), list->sizeHintForColumn(0) + frame + 2));
    need.setHeight(std::max(extent->lines, 1) * list->sizeHintForRow(0) + frame);
    list->clear();
  } else if (qobject_cast<QLineEdit*>(&w) != nullptr) {
    const int frame = w.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w);
    need.setWidth(std::max(need.width(), fm.horizontalAdvance(extent->widest) + 2 * frame + 10));
  } else {
    need.setWidth(std::max(need.width(), fm.horizontalAdvance(extent->widest) + 8));
  }
  return need;
}

}  // namespace

int CaptionWidth(const QWidget& window, const QString& caption) {
  QFont title = window.font();
  title.setBold(true);
  const int buttons = 4 * QFontMetrics(title).height() + 40;  // icon, three buttons and margins
  return QFontMetrics(title).horizontalAdvance(caption) + buttons;
}

bool BuildFromTemplate(QDialog& dialog, int templateId, const std::function<void(int)>& onButton,
                       const ControlExtents& extents) {
  const DialogTemplate* t = FindDialogTemplate(templateId);
  if (t == nullptr) return false;
  dialog.setWindowTitle(QString::fromUtf8(t->caption));
  // A title bar with the close box only, modal or modeless: the window
  // manager's own choice of buttons is switched off.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const DialogUnits du = DialogUnitsFor(dialog);

  struct Placed {
    QWidget* widget;
    const DialogControl* control;
  };
  std::vector<Placed> placed;
  std::vector<Span> across;
  std::vector<Span> down;
  for (const DialogControl& c : t->controls) {
    QWidget* w = MakeControl(dialog, c);
    if (w == nullptr) continue;
    w->setProperty(kIdProperty, c.id);
    // A group of radio buttons is one tab stop; the arrow keys move within it.
    if ((c.style & kTabStop) == 0 && c.kind != ControlKind::Static && c.kind != ControlKind::RadioButton)
      w->setFocusPolicy(Qt::ClickFocus);
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      // The id is copied because the handler runs after c, a reference of this loop, is gone.
      const int id = c.id;
      QObject::connect(button, &QPushButton::clicked, &dialog, [onButton, id] { onButton(id); });
    }
    const auto extent = extents.find(c.id);
    // Controls with a negative id cannot be found by FindControl, and they take no extent either.
    const QSize need = Needed(*w, c, extent != extents.end() && c.id >= 0 ? &extent->second : nullptr);
    // At least one unit long, so that a control without width or height still ends after it
    // begins, as Spread requires. The placing below must form the same edges, or at() throws.
    across.push_back(Span{c.x, c.x + std::max<int>(c.cx, 1), need.width()});
    down.push_back(Span{c.y, c.y + std::max<int>(c.cy, 1), need.height()});
    placed.push_back(Placed{w, &c});
  }

  // A label with an Alt letter (&Received) takes the focus to the control
  // that follows it in the template.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(placed[i].widget);
    const char* text = placed[i].control->text;
    if (label == nullptr || text == nullptr || std::strchr(text, '&') == nullptr) continue;
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (placed[j].control->kind != ControlKind::Static) {
        label->setBuddy(placed[j].widget);
        break;
      }
    }
  }

  const auto dx = Spread(across, [&du](int x) { return du.X(x); });
  const auto dy = Spread(down, [&du](int y) { return du.Y(y); });
  int right = 0;
  int bottom = 0;
  for (const Placed& p : placed) {
    const DialogControl& c = *p.control;
    const int x0 = c.x;
    const int x1 = c.x + std::max<int>(c.cx, 1);
    const int y0 = c.y;
    const int y1 = c.y + std::max<int>(c.cy, 1);
    const int left = du.X(x0) + dx.at(x0);
    const int top = du.Y(y0) + dy.at(y0);
    // The width runs between two converted edges, so controls that share an edge in the template
    // share it in pixels too. With baseX 7 and no extra, a control from 5 to 10 runs from pixel 8
    // to 17 and is 9 wide, where 5 units alone convert to 8.
    const int width = std::max(du.X(x1) + dx.at(x1) - left, 1);
    const int height = std::max(du.Y(y1) + dy.at(y1) - top, 1);
    p.widget->setGeometry(left, top, width, height);
    right = std::max(right, left + width);
    bottom = std::max(bottom, top + height);
  }
  const int width = std::max(right + du.X(4), CaptionWidth(dialog, dialog.windowTitle()));
  dialog.setFixedSize(width, bottom + du.Y(4));
  return true;
}

QWidget* FindControl(const QDialog& dialog, int id) {
  // ControlId gives -1 for a widget without an id, so a negative id must not be allowed to match
  // one.
  if (id < 0) return nullptr;
  // The controls have the dialog as their parent, so the inner widgets of an edit or a list need
  // no search.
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

// Walks the text in UTF-16 units and adds up what each character takes in UTF-8; a surrogate pair
// takes 4 bytes and is kept or dropped whole. An "a", an "é" and an emoji of 4 bytes make 1 + 2 +
// 4, so a limit of 6 returns "aé".
QString FitUtf8(const QString& text, int maxBytes) {
  if (maxBytes < 0) maxBytes = 0;
  int bytes = 0;
  int i = 0;
  for (; i < text.size(); ++i) {
    const char32_t c = text[i].unicode();
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    // A lone surrogate counts 3 bytes, as many as the replacement character toUtf8 writes for it.
    const int n = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (bytes + n > maxBytes) break;
    bytes += n;
    if (pair) ++i;
  }
  return text.left(i);
}

namespace {

// Refuses an edit that would make the text longer than the limit in bytes:
// typing into a full text never pushes characters off its end, and a paste
// that would not fit is not taken.
class ByteLimit : public QValidator {
 public:
  ByteLimit(QObject* parent, int maxBytes) : QValidator(parent), maxBytes_(maxBytes) {}
  // Intermediate is never returned, as QLineEdit would let such a text through; Invalid makes it
  // undo the edit.
  State validate(QString& input, int&) const override {
    return input.toUtf8().size() <= maxBytes_ ? Acceptable : Invalid;
  }

 private:
  int maxBytes_;
};

}  // namespace

void SetTextLimit(QWidget* control, int maxBytes) {
  if (maxBytes < 0) maxBytes = 0;
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    // The length alone is not enough: at a limit of 10, seven "é" are short enough but take 14
    // bytes, so the validator refuses the sixth.
    e->setMaxLength(maxBytes);  // no character is less than a byte
    e->setValidator(new ByteLimit(e, maxBytes));
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(control)) {
    // An edit that would pass the limit is refused: the text goes back to
    // what it was, with the cursor where the typing happened, so typing into
    // a full text never pushes characters off its end. A text that is too
    // long from the start is cut, without half a line break or a character.
    auto fitted = std::make_shared<QString>();
    // The setPlainText calls below fire this handler again; the inner run finds a text that fits,
    // records it and returns. A text already in the edit is not checked before its next change.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, maxBytes, fitted] {
      const QString text = e->toPlainText();
      const QString stored = ToStored(text);
      if (stored.toUtf8().size() <= maxBytes) {
        *fitted = text;
        return;
      }
      if (fitted->isEmpty()) {
        QString cut = FitUtf8(stored, maxBytes);
        // The cut can fall inside a CR LF. With a limit of 3, "ab" and a line break are cut to
        // "ab" and a CR, which FromStored would make a whole break again, 4 bytes when stored, and
        // the handler would call itself without end.
        if (cut.endsWith(QLatin1Char('\r'))) cut.chop(1);
        e->setPlainText(FromStored(cut));
        e->moveCursor(QTextCursor::End);
        return;
      }
      // Takes the characters gained off the cursor position: one typed at 4 into a text of 10
      // leaves the cursor at 5 and the length at 11, so the cursor goes back to 4.
      const int at = e->textCursor().position() - static_cast<int>(text.size() - fitted->size());
      // A copy, since the inner run of the handler assigns fitted during setPlainText.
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
  QButtonGroup* group = b->group();
  const bool exclusive = b->autoExclusive();
  const bool groupExclusive = group != nullptr && group->exclusive();
  // Qt ignores unchecking the checked button of an exclusive group, so both kinds of exclusivity
  // are off for that moment and then restored as found. When checking they stay on, and Qt
  // unchecks the others.
  if (!checked) {
    b->setAutoExclusive(false);
    if (group != nullptr) group->setExclusive(false);
  }
  b->setChecked(checked);
  b->setAutoExclusive(exclusive);
  if (group != nullptr) group->setExclusive(groupExclusive);
}
