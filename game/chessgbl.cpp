#include "chessgbl.h"

#include <cstring>

char message[kMessageSize] = "";

namespace {
MoveReport defaultReport;
}

MoveReport* report = &defaultReport;

void CopyText(char* dst, int size, const char* src) {
  if (size <= 0) return;
  int n = 0;
  if (src != nullptr) {
    while (n < size - 1 && src[n] != '\0') ++n;
    std::memmove(dst, src, static_cast<std::size_t>(n));
  }
  dst[n] = '\0';
}
