#include "helpviewer.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform.h"

namespace {
QPointer<HelpViewer> theViewer;
}

HelpViewer& HelpViewer::Instance(QWidget* owner) {
  if (theViewer == nullptr) theViewer = new HelpViewer(owner);
  return *theViewer;
}

HelpViewer* HelpViewer::Existing() { return theViewer.data(); }

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Pawnpost Help"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setOpenExternalLinks(false);
  resize(560, 640);
}

void HelpViewer::ShowTopic(const char* file, unsigned command, unsigned long data) {
  const QString name = QString::fromLatin1(file != nullptr ? file : "");
  if (name != loadedFile_) {
    QFile help(QStringLiteral(":/help/") + name);
    if (help.open(QIODevice::ReadOnly)) {
      browser_->setHtml(QString::fromUtf8(help.readAll()));
    } else {
      browser_->setPlainText(QStringLiteral("The help file %1 could not be found.").arg(name));
    }
    loadedFile_ = name;
  }
  anchor_ = command == HELP_CONTEXT ? QStringLiteral("context-%1").arg(data) : QStringLiteral("index");
  show();
  browser_->scrollToAnchor(anchor_);
  raise();
  activateWindow();
}
