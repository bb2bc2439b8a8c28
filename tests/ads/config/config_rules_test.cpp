#include "ads/config/config_rules.h"

#include <gtest/gtest.h>

using namespace game;

TEST(ConfigRules, TRuleAndFRuleLookForALetterAnywhere) {
  struct Case {
    const char* value;
    bool tRule;
    bool fRule;
  };
  const Case cases[] = {
      {"true", true, true},  // contains no "f": the f-rule reads it as true too
      {"TRUE", true, true},  {"t", true, true},     {"false", false, false},   {"F", false, false},
      {"yes", false, true},  {"no", false, true},   {"1", false, true},        {"0", false, true},
      {"", false, true},     {"off", false, false}, {"disabled", false, true}, {"not", true, true},
      {"fast", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TRule(c.value), c.tRule) << "t-rule of \"" << c.value << '"';
    EXPECT_EQ(FRule(c.value), c.fRule) << "f-rule of \"" << c.value << '"';
  }
}

TEST(ConfigRules, ParseConfigIntTableOfCases) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"150", 150},
      {"-7", -7},
      {"+4", 4},
      {" \t42\r\n", 42},
      {"000120", 120},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 0},
      {"99999999999999999999", 0},
      {"abc", 0},
      {"12abc", 0},
      {"1 2", 0},
      {"1.5", 0},
      {"0x10", 0},
      {"+-1", 0},
      {"-", 0},
      {"", 0},
      {"\xd9\xa3", 0},  // a non-ASCII digit
  };
  for (const Case& c : cases) EXPECT_EQ(ParseConfigInt(c.text), c.value) << '"' << c.text << '"';
}
