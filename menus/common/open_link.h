// Links of the menus, opened through the device (never a shell). The privacy
// page's address is the "app.privacyPolicyUrl" setting.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// Opens the privacy-policy page; logs an error when there is no address.
void OpenPrivacyPage(engine::Engine& engine);

}  // namespace game
