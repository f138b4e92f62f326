/*
 * Carries a small window framework on top of Qt. ClientWidget turns Qt events into calls of
 * TWindow's virtual handlers, and TFrameWindow wraps a QMainWindow around one client that it owns.
 * Menu items lead to TWindow::Command, which looks the id up in the client's table. Closing by any
 * route ends in the frame's closeEvent, where the client's CanClose decides. The client's widget
 * is a Qt child of the frame but is owned by the client, which rules the order of destruction.
 */
#include "window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QKeySequence>
#include <QMainWindow>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

#include "dc.h"
#include "restypes.h"
#include "screen.h"

// The Qt widget behind a TWindow: forwards paint, mouse and key events.
class ClientWidget : public QWidget {
 public:
  explicit ClientWidget(TWindow& owner) : owner_(owner) {
    // Without a focus policy the widget would get no key presses; strong focus takes it by click
    // as well as by Tab.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    TDC dc(painter);
    const QRect r = event->rect();
    // QRect's right() and bottom() name the last pixel inside, while TRect ends one past it: left
    // 10 and width 20 give right() 29, passed on as 30.
    TRect rect{static_cast<std::int16_t>(r.left()), static_cast<std::int16_t>(r.top()),
               static_cast<std::int16_t>(r.right() + 1), static_cast<std::int16_t>(r.bottom() + 1)};
    owner_.Paint(dc, true, rect);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    owner_.EvLButtonDown(0, TPoint{static_cast<std::int16_t>(p.x()), static_cast<std::int16_t>(p.y())});
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    owner_.EvLButtonUp(0, Point(event->position().toPoint()));
  }
  void wheelEvent(QWheelEvent* event) override {
    // A fine-grained wheel sends parts of a notch; they add up.
    wheelRest_ += event->angleDelta().y();
    // With 120 units to a notch, three events of 50 add up to 50, 100 and 150: the third gives one
    // notch and leaves 30. Division rounds toward zero, so turning the other way works alike, with
    // a negative rest.
    const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) owner_.EvMouseWheel(notches, Point(event->position().toPoint()));
    event->accept();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // A key without a translation still arrives, as key 0. The repeat count is passed as 1 for
    // held keys too.
    owner_.EvKeyDown(VirtualKey(event->key()), 1, 0);
  }

 private:
  static TPoint Point(QPoint p) { return TPoint{static_cast<std::int16_t>(p.x()), static_cast<std::int16_t>(p.y())}; }
  static unsigned VirtualKey(int qtKey) {
    switch (qtKey) {
      case Qt::Key_End: return VK_END;
      case Qt::Key_Home: return VK_HOME;
      case Qt::Key_Left: return VK_LEFT;
      case Qt::Key_Up: return VK_UP;
      case Qt::Key_Right: return VK_RIGHT;
      case Qt::Key_Down: return VK_DOWN;
      default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    // Qt's codes for digits and capital letters are their ASCII codes, which the virtual keys
    // share, so they pass unchanged.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
      return static_cast<unsigned>(qtKey);
    return 0;
  }
  TWindow& owner_;
  int wheelRest_ = 0;
};

TWindow::TWindow(TWindow* parent) : parent_(parent), widget_(std::make_unique<ClientWidget>(*this)) {}

// Defined here because the header only declares ClientWidget, and unique_ptr needs the whole type
// to delete it.
TWindow::~TWindow() = default;

QWidget* TWindow::Widget() const { return widget_.get(); }

void TWindow::Paint(TDC&, bool, const TRect&) {}
void TWindow::EvLButtonDown(unsigned, TPoint) {}
void TWindow::EvKeyDown(unsigned, unsigned, unsigned) {}
void TWindow::EvLButtonUp(unsigned, TPoint) {}
void TWindow::EvMouseWheel(int, TPoint) {}

// False tells the caller that the id has no entry; the handler's own result is not passed on.
bool TWindow::Command(int id) {
  auto it = commands_.find(id);
  if (it == commands_.end()) return false;
  it->second();
  return true;
}

void TWindow::SetMinimumLineHeight(int pixels) {
  QFont font = widget_->font();
  // Size 0 marks a font that is high enough already and skips the loop. Otherwise the size grows a
  // pixel at a time from the font really in use until a line is high enough. The bound of four
  // times the wanted height ends the search for a font that never gets there: for 20 pixels it
  // stops at size 80.
  int size = QFontMetrics(font).height() >= pixels ? 0 : QFontInfo(font).pixelSize();
  while (size > 0 && size < 4 * pixels && QFontMetrics(font).height() < pixels) {
    font.setPixelSize(++size);
  }
  widget_->setFont(font);
}

void TWindow::GetTextMetrics(TTextMetric& tm) const {
  const QFontMetrics fm(widget_->font());
  tm.tmHeight = fm.height();
  tm.tmAscent = fm.ascent();
  tm.tmExternalLeading = fm.leading() > 0 ? fm.leading() : 0;
  tm.tmAveCharWidth = fm.averageCharWidth();
}

TRect TWindow::GetClientRect() const {
  return TRect{0, 0, static_cast<std::int16_t>(widget_->width()), static_cast<std::int16_t>(widget_->height())};
}

void TWindow::Invalidate(bool) { widget_->update(); }

void TWindow::SetStatusText(const char* text) {
  // A window not yet given to a frame has no status line, and the text is dropped.
  if (frame_ != nullptr) frame_->SetStatusText(text);
}

void TWindow::UpdateWindow() { widget_->repaint(); }

// Never more than the screen holds beside the frame's title, menu and borders.
void TWindow::SetMinimumClientSize(int width, int height) {
  if (const QScreen* screen = widget_->screen()) {
    const QWidget* frame = widget_->window();
    // A visible frame is measured: its outer size less the client's. Before that, or without a
    // frame, 16 by 64 is assumed. On an available area of 1920 by 1080 this leaves 1904 by 1016,
    // so a request for 2000 by 700 becomes 1904 by 700.
    const QSize around = frame != widget_.get() && frame->isVisible()
                             ? frame->frameGeometry().size() - widget_->size()
                             : QSize(16, 64);
    const QSize room = screen->availableGeometry().size() - around;
    width = std::min(width, room.width());
    height = std::min(height, room.height());
  }
  // A screen smaller than the surroundings would make the room negative, hence the floor of 0.
  widget_->setMinimumSize(std::max(0, width), std::max(0, height));
}

void TWindow::CloseWindow(int) {
  if (frame_ != nullptr) frame_->CloseWindow();
}

// The main frame: closing it asks the client first.
class TFrameWindow::FrameWidget : public QMainWindow {
 public:
  explicit FrameWidget(TFrameWindow& owner) : owner_(owner) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    TWindow* client = owner_.GetClientWindow();
    // Exactly 1 lets the frame close; any other result keeps it open.
    if (client == nullptr || client->CanClose() == 1) {
      event->accept();
    } else {
      event->ignore();
    }
  }

 private:
  TFrameWindow& owner_;
};

TFrameWindow::TFrameWindow(TWindow*, const char* title, TWindow* client, bool)
    : client_(client), window_(std::make_unique<FrameWidget>(*this)) {
  window_->setWindowTitle(QString::fromUtf8(title != nullptr ? title : ""));
  if (client_) {
    // The back pointer lets the client reach the status line and CloseWindow through its frame.
    client_->frame_ = this;
    window_->setCentralWidget(client_->Widget());
    client_->Widget()->setFocus();
  }
  // The status line holds one label, so that nothing else writes over it.
  auto* status = new QLabel(window_.get());
  status->setObjectName(QStringLiteral("statusText"));
  // Plain text shows characters such as '<' as they are, rather than reading them as markup.
  status->setTextFormat(Qt::PlainText);
  status->setMinimumHeight(status->fontMetrics().height());
  window_->statusBar()->addWidget(status, 1);
  window_->statusBar()->setSizeGripEnabled(false);
  window_->statusBar()->hide();
}

// A null text counts as empty and hides the line. The test uses isHidden, not isVisible, because a
// bar inside a frame not yet shown is invisible even when it is meant to appear.
void TFrameWindow::SetStatusText(const char* text) {
  auto* status = window_->statusBar()->findChild<QLabel*>(QStringLiteral("statusText"));
  const QString shown = QString::fromUtf8(text != nullptr ? text : "");
  if (status != nullptr && status->text() != shown) status->setText(shown);
  // Shown only while it has something to say: a client that never sets a
  // text keeps the whole of its area.
  if (window_->statusBar()->isHidden() != shown.isEmpty()) window_->statusBar()->setVisible(!shown.isEmpty());
}

TFrameWindow::~TFrameWindow() {
  // The client's widget belongs to the client, not to the frame.
  if (client_) {
    // The central widget is a child of the frame, and window_, declared after client_, would be
    // destroyed first and delete it; the client would then delete it again. So the widget is
    // detached and the client released while the frame still stands.
    client_->Widget()->setParent(nullptr);
    client_.reset();
  }
}

namespace {

// Handles one level of a menu and calls itself for each pop-up inside it. An item without a text
// is a separator, and one with entries of its own is a submenu and gets no command.
void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items, TWindow* client) {
  for (const MenuItem& item : items) {
    if (item.text == nullptr) {
      menu->addSeparator();
    } else if (!item.popup.empty()) {
      AddMenuItems(menu->addMenu(QString::fromUtf8(item.text)), item.popup, client);
    } else {
      // A text such as "&Print...\tCtrl+P" names its shortcut after the tab.
      const QStringList parts = QString::fromUtf8(item.text).split(QLatin1Char('\t'));
      QAction* action = menu->addAction(parts.first());
      if (parts.size() > 1) action->setShortcut(QKeySequence(parts.at(1)));
      // CheckMenuItem finds the item again by this id.
      action->setData(item.id);
      action->setCheckable(item.checkable);
      const int id = item.id;
      // The id is captured by value since the loop's item does not outlive the loop. The client
      // pointer must stay valid while the menu can be used.
      QObject::connect(action, &QAction::triggered, action, [client, id] {
        if (client != nullptr) client->Command(id);
      });
    }
  }
}

// The letter a text marks with '&', upper-cased; 0 for none.
QChar Mnemonic(const QString& text) {
  // "&File" gives 'F'; a text with no '&', or with one at its very end, gives the null character.
  const int amp = text.indexOf(QLatin1Char('&'));
  return amp >= 0 && amp + 1 < text.size() ? text[amp + 1].toUpper() : QChar();
}

// Keeps the shared keys from the edits of a window: an edit would otherwise
// claim Ctrl+Z for its own undo, and the command would never come.
class ShortcutKeeper : public QObject {
 public:
  ShortcutKeeper(QObject* parent, QList<QAction*> actions) : QObject(parent), actions_(std::move(actions)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
      return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (QAction* action : actions_) {
      // A disabled action is passed over, so the edit keeps its own use of the key meanwhile.
      if (action->shortcut() != pressed || !action->isEnabled()) continue;
      // The override is claimed, so the key comes as a key press, and the
      // press gives the command, once.
      event->accept();
      // For Ctrl+Z two events come: the override is only accepted here, and the key press that
      // follows triggers the action. Triggering on both would run the command twice.
      if (event->type() == QEvent::KeyPress) action->trigger();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QList<QAction*> actions_;
};

}  // namespace

void TFrameWindow::CheckMenuItem(int id, bool checked) {
  for (QAction* action : window_->menuBar()->findChildren<QAction*>()) {
    // The search reaches nested pop-ups too, and every checkable item with the id is set. Setting
    // the tick sends no triggered signal, so the command does not run.
    if (action->data().toInt() == id && action->isCheckable()) action->setChecked(checked);
  }
}

void TFrameWindow::SetCaption(const char* title) {
  window_->setWindowTitle(QString::fromUtf8(title != nullptr ? title : ""));
}

bool TFrameWindow::OpenMenuForMnemonic(char letter) {
  const QChar wanted = QChar::fromLatin1(letter).toUpper();
  QMenuBar* bar = window_->menuBar();
  for (QAction* action : bar->actions()) {
    // The first matching pop-up wins, whatever the letter's case: 'f' and 'F' both open "&File".
    // Plain menu-bar items without a pop-up are passed over.
    if (action->menu() == nullptr || Mnemonic(action->text()) != wanted) continue;
    window_->activateWindow();
    bar->setActiveAction(action);
    return true;
  }
  return false;
}

// Call this once the menu is assigned and the window has its controls: both lists are taken now,
// and a child added later gets no filter. The keeper is the window's child and goes with it.
void TFrameWindow::ShareShortcuts(QWidget* window) {
  QList<QAction*> shared;
  for (QAction* action : window_->menuBar()->findChildren<QAction*>()) {
    if (action->shortcut().isEmpty() || shared.contains(action)) continue;
    shared.append(action);
    window->addAction(action);
  }
  auto* keeper = new ShortcutKeeper(window, shared);
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(keeper);
}

bool TFrameWindow::AssignMenu(const char* menuName) {
  const MenuResource* menu = FindMenuResource(menuName);
  // An unknown name is turned down before the bar is cleared, so the present menu stays.
  if (menu == nullptr) return false;
  QMenuBar* bar = window_->menuBar();
  bar->clear();
  for (const MenuItem& popup : menu->popups) {
    AddMenuItems(bar->addMenu(QString::fromUtf8(popup.text)), popup.popup, client_.get());
  }
  return true;
}

bool TFrameWindow::SetIcon(const char* iconName) {
  const QString base = QStringLiteral(":/icon/") + QString::fromUtf8(iconName).toLower();
  QIcon icon;
  for (const char* suffix : {"-16.png", "-24.png", "-32.png", "-48.png", "-64.png", "-128.png", ".png"}) {
    const QString file = base + QLatin1String(suffix);
    // Only files that exist are added, so the icon stays null, and the call fails with the old
    // icon kept, when there are none. The name is lower-cased first: "MAIN" looks for
    // ":/icon/main-16.png" and so on.
    if (QFile::exists(file)) icon.addFile(file);
  }
  if (icon.isNull()) return false;
  window_->setWindowIcon(icon);
  return true;
}

// The frame's normal place is where it opens when not maximised, and where a
// maximised frame goes when it is restored. Its title bar stands on the
// screen, since the place leaves an eighth of the screen free above it.
void TFrameWindow::Show(int cmdShow) {
  const QScreen* screen = window_->screen();
  if (screen != nullptr) {
    // Set before the frame is maximised, so that this is the place to go back to. An available
    // area of 1600 by 1200 at (0, 0) gives 1200 by 900 at (200, 150).
    const QRect normal = NormalFrameGeometry(screen->availableGeometry());
    window_->resize(normal.size());
    window_->move(normal.topLeft());
  }
  if (cmdShow == SW_SHOWMAXIMIZED) {
    // Without a window manager nothing else resizes the frame, and nothing
    // restores it either.
    if (screen != nullptr && !WindowManagerRuns()) window_->setGeometry(screen->availableGeometry());
    window_->showMaximized();
  } else {
    window_->show();
  }
}

// Goes through closeEvent like the title bar's button, so the client may still refuse.
void TFrameWindow::CloseWindow() { window_->close(); }

QMainWindow* TFrameWindow::Widget() const { return window_.get(); }
