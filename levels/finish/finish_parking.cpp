#include "levels/finish/finish_parking.h"

#include "ads/behaviours/adscaller.h"
#include "ads/config/ad_ids.h"
#include "core/controls/bgm_manager.h"
#include "core/parking/ui_manager_parking.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "core/progress/saved_keys.h"
#include "levels/controller_links.h"
#include "levels/level_objects.h"
#include "platform/physics/collider.h"
#include "platform/sdk/analytics.h"
#include "platform/store/key_value_store.h"

namespace game {

namespace {
constexpr float kFirstWait = 1, kPraiseWait = 4, kAdBreak = 2;  // real seconds

UI_managerParking* Parking() { return UI_managerParking::instance.get(); }
}  // namespace

void Finish_Parking::Bind(engine::ClassBuilder<Finish_Parking>& c) {
  c.op("Finish", &Finish_Parking::Finish, "reports the completion and wins the parking level");
  c.op("ForShowCompletePanel", &Finish_Parking::ForShowCompletePanel, "the completion sequence alone");
  c.routine("SHOWCOMPLETEPANEL", &Finish_Parking::SHOWCOMPLETEPANEL, "praise, panel, ad break, win");
}

std::string Finish_Parking::CompletionEvent(const std::string& mode, int transportLevel, int parkingLevel) {
  const ModeInfo* row = FindMode(mode);
  if (!row) return {};
  return row->completeEvent + std::to_string(row->Parking ? parkingLevel : transportLevel);
}

void Finish_Parking::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) level::MakeKinematic(&other.gameObject());
}

void Finish_Parking::Finish() {
  if (started_) return;
  UI_managerParking* parking = Parking();
  if (GlobalScripts::bikelevel && parking) parking->stopbikesound();
  level::PlayOneShot(&BGM_Manager::goodjobgirl);
  if (parking) {
    parking->canvasoff();
    parking->cameraoff();
  }
  ForShowCompletePanel();
}

void Finish_Parking::ForShowCompletePanel() {
  if (started_) return;
  started_ = true;
  StartCoroutine(SHOWCOMPLETEPANEL());
}

engine::Routine Finish_Parking::SHOWCOMPLETEPANEL() {
  Log("parkingggggggggggg comppppppppp");
  if (AdIDs::Check_Firebase) {
    std::string mode;
    if (auto* store = engine().Service<engine::KeyValueStore>()) mode = store->GetString(keys::Mode);
    const std::string event =
        CompletionEvent(mode, GlobalScripts::CurrLevelIndex, GlobalScripts::ParkingLevelIndex);
    if (!event.empty())
      if (auto* analytics = engine().Service<engine::Analytics>()) analytics->LogEvent(event);
  }
  if (UI_managerParking* parking = Parking()) parking->canvasoff();
  co_await engine::WaitForSecondsRealtime{kFirstWait};
  if (UI_managerParking* parking = Parking()) {
    if (parking->gasbutton) {
      level::EnableAnimator(&parking->gasbutton->gameObject(), false);
      parking->gasbutton->pressing = false;
    }
    level::SetActive(parking->fillingimage, true);
  }
  co_await engine::WaitForSecondsRealtime{kPraiseWait};
  if (UI_managerParking* parking = Parking()) {
    level::SetActive(parking->Gamesound, false);
    parking->cameraon();
    level::SetActive(parking->fillingimage, false);
    level::SetActive(parking->CompletedPanel, true);
    level::SetActive(parking->interstitial, true);
  }
  co_await engine::WaitForSecondsRealtime{kAdBreak};
  if (UI_managerParking* parking = Parking()) level::SetActive(parking->interstitial, false);
  if (Adscaller* ads = Adscaller::instance.get()) ads->on_GP_AD();
  if (UI_managerParking* parking = Parking()) parking->newsuccess();
  engine().Destroy(&gameObject());
}

}  // namespace game
