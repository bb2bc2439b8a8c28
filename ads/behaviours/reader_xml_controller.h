// ReaderXMLController: reads the encrypted ad configuration in up to three
// stages (the shipped Data.xml, then, online, the account-wide and the
// game-specific files named in it), applies each to AdIDs and its own links,
// creates the ad driver and the house-ad icon loader, and destroys itself.
#pragma once

#include <optional>
#include <string>

#include "ads/config/config_document.h"
#include "ads/config/config_links.h"
#include "ads/config/config_rules.h"
#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

// The link properties (Fullscreen_AdA .. Fullscreen_AdF, ICON_AdA ..
// ICON_AdJ, Game_UR, Account_UR) come from ConfigLinks: the house-ad links of
// the last settings element read and the URLs of the two remote files.
class ReaderXMLController : public engine::Behaviour, public ConfigLinks {
 public:
  static inline engine::LiveInstance<ReaderXMLController> instance;

  engine::Ref<engine::GameObject> AdsCaller;      // template of the ad driver object
  engine::Ref<engine::GameObject> AdIcon_Loader;  // template of the house-ad icon loader
  std::string xmlpath;                            // path or URL of the stage being read
  std::string encryption_password;                // setting "config.password"; never logged
  XMLType type_xml = XMLType::local;
  std::optional<ConfigDocument> xmlObj;    // the last parsed document
  bool is_Available_adscallerobj = false;  // the ad driver object has been created
  float time_MainLoading = 20;             // seconds; a loading-time hint

  void Awake() override;
  void Start() override;

  // Creates one ad driver object from AdsCaller.
  void start_adscallerobj();
  // Scheduled 1.5 s after the local stage on Android: creates the driver and
  // the icon loader unless the driver exists.
  void show_startappadd();
  // Stage completion: moves on to the next stage or ends the reader.
  void parsing_done();
  // The web read of one stage.
  engine::Routine ReadXml(std::string url);
  // Whether the app with this package id is installed: asked of the device
  // on Android (a failing check means not installed); false elsewhere.
  bool isapppresent(const std::string& app_packagename) const;

  static void Bind(engine::ClassBuilder<ReaderXMLController>& c);

 private:
  // Decrypts, parses and applies one stage's text, then completes the stage;
  // a file that cannot be used ends the stage with "ex-" and its error.
  void ParseStage(const std::string& fileText);
  void ReadLocalFromDisk();
  void CreateDriver();
  void CreateIconLoader();
  void ShowStartupNativeBanner();
};

}  // namespace game
