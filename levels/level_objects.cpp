#include "levels/level_objects.h"

#include <string>

#include "platform/physics/rigidbody.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphic.h"
#include "platform/vehicles/vehicle_button.h"

namespace game::level {

void EnableAnimator(const engine::Ref<engine::GameObject>& object, bool enabled) {
  if (engine::GameObject* o = object.get())
    if (auto* animator = o->GetComponent<engine::Animator>()) {
      animator->SetEnabled(enabled);
      if (!enabled) animator->WriteDefaultValues();
    }
}

void EnableButtonImage(engine::VehicleButton* button, bool enabled) {
  if (!button) return;
  if (auto* image = button->gameObject().GetComponentInChildren<engine::Image>(true)) image->SetEnabled(enabled);
}

void SetPressing(engine::VehicleButton* button, bool pressing) {
  if (button) button->pressing = pressing;
}

void ReleaseButton(engine::VehicleButton* button) {
  if (!button) return;
  button->pressing = false;
  button->input = 0;
}

namespace {
engine::Rigidbody* BodyOf(engine::GameObject* vehicle) {
  return vehicle ? vehicle->GetComponent<engine::Rigidbody>() : nullptr;
}
}  // namespace

void Freeze(engine::GameObject* vehicle) {
  if (auto* body = BodyOf(vehicle)) {
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
  }
}

void Unfreeze(engine::GameObject* vehicle) {
  if (auto* body = BodyOf(vehicle)) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
}

void MakeKinematic(engine::GameObject* vehicle) {
  if (auto* body = BodyOf(vehicle)) body->SetIsKinematic(true);
}

engine::GameObject* SpawnEffect(engine::Engine& e, const engine::Ref<engine::GameObject>& templ,
                                engine::Transform* parent, const char* who) {
  if (!templ || !parent) {
    e.log().LogError(std::string(who) + ": effect template or parent not set");
    return nullptr;
  }
  return e.Instantiate(*templ, parent);
}

int RandomOfFirstTwo(engine::Engine& e, size_t count, const char* who) {
  if (count == 0) {
    e.log().LogError(std::string(who) + ": the effect list is empty");
    return -1;
  }
  return count == 1 ? 0 : e.random().Range(0, 2);
}

void SpawnRandomOfFirstTwo(engine::Engine& e, const std::vector<engine::Ref<engine::GameObject>>& templates,
                           engine::Transform* parent, const char* who) {
  const int index = RandomOfFirstTwo(e, templates.size(), who);
  if (index >= 0) SpawnEffect(e, templates[static_cast<size_t>(index)], parent, who);
}

void PlaceOnStartPose(const engine::Component& who, engine::GameObject* vehicle, engine::Transform* parent,
                      int index) {
  const std::string name = who.classInfo() ? who.classInfo()->name : "start pose";
  if (!vehicle || !parent) {
    who.LogError(name + ".setplayer_postion: player or start poses not set");
    return;
  }
  if (index < 0 || index >= parent->childCount()) {
    who.LogError(name + ".setplayer_postion: no start pose " + std::to_string(index) + " (" +
                 std::to_string(parent->childCount()) + " set)");
    return;
  }
  const engine::Transform* pose = parent->GetChild(index);
  vehicle->transform().SetPositionAndRotation(pose->position(), pose->rotation());
}

}  // namespace game::level
