/*
 * Lists the files of a folder and reports changes in it through a callback. Watch takes records of
 * the kind ListFolder makes and joins their relative paths to the folder again. Either signal of
 * the file system watcher starts one timer, and only its timeout runs the callback. Paths cross
 * between std::string and QString in the local 8-bit encoding, in both directions.
 */
#include "folderwatch.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {

QString Local(const std::string& path) { return QString::fromLocal8Bit(path.c_str()); }

}  // namespace

std::vector<FolderFile> ListFolder(const std::string& folder, const std::string& suffix, bool subfolders) {
  std::vector<FolderFile> files;
  if (folder.empty()) return files;
  const QDir top(QFileInfo(Local(folder)).absoluteFilePath());
  if (!top.exists()) return files;
  const QString ending = QString::fromLatin1(suffix.c_str());
  QDirIterator it(top.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    if (!info.fileName().endsWith(ending, Qt::CaseInsensitive)) continue;
    FolderFile file;
    file.Path = top.relativeFilePath(info.filePath()).toLocal8Bit().toStdString();
    file.Size = info.size();
    file.Modified = info.lastModified().toMSecsSinceEpoch();
    files.push_back(file);
  }
  // The directory iterator promises no order; comparing the path bytes gives a repeatable one.
  std::sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) { return a.Path < b.Path; });
  return files;
}

std::string FolderPath(const std::string& folder, const std::string& relative) {
  return QDir(Local(folder)).filePath(Local(relative)).toLocal8Bit().toStdString();
}

int IsFolder(const std::string& folder) { return !folder.empty() && QFileInfo(Local(folder)).isDir() ? 1 : 0; }

struct FolderWatcher::Impl {
  QFileSystemWatcher watcher;
  QTimer settle;
};

FolderWatcher::FolderWatcher(std::function<void()> changed) : impl_(std::make_unique<Impl>()) {
  // A save writes a new file and renames it over the old one: the changes
  // that come together are told once, when they have settled.
  impl_->settle.setSingleShot(true);
  impl_->settle.setInterval(150);
  QObject::connect(&impl_->settle, &QTimer::timeout, [changed] { changed(); });
  // Starting a running timer begins its 150 ms anew: changes at 0 and 100 ms give one call at 250
  // ms, and a steady stream holds the call back until it pauses.
  auto soon = [this] { impl_->settle.start(); };
  QObject::connect(&impl_->watcher, &QFileSystemWatcher::directoryChanged, soon);
  QObject::connect(&impl_->watcher, &QFileSystemWatcher::fileChanged, soon);
}

// Defined here because unique_ptr needs the whole Impl to delete it.
FolderWatcher::~FolderWatcher() = default;

void FolderWatcher::Watch(const std::string& folder, bool subfolders, const std::vector<FolderFile>& files) {
  QFileSystemWatcher& w = impl_->watcher;
  QStringList wanted;
  if (IsFolder(folder) == 1) {
    const QDir top(QFileInfo(Local(folder)).absoluteFilePath());
    wanted << top.path();
    if (subfolders) {
      QDirIterator it(top.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
      while (it.hasNext()) wanted << it.next();
    }
    for (const FolderFile& f : files) wanted << top.filePath(Local(f.Path));
  }
  const QSet<QString> want(wanted.begin(), wanted.end());
  // Only the difference between the wanted and the watched paths is applied. Qt's watcher lets go
  // of a file that was removed or renamed, so a later call finds it missing here and adds it
  // again.
  const QStringList old = w.directories() + w.files();
  const QSet<QString> have(old.begin(), old.end());
  QStringList gone;
  for (const QString& p : old)
    if (!want.contains(p)) gone << p;
  // Qt warns about an empty list, hence the check.
  if (!gone.isEmpty()) w.removePaths(gone);
  QStringList added;
  for (const QString& p : wanted)
    if (!have.contains(p)) added << p;
  if (!added.isEmpty()) w.addPaths(added);
}
