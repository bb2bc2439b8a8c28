// tweensadss: a slide-in for house-ad widgets and other panels. When enabled
// the object jumps startpos_anim units away from its place (by buttonTween:
// 0 stays, 1 left, 2 right, 3 up, 4 down) and glides back over
// complete_animtime seconds after delaytime seconds, in real time, so it also
// plays while the game is paused.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/tween/easing.h"

namespace game {

class tweensadss : public engine::Behaviour {
 public:
  int buttonTween = 0;         // direction 0..4; any other value: no move and no glide
  float startpos_anim = 1000;  // jump distance, local units
  engine::Ease easetype = engine::Ease::InOutBack;
  float delaytime = 0;          // seconds, real time
  float complete_animtime = 1;  // seconds, real time
  bool canDisableOnComplete = false;
  bool onchild_obj = false;
  std::vector<engine::Ref<engine::GameObject>> ChildObjs;  // shown when the glide ends
  engine::Vector3 startPos;                                // the remembered local position

  void OnEnable() override;
  void OnDisable() override;

  // Called by the tween when the glide ends.
  void tweenComplete();
  // Puts the object back at startPos and deactivates it.
  void lateDisable();

  static void Bind(engine::ClassBuilder<tweensadss>& c);

 private:
  void SetChildrenActive(bool active);
};

}  // namespace game
