/*
 * Places a list of scene objects in a single pass in Awake, reading the three lists as parallel
 * arrays joined by index.
 */
#include "levels/props/place_scene_objects.h"

namespace game {

void PlaceSceneObjects::Bind(engine::ClassBuilder<PlaceSceneObjects>& c) {
  c.field("paths", &PlaceSceneObjects::paths, "the scene objects placed, by path");
  c.field("positions", &PlaceSceneObjects::positions, "their world positions, one per path");
  c.field("rotations", &PlaceSceneObjects::rotations, "their world Euler rotations, degrees, one per path");
}

void PlaceSceneObjects::Awake() {
  // The sizes are compared before anything moves, so a layout with mismatched lists places no prop
  // instead of reading past the shorter list.
  if (positions.size() != paths.size() || rotations.size() != paths.size()) {
    LogError("PlaceSceneObjects: " + std::to_string(paths.size()) + " paths but " + std::to_string(positions.size()) +
             " positions and " + std::to_string(rotations.size()) + " rotations");
    return;
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    engine::GameObject* prop = engine().FindByPath(paths[i]);
    if (!prop) {
      LogError("PlaceSceneObjects: no scene object '" + paths[i] + "'");
      // A bad path costs its own prop alone; later entries are still placed.
      continue;
    }
    prop->transform().SetPositionAndRotation(positions[i], engine::Quaternion::Euler(rotations[i]));
  }
}

}  // namespace game
