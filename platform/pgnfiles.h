// What the PGN commands need of the file system beside reading and writing
// whole files (files.h).
#pragma once

#include <string>

// Whether a file of that name exists.
bool PgnFileExists(const std::string& path);

// Makes the folder, and the folders above it, when missing; false when it
// cannot be had.
bool MakeFolder(const std::string& path);

// The path of a file of that name in the folder.
std::string InFolder(const std::string& folder, const std::string& name);
