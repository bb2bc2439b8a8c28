// LevelController: the level grid of the menu scene. Locks every level past
// the chosen mode's saved progress, offers a video unlock on the first locked
// level, and on a pick records the level in GlobalScripts, runs its timed
// loading bar with one interstitial placement and loads the family's scene.
// Saved progress is outside input: it is bounded to the grid when read (a
// negative value shows as 0 and is never rewritten), and taps while a level
// is loading are ignored.
#pragma once

#include <vector>

#include "menus/common/loading_counter.h"
#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

#include "platform/engine/live_access.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

class LevelController : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<LevelController> instance;

  static constexpr int kGridSize = 20;

  std::vector<engine::Ref<engine::GameObject>> levelBtns;
  std::vector<engine::Ref<engine::GameObject>> locks;
  engine::Ref<engine::GameObject> content;  // children 0..19: the buttons, each with a "Lock" child
  std::vector<engine::Ref<engine::GameObject>> LvlWatchVideo;
  engine::Ref<engine::GameObject> loading, p_nativead, blackscreen;
  engine::Ref<engine::Text> Loadingtext;
  engine::Ref<engine::Slider> loadingFill;
  int UnlockLevel = 0;
  bool parkinglEVEL = false;
  bool pressed = false;
  float filling = 0;

  void Start() override;
  void OnDestroy() override;

  void levelslocks();
  void hideWatchVideoBtn();
  void OnClick(int n);
  engine::Routine Gs();
  void LvlUnlockWV();
  void GotoMenu();
  void OnClickPrivacy();
  // The completion of a level's video unlock (MainMenuController.offObjectWV).
  void UnlockByVideo(int level);

  static void Bind(engine::ClassBuilder<LevelController>& c);

 private:
  void SetLevelOpen(int level, bool open);
  void ShowVideoButton(int level);
  LoadingCounter bar_;
};

}  // namespace game
