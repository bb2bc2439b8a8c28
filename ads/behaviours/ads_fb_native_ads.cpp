#include "ads/behaviours/ads_fb_native_ads.h"

#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/adscaller.h"
#include "ads/config/ad_ids.h"

namespace game {

void AdsFBNativeADs::Bind(engine::ClassBuilder<AdsFBNativeADs>& c) {
  c.field("Adicon", &AdsFBNativeADs::Adicon, "house-ad icon shown when no MRec is loaded");
}

void AdsFBNativeADs::OnEnable() {
  try {
    Adscaller* driver = Adscaller::instance.get();
    if (driver && driver->checkisrectangle) {
      if (Adicon) Adicon->SetActive(false);
      driver->ShowMRecAt(NativeSpotName(gameObject()));
      if (driver->checkisbanner && !AdIDs::checkinter_connect) driver->hide_smartbanner();
    } else if (Adicon) {
      Adicon->SetActive(true);
    }
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

void AdsFBNativeADs::OnDisable() {
  try {
    if (Adicon) Adicon->SetActive(false);
    Adscaller* driver = Adscaller::instance.get();
    if (driver && driver->checkisrectangle) {
      driver->hide_admob_mediumrectangle();
      if (driver->checkisbanner) driver->show_smartbanner();
    }
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

void AdsFBNativeADs::OnDestroy() {
  try {
    Adscaller* driver = Adscaller::instance.get();
    if (driver && driver->checkisrectangle) driver->hide_admob_mediumrectangle();
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

}  // namespace game
