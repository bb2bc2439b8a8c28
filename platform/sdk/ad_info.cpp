#include "platform/sdk/ad_info.h"

namespace engine {

const char* AdFormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::MRec:
      return "MREC";
    case AdFormat::AppOpen:
      return "APPOPEN";
  }
  return "UNKNOWN";
}

const char* AdViewPositionName(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopLeft:
      return "TopLeft";
    case AdViewPosition::TopCenter:
      return "TopCenter";
    case AdViewPosition::TopRight:
      return "TopRight";
    case AdViewPosition::Centered:
      return "Centered";
    case AdViewPosition::CenterLeft:
      return "CenterLeft";
    case AdViewPosition::CenterRight:
      return "CenterRight";
    case AdViewPosition::BottomLeft:
      return "BottomLeft";
    case AdViewPosition::BottomCenter:
      return "BottomCenter";
    case AdViewPosition::BottomRight:
      return "BottomRight";
  }
  return "Unknown";
}

const char* AdErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::Unspecified:
      return "Unspecified";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case AdErrorCode::AdDisplayFailed:
      return "AdDisplayFailed";
    case AdErrorCode::NetworkError:
      return "NetworkError";
    case AdErrorCode::NetworkTimeout:
      return "NetworkTimeout";
    case AdErrorCode::NoNetwork:
      return "NoNetwork";
    case AdErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
  }
  return "Unspecified";
}

}  // namespace engine
