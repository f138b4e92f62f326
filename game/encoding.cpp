#include "encoding.h"

#include <cstdint>
#include <cstring>

namespace encoding {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 character at bytes[i], or 0 when none
// starts there.
std::size_t CharLength(std::string_view bytes, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(bytes[i]);
  if (c < 0x80) return 1;
  std::size_t n = 0;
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
  return length > 1 && start + length > max ? start : max;
}

std::string_view Cut(std::string_view text, std::size_t max) { return text.substr(0, FitBytes(text, max)); }

std::string Quote(std::string_view utf8, std::size_t limit) {
  std::string out;
  std::size_t chars = 0;
  std::size_t i = 0;
  while (i < utf8.size() && chars < limit) {
    std::size_t n = CharLength(utf8, i);
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (n == 0) {
      out += '?';  // a byte that is no character
      n = 1;
    } else if (c < 0x20 || c == 0x7F) {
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
