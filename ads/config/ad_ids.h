#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/live_access.h"

namespace game {

// The ad settings of one session, at their launch values: ad-unit ids and SDK
// key, one switch per placement and format, app-open timing, house-ad download
// flags and link lists. The engine's registry holds one per engine, so a new
// engine starts at these values. Main thread only, never saved.
//
// The checkFull_* switches have inverted sense (true: that placement shows no
// interstitial); the format switches have direct sense (true: format used).
struct AdSettings {
  // Null until the configuration reader sets them.
  std::optional<std::string> interstitialAdUnitId;
  std::optional<std::string> rewardedAdUnitId;
  std::optional<std::string> bannerAdUnitId;
  std::optional<std::string> mRecAdUnitId;
  std::optional<std::string> appOpenAdUnitId;
  std::optional<std::string> applovinKey;
  std::optional<std::string> account_Name;
  std::optional<std::string> icon_linkKey;
  std::optional<std::string> fullinters_linkKey;
  int32_t Time_OpnAd = 200;  // seconds since app start
  int32_t Num_OpnAd = 3;
  bool checkAdIcon = false;
  bool checkFull_Exit = false;
  bool checkFull_Pause = false;
  bool checkFull_LevelMain = false;
  bool checkFull_SuccessFail = false;  // no configuration attribute sets it
  bool checkFull_GP = false;
  bool checkbanner = true;
  bool checkbig_banner = true;
  bool checkbanner_st = true;
  bool checkinter_connect = false;
  bool checkopen_ad = true;
  bool icon_firstload = false;
  bool fullinters_firstload = false;
  bool icon_iterate = false;
  bool icon_loadercheck = false;
  bool fullinters_iterate = false;
  bool fullinters_loadercheck = false;
  bool is_ParsingDone = false;
  std::vector<std::string> Iconlist;       // mutated in place, never replaced
  std::vector<std::string> FullInst_list;  // mutated in place, never replaced
  bool Check_AB = true;
  bool Check_AD_Int = true;
  bool Check_AD_Vd = true;
  bool Check_T_Int = true;
  bool Check_T_Vd = true;
  bool Check_Firebase = false;
  bool checkappopen_ornt = true;
  bool Check_FocusAd = false;
  bool DebugLogs = true;
};

// The names the game reads the current engine's AdSettings by. The text
// settings are properties: a getter named as the setting and a setter named
// set_<setting>. Everything else is a static member standing for the field.
class AdIDs {
 public:
  AdIDs() = delete;

  static const std::optional<std::string>& InterstitialAdUnitId() { return Settings().interstitialAdUnitId; }
  static void set_InterstitialAdUnitId(std::optional<std::string> value) {
    Settings().interstitialAdUnitId = std::move(value);
  }
  static const std::optional<std::string>& RewardedAdUnitId() { return Settings().rewardedAdUnitId; }
  static void set_RewardedAdUnitId(std::optional<std::string> value) { Settings().rewardedAdUnitId = std::move(value); }
  static const std::optional<std::string>& BannerAdUnitId() { return Settings().bannerAdUnitId; }
  static void set_BannerAdUnitId(std::optional<std::string> value) { Settings().bannerAdUnitId = std::move(value); }
  static const std::optional<std::string>& MRecAdUnitId() { return Settings().mRecAdUnitId; }
  static void set_MRecAdUnitId(std::optional<std::string> value) { Settings().mRecAdUnitId = std::move(value); }
  static const std::optional<std::string>& AppOpenAdUnitId() { return Settings().appOpenAdUnitId; }
  static void set_AppOpenAdUnitId(std::optional<std::string> value) { Settings().appOpenAdUnitId = std::move(value); }
  // The SDK key handed to the ad-mediation SDK.
  static const std::optional<std::string>& ApplovinKey() { return Settings().applovinKey; }
  static void set_ApplovinKey(std::optional<std::string> value) { Settings().applovinKey = std::move(value); }
  // Publisher name for the store search of the more-apps link.
  static const std::optional<std::string>& Account_Name() { return Settings().account_Name; }
  static void set_Account_Name(std::optional<std::string> value) { Settings().account_Name = std::move(value); }
  // Suffixes of stored icon and full-screen house-ad image file names.
  static const std::optional<std::string>& icon_linkKey() { return Settings().icon_linkKey; }
  static void set_icon_linkKey(std::optional<std::string> value) { Settings().icon_linkKey = std::move(value); }
  static const std::optional<std::string>& fullinters_linkKey() { return Settings().fullinters_linkKey; }
  static void set_fullinters_linkKey(std::optional<std::string> value) {
    Settings().fullinters_linkKey = std::move(value);
  }

  static inline engine::SessionField<&AdSettings::Time_OpnAd> Time_OpnAd;
  static inline engine::SessionField<&AdSettings::Num_OpnAd> Num_OpnAd;
  static inline engine::SessionField<&AdSettings::checkAdIcon> checkAdIcon;
  static inline engine::SessionField<&AdSettings::checkFull_Exit> checkFull_Exit;
  static inline engine::SessionField<&AdSettings::checkFull_Pause> checkFull_Pause;
  static inline engine::SessionField<&AdSettings::checkFull_LevelMain> checkFull_LevelMain;
  static inline engine::SessionField<&AdSettings::checkFull_SuccessFail> checkFull_SuccessFail;
  static inline engine::SessionField<&AdSettings::checkFull_GP> checkFull_GP;
  static inline engine::SessionField<&AdSettings::checkbanner> checkbanner;
  static inline engine::SessionField<&AdSettings::checkbig_banner> checkbig_banner;
  static inline engine::SessionField<&AdSettings::checkbanner_st> checkbanner_st;
  static inline engine::SessionField<&AdSettings::checkinter_connect> checkinter_connect;
  static inline engine::SessionField<&AdSettings::checkopen_ad> checkopen_ad;
  static inline engine::SessionField<&AdSettings::icon_firstload> icon_firstload;
  static inline engine::SessionField<&AdSettings::fullinters_firstload> fullinters_firstload;
  static inline engine::SessionField<&AdSettings::icon_iterate> icon_iterate;
  static inline engine::SessionField<&AdSettings::icon_loadercheck> icon_loadercheck;
  static inline engine::SessionField<&AdSettings::fullinters_iterate> fullinters_iterate;
  static inline engine::SessionField<&AdSettings::fullinters_loadercheck> fullinters_loadercheck;
  static inline engine::SessionField<&AdSettings::is_ParsingDone> is_ParsingDone;
  static inline engine::SessionField<&AdSettings::Iconlist> Iconlist;
  static inline engine::SessionField<&AdSettings::FullInst_list> FullInst_list;
  static inline engine::SessionField<&AdSettings::Check_AB> Check_AB;
  static inline engine::SessionField<&AdSettings::Check_AD_Int> Check_AD_Int;
  static inline engine::SessionField<&AdSettings::Check_AD_Vd> Check_AD_Vd;
  static inline engine::SessionField<&AdSettings::Check_T_Int> Check_T_Int;
  static inline engine::SessionField<&AdSettings::Check_T_Vd> Check_T_Vd;
  static inline engine::SessionField<&AdSettings::Check_Firebase> Check_Firebase;
  static inline engine::SessionField<&AdSettings::checkappopen_ornt> checkappopen_ornt;
  static inline engine::SessionField<&AdSettings::Check_FocusAd> Check_FocusAd;
  static inline engine::SessionField<&AdSettings::DebugLogs> DebugLogs;

  // Puts every member back to its initial value (tests, tools).
  static void ResetToDefaults() { Settings() = AdSettings{}; }

  // The current engine's record (engine::CurrentRegistry).
  static AdSettings& Settings() { return engine::CurrentRegistry().Record<AdSettings>(); }

  // Calls visit(name, member) for every member in declaration order: the
  // nine properties (std::optional<std::string>&), then the fields
  // (int32_t&, bool& or std::vector<std::string>&). For dumps and tests.
  template <class Visitor>
  static void ForEachField(Visitor&& visit);

};

template <class Visitor>
void AdIDs::ForEachField(Visitor&& visit) {
  AdSettings& s = Settings();
  visit("InterstitialAdUnitId", s.interstitialAdUnitId);
  visit("RewardedAdUnitId", s.rewardedAdUnitId);
  visit("BannerAdUnitId", s.bannerAdUnitId);
  visit("MRecAdUnitId", s.mRecAdUnitId);
  visit("AppOpenAdUnitId", s.appOpenAdUnitId);
  visit("ApplovinKey", s.applovinKey);
  visit("Account_Name", s.account_Name);
  visit("icon_linkKey", s.icon_linkKey);
  visit("fullinters_linkKey", s.fullinters_linkKey);
  visit("Time_OpnAd", s.Time_OpnAd);
  visit("Num_OpnAd", s.Num_OpnAd);
  visit("checkAdIcon", s.checkAdIcon);
  visit("checkFull_Exit", s.checkFull_Exit);
  visit("checkFull_Pause", s.checkFull_Pause);
  visit("checkFull_LevelMain", s.checkFull_LevelMain);
  visit("checkFull_SuccessFail", s.checkFull_SuccessFail);
  visit("checkFull_GP", s.checkFull_GP);
  visit("checkbanner", s.checkbanner);
  visit("checkbig_banner", s.checkbig_banner);
  visit("checkbanner_st", s.checkbanner_st);
  visit("checkinter_connect", s.checkinter_connect);
  visit("checkopen_ad", s.checkopen_ad);
  visit("icon_firstload", s.icon_firstload);
  visit("fullinters_firstload", s.fullinters_firstload);
  visit("icon_iterate", s.icon_iterate);
  visit("icon_loadercheck", s.icon_loadercheck);
  visit("fullinters_iterate", s.fullinters_iterate);
  visit("fullinters_loadercheck", s.fullinters_loadercheck);
  visit("is_ParsingDone", s.is_ParsingDone);
  visit("Iconlist", s.Iconlist);
  visit("FullInst_list", s.FullInst_list);
  visit("Check_AB", s.Check_AB);
  visit("Check_AD_Int", s.Check_AD_Int);
  visit("Check_AD_Vd", s.Check_AD_Vd);
  visit("Check_T_Int", s.Check_T_Int);
  visit("Check_T_Vd", s.Check_T_Vd);
  visit("Check_Firebase", s.Check_Firebase);
  visit("checkappopen_ornt", s.checkappopen_ornt);
  visit("Check_FocusAd", s.Check_FocusAd);
  visit("DebugLogs", s.DebugLogs);
}

}  // namespace game
