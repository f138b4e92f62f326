// The character sets of files and the cutting of texts to their fields.
#include <gtest/gtest.h>

#include <string>

#include "encoding.h"

namespace {

TEST(Encoding, TellsUtf8FromLatin1) {
  const struct { const char* what; std::string bytes; bool utf8; } cases[] = {
      {"ASCII", "Ann Smith", true},
      {"two-byte letters", "J\xC3\xB6rg \xC5\x81ukasz", true},
      {"three bytes", "\xE6\x9D\x8E", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"Latin-1", "J\xF6rg", false},
      {"cut short", "\xC3", false},
      {"overlong form of '/'", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a lone continuation byte", "a\x80", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encoding::IsUtf8(c.bytes), c.utf8) << c.what;
    const std::string held = encoding::FromFile(c.bytes);
    EXPECT_TRUE(encoding::IsUtf8(held)) << c.what;
    if (c.utf8) EXPECT_EQ(held, c.bytes) << c.what;
  }
  EXPECT_EQ(encoding::FromFile("J\xF6rg"), "J\xC3\xB6rg");
  EXPECT_EQ(encoding::Repaired("\xC5\x81ukasz Jos\xE9"), "\xC5\x81ukasz Jos\xC3\xA9");
}

// A held text goes to a file in Latin-1 when it fits, and comes back.
TEST(Encoding, WritesLatin1WhenItFits) {
  const struct { std::string held; std::string file; } cases[] = {
      {"Ann", "Ann"},
      {"J\xC3\xB6rg M\xC3\xBCller", "J\xF6rg M\xFCller"},
      {"\xC5\x81ukasz", "\xC5\x81ukasz"},                       // beyond Latin-1: UTF-8
      {"\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},                 // its Latin-1 would read as UTF-8
      {"\xC3\x83\xC2\xA9 J\xC3\xB6rg", "\xC3\xA9 J\xF6rg"},     // but not with another letter beside it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encoding::ToFile(c.held), c.file) << c.held;
    EXPECT_EQ(encoding::FromFile(encoding::ToFile(c.held)), c.held) << c.held;
  }
}

// Cut to a number of bytes, a text loses whole characters only.
TEST(Encoding, CutsBetweenCharacters) {
  const struct { std::string text; std::size_t max; std::string cut; } cases[] = {
      {"abcdef", 4, "abcd"},
      {"ab\xC3\xB6", 3, "ab"},
      {"ab\xC3\xB6", 4, "ab\xC3\xB6"},
      {"\xE6\x9D\x8E\xE6\x9D\x8E", 5, "\xE6\x9D\x8E"},
      {"\xE6\x9D\x8E\xE6\x9D\x8E", 4, "\xE6\x9D\x8E"},
      {"\xE6\x9D\x8E\xE6\x9D\x8E", 3, "\xE6\x9D\x8E"},
      {"\xF0\x9F\x98\x80!", 3, ""},
      {"a\x80\x80\x80\x80", 3, "a\x80\x80"},  // stray bytes are no character to keep whole
      {"ab\xE6\x9D", 3, "ab"},  // a character that the text itself cuts short
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(encoding::Cut(c.text, c.max)), c.cut) << c.text << " " << c.max;
}

TEST(Encoding, DisplayWidthCountsWideAndCombiningCharacters) {
  const struct { const char* text; std::size_t width; } cases[] = {
      {"", 0},
      {"Smith", 5},
      {"M\xC3\xBCller", 6},                          // precomposed ü
      {"Mu\xCC\x88ller", 6},                         // u and a combining diaeresis
      {"\xE6\x9D\x8E\xE6\x98\x8E", 4},              // 李明
      {"\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E", 9},  // 山田 太郎
      {"\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98", 6},  // 김철수
      {"\xEF\xBC\xA1", 2},                           // full-width A
      {"\xF0\x9F\x98\x80", 2},                       // an emoji
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", 4},      // Иван: narrow
      {"a\x80" "b", 3},                                 // a stray byte takes a column
  };
  for (const auto& c : cases) EXPECT_EQ(encoding::DisplayWidth(c.text), c.width) << c.text;
}

TEST(Encoding, QuotesFortyCharacters) {
  EXPECT_EQ(encoding::Quote("Nf3"), "Nf3");
  EXPECT_EQ(encoding::Quote(std::string(40, 'x')), std::string(40, 'x'));
  EXPECT_EQ(encoding::Quote(std::string(41, 'x')), std::string(40, 'x') + "\xE2\x80\xA6");
  std::string cyrillic;
  for (int i = 0; i < 45; ++i) cyrillic += "\xD0\x96";
  EXPECT_EQ(encoding::Quote(cyrillic), cyrillic.substr(0, 80) + "\xE2\x80\xA6");
  EXPECT_EQ(encoding::Quote("a\nb\x1A" "c"), "a b c");
}

}  // namespace
