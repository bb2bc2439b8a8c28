// Load_Object_FromProject: creates a copy of a named prefab resource when its
// object is shown, and removes it when a level is completed (DESRROYOBJECT,
// called by the level-completion steps through `instance`).
#pragma once

#include <string>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class Load_Object_FromProject : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<Load_Object_FromProject> instance;

  std::string objectName;                      // prefab resource name
  engine::Ref<engine::GameObject> LOADEDOBJECT;  // the created copy

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void DESRROYOBJECT();

  static void Bind(engine::ClassBuilder<Load_Object_FromProject>& c);
};

}  // namespace game
