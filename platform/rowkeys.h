// The arrow and page keys typed in a filter box move through the rows of
// its table, so that the rows can be narrowed and one of them taken without
// leaving the box. Shared by the game list and the games desk.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QTableView>

class RowKeys : public QObject {
 public:
  RowKeys(QTableView* table, QObject* parent) : QObject(parent), table_(table) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        QCoreApplication::sendEvent(table_, event);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QTableView* table_;
};
