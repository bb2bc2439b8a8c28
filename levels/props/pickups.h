// Pickups that pop a reward effect when the level content calls them:
// Barriers (also starts barrierAnim1's animation), YellowBox, HeartEmojies.
// The effect is spawned under EmojiClonePosition, and on bike levels also
// under emojicloneposition2; then the pickup plays its sound and goes.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class Barriers : public engine::Behaviour {
 public:
  void barriercheck();
  static void Bind(engine::ClassBuilder<Barriers>& c);

 private:
  bool taken_ = false;
};

class YellowBox : public engine::Behaviour {
 public:
  void Yellowboxcheck();
  static void Bind(engine::ClassBuilder<YellowBox>& c);

 private:
  bool taken_ = false;
};

class HeartEmojies : public engine::Behaviour {
 public:
  void HeartemoojiesCheck();
  static void Bind(engine::ClassBuilder<HeartEmojies>& c);

 private:
  bool taken_ = false;
};

}  // namespace game
