#include "platform/sdk/simulated_ad_settings.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/settings.h"

namespace engine {

namespace {

constexpr const char* kFormatNames[] = {"interstitial", "rewarded", "appOpen", "banner", "mrec"};

// "Unity Ads=9.5" as a network and its eCPM; false when it is not one.
bool ParseEcpm(const std::string& entry, std::string& network, double& ecpm) {
  const size_t eq = entry.rfind('=');
  if (eq == std::string::npos || eq == 0) return false;
  network = entry.substr(0, eq);
  const std::string number = entry.substr(eq + 1);
  char* end = nullptr;
  ecpm = std::strtod(number.c_str(), &end);
  return !number.empty() && end == number.c_str() + number.size() && std::isfinite(ecpm) && ecpm >= 0 &&
         ecpm <= 100000;
}

}  // namespace

double SimulatedFormatSettings::RevenueOf(const std::string& network) const {
  const auto found = networkEcpm.find(network);
  return found == networkEcpm.end() ? revenue : found->second / 1000;
}

std::string SimulatedAdSettings::Check(const Settings& s, const std::string& prefix) {
  for (const char* format : kFormatNames) {
    const std::string key = prefix + ".formats." + format + ".networkEcpm";
    if (!s.Has(key)) continue;
    for (const std::string& entry : s.GetStringList(key)) {
      std::string network;
      double ecpm = 0;
      if (!ParseEcpm(entry, network, ecpm))
        return key + ": \"" + entry + "\" is not NETWORK=ECPM (US dollars per thousand impressions, 0 to 100000)";
    }
  }
  return {};
}

const SimulatedFormatSettings& SimulatedAdSettings::Of(AdFormat format) const { return ByFormat(*this, format); }

SimulatedAdSettings SimulatedAdSettings::FromSettings(const Settings& s, const std::string& prefix) {
  SimulatedAdSettings out;
  const auto key = [&](const std::string& name) { return prefix + "." + name; };
  out.manual = s.GetBool(key("manual"), out.manual);
  out.fullscreenTakesFocus = s.GetBool(key("fullscreenTakesFocus"), out.fullscreenTakesFocus);
  if (s.Has(key("seed"))) out.seed = static_cast<uint64_t>(s.GetDouble(key("seed"), 0));
  out.initSeconds = s.GetDouble(key("initSeconds"), out.initSeconds);
  out.loadLatencySeconds = s.GetDouble(key("loadLatencySeconds"), out.loadLatencySeconds);
  out.adViewRefreshSeconds = s.GetDouble(key("adViewRefreshSeconds"), out.adViewRefreshSeconds);
  if (s.Has(key("networks"))) out.networks = s.GetStringList(key("networks"));

  const bool commonFill = s.Has(key("fillRate"));
  const double fill = s.GetDouble(key("fillRate"), 0);
  const auto format = [&](const char* name, SimulatedFormatSettings& f) {
    if (commonFill) f.fillRate = fill;
    const std::string base = key(std::string("formats.") + name + ".");
    f.fillRate = s.GetDouble(base + "fillRate", f.fillRate);
    f.durationSeconds = s.GetDouble(base + "durationSeconds", f.durationSeconds);
    f.revenue = s.GetDouble(base + "revenue", f.revenue);
    if (s.Has(base + "networkEcpm"))
      for (const std::string& entry : s.GetStringList(base + "networkEcpm")) {
        std::string network;
        double ecpm = 0;
        if (ParseEcpm(entry, network, ecpm)) f.networkEcpm[network] = ecpm;
      }
  };
  format("interstitial", out.interstitial);
  format("rewarded", out.rewarded);
  format("appOpen", out.appOpen);
  format("banner", out.banner);
  format("mrec", out.mrec);
  return out;
}

}  // namespace engine
