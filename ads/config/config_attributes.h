#pragma once

#include <span>
#include <string_view>

#include "ads/config/config_rules.h"

namespace game {

// How a settings attribute's text becomes a value.
enum class AttributeRule {
  TRule,        // switch, true when the text contains "t" or "T"
  FRule,        // switch, false when the text contains "f" or "F"
  Integer,      // ParseConfigInt
  Text,         // taken as is
  CheckAdIcon,  // the house-ad switch, with its own per-stage rule
};

// What the attribute configures (for tools that check files).
enum class AttributeKind { Switch, Number, Text, Url, HouseAdLink, HouseAdSwitch };

// What an element that lacks the attribute does to its target.
// The built-in values are settings; defaultValue holds the default of the
// ad-unit id settings.
enum class WhenAbsent {
  Unchanged,               // switches: applied only when present
  TableDefault,            // value attributes: reset to defaultValue
  BuiltInSdkKey,           // the SDK key: reset to the built-in key setting
  BuiltInAdUnitId,         // interstitial, rewarded, banner, MRec id: the built-in id setting
  BuiltInAppOpenAdUnitId,  // app-open id: the built-in app-open id setting
};

// One row of the settings table. Rows are applied in table order, so the
// house-ad switch (last) sees the links of its own element.
struct ConfigAttributeInfo {
  std::string_view name;  // exact attribute name
  unsigned stages;        // bit (1 << XMLType) for each stage that reads it
  AttributeRule rule;
  AttributeKind kind;
  WhenAbsent whenAbsent;
  std::string_view defaultValue;  // TableDefault, or the default of a built-in id setting
  std::string_view target;        // the field it sets, e.g. "AdIDs.checkbanner"

  bool ReadIn(XMLType stage) const { return (stages >> static_cast<unsigned>(stage)) & 1u; }
};

// Every settings attribute, in application order.
std::span<const ConfigAttributeInfo> ConfigAttributeTable();

// The row for an attribute name, or nullptr when the game does not know it.
const ConfigAttributeInfo* FindConfigAttribute(std::string_view name);

}  // namespace game
