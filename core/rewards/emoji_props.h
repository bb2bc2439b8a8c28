// FirstStad and GiftBoxScript: pop-up props of the level content. Reached by
// the vehicle (a zone binding), each spawns the transport controller's emoji
// at its pop-up places, removes itself and plays the emoji sound. Without a
// transport controller in the scene nothing is spawned.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class FirstStad : public engine::Behaviour {
 public:
  // Bike modes: FirstadBoxEmoji at the bike's place; every mode: at the car's place.
  void firststadcheck();
  static void Bind(engine::ClassBuilder<FirstStad>& c);
};

class GiftBoxScript : public engine::Behaviour {
 public:
  // GiftBoxEmoji at the bike's place in bike modes or the car's place in car
  // modes, then once more at the car's place.
  void giftboxcheck();
  static void Bind(engine::ClassBuilder<GiftBoxScript>& c);
};

}  // namespace game
