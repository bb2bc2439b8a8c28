// Mainplayprefab: scene-start ad duties of the scenes that carry it. The
// first one created after launch creates the configuration reader; every
// later scene start shows the banner and runs the level-selection placement.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class Mainplayprefab : public engine::Behaviour {
 public:
  // True until the first scene carrying this behaviour has started.
  static inline bool onetime = true;
  // The configuration reader has been created in this launch (guards
  // against two carriers in the first scene each creating one).
  static inline bool readerCreated = false;

  engine::Ref<engine::GameObject> xml_Readerobj;  // the configuration reader template

  void Awake() override;
  void Start() override;

  static void Bind(engine::ClassBuilder<Mainplayprefab>& c);
};

}  // namespace game
