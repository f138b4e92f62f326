#include "folderwatch.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>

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
    file.Regular = info.isFile();
    files.push_back(file);
  }
  std::sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) { return a.Path < b.Path; });
  return files;
}

std::string FolderPath(const std::string& folder, const std::string& relative) {
  return QDir(Local(folder)).filePath(Local(relative)).toLocal8Bit().toStdString();
}

int IsFolder(const std::string& folder) { return !folder.empty() && QFileInfo(Local(folder)).isDir() ? 1 : 0; }

// The watcher lives on a thread of its own: telling the system about ten
// thousand files takes a while, and the window must answer meanwhile. What
// it sees comes back to the window's thread through the settle timer.
struct FolderWatcher::Impl {
  QThread thread;
  QFileSystemWatcher* watcher = new QFileSystemWatcher;  // used on thread alone
  QTimer settle;
  std::atomic<int> asked{0};  // the newest Watch: older ones still queued are skipped

  // On the thread: watches exactly wanted.
  void Put(const QStringList& wanted) {
    QFileSystemWatcher& w = *watcher;
    const QSet<QString> want(wanted.begin(), wanted.end());
    const QStringList old = w.directories() + w.files();
    const QSet<QString> have(old.begin(), old.end());
    QStringList gone;
    for (const QString& p : old)
      if (!want.contains(p)) gone << p;
    if (!gone.isEmpty()) w.removePaths(gone);
    QStringList added;
    for (const QString& p : wanted)
      if (!have.contains(p)) added << p;
    if (!added.isEmpty()) w.addPaths(added);
  }
};

FolderWatcher::FolderWatcher(std::function<void()> changed) : impl_(std::make_unique<Impl>()) {
  // A save writes a new file and renames it over the old one: the changes
  // that come together are told once, when they have settled.
  impl_->settle.setSingleShot(true);
  impl_->settle.setInterval(150);
  QObject::connect(&impl_->settle, &QTimer::timeout, [changed] { changed(); });
  auto soon = [this] { impl_->settle.start(); };
  // Queued to the window's thread, where the timer lives.
  QObject::connect(impl_->watcher, &QFileSystemWatcher::directoryChanged, &impl_->settle, soon);
  QObject::connect(impl_->watcher, &QFileSystemWatcher::fileChanged, &impl_->settle, soon);
  impl_->thread.setObjectName(QStringLiteral("folder watcher"));
  impl_->watcher->moveToThread(&impl_->thread);
  impl_->thread.start();
}

FolderWatcher::~FolderWatcher() {
  QFileSystemWatcher* w = impl_->watcher;
  QMetaObject::invokeMethod(w, [w] { delete w; }, Qt::BlockingQueuedConnection);
  impl_->thread.quit();
  impl_->thread.wait();
}

void FolderWatcher::Watch(const std::string& folder, bool subfolders, const std::vector<FolderFile>& files) {
  QStringList wanted;
  QString top;
  if (IsFolder(folder) == 1) {
    top = QDir(QFileInfo(Local(folder)).absoluteFilePath()).path();
    wanted.reserve(static_cast<int>(files.size()) + 1);
    wanted << top;
    const QDir dir(top);
    for (const FolderFile& f : files)
      if (f.Regular) wanted << dir.filePath(Local(f.Path));
  }
  Impl* d = impl_.get();
  const int asked = ++d->asked;
  QMetaObject::invokeMethod(
      d->watcher,
      [d, asked, top, subfolders, wanted]() mutable {
        if (d->asked.load() != asked) return;
        if (subfolders && !top.isEmpty()) {
          QDirIterator it(top, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
          while (it.hasNext()) wanted << it.next();
        }
        d->Put(wanted);
      },
      Qt::QueuedConnection);
}

std::vector<std::string> FolderWatcher::Watched() const {
  std::vector<std::string> paths;
  QFileSystemWatcher* w = impl_->watcher;
  // Waits for the Watch calls queued before.
  QMetaObject::invokeMethod(
      w,
      [w, &paths] {
        for (const QString& p : w->directories() + w->files()) paths.push_back(p.toLocal8Bit().toStdString());
      },
      Qt::BlockingQueuedConnection);
  std::sort(paths.begin(), paths.end());
  return paths;
}
