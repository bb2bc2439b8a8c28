// Guards of the level zones against endings that are reached more than once.
#include <memory>
#include <string>

#include "ads/config/ad_ids.h"
#include "core/parking/ui_manager_parking.h"
#include "levels/finish/finish_parking.h"
#include "levels/objectives/objective_handler.h"
#include "platform/sdk/analytics.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {
namespace {

// Counts the completion events the zone sends.
class CountingAnalytics : public engine::Analytics {
 public:
  void LogEvent(const std::string&) override { ++sent; }
  void LogEvent(const std::string&, const std::vector<engine::AnalyticsParameter>&) override { ++sent; }
  int sent = 0;
};

class ZoneGuardTest : public LevelTest {
 protected:
  ZoneGuardTest() {
    auto counter = std::make_unique<CountingAnalytics>();
    analytics = counter.get();
    engine.Provide<engine::Analytics>(std::move(counter));
    game::AdIDs::Check_Firebase = true;
    store->SetString("Mode", "CarP_Mode_");
    parking = Obj("Parking")->AddComponent<game::UI_managerParking>();
    parking->CompletedPanel = Part("CompletedPanel");
    parking->interstitial = Part("interstitial");
  }
  ~ZoneGuardTest() override { game::AdIDs::ResetToDefaults(); }
  CountingAnalytics* analytics = nullptr;
  game::UI_managerParking* parking = nullptr;
};

// However the parking finish is reached, and however often, its sequence runs
// once: one completion event, one completion panel, one win.
TEST_F(ZoneGuardTest, TheParkingFinishSendsOneEventAndWinsOnceHoweverOftenItIsReached) {
  auto* finish = Obj("Finish")->AddComponent<game::Finish_Parking>();
  engine::Ref<GameObject> zone = &finish->gameObject();
  finish->Finish();
  finish->ForShowCompletePanel();
  finish->Finish();
  engine.RunFor(3);
  finish->Finish();  // while the praise is up
  engine.RunFor(6);
  EXPECT_EQ(analytics->sent, 1);
  EXPECT_EQ(logs.Count("parkingggggggggggg comppppppppp"), 1);
  EXPECT_TRUE(parking->won());
  EXPECT_FALSE(zone) << "the zone ends with its sequence";
}

// Level index 1 with only one mission in the list: the mission it names is
// empty, nothing of mission 0 opens, and the level's starter still switches
// the timer on.
TEST_F(LevelTest, AMissionPastTheListIsEmptyAndTheLevelStarterStillRuns) {
  MakeController();
  timer->SetEnabled(false);
  game::GlobalScripts::CurrLevelIndex = 1;
  GameObject* holder = Obj("Handler", false);
  auto* handler = holder->AddComponent<game::ObjectiveHandler>();
  GameObject* first = Obj("M0", false);
  handler->AllMissions.resize(1);
  handler->AllMissions[0].Objectives.resize(1);
  handler->AllMissions[0].Objectives[0].AssociatedObjects = {{true, first}};
  holder->SetActive(true);
  engine.Step();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(timer->enabled());
  handler->Fornextobjective();
  EXPECT_FALSE(first->activeSelf());
}

}  // namespace
}  // namespace level_test
