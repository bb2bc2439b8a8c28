#include "menus/main_menu/mainmenu.h"

#include "platform/engine/engine.h"

namespace game {

void mainmenu::Start() {
  if (unlockmodes) unlockmodes->SetActive(true);
}

}  // namespace game
