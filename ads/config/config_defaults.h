#pragma once

#include <string_view>

namespace game {

// Defaults of two settings in assets/settings/game.json: "config.password"
// (the configuration files' password) and "ads.sdkKey" (the SDK key used when
// a configuration names none). The game reads the settings, not these; neither
// value is ever written to the log.
inline constexpr std::string_view kDefaultConfigPassword = "Vry2h7";
inline constexpr std::string_view kDefaultSdkKey =
    "Yv1hAbI0gHa4AlSm1CoLo4GkXz0KyPu9RtIk2OzZm3FdHa6CpOy_HbJbXjHm7CqHmRjZgRxEaYlXdXrTqJsOhE";

// Defaults of the settings "ads.adUnitId" and "ads.appOpenAdUnitId": the
// ad-unit ids a settings element gets for the id attributes it lacks.
inline constexpr std::string_view kDefaultAdUnitId = "ca-app-pub-3940256099942544/3419835294";
inline constexpr std::string_view kDefaultAppOpenAdUnitId = "ca-app-pub-3940256099942544/9257395921";

// File-name suffixes of stored house-ad images, set into AdIDs when the
// configuration reader starts.
inline constexpr std::string_view kIconLinkKey = "#icon";
inline constexpr std::string_view kFullintersLinkKey = "%fulladd";

// The shipped configuration names the remote files beside it with file URLs
// that begin "file://{streamingAssets}/"; the reader replaces this text with
// the streaming-assets folder's path before requesting them.
inline constexpr std::string_view kStreamingAssetsPlaceholder = "{streamingAssets}";

}  // namespace game
