// What the ad-mediation SDK tells its callbacks: the ad information record,
// error codes and rewards.
#pragma once

#include <string>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen };

// The member for `format` of a record that has one per format, named after
// them (interstitial, rewarded, appOpen, banner, mrec).
template <class Record>
auto& ByFormat(Record& record, AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return record.interstitial;
    case AdFormat::Rewarded:
      return record.rewarded;
    case AdFormat::AppOpen:
      return record.appOpen;
    case AdFormat::Banner:
      return record.banner;
    case AdFormat::MRec:
      return record.mrec;
  }
  return record.interstitial;
}

// The SDK's format label as it appears in ad information ("INTER", "REWARDED",
// "BANNER", "MREC", "APPOPEN").
const char* AdFormatLabel(AdFormat format);

// Where an ad view (banner, MRec) is placed on the screen.
enum class AdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

const char* AdViewPositionName(AdViewPosition position);

// One served ad.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;     // AdFormatLabel of its format
  std::string networkName;  // the network that filled the request
  std::string networkPlacement;
  std::string placement;  // the placement passed to Show, may be empty
  std::string creativeIdentifier;
  double revenue = 0;  // US dollars for this impression; 0 before it is paid
  std::string revenuePrecision = "exact";
};

enum class AdErrorCode {
  Unspecified,
  NoFill,
  AdLoadFailed,
  AdDisplayFailed,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
};

// The enumerator's name ("NoFill"), as the game logs it.
const char* AdErrorCodeName(AdErrorCode code);

struct AdErrorInfo {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
};

}  // namespace engine
