// Files and folders by name: whether a file is there, making a folder, a
// path in a folder. Reading and writing whole files is files.h's.
#pragma once

#include <string>

// Whether a file of that name exists.
bool FileExists(const std::string& path);

// Makes the folder, and the folders above it, when missing; false when it
// cannot be had.
bool MakeFolder(const std::string& path);

// The path of a file of that name in the folder.
std::string InFolder(const std::string& folder, const std::string& name);
