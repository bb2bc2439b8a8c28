#include "platform/sdk/simulated_consent.h"

#include "platform/engine/settings.h"

namespace engine {

const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "unknown";
    case ConsentStatus::Required:
      return "required";
    case ConsentStatus::NotRequired:
      return "notRequired";
    case ConsentStatus::Obtained:
      return "obtained";
  }
  return "unknown";
}

ConsentStatus ParseConsentStatus(const std::string& text) {
  if (text == "required") return ConsentStatus::Required;
  if (text == "obtained") return ConsentStatus::Obtained;
  if (text == "notRequired") return ConsentStatus::NotRequired;
  return ConsentStatus::Unknown;
}

SimulatedConsentSettings SimulatedConsentSettings::FromSettings(const Settings& s, const std::string& prefix) {
  SimulatedConsentSettings out;
  if (s.Has(prefix + ".status")) out.status = ParseConsentStatus(s.GetString(prefix + ".status"));
  out.autoObtainSeconds = s.GetDouble(prefix + ".autoObtainSeconds", out.autoObtainSeconds);
  return out;
}

SimulatedConsent::SimulatedConsent(SimulatedConsentSettings settings, Clock clock, bool headless)
    : settings_(settings), clock_(std::move(clock)), headless_(headless) {}

ConsentStatus SimulatedConsent::Status() const {
  if (settings_.status != ConsentStatus::Required) return settings_.status;
  const bool timedOut = settings_.autoObtainSeconds >= 0 && clock_ && clock_() >= settings_.autoObtainSeconds;
  return obtained_ || timedOut ? ConsentStatus::Obtained : ConsentStatus::Required;
}

void SimulatedConsent::Obtain() { obtained_ = true; }

}  // namespace engine
