// Reading a whole file and writing one so that a failure never costs the
// file it replaces.
#pragma once

#include <cstddef>
#include <string>

enum class FileStatus {
  Ok,
  CannotOpen,   // the file cannot be opened, or cannot be created at all
  CannotWrite,  // created, but a write, the flush, the sync or the rename failed
  TooLarge,     // holds more bytes than the reader's limit
  NotRegular,   // the name is a device, a pipe, a socket, a folder, or a link to none of a file
};

// The mark in the names of a save's temporary files: ".NAME.pawnpost-XXXXXX"
// beside NAME.
constexpr char kTemporaryMark[] = ".pawnpost-";

// Reads the whole file into bytes. A file of more than limit bytes is not
// read: TooLarge. Only a regular file, or a link to one, is read.
FileStatus ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes);

// Ok when a save may write to path: nothing is there yet, or a regular file,
// or a link to one. NotRegular otherwise.
FileStatus CheckTarget(const std::string& path);

// Writes bytes to a temporary file of our own beside the target (a link is
// followed to the regular file it names), checking every write, then syncs
// it, renames it over the target and syncs the folder. Anything at path that
// is not a regular file is refused and left alone (NotRegular). On any
// failure the temporary file is removed and whatever stood at path is left
// as it was. Temporary files that an earlier save of the same target left,
// when it was killed before its rename, are removed.
FileStatus WriteFileAtomically(const std::string& path, const std::string& bytes);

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
