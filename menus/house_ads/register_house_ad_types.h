// Registration of the house-ad screens: the icon loader, the icon widget, the
// slide-in, the full-screen house ad, its frame animation and the menu-return
// interstitial trigger.
#pragma once

#include "platform/engine/class_db.h"

namespace game {

void RegisterHouseAdTypes(engine::ClassDb& db);

}  // namespace game
