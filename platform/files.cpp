#include "files.h"

#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <deque>
#include <utility>

namespace {

std::deque<std::pair<WriteStep, int>> faults;

// The fault planned for this write, if any; taken off the list.
std::pair<WriteStep, int> TakeFault(bool& planned) {
  planned = !faults.empty();
  if (!planned) return {WriteStep::Write, 0};
  const auto fault = faults.front();
  faults.pop_front();
  return fault;
}

}  // namespace

void FailNextWrite(WriteStep step, int nth) { faults.emplace_back(step, nth); }
void ClearWriteFaults() { faults.clear(); }

FileStatus ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return FileStatus::CannotOpen;
  if (file.size() > static_cast<qint64>(limit)) return FileStatus::TooLarge;
  // Read one byte past the limit: a file may grow, or report no size.
  const QByteArray data = file.read(static_cast<qint64>(limit) + 1);
  if (file.error() != QFileDevice::NoError) return FileStatus::CannotOpen;
  if (static_cast<std::size_t>(data.size()) > limit) return FileStatus::TooLarge;
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return FileStatus::Ok;
}

// QSaveFile writes into a temporary file beside the target and renames it on
// commit(). Its commit() can report success after a failed flush, so every
// write, the flush and the sync are checked here before commit() is called.
FileStatus WriteFileAtomically(const std::string& path, const std::string& bytes) {
  bool planned = false;
  const auto [step, nth] = TakeFault(planned);
  auto fails = [&](WriteStep at) { return planned && step == at; };

  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return FileStatus::CannotOpen;
  int block = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kWriteBlock) {
    ++block;
    const std::size_t n = bytes.size() - at < kWriteBlock ? bytes.size() - at : kWriteBlock;
    if ((fails(WriteStep::Write) && block == nth) ||
        file.write(bytes.data() + at, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
      file.cancelWriting();
      return FileStatus::CannotWrite;
    }
  }
  if (fails(WriteStep::Flush) || !file.flush()) {
    file.cancelWriting();
    return FileStatus::CannotWrite;
  }
  if (fails(WriteStep::Sync) || ::fsync(file.handle()) != 0) {
    file.cancelWriting();
    return FileStatus::CannotWrite;
  }
  if (fails(WriteStep::Rename)) {
    file.cancelWriting();
    file.commit();
    return FileStatus::CannotWrite;
  }
  return file.commit() ? FileStatus::Ok : FileStatus::CannotWrite;
}
