/*
 * Passes URLs and clipboard text between the program's UTF-8 strings and Qt. While a ScriptedUser
 * is active, each call works on that object's fields instead and returns before reaching Qt.
 */
#include "desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "seam.h"

bool OpenUrl(const std::string& url) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->openedUrls.push_back(url);
    return user->urlsTaken;
  }
  // Strict parsing leaves a malformed URL invalid instead of letting Qt repair it.
  return QDesktopServices::openUrl(QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                                        QUrl::StrictMode));
}

std::string ClipboardText() {
  if (ScriptedUser* user = ScriptedUser::Active()) return user->clipboard;
  return QGuiApplication::clipboard()->text().toUtf8().toStdString();
}

void PutOnClipboard(const std::string& utf8) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->clipboard = utf8;
    return;
  }
  QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
