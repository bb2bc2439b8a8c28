// mainmenu: reveals the mode-unlock object when the menu starts, while a
// mode is still locked.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class mainmenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> unlockmodes;

  void Start() override;

  static void Bind(engine::ClassBuilder<mainmenu>& c) {
    c.field("unlockmodes", &mainmenu::unlockmodes, "the mode-unlock object");
  }
};

}  // namespace game
