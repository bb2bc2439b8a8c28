#include "platform/sdk/simulated_ad_settings.h"

#include "platform/engine/settings.h"

namespace engine {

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
  };
  format("interstitial", out.interstitial);
  format("rewarded", out.rewarded);
  format("appOpen", out.appOpen);
  format("banner", out.banner);
  format("mrec", out.mrec);
  return out;
}

}  // namespace engine
