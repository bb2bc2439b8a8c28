/*
 * Moves one shared scene object onto this behaviour's own position and rotation, once, in Awake; a
 * path that finds nothing is logged and nothing moves.
 */
#include "levels/props/place_scene_object.h"

namespace game {

void PlaceSceneObject::Bind(engine::ClassBuilder<PlaceSceneObject>& c) {
  c.field("path", &PlaceSceneObject::path, "the scene object placed on this spot, by path");
}

void PlaceSceneObject::Awake() {
  engine::GameObject* prop = engine().FindByPath(path);
  if (!prop) {
    LogError("PlaceSceneObject: no scene object '" + path + "'");
    return;
  }
  prop->transform().SetPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace game
