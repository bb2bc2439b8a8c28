// ModeSelectionManager: the mode page. Shows the saved progress of each mode
// whenever it is shown; its four buttons fix the mode: the saved "Mode"
// string, the two GlobalScripts flags and one analytics event.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

#include "platform/ui/graphic.h"

namespace game {

class ModeSelectionManager : public engine::Behaviour {
 public:
  // Progress labels of car transport, bike transport, car parking, bike parking.
  engine::Ref<engine::Text> mode1, mode2, mode3, mode4;
  int m1 = 0, m2 = 0, m3 = 0, m4 = 0;  // the values last read

  void OnEnable() override;
  void transportmode();
  void transportbike();
  void parkingmode();
  void bikemodeParking();

  static void Bind(engine::ClassBuilder<ModeSelectionManager>& c);

 private:
  void Choose(int row);
};

}  // namespace game
