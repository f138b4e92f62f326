// Small exact helpers for move texts, shared by the rules units. A move text
// may hold any bytes; nothing here reads past its terminator.
#pragma once

namespace movetext {

constexpr int kLongestText = 9;  // a move text field holds 9 and the terminator

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
inline bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
inline bool IsRank(char c) { return c >= '1' && c <= '8'; }

// Length of s, counting no further than max characters.
inline int Length(const char* s, int max) {
  int n = 0;
  while (n < max && s[n] != '\0') ++n;
  return n;
}

// Copies a move text into a move text field, cut to fit; returns its length.
inline int Copy(char* dst, const char* src) {
  int n = 0;
  for (; n < kLongestText && src[n] != '\0'; ++n) dst[n] = src[n];
  dst[n] = '\0';
  return n;
}

// An abbreviated text may end in an annotation: one of + # ? ! alone, or two
// characters, the first of + # ? o ! and the second of + ? b !. The length of
// the text without it.
inline int WithoutAnnotation(const char* t, int n) {
  auto first = [](char c) { return c == '+' || c == '#' || c == '?' || c == 'o' || c == '!'; };
  auto second = [](char c) { return c == '+' || c == '?' || c == 'b' || c == '!'; };
  auto single = [](char c) { return c == '+' || c == '#' || c == '?' || c == '!'; };
  if (n >= 2 && first(t[n - 2]) && second(t[n - 1])) return n - 2;
  if (n >= 1 && single(t[n - 1])) return n - 1;
  return n;
}

// Characters 1 to 5 of a long-form text: start square, mark, target square.
// A character past the end of the text reads as '\0'.
struct LongMove {
  char stf = 0, str = 0, mark = 0, fif = 0, fir = 0;
};

inline LongMove ReadLong(const char* s) {
  LongMove m;
  if ((m.stf = s[0]) == '\0') return m;
  if ((m.str = s[1]) == '\0') return m;
  if ((m.mark = s[2]) == '\0') return m;
  if ((m.fif = s[3]) == '\0') return m;
  m.fir = s[4];
  return m;
}

// Character arithmetic on squares; the result wraps like the char it is.
inline char Step(char c, int by) { return static_cast<char>(c + by); }

}  // namespace movetext
