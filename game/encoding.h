// Texts are held as UTF-8. Files come in two encodings: Latin-1, which every
// older game file and most PGN files use, and UTF-8. A file is written in
// Latin-1 when each of its texts fits it, so such files stay byte for byte
// as they always were, and in UTF-8 otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace encoding {

// True when the bytes are valid UTF-8 (shortest forms, no surrogates).
bool IsUtf8(std::string_view bytes);

// True when the bytes hold a byte above 0x7F.
bool HasHighBytes(std::string_view bytes);

// The bytes of a file as held: as they are when they are valid UTF-8, each
// byte taken as a Latin-1 character otherwise.
std::string FromFile(std::string_view bytes);

// The text with each byte that is not part of a valid UTF-8 character taken
// as a Latin-1 character: valid UTF-8 comes back as it is.
std::string Repaired(std::string_view bytes);

// Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// True when a held (UTF-8) text has only characters of Latin-1.
bool FitsLatin1(std::string_view utf8);

// A held text in Latin-1; only for texts that FitsLatin1 accepts.
std::string Utf8ToLatin1(std::string_view utf8);

// A held text as a file's bytes: Latin-1 when it fits, UTF-8 otherwise. A
// Latin-1 form that would read as UTF-8 (such as "Ã©") is not taken, so
// that FromFile always gives the text back.
std::string ToFile(std::string_view utf8);

// How many of the first max bytes of text can be kept without cutting a
// character in two: max, or less when byte max is inside a character.
std::size_t FitBytes(std::string_view text, std::size_t max);

// The text cut to at most max bytes at a character boundary.
std::string_view Cut(std::string_view text, std::size_t max);

// The columns a text takes in a terminal or a table of fixed-width text: 2
// for each wide character of East Asian scripts (CJK ideographs, kana,
// Hangul, full-width forms, emoji), 0 for a combining mark or a zero-width
// character, 1 for any other character and for each byte that is no
// character.
std::size_t DisplayWidth(std::string_view utf8);

// The first limit characters of a text quoted in a message, then "…" when
// there was more. Control characters are shown as blanks.
std::string Quote(std::string_view utf8, std::size_t limit = 40);

}  // namespace encoding
