// A consent SDK whose status comes from settings ("sdk.consent.status":
// "required", "obtained" or "notRequired"). While consent is required the
// window layer shows a consent form (FormVisible) whose agree button calls
// Obtain(); headless runs may obtain it after a set real time instead.
#pragma once

#include <functional>
#include <string>

#include "platform/sdk/consent.h"

namespace engine {

class Settings;

struct SimulatedConsentSettings {
  ConsentStatus status = ConsentStatus::NotRequired;
  // Real seconds after start at which a required consent counts as obtained;
  // negative: only Obtain() obtains it.
  double autoObtainSeconds = -1;

  // "sdk.consent.status", "sdk.consent.autoObtainSeconds". An unknown status
  // text gives Unknown.
  static SimulatedConsentSettings FromSettings(const Settings& settings, const std::string& prefix = "sdk.consent");
};

// "required" -> Required, "obtained" -> Obtained, "notRequired" -> NotRequired, else Unknown.
ConsentStatus ParseConsentStatus(const std::string& text);

class SimulatedConsent final : public Consent {
 public:
  using Clock = std::function<double()>;  // real seconds since start
  SimulatedConsent(SimulatedConsentSettings settings, Clock clock, bool headless);

  ConsentStatus Status() const override;
  // The form's agree button (or a test): a required consent becomes obtained.
  void Obtain();
  // The window layer shows the consent form while this holds.
  bool FormVisible() const { return !headless_ && Status() == ConsentStatus::Required; }

 private:
  SimulatedConsentSettings settings_;
  Clock clock_;
  bool headless_;
  bool obtained_ = false;
};

}  // namespace engine
