#include "levels/checks/check_func_dino.h"

#include "ads/behaviours/main_ads_manager_controller.h"
#include "levels/controller_links.h"
#include "levels/level_objects.h"
#include "platform/physics/collider.h"
#include "platform/vehicles/follow_camera.h"

namespace game {

void CheckFuncDino::Bind(engine::ClassBuilder<CheckFuncDino>& c) {
  c.field("Dino", &CheckFuncDino::Dino, "object deactivated after the video");
  c.op("DinoWatchVideo", &CheckFuncDino::DinoWatchVideo, "offers the rewarded video");
  c.op("DinoGet", &CheckFuncDino::DinoGet, "the video was watched: starts DinoGetDelay");
  c.routine("DinoGetDelay", &CheckFuncDino::DinoGetDelay, "the reward after 1 s of game time");
}

void CheckFuncDino::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  Log("p hit");
  DinoWatchVideo();
}

void CheckFuncDino::DinoWatchVideo() {
  Log("p DinoWatchVideo");
  if (GameController* gc = level::Controller()) gc->DelayForReward();
  MainAdsManagerController::removeall_rewardevent();
  MainAdsManagerController::videocomplete.Add(this, &CheckFuncDino::DinoGet);
  if (MainAdsManagerController* ads = MainAdsManagerController::instance.get()) ads->show_AD_Video();
}

void CheckFuncDino::DinoGet() { StartCoroutine(DinoGetDelay()); }

engine::Routine CheckFuncDino::DinoGetDelay() {
  co_await engine::WaitForSeconds{kRewardDelay};
  Log("reward video dinooooo");
  if (engine::FollowCamera* camera = engine::FollowCamera::Current())
    if (camera->transform().childCount() > 0) camera->transform().GetChild(0)->gameObject().SetActive(true);
  level::SetActive(Dino, false);
  MainAdsManagerController::removeall_rewardevent();
}

}  // namespace game
