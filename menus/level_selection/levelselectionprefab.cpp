#include "menus/level_selection/levelselectionprefab.h"

#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/reader_xml_controller.h"
#include "platform/engine/engine.h"

namespace game {

void Levelselectionprefab::OnEnable() {
  time().timeScale = 1;
  if (Adscaller::instance) {
    Adscaller::instance->show_smartbanner();
  } else if (ReaderXMLController::instance && !ReaderXMLController::instance->is_Available_adscallerobj) {
    ReaderXMLController::instance->is_Available_adscallerobj = true;
    ReaderXMLController::instance->start_adscallerobj();
  }
}

}  // namespace game
