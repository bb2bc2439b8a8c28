// MenuPlaceholder: the stand-in menu of build index 1 until the real menus
// exist: its Play button loads the transport level scene.
#pragma once

#include "platform/engine/engine.h"

namespace game::demo {

class MenuPlaceholder : public engine::Behaviour {
 public:
  void Play();
  static void Bind(engine::ClassBuilder<MenuPlaceholder>& c) {
    c.op("Play", &MenuPlaceholder::Play, "loads the transport level scene");
  }
};

}  // namespace game::demo
