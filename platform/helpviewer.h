// The program's help viewer: one window that shows a topic of a help file,
// with Back and Forward through the topics seen.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;
class TWindow;

class HelpViewer : public QWidget {
 public:
  // The one viewer, made on first use; it goes when the owner goes.
  static HelpViewer& Instance(QWidget* owner);
  // The viewer if it exists, else nullptr.
  static HelpViewer* Existing();

  // Shows the file's index (HELP_INDEX) or the topic of a context
  // (HELP_CONTEXT) in front. A viewer that was not shown yet opens beside
  // the owner's clear area, the board.
  void ShowTopic(const char* file, unsigned command, unsigned long data, const TWindow* owner = nullptr);
  // The anchor shown: "index", "context-N", or another topic followed to.
  QString CurrentAnchor() const;
  QTextBrowser* Browser() const { return browser_; }
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  HelpViewer();
  QTextBrowser* browser_;
  QToolButton* back_;
  QToolButton* forward_;
  QString loadedFile_;
  QPointer<QWidget> returnTo_;  // the window that was active when help was asked for
};
