#include "tools/adconfig/lint.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "ads/config/config_attributes.h"
#include "ads/config/house_ad_entry.h"
#include "platform/sdk/sdk_key.h"

namespace adconfig {
namespace {

using game::AttributeKind;
using game::AttributeRule;
using game::ConfigAttributeInfo;
using game::XMLType;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// What a person writing the value most likely meant, if it is a yes/no word.
std::optional<bool> PlainEnglish(std::string_view value) {
  static const std::map<std::string, bool, std::less<>> kWords{
      {"true", true},   {"yes", true},     {"y", true},        {"on", true},        {"1", true},
      {"enable", true}, {"enabled", true}, {"false", false},   {"no", false},       {"n", false},
      {"off", false},   {"0", false},      {"disable", false}, {"disabled", false}, {"none", false},
  };
  const auto it = kWords.find(Lower(Trim(value)));
  if (it == kWords.end()) return std::nullopt;
  return it->second;
}

const char* Bool(bool value) { return value ? "true" : "false"; }

// Joins pieces with appends (GCC 12 warns falsely on "literal" + string).
template <class... Pieces>
std::string Join(const Pieces&... pieces) {
  std::string text;
  (text.append(std::string_view(pieces)), ...);
  return text;
}

std::string_view StageName(XMLType stage) {
  switch (stage) {
    case XMLType::local:
      return "shipped (local)";
    case XMLType::Acount:
      return "account";
    case XMLType::Global:
      return "global";
  }
  return "";
}

class Linter {
 public:
  Linter(const game::ConfigDocument& document, std::optional<XMLType> stage) : document_(document), stage_(stage) {}

  std::vector<LintWarning> Run() {
    if (document_.Settings().empty()) {
      Warn(0, "", std::nullopt, "no ADDIDs element: this file changes nothing");
    }
    for (const game::IgnoredElement& ignored : document_.IgnoredElements()) {
      Warn(ignored.line, "", std::nullopt,
           Join("<", ignored.name, "> is ignored: only direct ADDIDs children of the root are read"));
    }
    for (const game::SettingsElement& element : document_.Settings()) {
      for (const game::ConfigAttribute& attribute : element.attributes) CheckAttribute(element, attribute);
      CheckAbsentValues(element);
    }
    return std::move(warnings_);
  }

 private:
  void Warn(size_t line, std::string_view attribute, std::optional<std::string_view> value, std::string message) {
    std::optional<std::string> text;
    if (value) text = std::string(*value);
    warnings_.push_back({line, std::string(attribute), std::move(text), std::move(message)});
  }

  void CheckAttribute(const game::SettingsElement& element, const game::ConfigAttribute& attribute) {
    const size_t line = element.line;
    const ConfigAttributeInfo* info = game::FindConfigAttribute(attribute.name);
    if (info == nullptr) {
      Warn(line, attribute.name, attribute.value, "unknown attribute, ignored" + Suggestion(attribute.name));
      return;
    }
    if (stage_ && !info->ReadIn(*stage_)) {
      Warn(line, attribute.name, attribute.value,
           "the " + std::string(StageName(*stage_)) + " file does not read this attribute");
      return;
    }
    switch (info->kind) {
      case AttributeKind::Switch:
        CheckSwitch(line, *info, attribute.value);
        break;
      case AttributeKind::HouseAdSwitch:
        CheckHouseAdSwitch(line, attribute.value);
        break;
      case AttributeKind::Number:
        CheckNumber(line, *info, attribute.value);
        break;
      case AttributeKind::Url:
        CheckUrl(line, *info, attribute.value);
        break;
      case AttributeKind::HouseAdLink:
        CheckLink(line, *info, attribute.value);
        break;
      case AttributeKind::Text:
        CheckText(line, *info, attribute.value);
        break;
    }
  }

  static std::string Suggestion(std::string_view name) {
    for (const ConfigAttributeInfo& info : game::ConfigAttributeTable()) {
      if (Lower(info.name) == Lower(name)) return "; did you mean \"" + std::string(info.name) + "\"?";
    }
    return "";
  }

  void CheckSwitch(size_t line, const ConfigAttributeInfo& info, std::string_view value) {
    const bool tRule = info.rule == AttributeRule::TRule;
    const bool reading = tRule ? game::TRule(value) : game::FRule(value);
    const std::string rule = tRule ? "the t-rule (true only when the value contains \"t\" or \"T\")"
                                   : "the f-rule (false only when the value contains \"f\" or \"F\")";
    const std::string effect = ", so " + std::string(info.target) + " = " + Bool(reading);
    const std::optional<bool> plain = PlainEnglish(value);
    if (!plain) {
      Warn(line, info.name, value,
           "not a yes/no word; reads as " + std::string(Bool(reading)) + " under " + rule + effect);
    } else if (*plain != reading) {
      Warn(line, info.name, value,
           "reads as " + std::string(Bool(reading)) + ", not " + Bool(*plain) + ", under " + rule + effect);
    }
  }

  enum class HouseAds { On, Off, Unchanged };

  static HouseAds HouseAdEffect(XMLType stage, std::string_view value) {
    if (stage == XMLType::local) return HouseAds::Off;
    if (game::TRule(value)) return HouseAds::On;
    if (stage == XMLType::Global && value.find_first_of("nN") != std::string_view::npos) return HouseAds::Off;
    return HouseAds::Unchanged;
  }

  static std::string Describe(HouseAds effect) {
    switch (effect) {
      case HouseAds::On:
        return "turns house ads on";
      case HouseAds::Off:
        return "turns house ads off";
      case HouseAds::Unchanged:
        return "changes nothing";
    }
    return "";
  }

  void CheckHouseAdSwitch(size_t line, std::string_view value) {
    const std::optional<bool> plain = PlainEnglish(value);
    const HouseAds meant = plain.value_or(false) ? HouseAds::On : HouseAds::Off;
    const std::vector<XMLType> stages =
        stage_ ? std::vector<XMLType>{*stage_} : std::vector<XMLType>{XMLType::Acount, XMLType::Global};
    std::string findings;
    for (const XMLType stage : stages) {
      const HouseAds effect = HouseAdEffect(stage, value);
      if (plain && effect == meant) continue;
      if (!findings.empty()) findings += "; ";
      findings += "in the " + std::string(StageName(stage)) + " file it " + Describe(effect);
    }
    if (findings.empty()) return;
    const std::string rule =
        " (the shipped file always turns them off; the remote files turn them on with a \"t\", and only the "
        "global file turns them off, with an \"n\")";
    Warn(line, "CheckAdIcon", value, Join(plain ? "" : "not a yes/no word: ", findings, rule));
  }

  // The SDK refuses a key of another form and an ad unit without an id
  // loads nothing, so either loses every ad of the session.
  void CheckText(size_t line, const ConfigAttributeInfo& info, std::string_view value) {
    switch (info.whenAbsent) {
      case game::WhenAbsent::BuiltInSdkKey:
        // The key is a secret: the finding says what is wrong, never the value.
        if (!engine::IsWellFormedSdkKey(value)) {
          Warn(line, info.name, std::nullopt,
               "malformed SDK key (" + std::to_string(value.size()) +
                   " characters; the SDK needs 86 letters, digits or \"_\"): it stays uninitialised and no "
                   "ads are shown");
          warnings_.back().valueHidden = true;
        }
        break;
      case game::WhenAbsent::BuiltInAdUnitId:
      case game::WhenAbsent::BuiltInAppOpenAdUnitId:
        if (Trim(value).empty()) {
          Warn(line, info.name, value,
               "empty ad-unit id: " + std::string(info.target) + " loads nothing, so this format shows no ads");
        }
        break;
      case game::WhenAbsent::Unchanged:
      case game::WhenAbsent::TableDefault:
        break;
    }
  }

  void CheckNumber(size_t line, const ConfigAttributeInfo& info, std::string_view value) {
    if (!game::TryParseConfigInt(value)) {
      Warn(line, info.name, value, "not a 32-bit decimal integer; reads as 0, so " + std::string(info.target) + " = 0");
    }
  }

  void CheckUrl(size_t line, const ConfigAttributeInfo& info, std::string_view value) {
    // Only an empty text stops the chain quietly; white space is requested
    // as a URL and fails.
    if (value.empty()) {
      if (stage_ != XMLType::Global) {
        Warn(line, info.name, value, "empty URL: the configuration chain stops before this file");
      }
      return;
    }
    const std::string lower = Lower(value);
    if (!lower.starts_with("http://") && !lower.starts_with("https://") && !lower.starts_with("file://")) {
      Warn(line, info.name, value, "not an http, https or file URL");
    }
  }

  void CheckLink(size_t line, const ConfigAttributeInfo& info, std::string_view value) {
    if (value.empty()) return;  // an unused slot
    const std::optional<std::string> package = game::Get_package(value, ".");
    if (!package) {
      Warn(line, info.name, value,
           "names no package (the part after the last \"/\" needs a \".\"); the link is left out of the "
           "house-ad list");
    } else if (!game::IsValidPackageId(*package)) {
      Warn(line, info.name, value,
           "package \"" + *package +
               "\" is not a valid package id (dot-separated parts, each a letter then letters, digits or \"_\"; "
               "at most 255 characters); the game leaves the link out of the house-ad list");
    }
  }

  // A later element that lacks a value attribute resets it to the default,
  // undoing what an earlier element set.
  void CheckAbsentValues(const game::SettingsElement& element) {
    for (const ConfigAttributeInfo& info : game::ConfigAttributeTable()) {
      if (info.whenAbsent == game::WhenAbsent::Unchanged) continue;
      if (stage_ && !info.ReadIn(*stage_)) continue;
      const bool present = element.Find(info.name).has_value();
      const auto earlier = setAt_.find(info.name);
      if (!present && earlier != setAt_.end()) {
        const std::string to = info.whenAbsent == game::WhenAbsent::BuiltInSdkKey ? std::string("the built-in SDK key")
                                                                                  : Join("\"", info.defaultValue, "\"");
        Warn(element.line, info.name, std::nullopt,
             "absent here, so this element resets it to " + to + ", undoing line " + std::to_string(earlier->second));
      }
      if (present) {
        setAt_[info.name] = element.line;
      } else {
        setAt_.erase(info.name);
      }
      if (!present && info.kind == AttributeKind::Url && stage_ == XMLType::local &&
          &element == &document_.Settings().back()) {
        Warn(element.line, info.name, std::nullopt, "absent: the URL is empty and the configuration chain stops");
      }
    }
  }

  const game::ConfigDocument& document_;
  std::optional<XMLType> stage_;
  std::vector<LintWarning> warnings_;
  std::map<std::string_view, size_t> setAt_;  // value attribute -> line of the element that set it
};

}  // namespace

std::vector<LintWarning> LintConfigDocument(const game::ConfigDocument& document, std::optional<XMLType> stage) {
  return Linter(document, stage).Run();
}

std::string FormatLintWarning(const std::string& file, const LintWarning& warning) {
  std::string text = file + ":" + std::to_string(warning.line) + ": ";
  if (!warning.attribute.empty()) {
    if (warning.valueHidden)
      text += warning.attribute + " (value not shown): ";
    else
      text += warning.attribute + (warning.value ? "=\"" + *warning.value + "\": " : std::string(" (absent): "));
  }
  return text + warning.message;
}

}  // namespace adconfig
