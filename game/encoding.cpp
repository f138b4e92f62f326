/*
 * Tells UTF-8 from Latin-1, converts between them, and cuts, measures and quotes UTF-8 text by
 * whole characters. CharLength is the strict test of a single character on which IsUtf8, Repaired,
 * DisplayWidth and Quote rest. FromFile and ToFile both decide by IsUtf8, so valid UTF-8 text that
 * ToFile writes comes back the same through FromFile.
 */
#include "encoding.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace encoding {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 character at bytes[i], or 0 when none
// starts there.
std::size_t CharLength(std::string_view bytes, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(bytes[i]);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  // Narrowed below for four lead bytes: after 0xE0 and 0xF0 a lower second byte would be an
  // overlong form, after 0xED a higher one a surrogate, and after 0xF4 a higher one a value past
  // U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A character cut off by the end of the text is not valid, and the reads below rely on this
  // check.
  if (bytes.size() - i < n) return 0;
  const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(bytes[i + k]))) return 0;
  }
  return n;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    // Runs of ASCII, which most files are, eight bytes at a time.
    std::uint64_t eight = 0;
    // The mask picks the top bit of each of the eight bytes, so byte order does not matter. The
    // bounds test must come before the memcpy, which also allows any alignment.
    if (i + 8 <= bytes.size() && (std::memcpy(&eight, bytes.data() + i, 8), (eight & 0x8080808080808080ull) == 0)) {
      i += 8;
      continue;
    }
    const std::size_t n = CharLength(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool HasHighBytes(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// Decided for the text as a whole: one invalid byte makes all of it Latin-1, whereas Repaired
// converts only the bytes that are no character.
std::string FromFile(std::string_view bytes) {
  return IsUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
}

std::string Repaired(std::string_view bytes) {
  if (IsUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = CharLength(bytes, i);
    if (n == 0) {
      out += Latin1ToUtf8(bytes.substr(i, 1));
      ++i;
    } else {
      out.append(bytes.data() + i, n);
      i += n;
    }
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      // The top two bits go into the lead byte and the low six into the second: 0xE9 becomes 0xC3
      // 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Latin-1 is the first 256 code points: in UTF-8, the ASCII bytes and the
// two-byte characters led by 0xC2 or 0xC3.
bool FitsLatin1(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) continue;
    if ((c != 0xC2 && c != 0xC3) || i + 1 >= utf8.size() ||
        !IsContinuation(static_cast<unsigned char>(utf8[i + 1])))
      return false;
    ++i;
  }
  return true;
}

// Expects text that FitsLatin1 accepts; other characters come out wrong, as only two bits of the
// lead byte are kept. 0xC3 0xA9 gives 0xC0 | 0x29, which is 0xE9.
std::string Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80 || i + 1 >= utf8.size()) {
      out += utf8[i];
      continue;
    }
    out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
    ++i;
  }
  return out;
}

std::string ToFile(std::string_view utf8) {
  if (!FitsLatin1(utf8)) return std::string(utf8);
  std::string latin1 = Utf8ToLatin1(utf8);
  // Some Latin-1 bytes happen to form valid UTF-8: "Ã©" would be written as 0xC3 0xA9 and read
  // back as "é". Such text is kept in UTF-8.
  if (HasHighBytes(latin1) && IsUtf8(latin1)) return std::string(utf8);
  return latin1;
}

std::size_t FitBytes(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text.size();
  // Byte max is the first one left out. When it continues a character that
  // starts before it, that character is left out whole. Stray continuation
  // bytes are no character and are cut where they stand.
  if (!IsContinuation(static_cast<unsigned char>(text[max]))) return max;
  std::size_t start = max;
  while (start > 0 && max - start < 3 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  // The length the lead byte announces, whether or not the text holds it all.
  const unsigned char lead = static_cast<unsigned char>(text[start]);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  // For "aé" and max 2, byte 2 continues the character led at 1, and 1 + 2 > 2, so the cut falls
  // at 1. If the character already ends by max, the continuation byte there is a stray and max
  // stands.
  return length > 1 && start + length > max ? start : max;
}

// The result is a view into text and is valid only as long as the caller's bytes are.
std::string_view Cut(std::string_view text, std::size_t max) { return text.substr(0, FitBytes(text, max)); }

namespace {

// Takes n from CharLength, and it must not be 0. 0xE2 0x82 0xAC gives 2, then 130, then 8364,
// which is U+20AC.
char32_t CodePoint(std::string_view bytes, std::size_t i, std::size_t n) {
  const unsigned char c = static_cast<unsigned char>(bytes[i]);
  char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
  return cp;
}

struct Range {
  char32_t first, last;
};

bool In(const Range* ranges, std::size_t count, char32_t cp) {
  for (std::size_t k = 0; k < count; ++k)
    if (cp >= ranges[k].first && cp <= ranges[k].last) return true;
  return false;
}

// Combining marks and zero-width characters.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x302A, 0x302D}, {0x3099, 0x309A},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// East Asian wide and full-width characters.
constexpr Range kWide[] = {
    {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x2E80, 0x303E}, {0x3041, 0x33FF},
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xA960, 0xA97F}, {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF}, {0xFE10, 0xFE19}, {0xFE30, 0xFE6F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

}  // namespace

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t n = CharLength(utf8, i);
    if (n == 0) {
      // A byte that is no character takes one column, matching the single '?' Quote puts for it.
      ++width;
      ++i;
      continue;
    }
    const char32_t cp = CodePoint(utf8, i, n);
    i += n;
    // Must come before the wide test, since some marks, such as U+302A and U+3099, lie inside the
    // wide ranges too and would count as 2.
    if (In(kZeroWidth, std::size(kZeroWidth), cp)) continue;
    width += In(kWide, std::size(kWide), cp) ? 2 : 1;
  }
  return width;
}

// The limit counts characters, not bytes or columns, and the ellipsis comes on top of it: 61
// characters with a limit of 60 give 60 and the ellipsis, while exactly 60 stay whole.
std::string Quote(std::string_view utf8, std::size_t limit) {
  std::string out;
  std::size_t chars = 0;
  std::size_t i = 0;
  while (i < utf8.size() && chars < limit) {
    std::size_t n = CharLength(utf8, i);
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (n == 0) {
      out += '?';  // a byte that is no character
      // Without this the loop would not move past the bad byte until the limit was used up.
      n = 1;
    } else if (c < 0x20 || c == 0x7F) {
      // Control characters, line breaks among them, become spaces, so the quote stays on one line
      // of the desk's table.
      out += ' ';
    } else {
      out.append(utf8.data() + i, n);
    }
    i += n;
    ++chars;
  }
  if (i < utf8.size()) out += "\xE2\x80\xA6";
  return out;
}

}  // namespace encoding
