/*
 * Holds one constant table of settings and turns it into help text. Each row gives a key, its
 * type, a lower and an upper bound, the default as text, a description and, where needed, a list
 * of choices split by '|' or a flag that marks the value secret. Callers that check settings get
 * the rows themselves as a span, while the help text is built from the same rows, so a row added
 * or changed here reaches both. The text is made in two passes: the first measures the columns,
 * the second writes the lines. Nothing here changes after start-up, so calls may come in any
 * order.
 */
#include "app/known_settings.h"

#include <algorithm>

namespace game::app {

namespace {

using engine::SettingRule;
using engine::SettingType;
using enum engine::SettingType;

// Seconds in an hour, the upper bound of the table's durations: web.timeoutSeconds, for example,
// accepts 0.1 to 3600. It is a double because a rule's bounds can be fractions.
constexpr double kHour = 3600;
// Bytes in a mebibyte, for the size limits: 64 * kMiB is 67108864 and 1024 * kMiB is 1073741824,
// both exact as doubles. The largest bound in the table, 9007199254740991 for the ad network's
// seed, is 2^53 - 1; up to there a double holds every whole number exactly, so a larger bound
// could be rounded.
constexpr double kMiB = 1024 * 1024;

// Defaults are what the game runs with: the shipped files' values, or what
// the code uses when no file sets the key.
constexpr SettingRule kKnown[] = {
    {"app.packageId", Text, 1, 255, R"("com.haulstead.transport")",
     "the app's package id; names the default data folder"},
    {"app.privacyPolicyUrl", Text, 0, 2048, R"("https://example.com/privacy")", "the privacy page the menus open"},
    {"app.accountName", Text, 0, 200, R"("Haulstead Games")",
     "the store account the more-games link searches when the ad configuration names none"},
    {"data.dir", Text, 0, 4096, R"("")",
     "the data folder; empty: $XDG_DATA_HOME/<app.packageId>, else ~/.local/share/<app.packageId>"},
    {"device.platform", Text, 0, 0, R"("Android")", "the platform the device reports", "Android|IPhonePlayer"},
    {"device.installedApps", TextList, 0, 1000, "[]", "package ids the device reports as installed"},
    {"device.streamingAssets", Text, 0, 4096, R"("")",
     "the streaming-assets folder (shipped ad configuration, house-ad pictures); empty: assets/StreamingAssets"},
    {"device.internet", Bool, 0, 0, "",
     "whether the internet is reachable; absent: the machine's own network interfaces say"},
    {"media.maxImageWidth", Int, 1, 16384, "4096", "the widest image decoded, in pixels"},
    {"media.maxImageHeight", Int, 1, 16384, "4096", "the tallest image decoded, in pixels"},
    {"web.timeoutSeconds", Number, 0.1, kHour, "20", "seconds a web request may take"},
    {"web.maxConfigBytes", Int, 1, 64 * kMiB, "262144", "the largest ad configuration downloaded, in bytes"},
    {"web.maxImageBytes", Int, 1, 64 * kMiB, "8388608",
     "the largest house-ad image downloaded or read from the cache, in bytes"},
    {"config.password", Text, 1, 256, "", "the ad configuration's password; absent: the built-in one", {}, true},
    {"ads.sdkKey", Text, 1, 512, "", "the ad SDK key when the configuration gives none; absent: the built-in one", {},
     true},
    {"ads.adUnitId", Text, 1, 256, R"("ca-app-pub-3940256099942544/3419835294")",
     "the ad unit used when the configuration gives none"},
    {"ads.appOpenAdUnitId", Text, 1, 256, R"("ca-app-pub-3940256099942544/9257395921")",
     "the app-open ad unit used when the configuration gives none"},
    {"autopilot.enabled", Bool, 0, 0, "", "whether the autopilot and level routes drive; absent: on headless runs only"},
    {"replay.checkpointFrames", Int, 1, 1000000, "300", "frames between the state checkpoints of a recording"},
    {"console.verbose", Bool, 0, 0, "false", "the debug console prints every line, repeats too"},
    {"parking.failOnHit", Bool, 0, 0, "true", "a bump into a cone, wall, kerb or parked car fails a parking level"},
    {"window.width", Int, 320, 7680, "1280", "the window's width, in pixels"},
    {"window.height", Int, 240, 4320, "720", "the window's height, in pixels"},
    {"sdk.mediation.manual", Bool, 0, 0, "false", "the simulated ad network waits for a test to step it"},
    {"sdk.mediation.fullscreenTakesFocus", Bool, 0, 0, "true", "a full-screen ad takes the app's focus while shown"},
    {"sdk.mediation.seed", Int, 0, 9007199254740991, "20240611", "the seed of the simulated ad network's draws"},
    {"sdk.mediation.initSeconds", Number, 0, kHour, "0.5", "real seconds until the ad SDK is ready"},
    {"sdk.mediation.loadLatencySeconds", Number, 0, kHour, "1", "real seconds from an ad load to its answer"},
    {"sdk.mediation.adViewRefreshSeconds", Number, 0, kHour, "30", "banner and MRec refresh interval; 0: never"},
    {"sdk.mediation.networks", TextList, 0, 100, R"(["AppLovin","Google AdMob","Meta Audience Network","Unity Ads"])", "the ad networks that fill loads"},
    {"sdk.mediation.fillRate", Number, 0, 1, "0.9", "the chance that an ad load is filled, every format"},
    {"sdk.mediation.formats.interstitial.fillRate", Number, 0, 1, "", "interstitial fill chance; absent: fillRate"},
    {"sdk.mediation.formats.interstitial.durationSeconds", Number, 0, kHour, "4",
     "seconds an interstitial shows (headless)"},
    {"sdk.mediation.formats.interstitial.revenue", Number, 0, 1000, "0.012", "US dollars per interstitial impression"},
    {"sdk.mediation.formats.interstitial.networkEcpm", TextList, 0, 100, "[]",
     "interstitial eCPM by network, entries \"NETWORK=USD per 1000\"; a network not listed pays revenue"},
    {"sdk.mediation.formats.rewarded.fillRate", Number, 0, 1, "", "rewarded fill chance; absent: fillRate"},
    {"sdk.mediation.formats.rewarded.durationSeconds", Number, 0, kHour, "6", "seconds a rewarded video shows"},
    {"sdk.mediation.formats.rewarded.revenue", Number, 0, 1000, "0.025", "US dollars per rewarded impression"},
    {"sdk.mediation.formats.rewarded.networkEcpm", TextList, 0, 100, "[]",
     "rewarded eCPM by network, entries \"NETWORK=USD per 1000\"; a network not listed pays revenue"},
    {"sdk.mediation.formats.appOpen.fillRate", Number, 0, 1, "", "app-open fill chance; absent: fillRate"},
    {"sdk.mediation.formats.appOpen.durationSeconds", Number, 0, kHour, "3",
     "seconds an app-open ad shows (headless)"},
    {"sdk.mediation.formats.appOpen.revenue", Number, 0, 1000, "0.008", "US dollars per app-open impression"},
    {"sdk.mediation.formats.appOpen.networkEcpm", TextList, 0, 100, "[]",
     "app-open eCPM by network, entries \"NETWORK=USD per 1000\"; a network not listed pays revenue"},
    {"sdk.mediation.formats.banner.fillRate", Number, 0, 1, "", "banner fill chance; absent: fillRate"},
    {"sdk.mediation.formats.banner.revenue", Number, 0, 1000, "0.0006", "US dollars per banner impression"},
    {"sdk.mediation.formats.banner.networkEcpm", TextList, 0, 100, "[]",
     "banner eCPM by network, entries \"NETWORK=USD per 1000\"; a network not listed pays revenue"},
    {"sdk.mediation.formats.mrec.fillRate", Number, 0, 1, "", "MRec fill chance; absent: fillRate"},
    {"sdk.mediation.formats.mrec.revenue", Number, 0, 1000, "0.0012", "US dollars per MRec impression"},
    {"sdk.mediation.formats.mrec.networkEcpm", TextList, 0, 100, "[]",
     "MRec eCPM by network, entries \"NETWORK=USD per 1000\"; a network not listed pays revenue"},
    {"sdk.analytics.maxFileBytes", Int, 1024, 1024 * kMiB, "4194304",
     "bytes an analytics file may hold before the next one is started"},
    {"sdk.analytics.keepFiles", Int, 1, 1000, "8", "how many full analytics files are kept"},
    {"sdk.consent.status", Text, 0, 0, R"("notRequired")", "the consent status the consent SDK reports",
     "unknown|required|notRequired|obtained"},
    {"sdk.consent.autoObtainSeconds", Number, -1, kHour, "-1",
     "real seconds until required consent counts as given; -1: never"},
};

// The default column of one row. Defaults are kept as they would be written in a settings file, so
// a text default keeps its quotes: data.dir, whose default is an empty text, prints as two quote
// marks, while a row with no default at all, such as device.internet, prints (none).
std::string DefaultText(const SettingRule& rule) {
  // Tested before the empty check, so a secret row reads (secret) whether or not it has a default.
  // config.password has an empty one and would otherwise print (none), and a default added to such
  // a row later still stays out of the help text.
  if (rule.secret) return "(secret)";
  // The stored default is a view, so both branches build a std::string to give the conditional one
  // type.
  return rule.defaultValue.empty() ? std::string("(none)") : std::string(rule.defaultValue);
}

// Fills the text with spaces up to the width, then adds a gap of two: "type" at width 9 becomes 4
// + 5 + 2 = 11 characters. The width counts bytes, so columns line up only for plain ASCII text.
std::string Padded(std::string text, size_t width) {
  // Only ever lengthens. Without the test, resize would cut a text longer than its column; as it
  // is, such a text stays whole and shifts the rest of its own line.
  if (text.size() < width) text.resize(width, ' ');
  return text + "  ";
}

}  // namespace

// The span points into the constant array, which lives as long as the program, so callers may keep
// it and the string views in its rows without copying.
std::span<const SettingRule> KnownSettings() { return kKnown; }

// Builds the whole table as one string, header first, rows in table order. Name and range columns
// are as wide as their longest entry; the type and default columns have fixed widths.
std::string KnownSettingsText() {
  // Starts at the length of the heading "setting", so the column can't be narrower than its own
  // title.
  size_t nameWidth = 7;
  // Likewise the length of the heading "range".
  size_t rangeWidth = 5;
  // The widths must be known before the header is written, hence a pass of its own over the rows.
  // The longest name, the interstitial durationSeconds key, has 50 characters, which makes that
  // column 52 wide with its gap.
  for (const SettingRule& s : kKnown) {
    nameWidth = std::max(nameWidth, s.name.size());
    // Measures the same text that the second pass prints; if one of the two calls changed alone,
    // the column would no longer fit.
    rangeWidth = std::max(rangeWidth, engine::SettingRangeText(s).size());
  }
  // The package id default, 25 characters with its quotes, still fits. The privacy page default
  // has 29, so with the gap its description starts 3 characters further right than the others.
  constexpr size_t kDefaultWidth = 26;  // a longer default runs into its description
  // The header uses the same widths and the same helper as the rows below; a column added, removed
  // or reordered here needs the same change there.
  std::string text = Padded("setting", nameWidth) + Padded("type", 9) + Padded("range", rangeWidth) +
                     Padded("default", kDefaultWidth) + "what it does\n";
  // The description comes last and isn't padded, so its length doesn't affect the layout.
  for (const SettingRule& s : kKnown)
    text += Padded(std::string(s.name), nameWidth) + Padded(engine::SettingTypeName(s.type), 9) +
            Padded(engine::SettingRangeText(s), rangeWidth) +
            Padded(DefaultText(s), kDefaultWidth) +
            std::string(s.description) + "\n";
  return text;
}

}  // namespace game::app
