#include "chessgbl.h"

#include <cstring>
#include <string_view>

#include "encoding.h"

thread_local char message[kMessageSize] = "";

namespace {
thread_local MoveReport defaultReport;
}

thread_local MoveReport* report = &defaultReport;

void CopyText(char* dst, int size, const char* src) {
  if (size <= 0) return;
  int n = 0;
  if (src != nullptr) {
    while (n < size && src[n] != '\0') ++n;
    // n is at most size: one byte past what fits tells whether a character
    // would be cut.
    n = static_cast<int>(encoding::FitBytes(std::string_view(src, static_cast<std::size_t>(n)),
                                            static_cast<std::size_t>(size - 1)));
    std::memmove(dst, src, static_cast<std::size_t>(n));
  }
  dst[n] = '\0';
}
