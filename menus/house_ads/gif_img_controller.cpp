#include "menus/house_ads/gif_img_controller.h"

#include "platform/engine/engine.h"

namespace game {

void GIFImgController::Bind(engine::ClassBuilder<GIFImgController>& c) {
  c.field("Useforanimator", &GIFImgController::Useforanimator, "play once, keeping every frame");
  c.field("delaybetween", &GIFImgController::delaybetween, "seconds between frames (real time)");
  c.routine("Animation", &GIFImgController::Animation, "the frame routine");
}

void GIFImgController::OnEnable() {
  HideChildren();
  StopCoroutine("Animation");
  StartCoroutine("Animation");
}

engine::Routine GIFImgController::Animation() {
  // With no frames there is nothing to show: the routine ends instead of
  // starting over inside the same frame forever.
  while (transform().childCount() > 0) {
    for (int frame = 0; frame < transform().childCount(); ++frame) {
      // Every step takes at least one frame, whatever the delay says.
      if (delaybetween > 0)
        co_await engine::WaitForSecondsRealtime{delaybetween};
      else
        co_await engine::NextFrame{};
      if (frame >= transform().childCount()) break;  // children removed while waiting
      if (!Useforanimator) HideChildren();
      transform().GetChild(frame)->gameObject().SetActive(true);
    }
    if (Useforanimator) co_return;
  }
}

void GIFImgController::HideChildren() {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

}  // namespace game
