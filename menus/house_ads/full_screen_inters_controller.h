// FullScreen_IntersController: the house full-screen ad, the one behaviour of
// the additive scene "FullScrenInstertitial". It picks a stored full-screen
// picture, shows it over the game, opens the promoted app's store page when
// the picture is tapped (the ad stays open) and unloads its scene when its
// close button is pressed. It sits on the picture's object, which carries the
// image element (a RawImage, hidden until the picture is loaded); the close
// button is elsewhere in the scene, so it keeps working when the picture's
// object is hidden.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/media/texture.h"

namespace game {

class FullScreen_IntersController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "FullScrenInstertitial";

  std::string temp_iconurl;     // the entry shown
  std::string temp_addpackage;  // its package
  engine::TextureRef tex;       // the picture shown

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void on_CloseButton();
  void on_ClickAdButton();
  engine::Routine LoadSave_Icon_Routine();

  static std::optional<std::string> Get_package(const std::string& entry, const std::string& endkey);
  static std::optional<std::string> Get_link(const std::string& entry);

  static void Bind(engine::ClassBuilder<FullScreen_IntersController>& c);

 private:
  void ScreenStart();
  // Unloads the scene once and brings the banner back.
  void Leave();
  void ShowBanner();
  // The analytics records' placement: the interstitial placement that fell back to this ad.
  std::string Placement() const;

  bool leaving_ = false;
  double openedAt_ = 0;    // real seconds since start when the screen started
  std::string placement_;  // Placement() when the screen started
};

}  // namespace game
