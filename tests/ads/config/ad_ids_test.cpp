#include "ads/config/ad_ids.h"

#include <gtest/gtest.h>

#include "tests/ads/config/ad_ids_snapshot.h"

using game::AdIDs;

namespace {

// Taken before any test runs, so it is the record as the process starts.
const std::string kAtStart = test_support::AdIDsSnapshot();

}  // namespace

TEST(AdIDs, StartsWithNothingConfigured) {
  AdIDs::ResetToDefaults();
  EXPECT_FALSE(AdIDs::InterstitialAdUnitId());
  EXPECT_FALSE(AdIDs::RewardedAdUnitId());
  EXPECT_FALSE(AdIDs::BannerAdUnitId());
  EXPECT_FALSE(AdIDs::MRecAdUnitId());
  EXPECT_FALSE(AdIDs::AppOpenAdUnitId());
  EXPECT_FALSE(AdIDs::ApplovinKey());
  EXPECT_FALSE(AdIDs::checkAdIcon);
  EXPECT_TRUE(AdIDs::checkbanner && AdIDs::checkbig_banner && AdIDs::checkopen_ad);
  EXPECT_FALSE(AdIDs::checkFull_Exit || AdIDs::checkFull_Pause || AdIDs::checkFull_LevelMain ||
               AdIDs::checkFull_SuccessFail || AdIDs::checkFull_GP);
  EXPECT_EQ(AdIDs::Time_OpnAd, 200);
  EXPECT_EQ(AdIDs::Num_OpnAd, 3);
  EXPECT_TRUE(AdIDs::DebugLogs);
  EXPECT_FALSE(AdIDs::Check_Firebase);
}

TEST(AdIDs, ResetToDefaultsRestoresEveryMember) {
  // Change every member, then reset: the record must match the start state.
  AdIDs::ForEachField([](const char*, auto& field) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      field = "changed";
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      field.push_back("changed");
    } else if constexpr (std::is_same_v<T, bool>) {
      field = !field;
    } else {
      field = -1;
    }
  });
  ASSERT_NE(test_support::AdIDsSnapshot(), kAtStart);
  AdIDs::ResetToDefaults();
  EXPECT_EQ(test_support::AdIDsSnapshot(), kAtStart);
}
