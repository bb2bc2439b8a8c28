/*
 * Turns the parts of a recording into lines of text and reads such text back into a Recording. The
 * start, checkpoint and end lines carry JSON, while inputs and frame times use a shorter form of
 * their own. After the start line, each line begins with the frames passed since the line before,
 * and ReadRecording adds these up to get the frame again. Writers and readers come in pairs
 * (InputText and ParseInput, CheckpointJson and CheckpointFrom, StartLine and ReadStart), so a
 * change to one side needs the same change on the other.
 */
#include "app/replay/recording.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace game::app {

namespace {

using Json = nlohmann::json;
using Kind = engine::InputEvent::Kind;

// Nine significant digits are enough to bring any finite float back exactly; a double may lose
// digits here.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

// Writes each entry as a pair such as ["coins",600]. The JSON type of the value stands for isInt,
// so EntriesFrom needs no separate flag.
Json EntriesJson(const std::vector<StoreEntry>& entries) {
  Json out = Json::array();
  for (const StoreEntry& e : entries)
    out.push_back(e.isInt ? Json::array({e.key, e.number}) : Json::array({e.key, e.text}));
  return out;
}

std::vector<StoreEntry> EntriesFrom(const Json& j) {
  std::vector<StoreEntry> out;
  for (const Json& item : j) {
    // Errors thrown here end up in ReadRecording, which reports the line as damaged.
    if (!item.is_array() || item.size() != 2 || !item[0].is_string()) throw std::runtime_error("a store entry is not [key, value]");
    StoreEntry e;
    e.key = item[0].get<std::string>();
    if (item[1].is_number_integer()) {
      e.number = item[1].get<int32_t>();
    } else if (item[1].is_string()) {
      e.isInt = false;
      e.text = item[1].get<std::string>();
    } else {
      throw std::runtime_error("store entry " + e.key + " is neither a number nor a text");
    }
    out.push_back(std::move(e));
  }
  return out;
}

Json CheckpointJson(const Checkpoint& c) {
  Json j;
  j["t"] = c.gameTime;
  j["clock"] = c.levelClock ? Json(*c.levelClock) : Json(nullptr);
  // The three vehicle keys go together: CheckpointFrom takes "pos" as the sign that a vehicle
  // exists and then requires "rot" and "speed".
  if (c.vehicle) {
    j["pos"] = {c.position[0], c.position[1], c.position[2]};
    j["rot"] = {c.rotation[0], c.rotation[1], c.rotation[2], c.rotation[3]};
    j["speed"] = c.speed;
  }
  j["panels"] = c.panels;
  char hash[24];
  // The hash is stored as text of 16 hex digits, which CheckpointFrom reads back in base 16.
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(c.storeHash));
  j["store"] = hash;
  if (!c.storeChanges.empty()) j["changed"] = EntriesJson(c.storeChanges);
  return j;
}

// The JSON does not hold the frame, so the caller passes the one it has added up. A missing key
// makes at() throw, except for "pos" and "changed", which may be absent.
Checkpoint CheckpointFrom(const Json& j, uint64_t frame) {
  Checkpoint c;
  c.frame = frame;
  c.gameTime = j.at("t").get<double>();
  if (!j.at("clock").is_null()) c.levelClock = j.at("clock").get<double>();
  if (j.contains("pos")) {
    c.vehicle = true;
    for (int i = 0; i < 3; ++i) c.position[i] = j.at("pos").at(static_cast<size_t>(i)).get<float>();
    for (int i = 0; i < 4; ++i) c.rotation[i] = j.at("rot").at(static_cast<size_t>(i)).get<float>();
    c.speed = j.at("speed").get<float>();
  }
  c.panels = j.at("panels").get<std::vector<std::string>>();
  c.storeHash = std::stoull(j.at("store").get<std::string>(), nullptr, 16);
  if (j.contains("changed")) c.storeChanges = EntriesFrom(j.at("changed"));
  return c;
}

void AppendPointer(std::string& out, const engine::InputEvent& e) {
  out += std::to_string(e.pointer);
  out += ' ';
  out += Number(e.x);
  out += ' ';
  out += Number(e.y);
}

// Writes a code letter and then its values. For keys the case of the letter tells the source: 'd'
// and 'u' come from the program, 'D' and 'U' from any other source. The key name goes last because
// ParseInput takes the whole rest of the line as the name, spaces included.
std::string InputText(const engine::InputEvent& e) {
  const bool program = e.source == engine::KeySource::Program;
  std::string out;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      out += e.kind == Kind::KeyDown ? (program ? 'd' : 'D') : (program ? 'u' : 'U');
      out += ' ';
      out += e.key;
      break;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      out += e.kind == Kind::PointerDown ? 'p' : e.kind == Kind::PointerMove ? 'm' : 'r';
      out += ' ';
      AppendPointer(out, e);
      break;
    case Kind::Cancel:
      out += 'c';
      break;
    case Kind::Focus:
      out += e.focused ? "f 1" : "f 0";
      break;
    case Kind::Screen:
      out += "s ";
      out += Number(e.x);
      out += ' ';
      out += Number(e.y);
      break;
    case Kind::Gamepad: {
      const engine::Gamepad& g = e.gamepad;
      out += g.connected ? "g 1" : "g 0";
      for (const float v : {g.leftX, g.leftY, g.leftTrigger, g.rightTrigger}) {
        out += ' ';
        out += Number(v);
      }
      out += ' ';
      // The dash keeps the button field from being empty, which ParseInput would refuse. Names are
      // joined by commas, as in "g 1 0.5 0 0 0 a,b", so a name must not contain a comma itself.
      if (g.buttons.empty()) out += '-';
      bool first = true;
      for (const std::string& b : g.buttons) {
        if (!first) out += ',';
        out += b;
        first = false;
      }
      break;
    }
  }
  return out;
}

// Splits off the next space-separated word of rest.
std::string_view Word(std::string_view& rest) {
  // Without a space, find gives npos: the word is then all that is left and rest becomes empty.
  // Two spaces in a row give an empty word, which the Read functions below refuse.
  const size_t space = rest.find(' ');
  const std::string_view word = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return word;
}

// The number must fill the whole text: "12x" fails although out is already 12 by then, so out
// means nothing after a false. A sign is refused as well.
bool ReadUnsigned(std::string_view text, uint64_t& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ReadInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ReadFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The input after "<delta> <point> "; an error text, or empty.
std::string ParseInput(std::string_view rest, engine::InputEvent& e) {
  // Expects a fresh event: only the fields of its kind are set, and buttons are added to those
  // already there. After an error the event may be half filled.
  const std::string_view code = Word(rest);
  const auto pointer = [&](Kind kind) {
    e.kind = kind;
    // The order of the calls matters, since each Word takes the next word off rest; && runs them
    // left to right and stops at the first failure. The last test refuses extra words.
    return ReadInt(Word(rest), e.pointer) && ReadFloat(Word(rest), e.x) && ReadFloat(Word(rest), e.y) && rest.empty()
               ? std::string()
               : std::string("a pointer needs an id, x and y");
  };
  if (code.size() != 1) return "unknown input '" + std::string(code) + "'";
  switch (code[0]) {
    case 'd':
    case 'D':
    case 'u':
    case 'U':
      if (rest.empty()) return "a key needs its name";
      e.kind = code[0] == 'd' || code[0] == 'D' ? Kind::KeyDown : Kind::KeyUp;
      e.source = code[0] == 'd' || code[0] == 'u' ? engine::KeySource::Program : engine::KeySource::Device;
      e.key = std::string(rest);
      return {};
    case 'p': return pointer(Kind::PointerDown);
    case 'm': return pointer(Kind::PointerMove);
    case 'r': return pointer(Kind::PointerUp);
    case 'c':
      e.kind = Kind::Cancel;
      return rest.empty() ? std::string() : std::string("cancel takes nothing");
    case 'f':
      e.kind = Kind::Focus;
      if (rest != "0" && rest != "1") return "focus is 0 or 1";
      e.focused = rest == "1";
      return {};
    case 's':
      e.kind = Kind::Screen;
      return ReadFloat(Word(rest), e.x) && ReadFloat(Word(rest), e.y) && rest.empty() ? std::string()
                                                                                      : std::string("a screen needs a width and a height");
    case 'g': {
      e.kind = Kind::Gamepad;
      engine::Gamepad& g = e.gamepad;
      const std::string_view connected = Word(rest);
      // Reads the axes in the order InputText writes them. What is left afterwards must be the
      // button list or its dash.
      if ((connected != "0" && connected != "1") || !ReadFloat(Word(rest), g.leftX) ||
          !ReadFloat(Word(rest), g.leftY) || !ReadFloat(Word(rest), g.leftTrigger) ||
          !ReadFloat(Word(rest), g.rightTrigger) || rest.empty())
        return "a controller needs connected, four axes and its buttons";
      g.connected = connected == "1";
      if (rest != "-")
        while (!rest.empty()) {
          // For "a,b" the first round inserts "a" and leaves "b"; the second finds no comma,
          // inserts "b" and empties rest, which ends the loop.
          const size_t comma = rest.find(',');
          g.buttons.insert(std::string(rest.substr(0, comma)));
          rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
      return {};
    }
    default:
      return "unknown input '" + std::string(code) + "'";
  }
}

// Needs every key StartLine writes, as at() throws on a missing one. Any clock text other than
// "fixed" counts as the wall clock.
void ReadStart(const Json& j, RecordingStart& s) {
  s.game = j.at("game").get<std::string>();
  s.build = j.at("build").get<std::string>();
  s.seed = j.at("seed").get<uint64_t>();
  s.headless = j.at("headless").get<bool>();
  s.fixedClock = j.at("clock").get<std::string>() == "fixed";
  s.frameStep = j.at("frameStep").get<double>();
  s.settings = j.at("settings").get<std::vector<std::string>>();
  s.scene = j.at("scene").get<std::string>();
  s.mode = j.at("mode").get<std::string>();
  s.level = j.at("level").get<int>();
  s.screenWidth = j.at("screen").at(0).get<float>();
  s.screenHeight = j.at("screen").at(1).get<float>();
  s.checkpointEvery = j.at("checkpointEvery").get<int>();
  s.store = EntriesFrom(j.at("store"));
}

}  // namespace

namespace {

constexpr int kFrameTimeFirst = 33;  // '!': 0 ms
// The escape '~' is code 126, just past this range, so it cannot be mistaken for a time.
constexpr int kFrameTimeLast = 125;  // '}': 92 ms; longer frames are written "~<ms>;"

}  // namespace

// The times 16, 92 and 93 become "1}~93;": 33 + 16 is the code of '1', 33 + 92 that of '}', and 93
// no longer fits one character. Times must not be negative, since DecodeFrameTimes accepts only
// digits after '~'.
std::string EncodeFrameTimes(const std::vector<int>& milliseconds) {
  std::string out;
  for (const int ms : milliseconds) {
    if (ms >= 0 && ms <= kFrameTimeLast - kFrameTimeFirst) {
      out += static_cast<char>(kFrameTimeFirst + ms);
    } else {
      out += '~';
      out += std::to_string(ms);
      out += ';';
    }
  }
  return out;
}

// Adds to the vector without clearing it; after a false, the times decoded so far remain in it.
bool DecodeFrameTimes(std::string_view text, std::vector<int>& milliseconds) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = static_cast<unsigned char>(text[i]);
    if (c >= kFrameTimeFirst && c <= kFrameTimeLast) {
      milliseconds.push_back(c - kFrameTimeFirst);
      continue;
    }
    if (c != '~') return false;
    const size_t end = text.find(';', i);
    // Allows one to four digits, so "~9999;" passes while "~;" and "~10000;" do not. This also
    // keeps the sum below far from overflowing an int.
    if (end == std::string_view::npos || end == i + 1 || end - i > 5) return false;
    int ms = 0;
    for (size_t k = i + 1; k < end; ++k) {
      if (text[k] < '0' || text[k] > '9') return false;
      ms = ms * 10 + (text[k] - '0');
    }
    milliseconds.push_back(ms);
    // Now on the ';', which the loop's own step then passes.
    i = end;
  }
  return true;
}

// Passing the result of one call as the seed of the next gives the same value as hashing the
// joined text at once. Recorder relies on this to keep its checksum up to date line by line.
uint64_t TextChecksum(std::string_view text, uint64_t seed) {
  uint64_t h = seed;  // FNV-1a, 64 bits
  for (const char c : text) {
    // Without the cast, a byte above 127 would be negative where char is signed, and its sign bits
    // would change the upper part of the hash.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string StartLine(const RecordingStart& s) {
  Json j;
  j["format"] = kRecordingFormat;
  j["version"] = kRecordingFormatVersion;
  j["game"] = s.game;
  j["build"] = s.build;
  j["seed"] = s.seed;
  j["headless"] = s.headless;
  j["clock"] = s.fixedClock ? "fixed" : "wall";
  j["frameStep"] = s.frameStep;
  j["settings"] = s.settings;
  j["scene"] = s.scene;
  j["mode"] = s.mode;
  j["level"] = s.level;
  j["screen"] = {s.screenWidth, s.screenHeight};
  j["checkpointEvery"] = s.checkpointEvery;
  j["store"] = EntriesJson(s.store);
  // dump() without an indent stays on one line and escapes newlines inside strings, so a value
  // cannot break the line format.
  return j.dump();
}

// A key pressed on a device three frames after the last line may give "3 0 D space". The point is
// written as its enum number, so renumbering InputPoint would change the meaning of existing
// recordings.
std::string InputLine(uint64_t frameDelta, const RecordedInput& input) {
  return std::to_string(frameDelta) + " " + std::to_string(static_cast<int>(input.point)) + " " +
         InputText(input.event);
}

// Recorder::FlushFrameTimes builds the same form from times it has already encoded, so the two
// must stay alike.
std::string FrameTimeLine(uint64_t frameDelta, const std::vector<int>& milliseconds) {
  return std::to_string(frameDelta) + " t " + EncodeFrameTimes(milliseconds);
}

// The word after the frames tells the kinds of line apart: "=", "end" or "t", and for an input the
// number of its point.
std::string CheckpointLine(uint64_t frameDelta, const Checkpoint& c) {
  return std::to_string(frameDelta) + " = " + CheckpointJson(c).dump();
}

// The checksum is the caller's and covers the text before this line, not the line itself. State,
// outcome and checksum share one object, so CheckpointFrom can read the state straight from it.
std::string EndLine(uint64_t frameDelta, const RecordingEnd& end, uint64_t checksum) {
  Json j = CheckpointJson(end.state);
  j["outcome"] = end.outcome;
  char sum[24];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(checksum));
  j["checksum"] = sum;
  return std::to_string(frameDelta) + " end " + j.dump();
}

// Goes through the text line by line and stops at the first error, with its line number counted
// from 1. A recording that merely lacks its end line is no error: what was read is kept and
// truncated says where it stops.
ReadResult ReadRecording(std::string_view text, std::string_view game, std::string_view build) {
  ReadResult out;
  Recording& r = out.recording;
  size_t at = 0;
  int lineNumber = 0;
  uint64_t frame = 0;
  for (;;) {
    const size_t newline = text.find('\n', at);
    if (newline == std::string_view::npos) {
      // A last line without its newline was cut off while being written.
      if (!r.end) out.truncated = "the recording stops at frame " + std::to_string(frame) + " without its end line";
      break;
    }
    const std::string_view line = text.substr(at, newline - at);
    ++lineNumber;
    const auto fail = [&](const std::string& why) {
      out.error = "line " + std::to_string(lineNumber) + ": " + why;
      return out;
    };
    if (r.end) return fail("text after the end line");
    try {
      if (lineNumber == 1) {
        const Json j = Json::parse(line);
        // Format and version are checked before ReadStart, because a start line of another version
        // may lack keys and would then be reported as damaged instead.
        if (!j.is_object() || j.value("format", "") != kRecordingFormat) return fail("not a recording of this game");
        if (j.value("version", 0) != kRecordingFormatVersion)
          return fail("recording format " + std::to_string(j.value("version", 0)) + ", this game reads format " +
                      std::to_string(kRecordingFormatVersion));
        ReadStart(j, r.start);
        if (r.start.game != game)
          return fail("recorded by version " + r.start.game + ", this is version " + std::string(game));
        if (r.start.build != build)
          return fail("recorded by build " + r.start.build + ", this is build " + std::string(build) +
                      " (replays are exact only within one build)");
      } else {
        std::string_view rest = line;
        uint64_t delta = 0;
        if (!ReadUnsigned(Word(rest), delta)) return fail("a line starts with its frame");
        // Deltas of 3, 0 and 5 put their lines on frames 3, 3 and 8, counted from the start of the
        // recording.
        frame += delta;
        const std::string_view what = Word(rest);
        if (what == "=") {
          r.checkpoints.push_back(CheckpointFrom(Json::parse(rest), frame));
        } else if (what == "end") {
          const Json j = Json::parse(rest);
          RecordingEnd end;
          end.state = CheckpointFrom(j, frame);
          end.outcome = j.at("outcome").get<std::string>();
          const uint64_t sum = std::stoull(j.at("checksum").get<std::string>(), nullptr, 16);
          // at is still the start of this line, so the checksum is taken over everything before
          // it, newlines included.
          if (sum != TextChecksum(text.substr(0, at))) return fail("the checksum does not match: the file is damaged");
          r.end = std::move(end);
        } else if (what == "t") {
          // The times of the frames up to this one, one character each.
          std::vector<int> ms;
          // More times than frames would reach back before frame 1. Three times on a line at frame
          // 5 belong to frames 3, 4 and 5, and five times would start at frame 1.
          if (!DecodeFrameTimes(rest, ms) || ms.empty() || ms.size() > frame) return fail("bad frame times");
          for (size_t i = 0; i < ms.size(); ++i)
            r.frameTimes.push_back({frame - ms.size() + 1 + i, ms[i] / 1000.0});
        } else {
          int point = 0;
          // Checked before the cast below, so the enum gets only these three values.
          if (!ReadInt(what, point) || point < 0 || point > 2) return fail("an input point is 0, 1 or 2");
          RecordedInput input;
          input.frame = frame;
          input.point = static_cast<engine::InputPoint>(point);
          if (auto err = ParseInput(rest, input.event); !err.empty()) return fail(err);
          r.inputs.push_back(std::move(input));
        }
      }
    } catch (const std::exception& e) {
      // Bad JSON, missing keys, values of the wrong type and unreadable hex numbers all arrive
      // here as exceptions.
      return fail(std::string("damaged (") + e.what() + ")");
    }
    // Reached only once a line has been accepted, so lastFrame never counts a line that failed or
    // was cut off.
    r.lastFrame = frame;
    at = newline + 1;
  }
  // Also the case for text without a single newline, where not even the start line is whole.
  // truncated is set by then too, so error has to be looked at first.
  if (lineNumber == 0) out.error = "empty: not a recording";
  return out;
}

}  // namespace game::app
