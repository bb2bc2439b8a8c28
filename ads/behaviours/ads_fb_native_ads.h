// AdsFBNativeADs: a native-ad spot that shows the driver's MRec while its
// object is visible, or a house-ad icon when no MRec is loaded, and keeps
// the bottom banner off the screen meanwhile unless the configuration allows
// both ("CheckTwo_Banner").
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class AdsFBNativeADs : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Adicon;  // house-ad icon shown when no MRec is loaded; may be unset

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Bind(engine::ClassBuilder<AdsFBNativeADs>& c);
};

}  // namespace game
