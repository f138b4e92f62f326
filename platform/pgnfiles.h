// Whole-file reading and safe writing for PGN files.
#pragma once

#include <cstddef>
#include <string>

// Reads the whole file; false when it cannot be opened or read, or holds
// more than limit bytes.
bool ReadPgnFile(const std::string& path, std::size_t limit, std::string& bytes);

// Writes the bytes to a new file beside path and puts it in place of path;
// false on any failure, and then whatever stood at path is left as it was.
bool WritePgnFile(const std::string& path, const std::string& bytes);

// Whether a file of that name exists.
bool PgnFileExists(const std::string& path);

// Makes the folder, and the folders above it, when missing; false when it
// cannot be had.
bool MakeFolder(const std::string& path);

// The path of a file of that name in the folder.
std::string InFolder(const std::string& folder, const std::string& name);
