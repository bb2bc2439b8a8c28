// The small steps the game behaviours take on the scene objects they hold:
// each tests its reference first, so an unset or destroyed object is a no-op.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace game {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

inline void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

// Enables or disables the Animator on an object ("enable the animation of ...").
inline void SetAnimation(const engine::Ref<engine::GameObject>& object, bool enabled) {
  if (!object) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetEnabled(enabled);
}

// Moves an object to the position and rotation of a place.
inline void MoveTo(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::Transform>& place) {
  if (object && place) object->transform().SetPositionAndRotation(place->position(), place->rotation());
}

// The first live component of the named class in the loaded scenes, or null.
engine::Component* FindComponentOfClass(const engine::Engine& engine, std::string_view className);

// Calls a parameterless operation on the first component of the named class
// in the loaded scenes (a behaviour of another folder that may be absent);
// false when there is none.
inline bool CallOn(engine::Engine& engine, std::string_view className, std::string_view operation) {
  engine::Component* target = FindComponentOfClass(engine, className);
  return target && engine.CallOperation(*target, operation);
}

}  // namespace game
