// GIFImgController: a frame animation made of the object's children, shown
// one after another every delaybetween seconds of real time. Without
// Useforanimator exactly one child is visible at a time and the sequence
// repeats; with it the children appear one by one, stay, and it ends.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class GIFImgController : public engine::Behaviour {
 public:
  bool Useforanimator = false;  // play once and keep every frame visible
  float delaybetween = 0.6f;    // seconds between frames, real time

  void OnEnable() override;
  engine::Routine Animation();

  static void Bind(engine::ClassBuilder<GIFImgController>& c);

 private:
  void HideChildren();
};

}  // namespace game
