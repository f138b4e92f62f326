/*
 * Holds each thread's refusal text and move report, lets a QuietRules object swap in a scratch
 * report and put both back when it dies, and cuts text to fit fixed fields.
 */
#include "chessgbl.h"

#include <cstring>
#include <string_view>

#include "encoding.h"

thread_local char message[kMessageSize] = "";

namespace {
thread_local MoveReport defaultReport;
}

thread_local MoveReport* report = &defaultReport;

QuietRules::QuietRules() : saved_(report) {
  std::memcpy(message_, message, sizeof message_);
  report = &scratch_;
}

QuietRules::~QuietRules() {
  report = saved_;
  std::memcpy(message, message_, sizeof message_);
}

void CopyText(char* dst, int size, const char* src) {
  if (size <= 0) return;
  int n = 0;
  if (src != nullptr) {
    const int room = size - 1;
    while (n < room && src[n] != '\0') ++n;
    // A text longer than the field: the byte past what fits tells whether
    // a character would be cut.
    if (n == room && src[n] != '\0') {
      // The loop found no NUL in the first size bytes, so a view of that length stays inside src.
      n = static_cast<int>(encoding::FitBytes(std::string_view(src, static_cast<std::size_t>(size)),
                                              static_cast<std::size_t>(room)));
    }
    std::memmove(dst, src, static_cast<std::size_t>(n));
  }
  dst[n] = '\0';
}
