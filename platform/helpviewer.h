// The program's help viewer: one window that shows a topic of a help file.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpViewer : public QWidget {
 public:
  // The one viewer, made on first use as a window of the given owner.
  static HelpViewer& Instance(QWidget* owner);
  // The viewer if it exists, else nullptr.
  static HelpViewer* Existing();

  // Shows the file's index (HELP_INDEX) or the topic of a context (HELP_CONTEXT).
  void ShowTopic(const char* file, unsigned command, unsigned long data);
  // The anchor last shown: "index" or "context-N".
  QString CurrentAnchor() const { return anchor_; }
  QTextBrowser* Browser() const { return browser_; }

 private:
  explicit HelpViewer(QWidget* owner);
  QTextBrowser* browser_;
  QString loadedFile_;
  QString anchor_;
};
