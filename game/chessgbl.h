// Program-wide state shared by the rules and the window.
#pragma once

#include <cstdint>

// The reason of the last refused move, shown by the move-entry dialogs.
// Each thread has its own, so that games can be read on several threads.
constexpr int kMessageSize = 60;
extern thread_local char message[kMessageSize];

// What the position update tells the window about the move it has just
// applied: which piece moved and whether a pawn waits for its promotion.
// The main window inherits this, so the rules never need to know the window.
struct MoveReport {
  std::int16_t Promotion = 0;   // 1: the piece at CurrentPos is a pawn on its last rank
  std::int16_t CurrentPos = 0;  // index into PosArray of the piece moved last
};

// Where the position update reports; never null. It points at a harmless
// default of its thread until the main window installs itself (on the
// window's thread; other threads keep their own).
extern thread_local MoveReport* report;

// While it lives, the rules report to a scratch record and the refusal text
// is kept, so a replay of a game never disturbs the window's own state.
class QuietRules {
 public:
  QuietRules();
  ~QuietRules();
  QuietRules(const QuietRules&) = delete;
  QuietRules& operator=(const QuietRules&) = delete;

 private:
  MoveReport scratch_;
  MoveReport* saved_;
  char message_[kMessageSize];
};

// Copies src into a fixed text field, cutting it to the field's size in
// bytes, never inside a UTF-8 character.
void CopyText(char* dst, int size, const char* src);
// A short text that fits a small field is copied here at once; the rest,
// and a source that lies over the field, take the copy above.
template <int N>
inline void CopyText(char (&dst)[N], const char* src) {
  if constexpr (N <= 16) {
    // What is copied before the text turns out too long is copied again.
    if (src != nullptr && (src >= dst + N || src + N <= dst || src == dst)) {
      int n = 0;
      for (; n < N - 1 && src[n] != '\0'; ++n) dst[n] = src[n];
      if (src[n] == '\0') {
        dst[n] = '\0';
        return;
      }
    }
  }
  CopyText(dst, N, src);
}
