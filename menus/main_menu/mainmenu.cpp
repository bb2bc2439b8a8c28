#include "menus/main_menu/mainmenu.h"

#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"

namespace game {

void mainmenu::Start() {
  // "New modes!" only while a mode is still locked.
  const auto& store = Prefs(engine());
  const bool modesLocked = store.GetInt(keys::SecondMode, 0) != 1 || store.GetInt(keys::ThirdMode, 0) != 1;
  if (unlockmodes) unlockmodes->SetActive(modesLocked);
}

}  // namespace game
