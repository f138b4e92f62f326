/*
 * Runs dialogs whose objects outlive their windows. TControl objects register with their TDialog
 * when constructed; BuildWindow then creates a DialogWidget, fills it from the template and
 * attaches the controls, after which SetupWindow copies the transfer buffer in. Controls find
 * their widgets by id at each use, so they hold no pointer into a closed window. Buttons and keys
 * come back from the widget to CmOk, CmCancel or the button table. A modal dialog ends by storing
 * a result for Execute, which then destroys the window; a modeless one is destroyed directly.
 */
#include "dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "focus.h"
#include "ids.h"
#include "layout.h"
#include "placement.h"
#include "platform.h"
#include "seam.h"
#include "window.h"

namespace {

// The button whose text marks this letter with '&', as "&Queen" marks Q.
QAbstractButton* ButtonForMnemonic(const QDialog& dialog, QChar letter) {
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QString text = b->text();
    const int amp = text.indexOf(QLatin1Char('&'));
    // Only the first '&' in the text is looked at, and one at the very end marks nothing. Disabled
    // buttons are passed over, so a later button with the same letter can still match.
    if (amp >= 0 && amp + 1 < text.size() && text[amp + 1].toUpper() == letter.toUpper() && b->isEnabled())
      return b;
  }
  return nullptr;
}

}  // namespace

// The Qt dialog behind a TDialog: Esc and the close box go to the owner, F1
// presses the Help button, and a letter that no control takes picks the
// button it marks.
class DialogWidget : public QDialog {
 public:
  DialogWidget(QWidget* parent, TDialog* owner) : QDialog(parent), owner_(owner) {}
  // Destroy deletes the widget later, not at once; from here on its events no longer reach the
  // TDialog, which may be gone by then.
  void Disown() { owner_ = nullptr; }
  bool OpensMenu(char letter) {
    TWindow* parent = owner_ != nullptr ? owner_->Parent() : nullptr;
    TFrameWindow* frame = parent != nullptr ? parent->Frame() : nullptr;
    return frame != nullptr && frame->OpenMenuForMnemonic(letter);
  }
  // QDialog::reject is not called, so the window doesn't close by itself: the owner decides, and a
  // modeless dialog may refuse through CanClose.
  void reject() override {
    if (owner_ != nullptr) owner_->CmCancel();
  }
  // Goes straight to QDialog::done, which ends exec without passing through reject and so without
  // calling CmCancel again.
  void Finish(int result) { QDialog::done(result); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Shift is ignored so that capitals pick buttons too; Ctrl stays in, so Ctrl with a letter
    // falls through to QDialog.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
      // F1 is used up even when the dialog has no Help button.
      if (owner_ != nullptr && FindControl(*this, IDC_HELP) != nullptr) owner_->ButtonPressed(IDC_HELP);
      return;
    }
    const QString text = event->text();
    if ((mods == Qt::NoModifier || mods == Qt::AltModifier) && text.size() == 1 && text[0].isLetterOrNumber()) {
      if (QAbstractButton* b = ButtonForMnemonic(*this, text[0])) {
        b->setFocus(Qt::ShortcutFocusReason);
        b->click();
        return;
      }
      // Alt with a letter of the main window's menu opens it, as from the
      // main window itself, while a modeless dialog is in use.
      if (mods == Qt::AltModifier && !isModal() && text[0].toLatin1() != 0 && OpensMenu(text[0].toLatin1())) return;
    }
    QDialog::keyPressEvent(event);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isModal()) NoteModelessActive(this);
    QDialog::changeEvent(event);
  }

 private:
  TDialog* owner_;
};

// A size of 8 leaves 7 bytes for text: a longer string is shortened by FitUtf8, and the minimum
// taken afterwards bounds the copy whatever length comes back. The terminator then lands at dst[7]
// at the latest. With a size of 0 or less nothing is written.
void CopyToField(char* dst, int size, const std::string& src) {
  if (size <= 0) return;
  std::string fitted = src;
  if (fitted.size() > static_cast<std::size_t>(size - 1))
    fitted = FitUtf8(QString::fromUtf8(src.c_str()), size - 1).toUtf8().toStdString();
  const std::size_t n = std::min(fitted.size(), static_cast<std::size_t>(size - 1));
  fitted.copy(dst, n);
  dst[n] = '\0';
}

TDialog::TDialog(TWindow* parent, int resId) : parent_(parent), resId_(resId) {}

TDialog::~TDialog() {
  Destroy();
  // Controls that are members of a derived dialog are destroyed before this runs and have taken
  // themselves off the list. Those still on it may outlive the dialog, and the null keeps their
  // destructors and Widget() away from it.
  for (TControl* c : controls_) c->dialog_ = nullptr;
}

QDialog* TDialog::Widget() const { return widget_; }

void TDialog::BuildWindow(bool modal) {
  modal_ = modal;
  ended_ = false;
  QWidget* owner = parent_ != nullptr ? parent_->Widget()->window() : nullptr;
  if (modal) owner = WaitOwner(owner);
  widget_ = new DialogWidget(owner, this);
  // Modal to the main window only, so that the help viewer stays usable.
  if (modal) widget_->setWindowModality(Qt::WindowModal);
  ControlExtents extents;
  // Gathered before the template is built, so ShowWhole has an effect only when called before the
  // window is created.
  for (TControl* c : controls_) {
    if (!c->Widest().empty() || c->Lines() > 0)
      extents[c->GetId()] = ControlExtent{QString::fromUtf8(c->Widest().c_str()), c->Lines()};
  }
  BuildFromTemplate(*widget_, resId_, [this](int id) { ButtonPressed(id); }, extents);
  // A QButtonGroup is exclusive by default, which gives the one-choice behaviour. It belongs to
  // the window and goes with it, so it is made anew from groups_ each time; ids that name no
  // button are skipped.
  for (const std::vector<int>& ids : groups_) {
    auto* group = new QButtonGroup(widget_);
    for (int id : ids)
      if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) group->addButton(b);
  }
  // Comes last because Attach looks its widget up through widget_, which needs the finished
  // window.
  for (TControl* c : controls_) c->Attach();
}

int TDialog::Execute() {
  // An object has one window at a time; a second call while it is open, modal or modeless, returns
  // at once as cancelled.
  if (widget_ != nullptr) return IDCANCEL;
  BuildWindow(true);
  if (parent_ != nullptr) PlaceBeside(*widget_, *parent_, Side::Right);
  SetupWindow();
  ModalWait wait(widget_);
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->RunModal(*this);
    // A script that leaves the dialog open counts as pressing Cancel.
    if (!ended_) CmCancel();
  } else {
    widget_->exec();
  }
  // A handler that calls Destroy hides the window and so ends exec with no result stored; that too
  // is reported as Cancel.
  const int result = ended_ ? result_ : IDCANCEL;
  // Recorded before Destroy, while the controls can still be read.
  if (ScriptedUser* user = ScriptedUser::Active()) user->RecordModal(*this, result);
  Destroy();
  return result;
}

bool TDialog::Create() {
  if (widget_ != nullptr) return true;
  BuildWindow(false);
  // The place where the last window stood goes before any computed one. If PlaceBeside fails, the
  // window goes 16 pixels in from the parent's top-left corner.
  if (placed_) {
    widget_->move(placeX_, placeY_);
  } else if (parent_ != nullptr && !PlaceBeside(*widget_, *parent_, Side::Left)) {
    widget_->move(parent_->Widget()->mapToGlobal(QPoint(16, 16)));
  }
  if (parent_ != nullptr && parent_->Frame() != nullptr) parent_->Frame()->ShareShortcuts(widget_);
  SetupWindow();
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
  // Once more when the command that opened it is over: a menu that closes
  // after its command would otherwise take the activation back.
  QTimer::singleShot(0, widget_, [w = widget_] {
    if (w->isVisible() && !w->isActiveWindow()) w->activateWindow();
  });
  NoteModelessActive(widget_);
  return true;
}

bool TDialog::CreateBelow() {
  if (widget_ != nullptr) return true;
  BuildWindow(false);
  if (parent_ != nullptr && parent_->Frame() != nullptr) parent_->Frame()->ShareShortcuts(widget_);
  SetupWindow();
  // The controls are filled first and the size settled next, because PlaceBelow is given the
  // height and width.
  widget_->adjustSize();
  if (placed_) {
    widget_->move(placeX_, placeY_);
  } else if (parent_ != nullptr && !PlaceBelow(*widget_, *parent_, widget_->height(), widget_->width()) &&
             !PlaceBeside(*widget_, *parent_, Side::Right)) {
    widget_->move(parent_->Widget()->mapToGlobal(QPoint(16, 16)));
  }
  widget_->setAttribute(Qt::WA_ShowWithoutActivating);
  widget_->show();
  // The attribute is wanted for this one showing only; it is taken off again so that later
  // showings activate the window normally.
  widget_->setAttribute(Qt::WA_ShowWithoutActivating, false);
  return true;
}

bool TDialog::CloseWindow() {
  if (widget_ == nullptr) return true;
  if (!CanClose()) return false;
  Destroy();
  return true;
}

void TDialog::Destroy() {
  if (widget_ == nullptr) return;
  DialogWidget* w = widget_;
  // Cleared before anything else happens to the window, so a call that comes back here while it is
  // being hidden finds no window and returns.
  widget_ = nullptr;
  // Only a modeless window's place is remembered; a modal one is placed afresh by each Execute.
  if (!modal_) {
    placed_ = true;
    placeX_ = w->x();
    placeY_ = w->y();
  }
  w->Disown();
  // Has to be read before hide, after which the window is no longer active.
  const bool wasActive = w->isActiveWindow();
  w->hide();
  // Destroy is often reached from the click of a button inside this window, so deleting it at once
  // would pull the widget out from under its own signal.
  w->deleteLater();
  // Without a window manager the focus would go nowhere. With one, it may
  // hand the focus to another window of the program once this one is gone,
  // after the owner asked for it: the owner asks once more, a moment later.
  QWidget* owner = parent_ != nullptr ? parent_->Widget()->window() : nullptr;
  if (wasActive && !modal_ && owner != nullptr && owner->isVisible()) {
    owner->activateWindow();
    QTimer::singleShot(150, owner, [owner] {
      QWidget* active = QApplication::activeWindow();
      // The second request is left out when a modal dialog has become active meanwhile, so that it
      // keeps the activation.
      if (owner->isVisible() && active != owner && (active == nullptr || !active->isModal())) owner->activateWindow();
    });
  }
}

void TDialog::KeepClearOfOwner() {
  if (widget_ == nullptr || modal_ || parent_ == nullptr) return;
  const TRect clear = parent_->ClearArea();
  // An area with no width means there is nothing to keep clear.
  if (clear.right <= clear.left) return;
  QWidget* client = parent_->Widget();
  // QRect includes both corner points, while right and bottom lie just past the area: from left 0
  // and right 100 the last column is 99.
  const QRect area(client->mapToGlobal(QPoint(clear.left, clear.top)),
                   client->mapToGlobal(QPoint(clear.right - 1, clear.bottom - 1)));
  if (widget_->frameGeometry().intersects(area)) PlaceBeside(*widget_, *parent_, Side::Left);
}

void TDialog::SetupWindow() { TransferData(TransferDirection::SetData); }

// Fields are matched to controls by position, not by id. With three controls of which the second
// has called DisableTransfer, fields 0 and 1 go to the first and third. The buffer's order must
// therefore follow the order in which the control objects are constructed. A field of the wrong
// kind is skipped but still used up, and controls beyond the last field are left alone.
void TDialog::TransferData(TransferDirection direction) {
  if (widget_ == nullptr) return;
  std::size_t field = 0;
  for (TControl* c : controls_) {
    if (!c->Transfers()) continue;
    if (field >= transfer_.size()) break;
    c->Transfer(transfer_[field++], direction);
  }
}

// The result is stored before Finish, because Execute reads it as soon as exec returns. The window
// itself stays until Execute destroys it.
void TDialog::EndDialog(int result) {
  ended_ = true;
  result_ = result;
  if (widget_ != nullptr) widget_->Finish(result);
}

// CanClose is asked before the buffer is written, so a refusal leaves the buffer unchanged. The
// transfer must come before Destroy, since it reads the widgets.
void TDialog::CmOk() {
  if (!CanClose()) return;
  TransferData(TransferDirection::GetData);
  if (modal_) {
    EndDialog(IDOK);
  } else {
    Destroy();
  }
}

// A modal dialog is cancelled without asking CanClose, a modeless one only if CanClose agrees.
// Neither way copies the controls back into the buffer.
void TDialog::CmCancel() {
  if (modal_) {
    EndDialog(IDCANCEL);
  } else {
    CloseWindow();
  }
}

// An entry in the button table replaces the standard action, even for IDOK and IDCANCEL, so such a
// handler must call CmOk or CmCancel itself to close the dialog. Esc goes to CmCancel directly and
// doesn't consult the table.
void TDialog::ButtonPressed(int id) {
  auto it = buttons_.find(id);
  if (it != buttons_.end()) {
    it->second();
  } else if (id == IDOK) {
    CmOk();
  } else if (id == IDCANCEL) {
    CmCancel();
  }
}

QWidget* TDialog::Control(int id) const {
  return widget_ != nullptr ? FindControl(*widget_, id) : nullptr;
}

void TDialog::EnableControl(int id, bool enabled) {
  if (QWidget* w = Control(id)) w->setEnabled(enabled);
}

void TDialog::SetControlText(int id, const char* text) {
  SetWidgetText(Control(id), QString::fromUtf8(text != nullptr ? text : ""));
}

std::string TDialog::GetControlText(int id) const { return WidgetText(Control(id)).toUtf8().toStdString(); }

void TDialog::SetCheck(int id, std::uint16_t state) { SetButtonState(Control(id), state == BF_CHECKED); }

std::uint16_t TDialog::GetCheck(int id) const {
  auto* b = qobject_cast<QAbstractButton*>(Control(id));
  return b != nullptr && b->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void TDialog::FocusControl(int id) { FocusInWindow(Control(id)); }

// Controls

TControl::TControl(TDialog* parent, int id) : dialog_(parent), id_(id) {
  // The order of registration is also the order in which TransferData hands out fields.
  if (dialog_ != nullptr) dialog_->controls_.push_back(this);
}

TControl::~TControl() {
  if (dialog_ == nullptr) return;
  auto& list = dialog_->controls_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

QWidget* TControl::Widget() const { return dialog_ != nullptr ? dialog_->Control(id_) : nullptr; }

void TControl::SetFocus() { FocusInWindow(Widget()); }

TEdit::TEdit(TDialog* parent, int id, int textLimit) : TControl(parent, id), textLimit_(textLimit) {}

// Applies the limit and the read-only state to each new window; a textLimit of 32 allows 31, the
// last place being the terminator's.
void TEdit::Attach() {
  SetTextLimit(Widget(), textLimit_ - 1);
  SetReadOnly(readOnly_);
}

// Kept in readOnly_ so that it can be set before the window exists and holds for later ones. The
// widget is either a single-line or a multi-line edit, so at most one of the casts succeeds.
void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) e->setReadOnly(readOnly);
  if (auto* e = qobject_cast<QPlainTextEdit*>(Widget())) e->setReadOnly(readOnly);
}

void TEdit::SetText(const char* text) {
  SetWidgetText(Widget(), FitUtf8(QString::fromUtf8(text != nullptr ? text : ""), textLimit_ - 1));
}

std::string TEdit::GetText() const { return WidgetText(Widget()).toUtf8().toStdString(); }

int TEdit::GetText(char* buffer, int size) const {
  CopyToField(buffer, size, GetText());
  return static_cast<int>(std::strlen(buffer));
}

bool TEdit::Transfer(const TransferField& field, TransferDirection direction) {
  if (field.kind != TransferField::Kind::Text) return false;
  // The smaller limit wins: a field of 20 in an edit of 32 is cut to 19 when shown.
  const int size = std::min(field.size, textLimit_);
  if (direction == TransferDirection::SetData) {
    // strnlen stops at the field's end, so a field filled to its last byte without a terminator is
    // not read past.
    const std::string s(field.text, strnlen(field.text, static_cast<std::size_t>(field.size)));
    SetWidgetText(Widget(), FitUtf8(QString::fromUtf8(s.c_str()), size - 1));
  } else {
    CopyToField(field.text, field.size, GetText());
  }
  return true;
}

int TListBox::AddString(const char* text) {
  auto* list = qobject_cast<QListWidget*>(Widget());
  if (list == nullptr) return -1;
  list->addItem(QString::fromUtf8(text != nullptr ? text : ""));
  return list->count() - 1;
}

void TListBox::ClearList() {
  if (auto* list = qobject_cast<QListWidget*>(Widget())) list->clear();
}

int TListBox::GetCount() const {
  auto* list = qobject_cast<QListWidget*>(Widget());
  return list != nullptr ? list->count() : 0;
}

std::string TListBox::GetString(int index) const {
  auto* list = qobject_cast<QListWidget*>(Widget());
  if (list == nullptr || index < 0 || index >= list->count()) return {};
  return list->item(index)->text().toUtf8().toStdString();
}

int TListBox::GetSelIndex() const {
  auto* list = qobject_cast<QListWidget*>(Widget());
  return list != nullptr ? list->currentRow() : -1;
}

void TListBox::SetSelIndex(int index) {
  if (auto* list = qobject_cast<QListWidget*>(Widget())) list->setCurrentRow(index);
}

TListBox::~TListBox() = default;

void TListBox::Attach() {
  // Both links are cut first, even if the new window has no such list, so no handler stays tied to
  // an earlier widget.
  connection_.Cut();
  activation_.Cut();
  if (auto* list = qobject_cast<QListWidget*>(Widget())) {
    // The handler is looked up when the signal comes, so OnSelect may be called before or after
    // the window is built.
    const auto connection = QObject::connect(list, &QListWidget::currentRowChanged, list, [this] {
      if (selected_) selected_();
    });
    connection_.Hold([connection] { QObject::disconnect(connection); });
    const auto activation = QObject::connect(list, &QListWidget::itemActivated, list, [this] {
      if (activated_) activated_();
    });
    activation_.Hold([activation] { QObject::disconnect(activation); });
  }
}

void TListBox::SetStrings(const std::vector<std::string>& lines) {
  auto* list = qobject_cast<QListWidget*>(Widget());
  if (list == nullptr) return;
  const int row = list->currentRow();
  // Adding, removing and reselecting lines would otherwise call the OnSelect handler although the
  // user chose nothing.
  const QSignalBlocker quiet(list);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QString text = QString::fromUtf8(lines[i].c_str());
    if (static_cast<int>(i) < list->count()) {
      // Lines are changed in place rather than cleared and refilled, and only where the text
      // differs, which leaves the view undisturbed.
      if (list->item(static_cast<int>(i))->text() != text) list->item(static_cast<int>(i))->setText(text);
    } else {
      list->addItem(text);
    }
  }
  while (list->count() > static_cast<int>(lines.size())) delete list->takeItem(list->count() - 1);
  // Row 3 of five lines stays chosen if four remain; if only two remain, the old row is not
  // restored.
  if (row >= 0 && row < list->count()) list->setCurrentRow(row);
}

bool TListBox::Transfer(const TransferField& field, TransferDirection direction) {
  if (field.kind != TransferField::Kind::List) return false;
  auto* list = qobject_cast<QListWidget*>(Widget());
  if (list == nullptr) return true;
  TListBoxData& data = *field.list;
  if (direction == TransferDirection::SetData) {
    list->clear();
    for (const std::string& s : data.Strings) list->addItem(QString::fromUtf8(s.c_str()));
    // Signals are not blocked here as they are in SetStrings, so choosing the row can call the
    // OnSelect handler. A SelIndex outside the list is ignored.
    if (data.SelIndex >= 0 && data.SelIndex < list->count()) list->setCurrentRow(data.SelIndex);
  } else {
    data.Strings.clear();
    for (int i = 0; i < list->count(); ++i) data.Strings.push_back(list->item(i)->text().toUtf8().toStdString());
    data.SelIndex = list->currentRow();
  }
  return true;
}

void TCheckBox::SetCheck(std::uint16_t state) { SetButtonState(Widget(), state == BF_CHECKED); }

std::uint16_t TCheckBox::GetCheck() const {
  auto* b = qobject_cast<QAbstractButton*>(Widget());
  return b != nullptr && b->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

bool TCheckBox::Transfer(const TransferField& field, TransferDirection direction) {
  if (field.kind != TransferField::Kind::State) return false;
  // Any state other than BF_CHECKED unticks the box, and reading it back gives BF_UNCHECKED.
  if (direction == TransferDirection::SetData) {
    SetCheck(*field.state);
  } else {
    *field.state = GetCheck();
  }
  return true;
}
