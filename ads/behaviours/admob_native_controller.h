// AdmobNativeController: a native-ad spot filled with the driver's MRec while
// its object is visible.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class AdmobNativeController : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HideMRec();
};

}  // namespace game
