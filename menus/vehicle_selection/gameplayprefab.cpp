#include "menus/vehicle_selection/gameplayprefab.h"

#include "ads/behaviours/adscaller.h"

namespace game {

// Memory is released by its owners as scenes end (there is no garbage
// collector to run), so only the banner remains to be done.
void Gameplayprefab::Awake() {
  if (Adscaller::instance) Adscaller::instance->show_smartbanner();
}

}  // namespace game
