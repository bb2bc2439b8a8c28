// Settings from outside: bounded parsing, the known-settings check, and
// getters that never read a value outside the range of what they return.
#include "platform/engine/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using enum SettingType;

constexpr SettingRule kKnown[] = {
    {"web.timeoutSeconds", Number, 0.1, 600, "20", "seconds"},
    {"media.maxImageWidth", Int, 1, 16384, "4096", "pixels"},
    {"app.name", Text, 1, 20, R"("Game")", "a name"},
    {"app.secret", Text, 1, 20, "", "a secret", {}, true},
    {"app.flag", Bool, 0, 0, "false", "a switch"},
    {"app.list", TextList, 0, 2, "[]", "names"},
    {"sdk.consent.status", Text, 0, 0, R"("unknown")", "status", "unknown|required"},
};

std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

Settings Known() {
  Settings s;
  s.SetKnown(kKnown, " (see the list)");
  EXPECT_EQ(s.LoadText(R"({"web": {"timeoutSeconds": 20}, "app": {"name": "Game"}})", "base"), "");
  return s;
}

TEST(SettingsTest, OverridesOutsideTheTableAreRefusedWithOneLineAndTakeNothing) {
  struct Case {
    std::string assignment;
    std::string error;  // the start of the line
  };
  const Case cases[] = {
      {"no.such.key=1", "unknown setting \"no.such.key\" (see the list)"},
      {"web=3", "\"web\" is a group of settings, not one value"},
      {"web.timeoutSeconds=-1", "web.timeoutSeconds must be a number from 0.1 to 600, got -1"},
      {"web.timeoutSeconds=1e308", "web.timeoutSeconds must be a number from 0.1 to 600, got 1e+308"},
      {"web.timeoutSeconds=NaN", "web.timeoutSeconds must be a number from 0.1 to 600, got \"NaN\""},
      {"media.maxImageWidth=1e300", "media.maxImageWidth must be a whole number from 1 to 16384, got 1e+300"},
      {"media.maxImageWidth=4294967297", "media.maxImageWidth must be a whole number from 1 to 16384"},
      {"media.maxImageWidth=-5", "media.maxImageWidth must be a whole number from 1 to 16384, got -5"},
      {"media.maxImageWidth=2.5", "media.maxImageWidth must be a whole number"},
      {"app.flag=1", "app.flag must be true or false, got 1"},
      {"app.name=", "app.name must be text of 1 to 20 bytes, got \"\""},
      {"app.secret=", "app.secret must be text of 1 to 20 bytes"},
      {"app.list=[\"a\",1]", "app.list must be a list of 0 to 2 texts"},
      {"app.list=[\"a\",\"b\",\"c\"]", "app.list must be a list of 0 to 2 texts"},
      {"sdk.consent.status=maybe", "sdk.consent.status must be one of unknown, required, got \"maybe\""},
      {"web={\"timeoutSeconds\": 0}", "web.timeoutSeconds must be a number"},
      {"app.name=\xff", "the value of \"app.name\" is not valid UTF-8"},
      {"a\xc0\x80=1", "the key \"a\\xc0\\x80\" is not valid UTF-8"},
      {"no.such\n.key=1", "unknown setting \"no.such\\x0a.key\""},
      {"app.list=" + Nested(65000, "\"a\""), "the value of \"app.list\" nests arrays and objects deeper than 100"},
      {"novalue", "expected key=value"},
  };
  for (const Case& c : cases) {
    Settings s = Known();
    const std::string error = s.ApplyOverride(c.assignment);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.assignment.substr(0, 60) << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(s.GetDouble("web.timeoutSeconds"), 20) << c.assignment.substr(0, 60);
    EXPECT_EQ(s.GetString("app.name"), "Game");
    EXPECT_FALSE(s.Has("app.secret"));
  }
  // A secret is never shown, even when refused.
  EXPECT_EQ(Known().ApplyOverride("app.secret=" + std::string(30, 's')).find("sss"), std::string::npos);
}

TEST(SettingsTest, KnownOverridesAreTakenAsTheirType) {
  Settings s = Known();
  EXPECT_EQ(s.ApplyOverride("web.timeoutSeconds=0.5"), "");
  EXPECT_EQ(s.ApplyOverride("app.name=123"), "") << "a text setting takes the text as typed";
  EXPECT_EQ(s.ApplyOverride("app.flag=true"), "");
  EXPECT_EQ(s.ApplyOverride("app.list=[\"x\"]"), "");
  EXPECT_EQ(s.ApplyOverride("sdk.consent={\"status\": \"required\"}"), "");
  EXPECT_EQ(s.ApplyOverride("media.maxImageWidth=4096.0"), "");
  EXPECT_EQ(s.GetDouble("web.timeoutSeconds"), 0.5);
  EXPECT_EQ(s.GetString("app.name"), "123");
  EXPECT_TRUE(s.GetBool("app.flag"));
  EXPECT_EQ(s.GetStringList("app.list"), std::vector<std::string>{"x"});
  EXPECT_EQ(s.GetString("sdk.consent.status"), "required");
  EXPECT_EQ(s.GetInt("media.maxImageWidth"), 4096);
}

TEST(SettingsTest, FilesAreCheckedWholeBeforeAnyOfThemIsTaken) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // after "f: "
  };
  const Case cases[] = {
      {"empty", "", "is not valid JSON (line 1, column 1)"},
      {"broken", "{\n  \"app\": {\n    \"name\" \"x\"", "is not valid JSON (line 3, column 14)"},
      {"array", "[1, 2]", "is not a JSON object"},
      {"unknown key after a good one", R"({"app": {"name": "New", "nmae": "x"}})", "unknown setting \"app.nmae\""},
      {"bad value", R"({"media": {"maxImageWidth": -5}})", "media.maxImageWidth must be a whole number"},
      {"invalid UTF-8", "{\"app\": {\"name\": \"\xff\"}}", "is not valid JSON"},
      {"50,000 deep", "{\"a\": " + Nested(50000) + "}", "nests arrays and objects deeper than 100 levels"},
      {"101 deep", "{\"app\": {\"list\": " + Nested(99) + "}}", "nests arrays and objects deeper than 100 levels"},
  };
  for (const Case& c : cases) {
    Settings s = Known();
    const std::string error = s.LoadText(c.text, "f");
    EXPECT_EQ(error.rfind("f: " + c.error, 0), 0u) << c.name << " -> " << error;
    EXPECT_EQ(s.GetString("app.name"), "Game") << c.name;
  }
  // 100 levels are allowed (the check, not the type, then refuses a nested list).
  Settings open;
  EXPECT_EQ(open.LoadText("{\"a\": " + Nested(99) + "}", "f"), "");
  EXPECT_EQ(open.GetJson("a"), Nested(99));
}

TEST(SettingsTest, WithoutATableAnyKeyIsTakenAndNestingIsStillBounded) {
  Settings s;
  EXPECT_EQ(s.LoadText(R"({"a": {"b": {"c": 1}, "d": [1, 2]}})", "f"), "");
  EXPECT_EQ(s.GetInt("a.b.c"), 1);
  EXPECT_EQ(s.GetJson("a.d"), "[1,2]");
  EXPECT_FALSE(s.Has("a.b")) << "objects are flattened into their keys";
  EXPECT_EQ(s.ApplyOverride("x=" + Nested(65000)).find("the value of \"x\" nests"), 0u);
  s.Set("deep", Nested(65000));  // trusted callers are never refused: kept as text
  EXPECT_EQ(s.GetString("deep").size(), 130001u);
  EXPECT_EQ(s.ApplyOverride("t=\xff"), "the value of \"t\" is not valid UTF-8");
}

TEST(SettingsTest, GetIntGivesTheFallbackForNumbersOutsideInt) {
  struct Case {
    const char* json;
    int expected;
  };
  const Case cases[] = {
      {"1e300", 7}, {"4294967297", 7}, {"-4294967297", 7}, {"2.5", 7},   {"\"12\"", 7},
      {"-5", -5},   {"2147483647", 2147483647},            {"64.0", 64}, {"-2147483648", -2147483648},
  };
  for (const Case& c : cases) {
    Settings s;
    s.Set("k", c.json);
    EXPECT_EQ(s.GetInt("k", 7), c.expected) << c.json;
  }
}

}  // namespace
}  // namespace engine
