/*
 * Opens the privacy page at the configured address through the device service, and only logs an
 * error when the address is empty or the service is absent.
 */
#include "menus/common/open_link.h"

#include <string>

#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace game {

void OpenPrivacyPage(engine::Engine& engine) {
  const std::string url = engine.settings().GetString("app.privacyPolicyUrl");
  auto* device = engine.Service<engine::Device>();
  if (url.empty() || !device) {
    engine.log().LogError("privacy page: no address (setting app.privacyPolicyUrl) or no device");
    return;
  }
  device->OpenURL(url);
}

}  // namespace game
