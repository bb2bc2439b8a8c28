#include "levels/props/imagecontroller.h"

namespace game {

void imagecontroller::Bind(engine::ClassBuilder<imagecontroller>& c) {
  c.field("Useforanimator", &imagecontroller::Useforanimator, "light the children in turn and keep them lit");
  c.field("StartDelay", &imagecontroller::StartDelay, "game seconds before the first step");
  c.field("delaybetween", &imagecontroller::delaybetween, "real seconds between steps");
}

void imagecontroller::SetChildren(bool active) {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(active);
}

void imagecontroller::OnEnable() {
  SetChildren(false);
  StartCoroutine(Run());
}

engine::Routine imagecontroller::Run() {
  co_await engine::WaitForSeconds{StartDelay};
  if (!gameObject().activeInHierarchy()) co_return;
  do {
    const int count = transform().childCount();
    if (count == 0) co_return;
    for (int i = 0; i < transform().childCount(); ++i) {
      if (delaybetween > 0)
        co_await engine::WaitForSecondsRealtime{delaybetween};
      else
        co_await engine::NextFrame{};
      if (!Useforanimator) SetChildren(false);
      if (engine::Transform* child = transform().GetChild(i)) child->gameObject().SetActive(true);
    }
  } while (!Useforanimator);
}

}  // namespace game
