/*
 * Passes paths between std::string and Qt's file classes, which do the work.
 */
#include "folders.h"

#include <QDir>
#include <QFileInfo>

bool FileExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

bool MakeFolder(const std::string& path) { return QDir().mkpath(QString::fromStdString(path)); }

// A name that is already an absolute path comes back without the folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  return QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(name)).toStdString();
}
