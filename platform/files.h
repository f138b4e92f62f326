// Reading a whole file and writing one so that a failure never costs the
// file it replaces.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class FileStatus {
  Ok,
  CannotOpen,   // the file cannot be opened, or cannot be created at all
  CannotWrite,  // created, but a write, the flush, the sync or the rename failed
  TooLarge,     // holds more bytes than the reader's limit
  NotRegular,   // the name is a device, a pipe, a socket, a folder, or a link to none of a file
  ReadOnly,     // a regular file the user has no right to write
};

// What a command says of a file it did not write, after the file's name:
// "NAME is read-only; it is left as it is", "NAME: Unable to write file".
std::string Refusal(const std::string& path, FileStatus status);

// The mark in the names of a save's temporary files: ".NAME.pawnpost-XXXXXX"
// beside NAME.
constexpr char kTemporaryMark[] = ".pawnpost-";

// Reads the whole file into bytes. A file of more than limit bytes is not
// read: TooLarge. Only a regular file, or a link to one, is read.
FileStatus ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes);

// A file's bytes mapped for reading, for a file too large to be held in
// memory at once: the pages passed are given back with DropBefore, so that
// reading the file from its start to its end holds little of it at any
// time (a page given back is read from the file again if it is needed; an
// offset before the last one given starts another pass through the file).
// Open takes only a regular file, or a link to one, of at most limit bytes,
// and answers as ReadWholeFile does.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  FileStatus Open(const std::string& path, std::size_t limit);
  std::string_view Bytes() const { return {data_, size_}; }
  void DropBefore(std::size_t offset);
  // The same, up to a place in Bytes() (the start of a view of them, say).
  void DropBefore(const char* at) { DropBefore(static_cast<std::size_t>(at - data_)); }
  // The pages from the one that holds from up to the one that holds to
  // given back, whatever was given before: for reading a part of the file
  // once more, on any thread. A page still in use elsewhere is simply read
  // again.
  void GiveBack(const char* from, const char* to) const;

 private:
  void Close();
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t dropped_ = 0;  // the pages before this have been given back
};

// Ok when a save may write to path: nothing is there yet, or a regular file,
// or a link to one, that the user may write. NotRegular or ReadOnly
// otherwise. A rename over a file is the folder's right, not the file's, so
// the file is looked at: one the user may not write is not replaced. For
// root, who may write anything, a file is read-only when its mode gives
// no one the right to write it (0444, say).
FileStatus CheckTarget(const std::string& path);

// Writes bytes to a temporary file of our own beside the target (a link is
// followed to the regular file it names), checking every write, then syncs
// it, renames it over the target and syncs the folder. Anything at path that
// is not a regular file is refused and left alone (NotRegular), and so is a
// read-only file (ReadOnly, as CheckTarget judges it). On any
// failure the temporary file is removed and whatever stood at path is left
// as it was. Temporary files that an earlier save of the same target left,
// when it was killed before its rename, are removed.
FileStatus WriteFileAtomically(const std::string& path, const std::string& bytes);

// Many saves that share their syncs, for a command that writes a folder of
// files: each file's bytes go to a temporary file of our own beside it, as
// WriteFileAtomically does, but nothing is synced or renamed yet. Commit
// then syncs the file system once for them all, renames each temporary file
// over its target and syncs each folder once. Until its rename a target is
// untouched, and once renamed a file is whole: a kill leaves at worst
// temporary files, which the next save of the same name removes, or the
// next command that writes into the folder (RemoveStraysIn). Whatever
// is not committed is removed when the writes end.
class AtomicWrites {
 public:
  AtomicWrites();
  ~AtomicWrites();
  AtomicWrites(const AtomicWrites&) = delete;
  AtomicWrites& operator=(const AtomicWrites&) = delete;

  // Ok once the bytes are in their temporary file; NotRegular, ReadOnly,
  // CannotOpen or CannotWrite as WriteFileAtomically would say, nothing
  // then pending.
  FileStatus Add(const std::string& path, const std::string& bytes);
  std::size_t Pending() const;
  // The outcome of each file added with Ok since the last Commit, in the
  // order they were added: Ok, or CannotWrite with nothing left of it.
  std::vector<FileStatus> Commit();

 private:
  struct Write;
  std::vector<Write> pending_;
  // For each folder, the temporary files earlier saves left, by the name
  // they were written for.
  std::map<std::string, std::multimap<std::string, std::string>> strays_;
  unsigned created_ = 0;  // the permissions of a new file, looked up once
};

// Removes from the folder every temporary file, and every hidden folder of
// a new folder's build, that a save or a build killed before its end left
// there, whatever name it was for: names of our pattern only, and only
// regular files (in a hidden folder, its regular files; anything else keeps
// it). A command that writes into a folder calls it first.
void RemoveStraysIn(const std::string& folder);
// The same in the folder of a file to be written (a link is followed).
void RemoveStraysBeside(const std::string& path);

// A new folder of files that is seen only when it is whole: the files are
// written into a hidden folder of our own beside it (".NAME.pawnpost-XXXXXX"),
// the file system is synced once, and the hidden folder is then renamed to
// the folder's name, which must still be free, and its parent synced. A kill
// leaves at worst the hidden folder, which the next NewFolder of the same
// name removes; whatever is not committed is removed when it ends.
class NewFolder {
 public:
  NewFolder() = default;
  ~NewFolder();
  NewFolder(const NewFolder&) = delete;
  NewFolder& operator=(const NewFolder&) = delete;

  // False, with nothing made, when the folder's parent cannot be made or
  // nothing can be created in it.
  bool Begin(const std::string& folder);
  // A file of the folder, by its name; Ok once its bytes are written, else
  // errno says why. Files may be added on several threads at once.
  FileStatus Add(const std::string& name, const std::string& bytes);
  // Ok once the folder stands whole under its name. CannotWrite when the
  // sync or the rename failed, and NotRegular when something else took the
  // name meanwhile; nothing is left of the files then.
  FileStatus Commit();
  // Removes the hidden folder and all that was written into it.
  void Abandon() { Remove(); }

 private:
  void Remove();
  std::string folder_, hidden_;
  int fd_ = -1;  // the hidden folder
};

// What a file was like when it was read or written, to tell whether someone
// else has changed it since.
struct FileStamp {
  bool exists = false;
  long long size = 0;
  long long modified = 0;   // nanoseconds
  std::size_t content = 0;  // a hash of the bytes
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && size == o.size && modified == o.modified && content == o.content;
  }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
constexpr long long kStampedBytes = 8ll << 20;  // larger files are stamped by size and time alone
FileStamp StampOf(const std::string& path);

// False when path is a link that leads out of the folder (or nowhere).
bool IsInFolder(const std::string& path, const std::string& folder);

// Test seam: makes the next atomic writes fail at one step, as a full disk
// or a failing rename would. Each fault serves one write and is then gone.
enum class WriteStep { Write, Flush, Sync, Rename };
// The write fails at step; for WriteStep::Write, at the nth block written
// (blocks of kWriteBlock bytes, counted from 1).
constexpr std::size_t kWriteBlock = 4096;
void FailNextWrite(WriteStep step, int nth = 1);
void ClearWriteFaults();
