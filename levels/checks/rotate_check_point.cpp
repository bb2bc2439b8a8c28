#include "levels/checks/rotate_check_point.h"

#include "core/parking/ui_manager_parking.h"
#include "core/progress/global_scripts.h"
#include "levels/checks/check_point_manager.h"
#include "levels/controller_links.h"
#include "levels/level_objects.h"

namespace game {

void RotateCheckPoint::Bind(engine::ClassBuilder<RotateCheckPoint>& c) {
  c.op("RotatecheckPoint", &RotateCheckPoint::RotatecheckPoint, "transport ring: effect, sound, removal");
  c.op("Checkpointparking", &RotateCheckPoint::Checkpointparking, "parking ring: also the next checkpoint");
}

void RotateCheckPoint::RotatecheckPoint() {
  if (passed_) return;
  passed_ = true;
  if (GameController* gc = level::Controller()) {
    if (GlobalScripts::bikelevel)
      level::SpawnRandomOfFirstTwo(engine(), gc->Checkpoints, gc->emojicloneposition2.get(), "RotateCheckPoint");
    level::SpawnRandomOfFirstTwo(engine(), gc->Checkpoints, gc->EmojiClonePosition.get(), "RotateCheckPoint");
  }
  level::PlayOneShot(&BGM_Manager::checkpointsound);
  engine().Destroy(&gameObject());
}

void RotateCheckPoint::Checkpointparking() {
  if (passed_) return;
  passed_ = true;
  if (UI_managerParking* parking = UI_managerParking::instance.get()) {
    if (GlobalScripts::bikelevel)
      level::SpawnRandomOfFirstTwo(engine(), parking->checkpoints, parking->emojicloneposition2.get(),
                                   "RotateCheckPoint");
    level::SpawnRandomOfFirstTwo(engine(), parking->checkpoints, parking->EmojiClonePosition.get(),
                                 "RotateCheckPoint");
  }
  level::PlayOneShot(&BGM_Manager::checkpointsound);
  if (CheckPoint_manager* chain = CheckPoint_manager::instance.get()) chain->onnextcheckpoint();
  engine().Destroy(&gameObject());
}

}  // namespace game
