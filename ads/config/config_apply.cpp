#include "ads/config/config_apply.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "ads/config/ad_ids.h"
#include "ads/config/config_attributes.h"
#include "ads/config/house_ad_entry.h"

namespace game {
namespace {

// Where a row's value goes.
using PropertySetter = void (*)(std::optional<std::string>);
using LinkMember = std::string ConfigLinks::*;
struct HouseAdTarget {};
using SwitchMember = bool AdSettings::*;
using NumberMember = int32_t AdSettings::*;
using Target = std::variant<SwitchMember, NumberMember, PropertySetter, LinkMember, HouseAdTarget>;

struct Row {
  ConfigAttributeInfo info;
  Target target;
};

constexpr unsigned kLocal = 1u << static_cast<unsigned>(XMLType::local);
constexpr unsigned kAccount = 1u << static_cast<unsigned>(XMLType::Acount);
constexpr unsigned kGlobal = 1u << static_cast<unsigned>(XMLType::Global);
constexpr unsigned kAllStages = kLocal | kAccount | kGlobal;

constexpr Row Switch(std::string_view name, AttributeRule rule, SwitchMember field, std::string_view target) {
  return {{name, kLocal | kGlobal, rule, AttributeKind::Switch, WhenAbsent::Unchanged, {}, target}, field};
}

constexpr Row Number(std::string_view name, NumberMember field, std::string_view whenAbsent, std::string_view target) {
  return {{name, kLocal | kGlobal, AttributeRule::Integer, AttributeKind::Number, WhenAbsent::TableDefault, whenAbsent,
           target},
          field};
}

constexpr Row Property(std::string_view name, PropertySetter setter, std::string_view whenAbsent,
                       std::string_view target) {
  return {
      {name, kLocal | kGlobal, AttributeRule::Text, AttributeKind::Text, WhenAbsent::TableDefault, whenAbsent, target},
      setter};
}

// An ad-unit id: an element without it gets the built-in id setting, whose
// default is kept in the row for tools.
constexpr Row AdUnitId(std::string_view name, PropertySetter setter, std::string_view target,
                       WhenAbsent builtIn = WhenAbsent::BuiltInAdUnitId) {
  const std::string_view settingDefault =
      builtIn == WhenAbsent::BuiltInAppOpenAdUnitId ? kDefaultAppOpenAdUnitId : kDefaultAdUnitId;
  return {{name, kLocal | kGlobal, AttributeRule::Text, AttributeKind::Text, builtIn, settingDefault, target}, setter};
}

constexpr Row Url(std::string_view name, LinkMember member, std::string_view target) {
  return {{name, kLocal | kGlobal, AttributeRule::Text, AttributeKind::Url, WhenAbsent::TableDefault, "", target},
          member};
}

constexpr Row HouseAdLink(std::string_view name, LinkMember member, std::string_view target) {
  return {{name, kAllStages, AttributeRule::Text, AttributeKind::HouseAdLink, WhenAbsent::TableDefault, "", target},
          member};
}

constexpr Row SdkKey(std::string_view name, PropertySetter setter, std::string_view target) {
  return {{name, kLocal | kGlobal, AttributeRule::Text, AttributeKind::Text, WhenAbsent::BuiltInSdkKey, {}, target},
          setter};
}

constexpr Row HouseAdSwitch(std::string_view name, std::string_view target) {
  return {
      {name, kAllStages, AttributeRule::CheckAdIcon, AttributeKind::HouseAdSwitch, WhenAbsent::Unchanged, {}, target},
      HouseAdTarget{}};
}

// The settings table, in the order the attributes are applied. Switches,
// numbers, ids, the SDK key, URLs and the publisher name are read by the
// shipped and global files; house-ad links and the house-ad switch by all
// three.
// clang-format off
constexpr std::array kRows{
    Switch("CheckFull_Exit",      AttributeRule::TRule, &AdSettings::checkFull_Exit,      "AdIDs.checkFull_Exit"),
    Switch("CheckFull_Pause",     AttributeRule::TRule, &AdSettings::checkFull_Pause,     "AdIDs.checkFull_Pause"),
    Switch("CheckFull_LevelMain", AttributeRule::TRule, &AdSettings::checkFull_LevelMain, "AdIDs.checkFull_LevelMain"),
    Switch("CheckFull_GP",        AttributeRule::TRule, &AdSettings::checkFull_GP,        "AdIDs.checkFull_GP"),
    Switch("CheckBanner",         AttributeRule::FRule, &AdSettings::checkbanner,         "AdIDs.checkbanner"),
    Switch("CheckB_Banner",       AttributeRule::FRule, &AdSettings::checkbig_banner,     "AdIDs.checkbig_banner"),
    Switch("CheckTwo_Banner",     AttributeRule::TRule, &AdSettings::checkinter_connect,  "AdIDs.checkinter_connect"),
    Switch("CheckBannerST",       AttributeRule::FRule, &AdSettings::checkbanner_st,      "AdIDs.checkbanner_st"),
    Switch("CheckOpnAd",          AttributeRule::FRule, &AdSettings::checkopen_ad,        "AdIDs.checkopen_ad"),
    AdUnitId("MaxInster_ID", &AdIDs::set_InterstitialAdUnitId, "AdIDs.InterstitialAdUnitId"),
    AdUnitId("MaxVideo_ID",  &AdIDs::set_RewardedAdUnitId,     "AdIDs.RewardedAdUnitId"),
    AdUnitId("MaxBan_ID",    &AdIDs::set_BannerAdUnitId,       "AdIDs.BannerAdUnitId"),
    AdUnitId("MaxRec_ID",    &AdIDs::set_MRecAdUnitId,         "AdIDs.MRecAdUnitId"),
    AdUnitId("MaxApOpn_ID",  &AdIDs::set_AppOpenAdUnitId,      "AdIDs.AppOpenAdUnitId",
             WhenAbsent::BuiltInAppOpenAdUnitId),
    SdkKey("ApplovinKey_ID", &AdIDs::set_ApplovinKey, "AdIDs.ApplovinKey"),
    Number("Tm_OpnAd", &AdSettings::Time_OpnAd, "150", "AdIDs.Time_OpnAd"),
    Number("Nm_OpnAd", &AdSettings::Num_OpnAd,  "4",   "AdIDs.Num_OpnAd"),
    Url("GO_UR", &ConfigLinks::Game_UR,    "Game_UR"),
    Url("AO_UR", &ConfigLinks::Account_UR, "Account_UR"),
    Property("AO_N", &AdIDs::set_Account_Name, "", "AdIDs.Account_Name"),
    HouseAdLink("FULAdA", &ConfigLinks::Fullscreen_AdA, "Fullscreen_AdA"),
    HouseAdLink("FULAdB", &ConfigLinks::Fullscreen_AdB, "Fullscreen_AdB"),
    HouseAdLink("FULAdC", &ConfigLinks::Fullscreen_AdC, "Fullscreen_AdC"),
    HouseAdLink("FULAdD", &ConfigLinks::Fullscreen_AdD, "Fullscreen_AdD"),
    HouseAdLink("FULAdE", &ConfigLinks::Fullscreen_AdE, "Fullscreen_AdE"),
    HouseAdLink("FULAdF", &ConfigLinks::Fullscreen_AdF, "Fullscreen_AdF"),
    HouseAdLink("PakgeA", &ConfigLinks::ICON_AdA, "ICON_AdA"),
    HouseAdLink("PakgeB", &ConfigLinks::ICON_AdB, "ICON_AdB"),
    HouseAdLink("PakgeC", &ConfigLinks::ICON_AdC, "ICON_AdC"),
    HouseAdLink("PakgeD", &ConfigLinks::ICON_AdD, "ICON_AdD"),
    HouseAdLink("PakgeE", &ConfigLinks::ICON_AdE, "ICON_AdE"),
    HouseAdLink("PakgeF", &ConfigLinks::ICON_AdF, "ICON_AdF"),
    HouseAdLink("PakgeG", &ConfigLinks::ICON_AdG, "ICON_AdG"),
    HouseAdLink("PakgeH", &ConfigLinks::ICON_AdH, "ICON_AdH"),
    HouseAdLink("PakgeI", &ConfigLinks::ICON_AdI, "ICON_AdI"),
    HouseAdLink("PakgeJ", &ConfigLinks::ICON_AdJ, "ICON_AdJ"),
    HouseAdSwitch("CheckAdIcon", "AdIDs.checkAdIcon"),  // last: it reads the links of its own element
};
// clang-format on

constexpr size_t kRowCount = kRows.size();

constexpr std::array<ConfigAttributeInfo, kRowCount> MakeInfos() {
  std::array<ConfigAttributeInfo, kRowCount> infos{};
  for (size_t i = 0; i < kRowCount; ++i) infos[i] = kRows[i].info;
  return infos;
}

constexpr std::array<ConfigAttributeInfo, kRowCount> kInfos = MakeInfos();

// Rows by attribute name for lookups while applying: open addressing over
// the names' FNV-1a hashes, each slot a row index + 1 (0: empty).
constexpr uint32_t NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

constexpr size_t kNameSlots = 128;  // a power of two, under a third full
static_assert(kNameSlots >= 3 * kRowCount);

constexpr std::array<uint8_t, kNameSlots> MakeNameSlots() {
  std::array<uint8_t, kNameSlots> slots{};
  for (size_t i = 0; i < kRowCount; ++i) {
    size_t s = NameHash(kRows[i].info.name) & (kNameSlots - 1);
    while (slots[s] != 0) s = (s + 1) & (kNameSlots - 1);
    slots[s] = static_cast<uint8_t>(i + 1);
  }
  return slots;
}

constexpr std::array<uint8_t, kNameSlots> kNameSlotTable = MakeNameSlots();

std::optional<size_t> RowOf(std::string_view name) {
  for (size_t s = NameHash(name) & (kNameSlots - 1);; s = (s + 1) & (kNameSlots - 1)) {
    const uint8_t row = kNameSlotTable[s];
    if (row == 0) return std::nullopt;
    if (kRows[row - 1].info.name == name) return row - 1;
  }
}

// The device answers "installed" only when its check succeeds; a check
// that fails for any reason counts as not installed.
bool IsInstalled(const std::string& package, const ConfigEnvironment& environment) {
  if (!environment.isAndroid || !environment.isInstalled) return false;
  try {
    return environment.isInstalled(package);
  } catch (...) {
    return false;
  }
}

// Remote text shown in a log line: control and non-ASCII bytes as \xNN, so an
// entry cannot forge or break lines.
std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

// An entry joins its list when it names a valid package id that is not
// installed. Empty slots are skipped quietly; any other entry whose package
// is missing or malformed is skipped with a log line, as its id would become
// a cache file name and a store URL.
bool Admitted(const std::string& link, const ConfigEnvironment& environment) {
  if (link.empty()) return false;
  const std::optional<std::string> package = Get_package(link, ".");
  if (!package || !IsValidPackageId(*package)) {
    if (environment.log) environment.log("house-ad entry skipped, no valid package id: \"" + Printable(link) + "\"");
    return false;
  }
  return !IsInstalled(*package, environment);
}

void RebuildHouseAdLists(const ConfigLinks& links, const ConfigEnvironment& environment) {
  AdIDs::Iconlist.clear();
  AdIDs::FullInst_list.clear();
  for (const NamedLink& icon : kIconLinks) {
    if (Admitted(links.*icon.member, environment)) AdIDs::Iconlist.push_back(links.*icon.member);
  }
  for (const NamedLink& full : kFullscreenLinks) {
    if (Admitted(links.*full.member, environment)) AdIDs::FullInst_list.push_back(links.*full.member);
  }
}

// The shipped file can only turn house ads off; the remote files turn them on
// (and rebuild the lists) with a "t", and the global file empties the icon
// list and turns them off with an "n".
void ApplyHouseAdSwitch(XMLType stage, std::string_view value, const ConfigLinks& links,
                        const ConfigEnvironment& environment) {
  if (stage == XMLType::local) {
    AdIDs::checkAdIcon = false;
  } else if (TRule(value)) {
    AdIDs::checkAdIcon = true;
    RebuildHouseAdLists(links, environment);
  } else if (stage == XMLType::Global && value.find_first_of("nN") != std::string_view::npos) {
    AdIDs::Iconlist.clear();
    AdIDs::checkAdIcon = false;
  }
}

// What an element that lacks the attribute sets.
std::string_view WhenAbsentValue(const ConfigAttributeInfo& info, const ConfigEnvironment& environment) {
  switch (info.whenAbsent) {
    case WhenAbsent::BuiltInSdkKey:
      return environment.builtInSdkKey;
    case WhenAbsent::BuiltInAdUnitId:
      return environment.builtInAdUnitId;
    case WhenAbsent::BuiltInAppOpenAdUnitId:
      return environment.builtInAppOpenAdUnitId;
    case WhenAbsent::Unchanged:
    case WhenAbsent::TableDefault:
      break;
  }
  return info.defaultValue;
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::span<const ConfigAttributeInfo> ConfigAttributeTable() { return kInfos; }

const ConfigAttributeInfo* FindConfigAttribute(std::string_view name) {
  const std::optional<size_t> row = RowOf(name);
  return row ? &kInfos[*row] : nullptr;
}

void ApplySettingsElement(const SettingsElement& element, XMLType stage, ConfigLinks& links,
                          const ConfigEnvironment& environment) {
  std::array<std::optional<std::string_view>, kRowCount> values{};
  for (const ConfigAttribute& attribute : element.attributes) {
    if (const std::optional<size_t> row = RowOf(attribute.name)) values[*row] = attribute.value;
  }
  AdSettings& settings = AdIDs::Settings();
  for (size_t i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    if (!row.info.ReadIn(stage)) continue;
    const std::optional<std::string_view>& value = values[i];
    const std::string_view valueOrDefault = value ? *value : WhenAbsentValue(row.info, environment);
    std::visit(Overloaded{
                   [&](SwitchMember field) {
                     if (value) settings.*field = row.info.rule == AttributeRule::TRule ? TRule(*value) : FRule(*value);
                   },
                   [&](NumberMember field) { settings.*field = ParseConfigInt(valueOrDefault); },
                   [&](PropertySetter setter) { setter(std::string(valueOrDefault)); },
                   [&](LinkMember member) { (links.*member).assign(valueOrDefault); },
                   [&](HouseAdTarget) {
                     if (value) ApplyHouseAdSwitch(stage, *value, links, environment);
                   },
               },
               row.target);
  }
}

void ApplyConfigDocument(const ConfigDocument& document, XMLType stage, ConfigLinks& links,
                         const ConfigEnvironment& environment) {
  for (const SettingsElement& element : document.Settings()) {
    ApplySettingsElement(element, stage, links, environment);
  }
}

}  // namespace game
