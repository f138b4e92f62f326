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
};

// Reads the whole file into bytes. A file of more than limit bytes is not
// read: TooLarge.
FileStatus ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes);

// Writes bytes to a new file in the target's folder, checking every write,
// then flushes, syncs and renames it over path. On any failure the new file
// is removed and whatever stood at path is left as it was.
FileStatus WriteFileAtomically(const std::string& path, const std::string& bytes);

// Test seam: makes the next atomic writes fail at one step, as a full disk
// or a failing rename would. Each fault serves one write and is then gone.
enum class WriteStep { Write, Flush, Sync, Rename };
// The write fails at step; for WriteStep::Write, at the nth block written
// (blocks of kWriteBlock bytes, counted from 1).
constexpr std::size_t kWriteBlock = 4096;
void FailNextWrite(WriteStep step, int nth = 1);
void ClearWriteFaults();
