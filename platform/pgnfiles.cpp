/*
 * Reads and writes whole files as raw bytes and answers small path questions through Qt, taking
 * paths as UTF-8 and keeping no state between calls.
 */
#include "pgnfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool ReadPgnFile(const std::string& path, std::size_t limit, std::string& bytes) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Checked before reading, so an oversized file is not loaded; exactly limit bytes still pass.
  if (static_cast<std::size_t>(file.size()) > limit) return false;
  const QByteArray data = file.readAll();
  // readAll has no failure result of its own, so a partial read shows only here; bytes is still
  // untouched.
  if (file.error() != QFileDevice::NoError) return false;
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return true;
}

// QSaveFile::commit can report success after a failed flush: every write
// and the flush are checked here, and a failure cancels the file.
bool WritePgnFile(const std::string& path, const std::string& bytes) {
  // The data goes to a temporary file that replaces path at commit, so a failed write leaves the
  // old file intact.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const qint64 size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool PgnFileExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// Also true when the folder already exists.
bool MakeFolder(const std::string& path) { return QDir().mkpath(QString::fromStdString(path)); }

std::string InFolder(const std::string& folder, const std::string& name) {
  return QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(name)).toStdString();
}
