#include "menus/house_ads/register_house_ad_types.h"

#include "menus/house_ads/ad_icon_loader.h"
#include "menus/house_ads/ad_icon_shower.h"
#include "menus/house_ads/full_screen_inters_controller.h"
#include "menus/house_ads/gif_img_controller.h"
#include "menus/house_ads/main_menu_ad_loader.h"
#include "menus/house_ads/tweensadss.h"

namespace game {

void RegisterHouseAdTypes(engine::ClassDb& db) {
  db.Register<AdIcon_Loader, engine::Behaviour>("AdIcon_Loader");
  db.Register<AdIcon_Shower, engine::Behaviour>("AdIcon_Shower");
  db.Register<tweensadss, engine::Behaviour>("tweensadss");
  db.Register<FullScreen_IntersController, engine::Behaviour>("FullScreen_IntersController");
  db.Register<GIFImgController, engine::Behaviour>("GIFImgController");
  db.Register<MainMenuadloader, engine::Behaviour>("MainMenuadloader");
}

}  // namespace game
