// The settings the program keeps between runs, per user, by key. While a
// test's scripted user is active they are kept by it instead, so that no
// test sees what another left.
#pragma once

#include <string>
#include <vector>

// A list of texts (UTF-8), in the order written; empty when never written.
std::vector<std::string> ReadSettingList(const char* key);
void WriteSettingList(const char* key, const std::vector<std::string>& values);
// One text (UTF-8); fallback when never written.
std::string ReadSetting(const char* key, const std::string& fallback = std::string());
void WriteSetting(const char* key, const std::string& value);
