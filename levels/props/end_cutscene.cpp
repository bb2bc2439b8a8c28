#include "levels/props/end_cutscene.h"

#include "levels/controller_links.h"
#include "levels/level_objects.h"

namespace game {

void EndCutscene::Bind(engine::ClassBuilder<EndCutscene>& c) {
  c.op("completelevel", &EndCutscene::completelevel, "end of the cut-scene: the level is won");
}

void EndCutscene::completelevel() {
  if (completed_) return;
  completed_ = true;
  level::RemoveSpawnedVehicle(engine());
  if (GameController* gc = level::Controller()) gc->newsuccess();
  if (UIControlsManager* ui = level::Controls()) level::SetActive(ui->Completedpanel, true);
}

}  // namespace game
