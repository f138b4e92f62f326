// The settings the program keeps between runs, per user, by key.
#pragma once

#include <string>
#include <vector>

// A list of texts (Latin-1), in the order written; empty when never written.
std::vector<std::string> ReadSettingList(const char* key);
void WriteSettingList(const char* key, const std::vector<std::string>& values);
// One text; fallback when never written.
std::string ReadSetting(const char* key, const std::string& fallback = std::string());
void WriteSetting(const char* key, const std::string& value);
