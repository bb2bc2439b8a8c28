#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The process-wide ad settings: ad-unit ids and SDK key, one switch per
// placement and format, app-open timing, house-ad download flags and link
// lists. Static members only, main thread only, never saved.
//
// The text settings are properties: a getter named as the setting and a
// setter named set_<setting>; each is null until the configuration reader
// sets it. Everything else is a plain static field.
//
// The checkFull_* switches have inverted sense (true: that placement shows no
// interstitial); the format switches have direct sense (true: format used).
class AdIDs {
 public:
  AdIDs() = delete;

  static const std::optional<std::string>& InterstitialAdUnitId() { return interstitialAdUnitId_; }
  static void set_InterstitialAdUnitId(std::optional<std::string> value) { interstitialAdUnitId_ = std::move(value); }
  static const std::optional<std::string>& RewardedAdUnitId() { return rewardedAdUnitId_; }
  static void set_RewardedAdUnitId(std::optional<std::string> value) { rewardedAdUnitId_ = std::move(value); }
  static const std::optional<std::string>& BannerAdUnitId() { return bannerAdUnitId_; }
  static void set_BannerAdUnitId(std::optional<std::string> value) { bannerAdUnitId_ = std::move(value); }
  static const std::optional<std::string>& MRecAdUnitId() { return mRecAdUnitId_; }
  static void set_MRecAdUnitId(std::optional<std::string> value) { mRecAdUnitId_ = std::move(value); }
  static const std::optional<std::string>& AppOpenAdUnitId() { return appOpenAdUnitId_; }
  static void set_AppOpenAdUnitId(std::optional<std::string> value) { appOpenAdUnitId_ = std::move(value); }
  // The SDK key handed to the ad-mediation SDK.
  static const std::optional<std::string>& ApplovinKey() { return applovinKey_; }
  static void set_ApplovinKey(std::optional<std::string> value) { applovinKey_ = std::move(value); }
  // Publisher name for the store search of the more-apps link.
  static const std::optional<std::string>& Account_Name() { return account_Name_; }
  static void set_Account_Name(std::optional<std::string> value) { account_Name_ = std::move(value); }
  // Suffixes of stored icon and full-screen house-ad image file names.
  static const std::optional<std::string>& icon_linkKey() { return icon_linkKey_; }
  static void set_icon_linkKey(std::optional<std::string> value) { icon_linkKey_ = std::move(value); }
  static const std::optional<std::string>& fullinters_linkKey() { return fullinters_linkKey_; }
  static void set_fullinters_linkKey(std::optional<std::string> value) { fullinters_linkKey_ = std::move(value); }

  static inline int32_t Time_OpnAd = 200;  // seconds since app start
  static inline int32_t Num_OpnAd = 3;
  static inline bool checkAdIcon = false;
  static inline bool checkFull_Exit = false;
  static inline bool checkFull_Pause = false;
  static inline bool checkFull_LevelMain = false;
  static inline bool checkFull_SuccessFail = false;  // no configuration attribute sets it
  static inline bool checkFull_GP = false;
  static inline bool checkbanner = true;
  static inline bool checkbig_banner = true;
  static inline bool checkbanner_st = true;
  static inline bool checkinter_connect = false;
  static inline bool checkopen_ad = true;
  static inline bool icon_firstload = false;
  static inline bool fullinters_firstload = false;
  static inline bool icon_iterate = false;
  static inline bool icon_loadercheck = false;
  static inline bool fullinters_iterate = false;
  static inline bool fullinters_loadercheck = false;
  static inline bool is_ParsingDone = false;
  static inline std::vector<std::string> Iconlist;       // mutated in place, never replaced
  static inline std::vector<std::string> FullInst_list;  // mutated in place, never replaced
  static inline bool Check_AB = true;
  static inline bool Check_AD_Int = true;
  static inline bool Check_AD_Vd = true;
  static inline bool Check_T_Int = true;
  static inline bool Check_T_Vd = true;
  static inline bool Check_Firebase = false;
  static inline bool checkappopen_ornt = true;
  static inline bool Check_FocusAd = false;
  static inline bool DebugLogs = true;

  // Puts every member back to its initial value (tests, tools).
  static void ResetToDefaults();

  // Calls visit(name, member) for every member in declaration order: the
  // nine properties (std::optional<std::string>&), then the fields
  // (int32_t&, bool& or std::vector<std::string>&). For dumps and tests.
  template <class Visitor>
  static void ForEachField(Visitor&& visit);

 private:
  static inline std::optional<std::string> interstitialAdUnitId_;
  static inline std::optional<std::string> rewardedAdUnitId_;
  static inline std::optional<std::string> bannerAdUnitId_;
  static inline std::optional<std::string> mRecAdUnitId_;
  static inline std::optional<std::string> appOpenAdUnitId_;
  static inline std::optional<std::string> applovinKey_;
  static inline std::optional<std::string> account_Name_;
  static inline std::optional<std::string> icon_linkKey_;
  static inline std::optional<std::string> fullinters_linkKey_;
};

template <class Visitor>
void AdIDs::ForEachField(Visitor&& visit) {
  visit("InterstitialAdUnitId", interstitialAdUnitId_);
  visit("RewardedAdUnitId", rewardedAdUnitId_);
  visit("BannerAdUnitId", bannerAdUnitId_);
  visit("MRecAdUnitId", mRecAdUnitId_);
  visit("AppOpenAdUnitId", appOpenAdUnitId_);
  visit("ApplovinKey", applovinKey_);
  visit("Account_Name", account_Name_);
  visit("icon_linkKey", icon_linkKey_);
  visit("fullinters_linkKey", fullinters_linkKey_);
  visit("Time_OpnAd", Time_OpnAd);
  visit("Num_OpnAd", Num_OpnAd);
  visit("checkAdIcon", checkAdIcon);
  visit("checkFull_Exit", checkFull_Exit);
  visit("checkFull_Pause", checkFull_Pause);
  visit("checkFull_LevelMain", checkFull_LevelMain);
  visit("checkFull_SuccessFail", checkFull_SuccessFail);
  visit("checkFull_GP", checkFull_GP);
  visit("checkbanner", checkbanner);
  visit("checkbig_banner", checkbig_banner);
  visit("checkbanner_st", checkbanner_st);
  visit("checkinter_connect", checkinter_connect);
  visit("checkopen_ad", checkopen_ad);
  visit("icon_firstload", icon_firstload);
  visit("fullinters_firstload", fullinters_firstload);
  visit("icon_iterate", icon_iterate);
  visit("icon_loadercheck", icon_loadercheck);
  visit("fullinters_iterate", fullinters_iterate);
  visit("fullinters_loadercheck", fullinters_loadercheck);
  visit("is_ParsingDone", is_ParsingDone);
  visit("Iconlist", Iconlist);
  visit("FullInst_list", FullInst_list);
  visit("Check_AB", Check_AB);
  visit("Check_AD_Int", Check_AD_Int);
  visit("Check_AD_Vd", Check_AD_Vd);
  visit("Check_T_Int", Check_T_Int);
  visit("Check_T_Vd", Check_T_Vd);
  visit("Check_Firebase", Check_Firebase);
  visit("checkappopen_ornt", checkappopen_ornt);
  visit("Check_FocusAd", Check_FocusAd);
  visit("DebugLogs", DebugLogs);
}

}  // namespace game
