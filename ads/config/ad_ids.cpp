#include "ads/config/ad_ids.h"

namespace game {

void AdIDs::ResetToDefaults() {
  interstitialAdUnitId_.reset();
  rewardedAdUnitId_.reset();
  bannerAdUnitId_.reset();
  mRecAdUnitId_.reset();
  appOpenAdUnitId_.reset();
  applovinKey_.reset();
  account_Name_.reset();
  icon_linkKey_.reset();
  fullinters_linkKey_.reset();
  Time_OpnAd = 200;
  Num_OpnAd = 3;
  checkAdIcon = false;
  checkFull_Exit = false;
  checkFull_Pause = false;
  checkFull_LevelMain = false;
  checkFull_SuccessFail = false;
  checkFull_GP = false;
  checkbanner = true;
  checkbig_banner = true;
  checkbanner_st = true;
  checkinter_connect = false;
  checkopen_ad = true;
  icon_firstload = false;
  fullinters_firstload = false;
  icon_iterate = false;
  icon_loadercheck = false;
  fullinters_iterate = false;
  fullinters_loadercheck = false;
  is_ParsingDone = false;
  Iconlist.clear();
  FullInst_list.clear();
  Check_AB = true;
  Check_AD_Int = true;
  Check_AD_Vd = true;
  Check_T_Int = true;
  Check_T_Vd = true;
  Check_Firebase = false;
  checkappopen_ornt = true;
  Check_FocusAd = false;
  DebugLogs = true;
}

}  // namespace game
