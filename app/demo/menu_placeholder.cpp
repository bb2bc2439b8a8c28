#include "app/demo/menu_placeholder.h"

#include "core/progress/scene_names.h"

namespace game::demo {

void MenuPlaceholder::Play() { engine().LoadScene(scenes::kTransportIndex); }

}  // namespace game::demo
