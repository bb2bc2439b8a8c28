#include "ads/behaviours/admob_native_controller.h"

#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/adscaller.h"

namespace game {

void AdmobNativeController::OnEnable() {
  try {
    if (Adscaller::instance && Adscaller::instance->checkisrectangle) Adscaller::instance->ShowMRecAt(NativeSpotName(gameObject()));
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

void AdmobNativeController::OnDisable() { HideMRec(); }

void AdmobNativeController::OnDestroy() { HideMRec(); }

void AdmobNativeController::HideMRec() {
  try {
    if (Adscaller::instance && Adscaller::instance->checkisrectangle) Adscaller::instance->hide_admob_mediumrectangle();
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

}  // namespace game
