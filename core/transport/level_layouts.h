// LevelLayouts: the transport scene holds the layout of every level index
// (assets/prefabs/levels/LevelNN.json), all inactive. When the scene starts,
// after the controller's creation has settled the level index, this
// activates the layout of the level being played.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class LevelLayouts : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> layouts;  // by level index

  void Start() override;

  static void Bind(engine::ClassBuilder<LevelLayouts>& c);
};

}  // namespace game
