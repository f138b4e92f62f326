#include "files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace {

std::deque<std::pair<WriteStep, int>> faults;
std::mutex faultsTaken;  // writes may run on several threads

// The fault planned for this write, if any; taken off the list.
std::pair<WriteStep, int> TakeFault(bool& planned) {
  const std::lock_guard<std::mutex> hold(faultsTaken);
  planned = !faults.empty();
  if (!planned) return {WriteStep::Write, 0};
  const auto fault = faults.front();
  faults.pop_front();
  return fault;
}

// What a name stands for: nothing yet, a regular file (through any links),
// or something a save must not replace.
enum class Target { Missing, Regular, Other };

// Follows the name's links to what they lead to. A link to nothing, a loop of
// links, a device, a pipe, a socket or a folder is Other. final is the path
// of the regular file (or of the missing name) that a write replaces.
Target Resolve(const std::string& path, std::string& final, mode_t& mode) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    final = path;
    return errno == ENOENT ? Target::Missing : Target::Other;
  }
  if (S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (::stat(path.c_str(), &st) != 0 || ::realpath(path.c_str(), real) == nullptr) return Target::Other;
    final = real;
  } else {
    final = path;
  }
  mode = st.st_mode;
  return S_ISREG(st.st_mode) ? Target::Regular : Target::Other;
}

// A regular file the user may not write. The folder's rights would let a
// rename replace it, so its own are looked at: as the kernel judges them for
// an ordinary user, and for root, whom they do not bind, by whether the mode
// lets anyone write it at all.
// (A file system mounted read-only is not the file's own: the save fails
// when it tries to create its temporary file, and says so.)
bool IsReadOnly(const std::string& final, mode_t mode) {
  if (::geteuid() == 0) return (mode & 0222) == 0;
  return ::faccessat(AT_FDCWD, final.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

// The same, for a name as Resolve found it.
FileStatus Judge(Target target, const std::string& final, mode_t mode) {
  if (target == Target::Other) return FileStatus::NotRegular;
  if (target == Target::Regular && IsReadOnly(final, mode)) return FileStatus::ReadOnly;
  return FileStatus::Ok;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary files of a save are ".NAME.pawnpost-XXXXXX" beside NAME:
// hidden, and plainly ours.
std::string StrayPrefix(const std::string& name) { return "." + name + kTemporaryMark; }

// Removes what an earlier save of the same target left behind when it was
// killed between creating its temporary file and the rename: regular files
// of our pattern only.
void RemoveStray(const std::string& stray) {
  struct stat st {};
  if (::lstat(stray.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(stray.c_str());
}

void RemoveStrays(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = StrayPrefix(name);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName.size() != prefix.size() + 6 || entryName.compare(0, prefix.size(), prefix) != 0) continue;
    RemoveStray(folder + "/" + entryName);
  }
  ::closedir(dir);
}

// The name whose save left the stray, for a name of the pattern; else "".
std::string StrayOwner(const std::string& entryName) {
  const std::size_t mark = sizeof kTemporaryMark - 1;
  if (entryName.size() < 2 + mark + 6 || entryName[0] != '.') return {};
  const std::size_t at = entryName.size() - 6 - mark;
  if (entryName.compare(at, mark, kTemporaryMark) != 0) return {};
  return entryName.substr(1, at - 1);
}

bool WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(fd, data, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace


void FailNextWrite(WriteStep step, int nth) {
  const std::lock_guard<std::mutex> hold(faultsTaken);
  faults.emplace_back(step, nth);
}
void ClearWriteFaults() {
  const std::lock_guard<std::mutex> hold(faultsTaken);
  faults.clear();
}

FileStatus ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes) {
  std::string final;
  mode_t mode = 0;
  const Target target = Resolve(path, final, mode);
  if (target == Target::Missing) return FileStatus::CannotOpen;
  // A pipe would wait for a writer, a device may never end.
  if (target == Target::Other) return FileStatus::NotRegular;
  QFile file(QString::fromStdString(final));
  if (!file.open(QIODevice::ReadOnly)) return FileStatus::CannotOpen;
  if (file.size() > static_cast<qint64>(limit)) return FileStatus::TooLarge;
  // Read straight into bytes, up to one byte past the limit: a file may
  // grow, or report no size.
  bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(file.size()), limit) + 1);
  std::size_t got = 0;
  for (;;) {
    const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(bytes.size() - got));
    if (n < 0) {
      bytes.clear();
      return FileStatus::CannotOpen;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got == bytes.size()) {
      if (got > limit) break;
      bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
  }
  bytes.resize(got);
  if (got > limit) {
    bytes.clear();
    return FileStatus::TooLarge;
  }
  return FileStatus::Ok;
}

MappedFile::~MappedFile() { Close(); }

void MappedFile::Close() {
  if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
  size_ = dropped_ = 0;
}

FileStatus MappedFile::Open(const std::string& path, std::size_t limit) {
  Close();
  std::string final;
  mode_t mode = 0;
  const Target target = Resolve(path, final, mode);
  if (target == Target::Missing) return FileStatus::CannotOpen;
  if (target == Target::Other) return FileStatus::NotRegular;
  const int fd = ::open(final.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileStatus::CannotOpen;
  struct stat st {};
  FileStatus status = FileStatus::Ok;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    status = FileStatus::NotRegular;
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    status = FileStatus::TooLarge;
  } else if (st.st_size > 0) {
    void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED) {
      status = FileStatus::CannotOpen;
    } else {
      data_ = static_cast<const char*>(at);
      size_ = static_cast<std::size_t>(st.st_size);
      ::madvise(at, size_, MADV_SEQUENTIAL);
    }
  }
  ::close(fd);
  return status;
}

void MappedFile::DropBefore(std::size_t offset) {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t end = std::min(offset, size_) / page * page;
  if (end < dropped_) dropped_ = 0;  // going through the file once more
  if (data_ == nullptr || end <= dropped_) return;
  ::madvise(const_cast<char*>(data_) + dropped_, end - dropped_, MADV_DONTNEED);
  dropped_ = end;
}

void MappedFile::GiveBack(const char* from, const char* to) const {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  if (data_ == nullptr || to <= from) return;
  const std::size_t begin = static_cast<std::size_t>(from - data_) / page * page;
  const std::size_t end = std::min(static_cast<std::size_t>(to - data_), size_) / page * page;
  if (end > begin) ::madvise(const_cast<char*>(data_) + begin, end - begin, MADV_DONTNEED);
}

FileStatus CheckTarget(const std::string& path) {
  std::string final;
  mode_t mode = 0;
  const Target target = Resolve(path, final, mode);
  return Judge(target, final, mode);
}

std::string Refusal(const std::string& path, FileStatus status) {
  switch (status) {
    case FileStatus::NotRegular:
      return path + " is not a regular file (a device, a pipe, a folder or a link that leads nowhere); "
                    "it is left as it is";
    case FileStatus::ReadOnly: return path + " is read-only; it is left as it is";
    case FileStatus::CannotOpen: return path + ": Unable to open file";
    default: return path + ": Unable to write file";
  }
}

namespace {

// The first half of every save: the bytes in a temporary file of our own
// beside the file they replace (final, once links are followed), with the
// permissions it is to have, every write checked. The file is left open in
// fd; on failure it is removed and fd is -1.
FileStatus WriteTemporary(const std::string& final, Target target, mode_t mode, mode_t created, const std::string& bytes,
                          const std::function<bool(WriteStep, int)>& fails, std::string& temporary, int& fd) {
  temporary = FolderOf(final) + "/" + StrayPrefix(NameOf(final)) + "XXXXXX";
  fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return FileStatus::CannotOpen;
  auto fail = [&] {
    ::close(fd);
    fd = -1;
    ::unlink(temporary.c_str());
    return FileStatus::CannotWrite;
  };
  // A replaced file keeps its permissions; a new one gets the usual ones.
  const mode_t permissions = target == Target::Missing ? created : mode & 07777;
  if (::fchmod(fd, permissions) != 0) return fail();

  int block = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kWriteBlock) {
    ++block;
    const std::size_t n = bytes.size() - at < kWriteBlock ? bytes.size() - at : kWriteBlock;
    if (fails(WriteStep::Write, block) || !WriteAll(fd, bytes.data() + at, n)) return fail();
  }
  if (fails(WriteStep::Flush, 0)) return fail();
  return FileStatus::Ok;
}

// The permissions of a new file: the usual ones, less the process's mask.
mode_t NewFilePermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The fault planned for this write, as a test of each step.
std::function<bool(WriteStep, int)> PlannedFault() {
  bool planned = false;
  const auto [step, nth] = TakeFault(planned);
  return [planned, step = step, nth = nth](WriteStep at, int block) {
    return planned && step == at && (at != WriteStep::Write || block == nth);
  };
}

}  // namespace

// The bytes go to a temporary file of our own beside the file they replace;
// every write is checked, the file is synced and renamed over the target,
// and then the folder is synced, so that a power loss brings back neither
// the old file nor a half-written one.
FileStatus WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const auto fails = PlannedFault();
  std::string final;
  mode_t mode = 0;
  const Target target = Resolve(path, final, mode);
  if (const FileStatus judged = Judge(target, final, mode); judged != FileStatus::Ok) return judged;
  const std::string folder = FolderOf(final);
  RemoveStrays(folder, NameOf(final));

  std::string temporary;
  int fd = -1;
  const FileStatus written = WriteTemporary(final, target, mode, NewFilePermissions(), bytes, fails, temporary, fd);
  if (written != FileStatus::Ok) return written;
  if (fails(WriteStep::Sync, 0) || ::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return FileStatus::CannotWrite;
  }
  if (::close(fd) != 0) {
    ::unlink(temporary.c_str());
    return FileStatus::CannotWrite;
  }
  // The target may have been replaced by something else meanwhile.
  std::string again;
  if (fails(WriteStep::Rename, 0) || Resolve(path, again, mode) == Target::Other ||
      ::rename(temporary.c_str(), final.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return FileStatus::CannotWrite;
  }
  SyncFolder(folder);
  return FileStatus::Ok;
}

struct AtomicWrites::Write {
  std::string path, final, temporary;
  std::function<bool(WriteStep, int)> fails;
};

AtomicWrites::AtomicWrites() : created_(NewFilePermissions()) {}

std::size_t AtomicWrites::Pending() const { return pending_.size(); }

AtomicWrites::~AtomicWrites() {
  for (const Write& p : pending_) ::unlink(p.temporary.c_str());
}

FileStatus AtomicWrites::Add(const std::string& path, const std::string& bytes) {
  auto fails = PlannedFault();
  std::string final;
  mode_t mode = 0;
  const Target target = Resolve(path, final, mode);
  if (const FileStatus judged = Judge(target, final, mode); judged != FileStatus::Ok) return judged;
  const std::string folder = FolderOf(final);
  // What earlier saves left in the folder, found in one look at it.
  auto known = strays_.find(folder);
  if (known == strays_.end()) {
    known = strays_.emplace(folder, std::multimap<std::string, std::string>()).first;
    if (DIR* dir = ::opendir(folder.c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        const std::string owner = StrayOwner(entry->d_name);
        if (!owner.empty()) known->second.emplace(owner, folder + "/" + entry->d_name);
      }
      ::closedir(dir);
    }
  }
  const auto [from, to] = known->second.equal_range(NameOf(final));
  for (auto it = from; it != to; ++it) RemoveStray(it->second);
  known->second.erase(from, to);

  Write p{path, final, {}, fails};
  int fd = -1;
  const FileStatus written = WriteTemporary(final, target, mode, created_, bytes, fails, p.temporary, fd);
  if (written != FileStatus::Ok) return written;
  if (::close(fd) != 0) {
    ::unlink(p.temporary.c_str());
    return FileStatus::CannotWrite;
  }
  pending_.push_back(std::move(p));
  return FileStatus::Ok;
}

std::vector<FileStatus> AtomicWrites::Commit() {
  std::vector<FileStatus> done(pending_.size(), FileStatus::CannotWrite);
  if (pending_.empty()) return done;
  // One sync of the file system holds the data of every file written.
  bool synced = false;
  const int fd = ::open(FolderOf(pending_.front().final).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    synced = ::syncfs(fd) == 0;
    ::close(fd);
  }
  // Files in other folders may lie on other file systems.
  std::set<std::string> folders;
  for (const Write& p : pending_) folders.insert(FolderOf(p.final));
  for (const std::string& folder : folders) {
    if (folder == FolderOf(pending_.front().final)) continue;
    const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    synced = synced && other >= 0 && ::syncfs(other) == 0;
    if (other >= 0) ::close(other);
  }
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Write& p = pending_[i];
    std::string again;
    mode_t mode = 0;
    // The target may have been replaced by something else meanwhile.
    if (!synced || p.fails(WriteStep::Sync, 0) || p.fails(WriteStep::Rename, 0) ||
        Resolve(p.path, again, mode) == Target::Other || ::rename(p.temporary.c_str(), p.final.c_str()) != 0) {
      ::unlink(p.temporary.c_str());
      continue;
    }
    done[i] = FileStatus::Ok;
  }
  for (const std::string& folder : folders) SyncFolder(folder);
  pending_.clear();
  return done;
}

NewFolder::~NewFolder() { Remove(); }

namespace {

// A hidden folder of a new folder's build, with the regular files in it;
// anything else in it keeps the folder.
void RemoveHiddenFolder(const std::string& hidden) {
  if (DIR* dir = ::opendir(hidden.c_str())) {
    while (const dirent* file = ::readdir(dir)) RemoveStray(hidden + "/" + file->d_name);
    ::closedir(dir);
  }
  ::rmdir(hidden.c_str());
}

}  // namespace

void RemoveStraysIn(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> strays;
  while (const dirent* entry = ::readdir(dir))
    if (!StrayOwner(entry->d_name).empty()) strays.push_back(folder + "/" + entry->d_name);
  ::closedir(dir);
  for (const std::string& stray : strays) {
    struct stat st {};
    if (::lstat(stray.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) ::unlink(stray.c_str());
    if (S_ISDIR(st.st_mode)) RemoveHiddenFolder(stray);
  }
}

void RemoveStraysBeside(const std::string& path) {
  std::string final;
  mode_t mode = 0;
  Resolve(path, final, mode);
  RemoveStraysIn(FolderOf(final.empty() ? path : final));
}

void NewFolder::Remove() {
  if (fd_ >= 0) ::close(fd_);
  if (!hidden_.empty()) RemoveHiddenFolder(hidden_);
  fd_ = -1;
  hidden_.clear();
}

bool NewFolder::Begin(const std::string& folder) {
  Remove();
  std::string name = folder;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const std::string parent = FolderOf(name);
  folder_ = name;
  name = NameOf(name);
  if (name.empty() || name == "." || name == ".." || !QDir().mkpath(QString::fromStdString(parent))) return false;
  // What a killed build of the same folder left: our hidden folders of
  // regular files only.
  if (DIR* dir = ::opendir(parent.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string owner = StrayOwner(entry->d_name);
      if (owner.empty() || owner != name) continue;
      const std::string stray = parent + "/" + entry->d_name;
      struct stat st {};
      if (::lstat(stray.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RemoveHiddenFolder(stray);
    }
    ::closedir(dir);
  }
  std::string hidden = parent + "/" + StrayPrefix(name) + "XXXXXX";
  if (::mkdtemp(hidden.data()) == nullptr) return false;
  hidden_ = hidden;
  fd_ = ::open(hidden_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The folder gets the permissions of one made the usual way.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (fd_ < 0 || ::fchmod(fd_, 0777 & ~mask) != 0) {
    Remove();
    return false;
  }
  return true;
}

FileStatus NewFolder::Add(const std::string& name, const std::string& bytes) {
  if (fd_ < 0) return FileStatus::CannotOpen;
  const auto fails = PlannedFault();
  const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FileStatus::CannotOpen;
  bool ok = true;
  int block = 0;
  for (std::size_t at = 0; ok && at < bytes.size(); at += kWriteBlock) {
    ++block;
    const std::size_t n = std::min(bytes.size() - at, kWriteBlock);
    if (fails(WriteStep::Write, block)) {
      ok = false;
      errno = ENOSPC;  // a planned fault is a full disk
    } else {
      ok = WriteAll(fd, bytes.data() + at, n);
    }
  }
  if (ok && fails(WriteStep::Flush, 0)) {
    ok = false;
    errno = ENOSPC;
  }
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlinkat(fd_, name.c_str(), 0);
    errno = error;
    return FileStatus::CannotWrite;
  }
  return FileStatus::Ok;
}

FileStatus NewFolder::Commit() {
  if (fd_ < 0) return FileStatus::CannotWrite;
  const auto fails = PlannedFault();
  if (fails(WriteStep::Sync, 0) || ::syncfs(fd_) != 0) {
    Remove();
    return FileStatus::CannotWrite;
  }
  // The name must still be free: a folder made there meanwhile is not
  // replaced, even an empty one.
  const bool planned = fails(WriteStep::Rename, 0);
  if (planned || ::renameat2(AT_FDCWD, hidden_.c_str(), AT_FDCWD, folder_.c_str(), RENAME_NOREPLACE) != 0) {
    const bool taken = !planned && errno == EEXIST;
    Remove();
    return taken ? FileStatus::NotRegular : FileStatus::CannotWrite;
  }
  ::close(fd_);
  fd_ = -1;
  hidden_.clear();
  SyncFolder(FolderOf(folder_));
  return FileStatus::Ok;
}

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<long long>(st.st_size);
  stamp.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  std::string bytes;
  if (st.st_size <= kStampedBytes && ReadWholeFile(path, kStampedBytes, bytes) == FileStatus::Ok)
    stamp.content = std::hash<std::string>()(bytes);
  return stamp;
}

bool IsInFolder(const std::string& path, const std::string& folder) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;  // nothing there yet: created in the folder
  if (!S_ISLNK(st.st_mode)) return true;
  char real[PATH_MAX], realFolder[PATH_MAX];
  if (::realpath(path.c_str(), real) == nullptr || ::realpath(folder.c_str(), realFolder) == nullptr) return false;
  return FolderOf(real) == realFolder;
}
