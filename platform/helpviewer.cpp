/*
 * Keeps one top-level help window that shows HTML topics from the program's built-in resources.
 * Instance makes it on first use, and ShowTopic turns a help command into a resource URL with an
 * anchor, loads it, places the window if it is hidden and brings it to the front. Closing only
 * hides the window, so the same viewer serves the next request, and hiding it reactivates the
 * window that ShowTopic remembered.
 */
#include "helpviewer.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "placement.h"
#include "platform.h"
#include "window.h"

namespace {
QPointer<HelpViewer> theViewer;
constexpr int kLeastWidth = 280;
}

HelpViewer& HelpViewer::Instance(QWidget* owner) {
  if (theViewer == nullptr) {
    theViewer = new HelpViewer();
    HelpViewer* viewer = theViewer.data();
    // Only the owner of the call that makes the viewer counts; a later one is ignored. The viewer
    // is also the connection's context, so a viewer that goes first is not deleted twice.
    if (owner != nullptr) QObject::connect(owner, &QObject::destroyed, viewer, [viewer] { delete viewer; });
  }
  return *theViewer;
}

HelpViewer* HelpViewer::Existing() { return theViewer.data(); }

// A window of its own, not owned by the main window: a modal dialog then
// blocks the main window and its dialogs but leaves the help usable.
HelpViewer::HelpViewer()
    : QWidget(nullptr, Qt::Window),
      browser_(new QTextBrowser(this)),
      back_(new QToolButton(this)),
      forward_(new QToolButton(this)) {
  setWindowTitle(QStringLiteral("Pawnpost Help"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with its main window
  back_->setText(QStringLiteral("Back"));
  back_->setArrowType(Qt::LeftArrow);
  back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  back_->setToolTip(QStringLiteral("Back (Alt+Left)"));
  forward_->setText(QStringLiteral("Forward"));
  forward_->setArrowType(Qt::RightArrow);
  forward_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  forward_->setToolTip(QStringLiteral("Forward (Alt+Right)"));
  back_->setEnabled(false);
  forward_->setEnabled(false);
  // Clicking the buttons leaves the focus in the browser, so the keys go on scrolling the text.
  back_->setFocusPolicy(Qt::NoFocus);
  forward_->setFocusPolicy(Qt::NoFocus);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 4, 4, 0);
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(browser_);
  browser_->setOpenExternalLinks(false);
  setFocusProxy(browser_);
  resize(560, 640);
}

QString HelpViewer::CurrentAnchor() const {
  const QString fragment = browser_->source().fragment();
  return fragment.isEmpty() ? QStringLiteral("index") : fragment;
}

void HelpViewer::ShowTopic(const char* file, unsigned command, unsigned long data, const TWindow* owner) {
  const QString name = QString::fromUtf8(file != nullptr ? file : "");
  // A context of 12 gives the anchor context-12; any other command, not just HELP_INDEX, gives the
  // index.
  const QString anchor = command == HELP_CONTEXT ? QStringLiteral("context-%1").arg(data) : QStringLiteral("index");
  const QString path = QStringLiteral(":/help/") + name;
  if (QFile::exists(path)) {
    QUrl url(QStringLiteral("qrc") + path);
    url.setFragment(anchor);
    if (name != loadedFile_) browser_->clearHistory();
    browser_->setSource(url, QTextDocument::HtmlResource);
  } else {
    browser_->clearHistory();
    browser_->setPlainText(QStringLiteral("The help file %1 could not be found.").arg(name));
  }
  loadedFile_ = name;

  QWidget* active = QApplication::activeWindow();
  // A request made from the viewer itself leaves the earlier window in place, so closing still
  // leads back there.
  if (active != nullptr && active != this) returnTo_ = active;
  // Beside the board, clear of the dialog that asked for help as well.
  if (!isVisible() && owner != nullptr) {
    // The owner's own window is no separate dialog to keep clear of, so then only the owner is
    // passed to the placement. A viewer already on screen stays where the user has it.
    QWidget* asking = active != nullptr && active != this && active != owner->Widget()->window() ? active : nullptr;
    if (asking != nullptr) {
      PlaceBesideBoth(*this, *owner, *asking, kLeastWidth);
    } else {
      PlaceBeside(*this, *owner, Side::Right, kLeastWidth);
    }
  }
  show();
  raise();
  activateWindow();
  browser_->setFocus(Qt::OtherFocusReason);
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
  // Escape with a modifier held is passed on like other keys.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Closing the help gives the activation back to the window it was asked from.
void HelpViewer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // This runs for a close as well, since closing only hides; a window destroyed meanwhile has left
  // the pointer null.
  if (returnTo_ != nullptr && returnTo_->isVisible()) returnTo_->activateWindow();
}
