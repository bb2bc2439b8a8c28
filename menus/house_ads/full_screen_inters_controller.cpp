/*
 * Runs one showing of the house full-screen ad. Awake notes the time and the placement, then Start
 * either leaves at once or picks an entry and starts the coroutine that loads its picture and
 * sends the impression. The click and closed records reuse the values those steps stored. Leaving
 * and being destroyed by another scene load both send the closed record and bring the banner back,
 * and leaving_ keeps that to one record per showing.
 */
#include "menus/house_ads/full_screen_inters_controller.h"

#include <exception>

#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/adscaller.h"
#include "ads/config/ad_ids.h"
#include "menus/house_ads/house_ad_cache.h"
#include "menus/house_ads/house_ad_download.h"
#include "ads/config/house_ad_entry.h"
#include "menus/house_ads/house_ad_view.h"
#include "ads/config/store_links.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace game {

void FullScreen_IntersController::Bind(engine::ClassBuilder<FullScreen_IntersController>& c) {
  c.field("temp_iconurl", &FullScreen_IntersController::temp_iconurl, "entry shown");
  c.field("temp_addpackage", &FullScreen_IntersController::temp_addpackage, "package of the entry shown");
  c.op("on_CloseButton", &FullScreen_IntersController::on_CloseButton, "unloads the house ad, banner back");
  c.op("on_ClickAdButton", &FullScreen_IntersController::on_ClickAdButton, "opens the promoted app's store page");
  // The name must stay equal to the string ScreenStart passes to StartCoroutine.
  c.routine("LoadSave_Icon_Routine", &FullScreen_IntersController::LoadSave_Icon_Routine,
            "shows the chosen entry's picture");
}

void FullScreen_IntersController::Awake() {
  // On screen from its creation: a close tapped before its first frame still
  // reports where it was asked for and how long it stood.
  openedAt_ = time().realtimeSinceStartup;
  // Read once, so the impression, click and closed records carry the same placement even if
  // lastPlacement() changes while the ad is up.
  placement_ = Placement();
}

void FullScreen_IntersController::Start() {
  try {
    ScreenStart();
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

void FullScreen_IntersController::ScreenStart() {
  tex = houseads::BlankPicture();
  houseads::ShowPicture(gameObject(), nullptr);
  // Unless both flags are set the ad ends here with no picture, yet Leave still sends a closed
  // record and restores the banner.
  if (!AdIDs::checkAdIcon || !AdIDs::is_ParsingDone) {
    Leave();
    return;
  }
  if (Adscaller::instance && Adscaller::instance->checkisrectangle) Adscaller::instance->hide_admob_mediumrectangle();
  const std::vector<std::string>& list = AdIDs::FullInst_list;
  // Both flags and a filled list give a random index; fullinters_firstload otherwise gives 0, even
  // for an empty list. The bounds check below turns that 0 into an empty entry. Without
  // fullinters_firstload there is no pick.
  std::optional<size_t> pick;
  if (AdIDs::fullinters_firstload && AdIDs::fullinters_iterate && !list.empty())
    pick = static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())));
  else if (AdIDs::fullinters_firstload)
    pick = 0;
  if (!pick) return;  // open with no picture; the close button still works
  temp_iconurl = *pick < list.size() ? list[*pick] : std::string();
  temp_addpackage = game::Get_package(temp_iconurl).value_or("");
  StartCoroutine("LoadSave_Icon_Routine");
}

engine::Routine FullScreen_IntersController::LoadSave_Icon_Routine() {
  const std::string entry = temp_iconurl;
  const auto folder = houseads::CacheFolder(engine());
  // With no file the load is skipped, so picture stays empty and the failure branch below handles
  // that case too.
  const std::optional<std::filesystem::path> file =
      folder ? houseads::CacheFile(*folder, temp_addpackage, houseads::FullScreenSuffix()) : std::nullopt;
  houseads::ImageDownload picture;
  if (file) co_await houseads::LoadCachedPicture(engine(), entry, *file, picture);
  if (!picture.ok()) {
    Log("icon not find");
    Log("full-screen picture not shown: " +
        (file ? picture.error : "no valid package in \"" + houseads::Printable(entry) + "\""));
    gameObject().SetActive(false);
    co_return;
  }
  if (!picture.storeError.empty()) Log("full-screen picture not stored: " + picture.storeError);
  tex = picture.texture;
  houseads::ShowPicture(gameObject(), tex);
  // Sent only once the picture is up, so a failed load counts no impression.
  SendHouseAdEvent(engine(), kHouseAdImpressionEvent, kHouseFullscreenFormat, temp_addpackage, placement_);
}

std::string FullScreen_IntersController::Placement() const {
  const std::string asked = Adscaller::instance ? Adscaller::instance->lastPlacement() : std::string();
  return asked.empty() ? "show_My_InsterAd" : asked;
}

void FullScreen_IntersController::on_CloseButton() { Leave(); }

void FullScreen_IntersController::on_ClickAdButton() {
  if (!game::IsValidPackageId(temp_addpackage)) return;  // no picture chosen, or an unusable entry
  // The click record goes out even without a Device service; the store click follows only a real
  // OpenURL. The ad stays open, so every further tap repeats both.
  SendHouseAdEvent(engine(), kHouseAdClickEvent, kHouseFullscreenFormat, temp_addpackage, placement_);
  if (auto* device = engine().Service<engine::Device>()) {
    const std::string url = StoreDetailsUrl(temp_addpackage);
    device->OpenURL(url);
    SendStoreClick(engine(), "on_ClickAdButton", url);
  }
}

void FullScreen_IntersController::Leave() {
  if (leaving_) return;  // a second tap while the unload is pending
  // Set before the unload is asked for: the unload destroys this object, and OnDestroy must then
  // see the flag or it would send a second closed record.
  leaving_ = true;
  SendFullscreenClosed(engine(), kHouseFullscreenFormat, "house", time().realtimeSinceStartup - openedAt_,
                       placement_);
  engine().UnloadSceneAsync(kSceneName);
  ShowBanner();
}

void FullScreen_IntersController::OnDestroy() {
  // Ended by a scene load under it (the next level) rather than its close.
  if (leaving_) return;
  SendFullscreenClosed(engine(), kHouseFullscreenFormat, "house", time().realtimeSinceStartup - openedAt_,
                       placement_);
  ShowBanner();
}

void FullScreen_IntersController::ShowBanner() {
  // The orchestrator hid the banner for the house ad; it comes back however
  // the house ad ends.
  if (Adscaller::instance) Adscaller::instance->show_admob_smartbanner();
}

std::optional<std::string> FullScreen_IntersController::Get_package(const std::string& entry,
                                                                    const std::string& endkey) {
  // The game:: qualifier is needed: without it the name finds this member again and the call
  // recurses without end. The same holds for Get_link below.
  return game::Get_package(entry, endkey);
}

std::optional<std::string> FullScreen_IntersController::Get_link(const std::string& entry) {
  return game::Get_link(entry);
}

}  // namespace game
