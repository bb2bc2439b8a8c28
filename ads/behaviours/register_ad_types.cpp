#include "ads/behaviours/register_ad_types.h"

#include "ads/behaviours/admob_native_controller.h"
#include "ads/behaviours/ads_demo_menu.h"
#include "ads/behaviours/ads_fb_native_ads.h"
#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/internet_ck_handler.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "ads/behaviours/mainplayprefab.h"
#include "ads/behaviours/reader_xml_controller.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterAdTypes(engine::ClassDb& db) {
  db.Register<ReaderXMLController, engine::Behaviour>("ReaderXMLController");
  db.Register<Adscaller, engine::Behaviour>("Adscaller");
  db.Register<MainAdsManagerController, engine::Behaviour>("MainAdsManagerController");
  db.Register<InternetCK_Handler, engine::Behaviour>("InternetCK_Handler");
  db.Register<AdmobNativeController, engine::Behaviour>("AdmobNativeController");
  db.Register<AdsFBNativeADs, engine::Behaviour>("AdsFBNativeADs");
  db.Register<Mainplayprefab, engine::Behaviour>("Mainplayprefab");
  db.Register<AdsDemoMenu, engine::Behaviour>("AdsDemoMenu");
}

}  // namespace game
