// What the program remembers between runs: a few named texts. While a test's
// scripted user is active they are kept by it, so that no test sees what
// another left.
#pragma once

#include <string>

// The text stored under key, or fallback when there is none.
std::string ReadSetting(const char* key, const std::string& fallback = std::string());
void WriteSetting(const char* key, const std::string& value);
