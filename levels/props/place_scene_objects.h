// PlaceSceneObjects: the spots in a level layout for the props the level
// scene shares between its levels (the parked trucks, the barriers). When
// the layout comes on, each scene object named in `paths` takes the world
// position and Euler rotation of the same index, so the shared props stand
// beside this level's own road.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace game {

class PlaceSceneObjects : public engine::Behaviour {
 public:
  std::vector<std::string> paths;          // scene objects, by path from their root ("DefaultTruck")
  std::vector<engine::Vector3> positions;  // world positions, one per path
  std::vector<engine::Vector3> rotations;  // world Euler degrees, one per path

  void Awake() override;

  static void Bind(engine::ClassBuilder<PlaceSceneObjects>& c);
};

}  // namespace game
