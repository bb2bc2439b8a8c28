// AdIcon_Shower: a cross-promotion icon, one per place an icon is shown.
// When enabled it shows a stored (or freshly downloaded) icon, then rotates
// through the listed icons every 3.5 s of real time while each next picture
// is ready; a click opens the promoted app's store page, and the "cross"
// child hides the widget for 10 s of game time.
//
// The widget's own object carries the image element (a RawImage, hidden
// until an icon is loaded) and the button bound to on_Icon_Click; its first
// child is adiconchild.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/media/texture.h"

namespace game {

class AdIcon_Shower : public engine::Behaviour {
 public:
  static constexpr float kSwapSeconds = 2.5f;   // real time, then the swap
  static constexpr float kCheckSeconds = 1.0f;  // real time, then the check
  static constexpr float kHideSeconds = 10.0f;  // game time, after the cross
  static constexpr int kNextPicks = 5;          // at most, to find a different next entry

  std::string temp_iconurl;                     // the entry shown now
  std::string temp_addpackage;                  // its package
  std::string tempChild_iconurl;                // the entry prepared to be shown next
  std::string tempChild_addpackage;             // its package
  bool AdiconSwitch = true;                     // rotation on
  engine::Ref<engine::GameObject> adiconchild;  // the first child
  bool is_childimage = false;                   // the next entry's picture is stored and ready
  int loopturn = 0;                             // rotation checks that found the next picture not ready
  engine::TextureRef tex;                       // the picture shown

  void OnEnable() override;

  void icon_Controller();
  void switch_IconController();
  void loadnextimage();
  void on_Icon_Click();
  void OnCrossbtn();
  void On_nowObject();

  engine::Routine LoadSave_Icon_Routine();
  engine::Routine ChildObj_LoadSave_Icon_Routine();
  engine::Routine CallManageRoutine();

  static std::optional<std::string> Get_package(const std::string& entry, const std::string& endkey);
  static std::optional<std::string> Get_link(const std::string& entry);

  static void Bind(engine::ClassBuilder<AdIcon_Shower>& c);

 private:
  void WidgetStart();
  void Hide();
  void StartTimer();
  void StopRoutines();

  bool timerRunning_ = false;  // one rotation timer at a time
  int displaySerial_ = 0;      // only the latest display routine shows its picture
};

}  // namespace game
