#include "menus/level_selection/level_controller.h"

#include <algorithm>
#include <string>

#include "ads/behaviours/adscaller.h"
#include "core/progress/global_scripts.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "core/progress/scene_names.h"
#include "core/support/scene_objects.h"
#include "menus/common/mode_table.h"
#include "menus/common/open_link.h"
#include "platform/engine/engine.h"
#include "platform/media/audio.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"

namespace game {

namespace {

// The button on an object or on its nearest parent.
engine::Button* ButtonAround(engine::GameObject& o) {
  for (engine::Transform* t = &o.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<engine::Button>()) return b;
  return nullptr;
}

}  // namespace

void LevelController::Bind(engine::ClassBuilder<LevelController>& c) {
  c.field("levelBtns", &LevelController::levelBtns, "the level buttons by level");
  c.field("locks", &LevelController::locks, "the lock overlay of each level");
  c.field("content", &LevelController::content, "parent of the 20 buttons, each with a \"Lock\" child");
  c.field("LvlWatchVideo", &LevelController::LvlWatchVideo, "video unlock button of each level");
  c.field("loading", &LevelController::loading, "the loading panel");
  c.field("p_nativead", &LevelController::p_nativead, "native-ad placeholder of the loading panel");
  c.field("blackscreen", &LevelController::blackscreen, "black cover of the loading sequence");
  c.field("Loadingtext", &LevelController::Loadingtext, "loading percentage text");
  c.field("loadingFill", &LevelController::loadingFill, "loading slider");
  c.field("UnlockLevel", &LevelController::UnlockLevel, "highest unlocked index last read");
  c.field("parkinglEVEL", &LevelController::parkinglEVEL, "parking flag taken at the click");
  c.field("pressed", &LevelController::pressed, "a level has been clicked");
  c.field("filling", &LevelController::filling, "reset to 0 at start");
  c.op("levelslocks", &LevelController::levelslocks, "refreshes the locks for the chosen mode");
  c.op("hideWatchVideoBtn", &LevelController::hideWatchVideoBtn, "hides every video unlock button");
  c.op("OnClick", &LevelController::OnClick, "picks level n and starts loading");
  c.routine("Gs", &LevelController::Gs, "the loading sequence");
  c.op("LvlUnlockWV", &LevelController::LvlUnlockWV, "adds 1 to the mode's saved progress");
  c.op("GotoMenu", &LevelController::GotoMenu, "loads \"Lobby\"");
  c.op("OnClickPrivacy", &LevelController::OnClickPrivacy, "opens the privacy page");
}

void LevelController::Start() {
  instance = this;
  Log("Level Cont:" + std::to_string(Prefs(engine()).GetInt(keys::CurrLevelIndex)));
  time().timeScale = 1;
  if (auto* audio = engine().Service<engine::Audio>()) audio->SetPaused(false);
  filling = 0;
  pressed = false;
  bar_.text = Loadingtext;
  bar_.slider = loadingFill;
}

void LevelController::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void LevelController::SetLevelOpen(int level, bool open) {
  engine::Transform* button = content ? content->transform().GetChild(level) : nullptr;
  if (!button) return;
  if (auto* b = button->gameObject().GetComponent<engine::Button>()) b->interactable = open;
  if (engine::Transform* lock = button->Find("Lock")) lock->gameObject().SetActive(!open);
}

void LevelController::ShowVideoButton(int level) {
  if (level >= 0 && level < static_cast<int>(LvlWatchVideo.size())) SetActive(LvlWatchVideo[level], true);
}

void LevelController::levelslocks() {
  if (!content) {
    LogError("LevelController: content is not set");
    return;
  }
  const int buttons = std::min(kGridSize, content->transform().childCount());
  if (buttons < kGridSize)
    LogError("LevelController: the grid has " + std::to_string(buttons) + " level buttons, not " +
             std::to_string(kGridSize));
  for (int i = 0; i < buttons; ++i) {
    if (!content->transform().GetChild(i)->Find("Lock"))
      LogError("LevelController: level button " + std::to_string(i) + " has no \"Lock\" child");
    SetLevelOpen(i, false);
  }
  const ModeInfo& mode = CurrentMode();
  UnlockLevel = Prefs(engine()).GetInt(mode.progressKey, 0);
  Log(std::string(GridLogText(mode)));
  const int open = std::clamp(UnlockLevel, 0, kGridSize - 1);  // a negative value shows as level 1 open
  for (int i = 0; i <= open && i < buttons; ++i) SetLevelOpen(i, true);
  if (open + 1 < kGridSize) ShowVideoButton(open + 1);
}

void LevelController::hideWatchVideoBtn() {
  for (auto& b : LvlWatchVideo) SetActive(b, false);
}

void LevelController::OnClick(int n) {
  if (pressed) return;  // a level is loading already
  if (n < 0 || n >= kGridSize) {
    LogError("LevelController: no level " + std::to_string(n));
    return;
  }
  parkinglEVEL = GlobalScripts::Parking;
  Log("level click");
  pressed = true;
  if (n < static_cast<int>(levelBtns.size()) && levelBtns[n]) levelBtns[n]->transform().SetLocalScale({1, 1, 1});
  if (parkinglEVEL)
    GlobalScripts::ParkingLevelIndex = n;
  else
    GlobalScripts::CurrLevelIndex = n;
  Log("global Value" + std::to_string(GlobalScripts::CurrLevelIndex));
  Prefs(engine()).GetInt(keys::LevelLock);  // read, as the level click always has; nothing uses it
  StartCoroutine("Gs");
}

engine::Routine LevelController::Gs() {
  Log("Loading");
  SetActive(loading, true);
  SetActive(p_nativead, true);
  engine::Deadline pace{engine::Deadline::Clock::Game};
  co_await CountUp(bar_, pace, kLevelLoading.open);
  co_await pace.After(kLevelLoading.hold);
  SetActive(blackscreen, true);
  co_await CountUp(bar_, pace, kLevelLoading.covered);
  SetActive(blackscreen, false);
  SetActive(p_nativead, false);
  if (Adscaller::instance) Adscaller::instance->on_levelselection();
  co_await CountUp(bar_, pace, kLevelLoading.last);
  co_await pace.After(kLevelLoading.endHold);
  engine().LoadScene(parkinglEVEL ? scenes::kParkingIndex : scenes::kTransportIndex);
}

void LevelController::LvlUnlockWV() {
  const ModeInfo& mode = CurrentMode();
  auto& store = Prefs(engine());
  store.SetInt(mode.progressKey, SaturatingAdd(std::max(0, store.GetInt(mode.progressKey)), 1));
  Log(std::string(GridLogText(mode)));
}

void LevelController::UnlockByVideo(int level) {
  if (level < 0 || level >= kGridSize) {
    LogError("LevelController: no level " + std::to_string(level) + " to unlock");
    return;
  }
  if (level < static_cast<int>(locks.size()) && locks[level]) {
    locks[level]->SetActive(false);
    if (engine::Button* b = ButtonAround(*locks[level])) b->interactable = true;
  }
  if (level < static_cast<int>(LvlWatchVideo.size())) SetActive(LvlWatchVideo[level], false);
  ShowVideoButton(level + 1);
  LvlUnlockWV();
}

void LevelController::GotoMenu() { engine().LoadScene(scenes::Lobby); }

void LevelController::OnClickPrivacy() { OpenPrivacyPage(engine()); }

}  // namespace game
