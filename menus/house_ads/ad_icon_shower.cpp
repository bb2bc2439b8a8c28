/*
 * Shows a promoted app's icon on a widget and, when rotation is on, swaps it for another at
 * intervals. Enabling the widget restarts everything: WidgetStart checks the AdIDs flags,
 * icon_Controller picks an entry, and two routines display it and prepare the next. The timer
 * routine then promotes the prepared entry to the shown one and asks switch_IconController to
 * prepare another. The `temp_` fields hold the entry on display, the `tempChild_` fields the one
 * being prepared, and `is_childimage` tells the timer whether the swap may happen.
 */
#include "menus/house_ads/ad_icon_shower.h"

#include <exception>

#include "ads/behaviours/ad_runtime.h"
#include "ads/config/ad_ids.h"
#include "menus/house_ads/house_ad_cache.h"
#include "menus/house_ads/house_ad_download.h"
#include "ads/config/house_ad_entry.h"
#include "menus/house_ads/house_ad_view.h"
#include "ads/config/store_links.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace game {

namespace {

// The stored icon file of a package; none for a package a store could not have.
std::optional<std::filesystem::path> IconFile(engine::Engine& engine, const std::string& package) {
  const auto folder = houseads::CacheFolder(engine);
  return folder ? houseads::CacheFile(*folder, package, houseads::IconSuffix()) : std::nullopt;
}

}  // namespace

void AdIcon_Shower::Bind(engine::ClassBuilder<AdIcon_Shower>& c) {
  c.field("temp_iconurl", &AdIcon_Shower::temp_iconurl, "entry shown now");
  c.field("temp_addpackage", &AdIcon_Shower::temp_addpackage, "package of the entry shown");
  c.field("tempChild_iconurl", &AdIcon_Shower::tempChild_iconurl, "entry prepared to be shown next");
  c.field("tempChild_addpackage", &AdIcon_Shower::tempChild_addpackage, "package of the next entry");
  c.field("AdiconSwitch", &AdIcon_Shower::AdiconSwitch, "rotation on");
  c.field("adiconchild", &AdIcon_Shower::adiconchild, "the widget's first child");
  c.field("is_childimage", &AdIcon_Shower::is_childimage, "the next picture is ready");
  c.field("loopturn", &AdIcon_Shower::loopturn, "checks that found the next picture not ready");
  c.op("icon_Controller", &AdIcon_Shower::icon_Controller, "chooses the icon and starts the routines");
  c.op("switch_IconController", &AdIcon_Shower::switch_IconController, "the rotation check");
  c.op("loadnextimage", &AdIcon_Shower::loadnextimage, "prepares the next icon");
  c.op("on_Icon_Click", &AdIcon_Shower::on_Icon_Click, "opens the promoted app's store page");
  c.op("OnCrossbtn", &AdIcon_Shower::OnCrossbtn, "hides the widget for 10 s of game time");
  c.op("On_nowObject", &AdIcon_Shower::On_nowObject, "shows the widget again");
  c.routine("LoadSave_Icon_Routine", &AdIcon_Shower::LoadSave_Icon_Routine, "shows the current entry's picture");
  c.routine("ChildObj_LoadSave_Icon_Routine", &AdIcon_Shower::ChildObj_LoadSave_Icon_Routine,
            "makes the next entry's picture ready");
  c.routine("CallManageRoutine", &AdIcon_Shower::CallManageRoutine, "the 3.5 s rotation timer (real time)");
}

void AdIcon_Shower::OnEnable() {
  // A fresh start: whatever a mere disable left running ends here.
  StopRoutines();
  try {
    WidgetStart();
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
    Hide();
  }
}

void AdIcon_Shower::WidgetStart() {
  tex = houseads::BlankPicture();
  // Clears the picture of the previous enabling, so an old icon is not seen while the new one
  // loads.
  houseads::ShowPicture(gameObject(), nullptr);
  // With this flag off there is no rotation, and a widget that has a "cross" child is not shown at
  // all.
  if (!AdIDs::Check_AB) {
    AdiconSwitch = false;
    if (transform().Find("cross")) {
      Hide();
      return;
    }
  }
  if (!AdIDs::is_ParsingDone || !AdIDs::checkAdIcon || AdIDs::Iconlist.empty()) {
    Hide();
    return;
  }
  icon_Controller();
  // The display routine hides the widget when the entry has no valid package, so it may already be
  // off here; the rotation check is then skipped.
  if (gameObject().activeSelf()) switch_IconController();
}

void AdIcon_Shower::icon_Controller() {
  if (AdiconSwitch) {
    if (transform().childCount() == 0)
      AdiconSwitch = false;
    else
      adiconchild = &transform().GetChild(0)->gameObject();
  }
  const std::vector<std::string>& list = AdIDs::Iconlist;
  std::optional<size_t> pick;
  // Both flags give a random entry, `icon_firstload` alone gives entry 0, and without it nothing
  // is picked. The drawn number is used directly as an index, so the upper bound of Range has to
  // be exclusive.
  if (AdIDs::icon_firstload && AdIDs::icon_iterate && !list.empty())
    pick = static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())));
  else if (AdIDs::icon_firstload)
    pick = 0;
  if (!pick) return;  // nothing stored yet: visible, no picture
  temp_iconurl = *pick < list.size() ? list[*pick] : std::string();
  temp_addpackage = game::Get_package(temp_iconurl).value_or("");
  if (AdiconSwitch) {
    // The first prepared entry is the one on display, so the first swap shows it again. It also
    // gives loadnextimage a previous entry to avoid.
    tempChild_iconurl = temp_iconurl;
    tempChild_addpackage = temp_addpackage;
    StartCoroutine("LoadSave_Icon_Routine");
    StartCoroutine("ChildObj_LoadSave_Icon_Routine");
    StartTimer();
  } else {
    StartCoroutine("LoadSave_Icon_Routine");
  }
}

void AdIcon_Shower::switch_IconController() {
  if (!is_childimage) {
    // The count survives disabling. Two checks without a ready picture take it from 0 to 2 and do
    // nothing more; the next such check stops the routines, resets it and draws a new entry.
    if (loopturn < 2) {
      ++loopturn;
      return;  // the rotation rests until the widget is enabled again
    }
    StopRoutines();
  }
  loopturn = 0;
  loadnextimage();
}

void AdIcon_Shower::loadnextimage() {
  // Cleared before the new entry is chosen, so the timer cannot swap to an entry whose picture is
  // still being fetched.
  is_childimage = false;
  const std::vector<std::string>& list = AdIDs::Iconlist;
  if (list.empty()) return;
  const std::string previous = tempChild_iconurl;
  std::string next;
  // Redraws a limited number of times to avoid repeating the previous entry. The limit lets a list
  // with a single entry, or one of equal entries, finish and repeat it.
  for (int pick = 0; pick < kNextPicks; ++pick) {
    next = list[static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())))];
    if (next != previous) break;
  }
  tempChild_iconurl = next;
  tempChild_addpackage = game::Get_package(next).value_or("");
  StartCoroutine("ChildObj_LoadSave_Icon_Routine");
  StartTimer();
}

void AdIcon_Shower::StartTimer() {
  // Keeps one timer at a time; icon_Controller and loadnextimage both ask for it, and a second one
  // would add extra swaps.
  if (timerRunning_) return;
  timerRunning_ = true;
  StartCoroutine("CallManageRoutine");
}

void AdIcon_Shower::StopRoutines() {
  StopAllCoroutines();
  // A stopped timer cannot clear its own flag. Left set, it would make StartTimer refuse every
  // later start.
  timerRunning_ = false;
}

engine::Routine AdIcon_Shower::CallManageRoutine() {
  co_await engine::WaitForSecondsRealtime{kSwapSeconds};
  if (is_childimage) {
    temp_iconurl = tempChild_iconurl;
    temp_addpackage = tempChild_addpackage;
    StartCoroutine("LoadSave_Icon_Routine");
  }
  co_await engine::WaitForSecondsRealtime{kCheckSeconds};
  // Must come before the check, which can reach StartTimer through loadnextimage; with the flag
  // still set no new timer would start and the rotation would end.
  timerRunning_ = false;
  switch_IconController();
}

engine::Routine AdIcon_Shower::LoadSave_Icon_Routine() {
  // Marks this display request as the newest. If request 4 is still loading when request 5 starts,
  // 4 no longer matches on its return, so it neither shows its picture nor hides the widget.
  const int serial = ++displaySerial_;
  const std::string entry = temp_iconurl;
  const std::optional<std::filesystem::path> file = IconFile(engine(), temp_addpackage);
  houseads::ImageDownload picture;
  if (file) co_await houseads::LoadCachedPicture(engine(), entry, *file, picture);
  if (!picture.ok()) {
    Log("icon not find");
    Log("icon not shown: " + (file ? picture.error : "no valid package in \"" + houseads::Printable(entry) + "\""));
    if (serial == displaySerial_) Hide();
    co_return;
  }
  // A picture that loaded but could not be stored is still shown; the failure is just logged.
  if (!picture.storeError.empty()) Log("icon not stored: " + picture.storeError);
  tex = picture.texture;
  if (serial != displaySerial_) co_return;
  houseads::ShowPicture(gameObject(), tex);
  // Sent after the picture is set, so failed and outdated requests count no impression.
  SendHouseAdEvent(engine(), kHouseAdImpressionEvent, kHouseIconFormat, temp_addpackage, NativeSpotName(gameObject()));
}

engine::Routine AdIcon_Shower::ChildObj_LoadSave_Icon_Routine() {
  const std::string entry = tempChild_iconurl;
  const std::optional<std::filesystem::path> file = IconFile(engine(), tempChild_addpackage);
  houseads::ImageDownload fetched;
  if (file) co_await houseads::FetchToCache(engine(), entry, *file, fetched);
  // Reports the first problem in order: no valid package, failed fetch, failed store. Unlike on
  // display, a failed store counts as not ready here, since the later swap looks for the picture
  // in its file.
  const std::string error = !file                   ? "no valid package in \"" + houseads::Printable(entry) + "\""
                            : fetched.error.empty() ? fetched.storeError
                                                    : fetched.error;
  if (!error.empty()) {
    Log("icon not find");
    Log("next icon not ready: " + error);
    if (adiconchild) adiconchild->SetActive(false);
    is_childimage = false;
    co_return;
  }
  is_childimage = true;
}

void AdIcon_Shower::on_Icon_Click() {
  Log("icon" + houseads::Printable(temp_addpackage));
  if (!game::IsValidPackageId(temp_addpackage)) return;  // nothing shown yet, or an unusable entry
  SendHouseAdEvent(engine(), kHouseAdClickEvent, kHouseIconFormat, temp_addpackage, NativeSpotName(gameObject()));
  // The click event above is sent even without a device service; the store click is reported after
  // the page has been requested.
  if (auto* device = engine().Service<engine::Device>()) {
    const std::string url = StoreDetailsUrl(temp_addpackage);
    device->OpenURL(url);
    SendStoreClick(engine(), "on_Icon_Click", url);
  }
}

void AdIcon_Shower::OnCrossbtn() {
  // A press on a widget that is already off is ignored, so it cannot schedule a return for a
  // widget hidden for another reason.
  if (!gameObject().activeSelf()) return;
  Hide();
  // Drops an earlier pending return, leaving one that counts from this press. It has to fire while
  // the object is inactive, and the reactivation runs OnEnable, which chooses an icon afresh.
  CancelInvoke("On_nowObject");
  Invoke("On_nowObject", kHideSeconds);
}

void AdIcon_Shower::On_nowObject() { gameObject().SetActive(true); }

void AdIcon_Shower::Hide() { gameObject().SetActive(false); }

std::optional<std::string> AdIcon_Shower::Get_package(const std::string& entry, const std::string& endkey) {
  // The `game::` qualifier is needed: without it the name would resolve to this member, which
  // would call itself without end. Get_link below depends on it in the same way.
  return game::Get_package(entry, endkey);
}

std::optional<std::string> AdIcon_Shower::Get_link(const std::string& entry) { return game::Get_link(entry); }

}  // namespace game
