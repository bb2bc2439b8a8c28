#include "ads/behaviours/mainplayprefab.h"

#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/adscaller.h"
#include "platform/engine/engine.h"

namespace game {

void Mainplayprefab::Bind(engine::ClassBuilder<Mainplayprefab>& c) {
  c.field("xml_Readerobj", &Mainplayprefab::xml_Readerobj, "the configuration reader template");
}

void Mainplayprefab::Awake() {
  if (!onetime || readerCreated) return;
  if (!xml_Readerobj) {
    LogError("Mainplayprefab: xml_Readerobj is not set");
    return;
  }
  readerCreated = true;
  engine().Instantiate(*xml_Readerobj);
}

void Mainplayprefab::Start() {
  time().timeScale = 1;
  if (onetime) {
    onetime = false;
    if (IsAndroid(engine()) && Adscaller::instance) Adscaller::instance->show_smartbanner();
  } else if (Adscaller::instance) {
    Adscaller::instance->show_smartbanner();
    Adscaller::instance->on_levelselection();
  }
}

}  // namespace game
