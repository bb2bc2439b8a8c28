// Mainplayprefab: scene-start ad duties of the scenes that carry it. The
// first one created after launch creates the configuration reader; every
// later scene start shows the banner and runs the level-selection placement.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class Mainplayprefab : public engine::Behaviour {
 public:
  struct SessionFlags {
    // True until the first scene carrying this behaviour has started.
    bool onetime = true;
    // The configuration reader has been created in this launch (guards
    // against two carriers in the first scene each creating one).
    bool readerCreated = false;
  };
  static inline engine::SessionField<&SessionFlags::onetime> onetime;
  static inline engine::SessionField<&SessionFlags::readerCreated> readerCreated;

  engine::Ref<engine::GameObject> xml_Readerobj;  // the configuration reader template

  void Awake() override;
  void Start() override;

  static void Bind(engine::ClassBuilder<Mainplayprefab>& c);
};

}  // namespace game
