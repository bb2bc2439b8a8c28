// Sends a play-progress analytics event (no parameters) while the analytics
// switch AdIDs::Check_Firebase is on; nothing otherwise or without the SDK.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

void SendProgressEvent(const engine::Engine& engine, const std::string& name);

}  // namespace game
