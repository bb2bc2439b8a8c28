// BikeMatChanger: gives a bike's parts and its rider random colours when the
// bike starts. Each part of `components` draws its own entry of `Mats`; the
// rider draws one pair (helmet[i], body[i]). The rider's material slot 0 is
// the helmet (the renderer of its child "Helmet") and slot 1 the body (its
// own renderer). Empty lists skip their step with a logged line.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace game {

class BikeMatChanger : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> components;  // bike parts, each with a mesh renderer
  std::vector<engine::Color> Mats;                          // materials for the parts
  engine::Ref<engine::GameObject> player;                   // the rider
  std::vector<engine::Color> helmet, body;                  // matching pairs
  std::vector<engine::Color> Materials;                     // the rider's materials last written

  void Start() override;

  static void Bind(engine::ClassBuilder<BikeMatChanger>& c);
};

}  // namespace game
