#include "menus/house_ads/main_menu_ad_loader.h"

#include "ads/behaviours/adscaller.h"
#include "platform/engine/engine.h"

namespace game {

void MainMenuadloader::Bind(engine::ClassBuilder<MainMenuadloader>&) {}

void MainMenuadloader::OnEnable() {
  if (!onetime) {
    // Assets are reference-counted here: nothing unreferenced is left to
    // release and there is no collector to run before the ad.
    if (Adscaller::instance)
      Adscaller::instance->on_levelselection();
    else
      LogError("MainMenuadloader: no ad driver");
  }
  onetime = false;
}

}  // namespace game
