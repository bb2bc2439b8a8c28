// Fixture of the parking, canvas and reward tests: the core fixture plus the
// ad driver and orchestrator on the simulated network (manual), with helpers
// that fill its loads and play a rewarded video to its paid impression.
#pragma once

#include <string>
#include <vector>

#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "ads/config/ad_ids.h"
#include "core/canvas/register_canvas_types.h"
#include "core/parking/register_parking_types.h"
#include "core/rewards/register_rewards_types.h"
#include "core/score/score_manager.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "tests/core/core_test_fixture.h"

namespace core_test {

inline constexpr const char* kInter = "inter-unit";
inline constexpr const char* kVideo = "video-unit";

// What a loading bar showed, frame by frame, until its last value.
struct BarTrace {
  std::vector<std::string> values;  // each new text, in order
  int placements = 0;               // interstitials shown meanwhile
  std::string shownAtPlacement;     // the text when the interstitial was shown
  double overlaySeconds = 0;        // real seconds the ad-break overlay was up
  double seconds = 0;               // real seconds to the last value
};

class LevelScreenTest : public CoreTest {
 protected:
  // The ad driver and the orchestrator with an interstitial and a rewarded
  // video loaded.
  void MakeAds() {
    game::AdIDs::set_InterstitialAdUnitId(kInter);
    game::AdIDs::set_RewardedAdUnitId(kVideo);
    Object("AdsCaller")->AddComponent<game::Adscaller>();
    Object("MainAdsManager")->AddComponent<game::MainAdsManagerController>();
    engine.RunFrames(3);
    sim = dynamic_cast<engine::SimulatedAdMediation*>(engine.Service<engine::AdMediation>());
    FillLoads();
  }
  void FillLoads() {
    sim->CompleteLoad(engine::AdFormat::Interstitial, kInter);
    sim->CompleteLoad(engine::AdFormat::Rewarded, kVideo);
    engine.Step();
  }
  size_t InterstitialsShown() const { return sim->CountCalls(std::string("ShowINTER ") + kInter); }
  // The shown rewarded video runs to its paid impression, then closes.
  void WatchVideo() {
    sim->Display(engine::AdFormat::Rewarded, kVideo);
    sim->GrantReward(engine::AdFormat::Rewarded, kVideo);
    sim->PayRevenue(engine::AdFormat::Rewarded, kVideo);
    sim->Close(engine::AdFormat::Rewarded, kVideo);
    engine.Step();
  }
  // The shown rewarded video is closed before it pays.
  void CloseVideoEarly() {
    sim->Display(engine::AdFormat::Rewarded, kVideo);
    sim->Close(engine::AdFormat::Rewarded, kVideo);
    engine.Step();
  }

  // A coin keeper on its own object, started.
  game::ScoreManager* MakeKeeper() {
    auto* keeper = Object("ScoreManager")->AddComponent<game::ScoreManager>();
    engine.Step();
    return keeper;
  }
  int Saved(const char* key) { return store().GetInt(key); }

  void RunReal(double seconds) { engine.RunFor(seconds); }

  // Steps frames until the text shows "99%" (at most 20 s), closing each
  // interstitial at once and filling the next.
  BarTrace RunBar(engine::Text* text, engine::GameObject* overlay) {
    BarTrace trace;
    const double start = engine.time().realtimeSinceStartup;
    size_t shown = InterstitialsShown();
    while (engine.time().realtimeSinceStartup - start < 20) {
      engine.Step();
      if (!text->text.empty() && (trace.values.empty() || trace.values.back() != text->text))
        trace.values.push_back(text->text);
      if (overlay->activeSelf()) trace.overlaySeconds += engine.time().unscaledDeltaTime;
      if (InterstitialsShown() != shown) {
        shown = InterstitialsShown();
        ++trace.placements;
        trace.shownAtPlacement = trace.values.back();
        sim->Close(engine::AdFormat::Interstitial, kInter);
        engine.Step();  // the driver asks for the next one
        FillLoads();
      }
      if (text->text == "99%") break;
    }
    trace.seconds = engine.time().realtimeSinceStartup - start;
    engine.Step();
    return trace;
  }

  engine::SimulatedAdMediation* sim = nullptr;
};

}  // namespace core_test
