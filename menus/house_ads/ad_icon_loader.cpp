/*
 * Fills the picture cache for the house ads. Start launches two routines, and each hands RunPass a
 * Pass of references and member pointers, so one loop serves both lists. A step takes the entry at
 * the index, derives its cache file, awaits the fetch and only then moves on. A pass that gets
 * through its loop sets its loadercheck flag and calls loaderobj_destroy, which acts once both
 * flags are set.
 */
#include "menus/house_ads/ad_icon_loader.h"

#include "ads/config/ad_ids.h"
#include "ads/config/config_defaults.h"
#include "menus/house_ads/house_ad_cache.h"
#include "menus/house_ads/house_ad_download.h"
#include "ads/config/house_ad_entry.h"
#include "platform/engine/engine.h"

namespace game {

// What differs between the two passes.
struct AdIcon_Loader::Pass {
  const std::vector<std::string>& list;  // read afresh at every step
  // Member pointers rather than copies, so a pass keeps its position and current entry in the
  // loader's own bound fields.
  int AdIcon_Loader::*index;
  std::string AdIcon_Loader::*entry;
  std::string AdIcon_Loader::*suffix;
  // These refer to the AdIDs flags themselves, so the icon widget and the full-screen ad see a
  // change as soon as a pass makes it.
  bool& firstload;
  bool& iterate;
  bool& loadercheck;
  const char* what;  // for log lines
};

void AdIcon_Loader::Bind(engine::ClassBuilder<AdIcon_Loader>& c) {
  c.field("icon_linkKey", &AdIcon_Loader::icon_linkKey, "suffix of stored icon files");
  c.field("fullinters_linkKey", &AdIcon_Loader::fullinters_linkKey, "suffix of stored full-screen files");
  c.field("temp_iconlink", &AdIcon_Loader::temp_iconlink, "icon entry being processed");
  c.field("temp_fullinterslink", &AdIcon_Loader::temp_fullinterslink, "full-screen entry being processed");
  c.field("iterateicon", &AdIcon_Loader::iterateicon, "index of the next icon entry");
  c.field("iteratefullinters", &AdIcon_Loader::iteratefullinters, "index of the next full-screen entry");
  // StartCoroutine finds the passes by these names, so a rename here must be repeated in Start.
  c.routine("save_Adicon", &AdIcon_Loader::save_Adicon, "the icon download pass");
  c.routine("save_FullInterstAd", &AdIcon_Loader::save_FullInterstAd, "the full-screen download pass");
  c.op("loaderobj_destroy", &AdIcon_Loader::loaderobj_destroy, "destroys the loader when both passes ended");
}

void AdIcon_Loader::Start() {
  engine().DontDestroyOnLoad(&gameObject());
  // Both suffixes have to be set before the routines start, because RunPass builds each file name
  // from them.
  icon_linkKey = std::string(kIconLinkKey);
  fullinters_linkKey = std::string(kFullintersLinkKey);
  StartCoroutine("save_Adicon");
  StartCoroutine("save_FullInterstAd");
}

engine::Routine AdIcon_Loader::save_Adicon() {
  co_await RunPass(Pass{AdIDs::Iconlist, &AdIcon_Loader::iterateicon, &AdIcon_Loader::temp_iconlink,
                        &AdIcon_Loader::icon_linkKey, AdIDs::icon_firstload, AdIDs::icon_iterate,
                        AdIDs::icon_loadercheck, "Icon"});
}

engine::Routine AdIcon_Loader::save_FullInterstAd() {
  co_await RunPass(Pass{AdIDs::FullInst_list, &AdIcon_Loader::iteratefullinters, &AdIcon_Loader::temp_fullinterslink,
                        &AdIcon_Loader::fullinters_linkKey, AdIDs::fullinters_firstload, AdIDs::fullinters_iterate,
                        AdIDs::fullinters_loadercheck, "Full-screen"});
}

engine::Routine AdIcon_Loader::RunPass(Pass pass) {
  int& index = this->*pass.index;
  bool allStored = true;  // "every entry stored" is not true of a list with skipped entries
  int downloaded = 0, found = 0;
  // Switch and size are tested again after each wait, so a list that shrank or a switch turned off
  // during a download ends the loop before the next read.
  while (AdIDs::checkAdIcon && !pass.list.empty() && index < static_cast<int>(pass.list.size())) {
    std::string& entry = this->*pass.entry;
    entry = pass.list[static_cast<size_t>(index)];
    const std::optional<std::string> package = game::Get_package(entry);
    const std::optional<std::filesystem::path> folder = houseads::CacheFolder(engine());
    const std::optional<std::filesystem::path> file =
        package && folder ? houseads::CacheFile(*folder, *package, this->*pass.suffix) : std::nullopt;
    if (!file) {
      // Never a file name or a request for an entry whose package a store
      // could not have; the pass goes on with the next entry.
      Log(std::string(pass.what) + " entry skipped, no valid package: \"" + houseads::Printable(entry) + "\"");
      // Keeps iterate from being set by this pass. With three entries of which the second is
      // skipped, index still reaches 3 and loadercheck is set, but no random pick over the whole
      // list is allowed.
      allStored = false;
      ++index;
      continue;
    }
    houseads::ImageDownload fetched;
    co_await houseads::FetchToCache(engine(), entry, *file, fetched);
    // A store error ends the pass just as a download error does. loadercheck then stays unset, so
    // loaderobj_destroy keeps the loader alive.
    if (const std::string& error = fetched.error.empty() ? fetched.storeError : fetched.error; !error.empty()) {
      Log("Icon not find.");
      Log(std::string(pass.what) + " download failed: " + error);
      co_return;  // the pass ends here and never completes
    }
    ++(fetched.ok() ? downloaded : found);
    // Tied to entry 0 because the ad screens fall back on exactly that entry while iterate is off;
    // a skipped entry 0 leaves the flag as it was.
    if (index == 0) pass.firstload = true;
    ++index;
  }
  // The switch is tested once more because the loop also ends when it is turned off, with entries
  // still to do.
  if (AdIDs::checkAdIcon && !pass.list.empty() && allStored) pass.iterate = true;
  Log(std::string(pass.what) + " pictures: " + std::to_string(downloaded) + " downloaded, " + std::to_string(found) +
      " already stored");
  // Must be set before the call below, which tests both flags: the pass that ends first returns
  // there, the second one destroys the loader.
  pass.loadercheck = true;
  loaderobj_destroy();
}

void AdIcon_Loader::loaderobj_destroy() {
  if (!AdIDs::icon_loadercheck || !AdIDs::fullinters_loadercheck) return;
  // RunPass calls this as its last statement; anything added after that call would run on a loader
  // already being destroyed.
  StopAllCoroutines();
  engine().Destroy(&gameObject());
}

std::optional<std::string> AdIcon_Loader::Get_package(const std::string& entry, const std::string& endkey) {
  return game::Get_package(entry, endkey);
}

std::optional<std::string> AdIcon_Loader::Get_link(const std::string& entry) { return game::Get_link(entry); }

}  // namespace game
