#include "ads/config/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

TEST(IsValidUtf8, TableOfCases) {
  using namespace std::string_view_literals;
  struct Case {
    const char* name;
    std::string_view text;
    bool valid;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"ASCII longer than a word", "<root><ADDIDs/></root>", true},
      {"two, three and four bytes", "\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x9a\x97", true},
      {"highest code point", "\xf4\x8f\xbf\xbf", true},
      {"NUL is a character", "a\0b"sv, true},
      {"stray continuation byte", "abc\x80", false},
      {"overlong two-byte NUL", "\xc0\x80", false},
      {"overlong three-byte", "\xe0\x80\xaf", false},
      {"surrogate", "\xed\xa0\x80", false},
      {"above U+10FFFF", "\xf4\x90\x80\x80", false},
      {"lead byte F5", "\xf5\x80\x80\x80", false},
      {"truncated at the end", "abcdefgh\xe2\x9c", false},
      {"bad continuation after ASCII run", "abcdefghij\xc3(", false},
  };
  for (const Case& c : cases) EXPECT_EQ(game::IsValidUtf8(c.text), c.valid) << c.name;
}

namespace {

// The expected text with every "~" standing for one U+FFFD.
std::string WithReplacements(std::string_view pattern) {
  std::string text;
  for (const char c : pattern) text.append(c == '~' ? std::string_view("\xef\xbf\xbd") : std::string_view(&c, 1));
  return text;
}

}  // namespace

TEST(ReplaceInvalidUtf8, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  using namespace std::string_view_literals;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"<r a=\"Caf\xc3\xa9 \xf0\x9f\x9a\x97\"/>", "<r a=\"Caf\xc3\xa9 \xf0\x9f\x9a\x97\"/>"},
      {"a\0b"sv, "a\0b"sv},
      {"Caf\xe9!", "Caf~!"},                   // Latin-1 byte
      {"abcdefghij\x80\xbf", "abcdefghij~~"},  // two stray continuations
      {"\xe2\x9c(", "~("},                     // cut short: one for both bytes
      {"x\xf0\x9f\x9a", "x~"},                 // cut short at the end
      {"\xf0\x80\x80\x80", "~~~~"},            // overlong
      {"\xed\xa0\x80", "~~~"},                 // surrogate
      {"\xc0\xaf", "~~"},
      {"\xf5z", "~z"},
  };
  for (const auto& [text, pattern] : cases) {
    const std::string decoded = game::ReplaceInvalidUtf8(text);
    EXPECT_EQ(decoded, WithReplacements(pattern)) << testing::PrintToString(std::string(text));
    EXPECT_TRUE(game::IsValidUtf8(decoded));
  }
}
