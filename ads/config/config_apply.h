#pragma once

#include <functional>
#include <string>

#include "ads/config/config_defaults.h"
#include "ads/config/config_document.h"
#include "ads/config/config_links.h"
#include "ads/config/config_rules.h"

namespace game {

// What applying a configuration needs from the device and the settings.
struct ConfigEnvironment {
  // Installed apps are left out of the house-ad lists only on Android; on
  // other platforms every package counts as not installed.
  bool isAndroid = false;
  // Asked only on Android; empty, or a check that throws, means not installed.
  std::function<bool(const std::string& packageId)> isInstalled;
  // Receives a line for each house-ad entry left out because it names no
  // package a store could have; may be empty.
  std::function<void(const std::string& line)> log;
  // The SDK key for elements without "ApplovinKey_ID" (setting "ads.sdkKey").
  std::string builtInSdkKey = std::string(kDefaultSdkKey);
  // The ad-unit ids for elements without "MaxInster_ID", "MaxVideo_ID",
  // "MaxBan_ID" or "MaxRec_ID", and without "MaxApOpn_ID" (settings
  // "ads.adUnitId" and "ads.appOpenAdUnitId").
  std::string builtInAdUnitId = std::string(kDefaultAdUnitId);
  std::string builtInAppOpenAdUnitId = std::string(kDefaultAppOpenAdUnitId);
};

// Applies one settings element for the given stage to AdIDs and links.
void ApplySettingsElement(const SettingsElement& element, XMLType stage, ConfigLinks& links,
                          const ConfigEnvironment& environment);

// Applies every settings element of the document in document order (a later
// element overrides an earlier one). A document without any changes nothing.
void ApplyConfigDocument(const ConfigDocument& document, XMLType stage, ConfigLinks& links,
                         const ConfigEnvironment& environment);

}  // namespace game
