// PlaceSceneObject: a spot in a level layout for a prop the level scene
// shares between its levels (a parked truck, a barrier). When the layout
// comes on, the scene object at `path` takes this spot's position and
// rotation, so the shared props stand beside this level's own road.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace game {

class PlaceSceneObject : public engine::Behaviour {
 public:
  std::string path;  // the scene object, by path from its root ("DefaultTruck")

  void Awake() override;

  static void Bind(engine::ClassBuilder<PlaceSceneObject>& c);
};

}  // namespace game
