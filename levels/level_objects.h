// Small helpers shared by the level content behaviours: null-safe switching
// of scene objects, animators and the gas button's image, freezing the
// vehicle's body, and spawning pop-up effects.
#pragma once

#include <vector>

#include "core/support/scene_objects.h"
#include "platform/engine/engine.h"

namespace engine {
class VehicleButton;
class Rigidbody;
}  // namespace engine

namespace game::level {

// Activates or deactivates an object; an empty or dead reference is skipped.
using game::SetActive;
// Enables or disables the animator on an object, when there is one.
// Disabling also puts back what the animation moved, so a pulsing control
// (the GO pad over the gas button) leaves the screen as it was before the
// animation instead of freezing mid-pulse over the controls shown next.
void EnableAnimator(const engine::Ref<engine::GameObject>& object, bool enabled);
// Enables or disables the first image on the button's object or its children.
void EnableButtonImage(engine::VehicleButton* button, bool enabled);
// Sets a button's held flag (and clears its value when released); null is skipped.
void SetPressing(engine::VehicleButton* button, bool pressing);
// pressing false and input 0.
void ReleaseButton(engine::VehicleButton* button);

// Freezes a vehicle where it stands (no gravity, kinematic) or releases it.
void Freeze(engine::GameObject* vehicle);
void Unfreeze(engine::GameObject* vehicle);
// Makes the vehicle's body kinematic, gravity untouched.
void MakeKinematic(engine::GameObject* vehicle);

// A copy of the template as a child of parent; null (with an error line)
// when the template or the parent is missing.
engine::GameObject* SpawnEffect(engine::Engine& e, const engine::Ref<engine::GameObject>& templ,
                                engine::Transform* parent, const char* who);
// Index 0 or 1 with equal chance; 0 for a one-entry list; -1 (with an error
// line) for an empty list, so no random number is drawn from an empty range.
int RandomOfFirstTwo(engine::Engine& e, size_t count, const char* who);
// Spawns a random one of the first two templates under parent.
void SpawnRandomOfFirstTwo(engine::Engine& e, const std::vector<engine::Ref<engine::GameObject>>& templates,
                           engine::Transform* parent, const char* who);

// Gives vehicle the pose of child `index` of parent. An index without a
// child, or a missing vehicle or parent, is logged and skipped.
void PlaceOnStartPose(const engine::Component& who, engine::GameObject* vehicle, engine::Transform* parent,
                      int index);

}  // namespace game::level
