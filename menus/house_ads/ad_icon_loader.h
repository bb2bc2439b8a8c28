// AdIcon_Loader: created once by the configuration reader, kept across scene
// loads. Two passes side by side walk the icon list and the full-screen list
// (read afresh at every step), download every picture not yet stored into the
// persistent data folder and set the AdIDs progress flags; when both passes
// have ended the loader destroys itself. A download error ends its pass
// there ("Icon not find."); the loader then stays until the app closes.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class AdIcon_Loader : public engine::Behaviour {
 public:
  std::string icon_linkKey;         // "#icon", set when the loader starts
  std::string fullinters_linkKey;   // "%fulladd", set when the loader starts
  std::string temp_iconlink;        // the icon entry being processed
  std::string temp_fullinterslink;  // the full-screen entry being processed
  int iterateicon = 0;              // index of the next icon entry
  int iteratefullinters = 0;        // index of the next full-screen entry

  void Start() override;

  // The icon pass and the full-screen pass.
  engine::Routine save_Adicon();
  engine::Routine save_FullInterstAd();
  // Destroys the loader's object once both passes have ended.
  void loaderobj_destroy();

  // The cuts of an entry: its package (up to the last endkey of its last
  // path segment) and its image link.
  static std::optional<std::string> Get_package(const std::string& entry, const std::string& endkey);
  static std::optional<std::string> Get_link(const std::string& entry);

  static void Bind(engine::ClassBuilder<AdIcon_Loader>& c);

 private:
  struct Pass;
  engine::Routine RunPass(Pass pass);
};

}  // namespace game
