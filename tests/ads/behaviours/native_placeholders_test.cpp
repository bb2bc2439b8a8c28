#include "ads/behaviours/admob_native_controller.h"
#include "ads/behaviours/ads_fb_native_ads.h"
#include "ads/config/config_apply.h"
#include "tests/ads/behaviours/ad_test_fixture.h"

namespace {

using engine::AdFormat;
using game::AdIDs;
using namespace ads_test;

class PlaceholderTest : public AdTest {
 protected:
  PlaceholderTest() {
    driver = MakeDriver();
    icon = engine.CreateGameObject("HouseIcon");
    icon->SetActive(false);
  }
  bool MRecVisible() const { return sim->IsViewVisible(AdFormat::MRec, kMRec); }
  bool BannerVisible() const { return sim->IsViewVisible(AdFormat::Banner, kBanner); }
  template <class T>
  T* Spot(bool active) {
    auto* o = engine.CreateGameObject("Spot");
    o->SetActive(false);
    T* p = o->AddComponent<T>();
    if constexpr (std::is_same_v<T, game::AdsFBNativeADs>) p->Adicon = icon;
    o->SetActive(active);
    return p;
  }
  // Applies a configuration element as the local stage does (keeping the test's ad units).
  static void Configure(const std::string& attributes) {
    game::ConfigLinks links;
    const std::string units = std::string(" MaxBan_ID=\"") + kBanner + "\" MaxRec_ID=\"" + kMRec + "\"";
    game::ApplyConfigDocument(game::ConfigDocument::Parse("<c><ADDIDs " + attributes + units + "/></c>"),
                              game::XMLType::local, links, {});
  }

  game::Adscaller* driver = nullptr;
  engine::GameObject* icon = nullptr;
};

TEST_F(PlaceholderTest, ThePlainSpotShowsTheMRecOnlyWhenEnabledAfterItLoaded) {
  auto* spot = Spot<game::AdmobNativeController>(true);
  FillLoads();
  EXPECT_FALSE(MRecVisible()) << "enabled before the MRec loaded: stays empty";
  spot->gameObject().SetActive(false);
  spot->gameObject().SetActive(true);
  EXPECT_TRUE(MRecVisible());
  spot->gameObject().SetActive(false);
  EXPECT_FALSE(MRecVisible());
  spot->gameObject().SetActive(true);
  engine.Destroy(&spot->gameObject());
  engine.Step();
  EXPECT_FALSE(MRecVisible()) << "hidden when the spot goes away";
}

TEST_F(PlaceholderTest, TheHouseAdSpotShowsItsIconWithoutAnMRec) {
  auto* spot = Spot<game::AdsFBNativeADs>(true);
  EXPECT_TRUE(icon->activeSelf());
  spot->gameObject().SetActive(false);
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_FALSE(MRecVisible());
}

TEST_F(PlaceholderTest, CheckTwoBannerDecidesWhetherTheBannerStaysBesideTheMRec) {
  struct Case {
    const char* checkTwoBanner;
    bool bannerBeside;
  };
  const Case cases[] = {{"CheckTwo_Banner=\"true\"", true}, {"CheckTwo_Banner=\"no\"", false}, {"", false}};
  FillLoads();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.checkTwoBanner);
    AdIDs::checkinter_connect = false;
    Configure(c.checkTwoBanner);
    driver->show_smartbanner();
    auto* spot = Spot<game::AdsFBNativeADs>(true);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(MRecVisible());
    EXPECT_EQ(BannerVisible(), c.bannerBeside);
    spot->gameObject().SetActive(false);
    EXPECT_FALSE(MRecVisible());
    EXPECT_TRUE(BannerVisible()) << "the banner comes back";
    engine.Destroy(&spot->gameObject());
  }
}

TEST_F(PlaceholderTest, DisablingBringsTheBannerBackOnlyWhenOneIsLoaded) {
  FillLoads(false, true);
  auto* spot = Spot<game::AdsFBNativeADs>(true);
  EXPECT_TRUE(MRecVisible());
  sim->ClearCalls();
  spot->gameObject().SetActive(false);
  EXPECT_EQ(sim->Calls(), std::vector<std::string>{"HideMRec mrec-unit"});
}

TEST_F(PlaceholderTest, WithoutADriverTheSpotsLeaveTheAdsAlone) {
  engine.Destroy(&driver->gameObject());
  engine.Step();
  sim->ClearCalls();
  Spot<game::AdmobNativeController>(true)->gameObject().SetActive(false);
  Spot<game::AdsFBNativeADs>(true);
  EXPECT_TRUE(sim->Calls().empty());
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_TRUE(logs.Errors().empty());
}

}  // namespace
