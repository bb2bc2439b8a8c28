// The event reader against nlohmann's parser: the same verdict and the same
// events, for hand-picked texts and for many damaged copies of a scene.
#include "platform/engine/json_events.h"

#include "platform/engine/scene_value.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace {

using nlohmann::json;

std::string Number(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}

// Writes every event as a line; strings are marked stable (=) or copied (~).
struct Events {
  std::string log;
  void Null() { log += "null\n"; }
  void Bool(bool b) { log += b ? "true\n" : "false\n"; }
  void Int(std::int64_t v) { log += "int " + std::to_string(v) + "\n"; }
  void Uint(std::uint64_t v) { log += "uint " + std::to_string(v) + "\n"; }
  void Float(double v) { log += "float " + Number(v) + "\n"; }
  void String(std::string_view s, bool) { log += "str " + std::string(s) + "\n"; }
  void Key(std::string_view s, bool) { log += "key " + std::string(s) + "\n"; }
  void StartObject() { log += "{\n"; }
  void EndObject() { log += "}\n"; }
  void StartArray() { log += "[\n"; }
  void EndArray() { log += "]\n"; }
};

struct NlohmannEvents {
  Events& out;
  bool null() { return out.Null(), true; }
  bool boolean(bool v) { return out.Bool(v), true; }
  bool number_integer(json::number_integer_t v) { return out.Int(v), true; }
  bool number_unsigned(json::number_unsigned_t v) { return out.Uint(v), true; }
  bool number_float(json::number_float_t v, const json::string_t&) { return out.Float(v), true; }
  bool string(json::string_t& v) { return out.String(v, false), true; }
  bool binary(json::binary_t&) { return true; }
  bool key(json::string_t& k) { return out.Key(k, false), true; }
  bool start_object(std::size_t) { return out.StartObject(), true; }
  bool end_object() { return out.EndObject(), true; }
  bool start_array(std::size_t) { return out.StartArray(), true; }
  bool end_array() { return out.EndArray(), true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// Builds a whole text into one value.
struct ToValue {
  engine::SceneValueBuilder& b;
  void Null() { b.Null(); }
  void Bool(bool v) { b.Bool(v); }
  void Int(std::int64_t v) { b.Int(v); }
  void Uint(std::uint64_t v) { b.Uint(v); }
  void Float(double v) { b.Float(v); }
  void String(std::string_view s, bool stable) { b.String(s, stable); }
  void Key(std::string_view s, bool stable) { b.Key(s, stable); }
  void StartObject() { b.StartObject(); }
  void EndObject() { b.EndObject(); }
  void StartArray() { b.StartArray(); }
  void EndArray() { b.EndArray(); }
};

// A valid text read into a value and written back, the way load errors
// quote values.
std::string Dumped(const std::string& text) {
  engine::SceneArena scratch, kept;
  engine::SceneValueBuilder builder(scratch, kept);
  ToValue to{builder};
  if (!engine::ReadJsonEvents(text, to)) return "refused";
  return builder.root().dump();
}

// Both readers' verdicts and events, as one text.
std::string Ours(const std::string& text) {
  Events e;
  const bool ok = engine::ReadJsonEvents(text, e);
  return (ok ? "ok\n" : "refused\n") + e.log;
}
std::string Theirs(const std::string& text) {
  Events e;
  NlohmannEvents sax{e};
  const bool ok = json::sax_parse(text, &sax);
  return (ok ? "ok\n" : "refused\n") + e.log;
}

TEST(JsonEventsTest, ReadsAsNlohmannDoes) {
  const std::string cases[] = {
      "", " ", "{}", "[]", " [ ] ", "{ }", "null", "true", "false", "nul", "tru", "truex", "[true false]",
      "0", "-0", "01", "-", "-a", "1.", "1.5", ".5", "+1", "1e", "1e+", "1E-2", "1e5", "-0.0", "0.1e-400", "1e400",
      "-1e400", "123456789012345678901234567890", "18446744073709551615", "18446744073709551616",
      "-9223372036854775808", "-9223372036854775809", "9223372036854775807", "1.7976931348623157e308",
      "\"\"", "\"abc\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"\\u0041\\u00e9\\u20AC\"", "\"\\ud83d\\ude00\"",
      "\"\\ud83d\"", "\"\\ud83dx\"", "\"\\ud83d\\u0041\"", "\"\\ude00\"", "\"\\u12\"", "\"\\u12g4\"", "\"\\x\"",
      "\"a\\u0000b\"", "\"tab\there\"", "\"open", "\"\xc3\xa9\"", "\"\xc3\"", "\"\xc0\x80\"", "\"\xe0\x80\x80\"",
      "\"\xed\xa0\x80\"", "\"\xed\x9f\xbf\"", "\"\xf0\x90\x80\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"",
      "\"\x7f\"", "\"\xff\"", "\xef\xbb\xbf{}", "\xef\xbb{}", "\xef{}", "{\"a\":1,}", "[1,]", "[,1]", "{\"a\" 1}",
      "{1:2}", "{\"a\":1 \"b\":2}", "{\"a\":{\"b\":[1,{\"c\":null}]}}", "[[[[]]]]", "[[[[]]]", "{}}", "{} x",
      "{} \t\r\n", std::string("{}\0x", 4), std::string("[1\0]", 4), std::string("\0", 1), "[1]]", "{\"k\":}",
      "{\"a\":1,\"a\":2}", "[\"\\u00e9x\\n\xc3\xa9yz\"]", "[1,2,3,-4,5.5e-1,\"s\",true,false,null]",
  };
  for (const std::string& c : cases) {
    EXPECT_EQ(Ours(c), Theirs(c)) << c;
    if (json::accept(c)) { EXPECT_EQ(Dumped(c), json::parse(c).dump()) << c; }
  }
}

// Long strings are scanned a word at a time: a quote, escape, control byte or
// UTF-8 sequence at every place within and across the words is still seen.
TEST(JsonEventsTest, LongStringsReadAsNlohmannReadsThem) {
  const std::string specials[] = {"\"", "\\n", "\\u00e9", "\t", std::string("\0", 1), "\x7f", "\xc3\xa9", "\xc3", "\xff"};
  for (const std::string& special : specials)
    for (size_t before = 0; before < 20; ++before) {
      const std::string c = "[\"" + std::string(before, 'a') + special + std::string(19 - before, 'b') + "\"]";
      EXPECT_EQ(Ours(c), Theirs(c)) << c;
    }
}

TEST(JsonEventsTest, DamagedScenesReadAsNlohmannReadsThem) {
  const std::string scene = R"({"objects": [
    {"id": "car", "name": "Car \u00e9", "position": [1, -2.5, 3e2], "active": true,
     "components": [{"type": "Fields", "fields": {"i": 7, "s": "a\"b", "n": null, "c": "#ff0000", "i": 8}}],
     "children": [{"name": "W\u00fc", "tag": "x", "rotation": [0, 90, 0]}]},
    {"prefab": "Crate", "overrides": [{"path": "", "type": "T", "fields": {"list": [1, 2, 18446744073709551616]}}]}
  ], "other": {"objects": 1}})";
  const char noise[] = "{}[],:\"\\-0123456789.eE+tfn \xc3\xa9\xff\x01";
  std::mt19937 rng(15);
  int accepted = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text = scene;
    for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0; --edits) {
      const size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0:
          text.erase(at, 1 + rng() % 3);
          break;
        case 1:
          text.insert(at, 1, noise[rng() % (sizeof noise - 1)]);
          break;
        default:
          text[at] = noise[rng() % (sizeof noise - 1)];
      }
    }
    const std::string ours = Ours(text);
    ASSERT_EQ(ours, Theirs(text)) << text;
    if (ours.rfind("ok", 0) == 0) {
      ++accepted;
      // Written back, it is what nlohmann writes: keys sorted, a repeated key's last value.
      ASSERT_EQ(Dumped(text), json::parse(text).dump()) << text;
    }
  }
  // Both verdicts were exercised.
  EXPECT_GT(accepted, 100);
  EXPECT_LT(accepted, 3900);
}

TEST(JsonEventsTest, DeepNestingNeedsNoStack) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  Events e;
  EXPECT_TRUE(engine::ReadJsonEvents(deep, e));
  EXPECT_FALSE(engine::ReadJsonEvents(deep.substr(1), e));
}

TEST(JsonEventsTest, PlainStringsAreViewsOfTheText) {
  struct Views : Events {
    std::vector<bool> stable;
    void String(std::string_view s, bool isStable) {
      Events::String(s, isStable);
      stable.push_back(isStable);
    }
  } v;
  ASSERT_TRUE(engine::ReadJsonEvents(R"(["plain", "esc\n", "\u00e9"])", v));
  EXPECT_EQ(v.stable, (std::vector<bool>{true, false, false}));
}

}  // namespace
