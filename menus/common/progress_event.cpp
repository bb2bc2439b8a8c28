/*
 * Passes an event name on to the analytics service, testing the switch first so that the service
 * isn't looked up while it is off.
 */
#include "menus/common/progress_event.h"

#include "ads/config/ad_ids.h"
#include "platform/engine/engine.h"
#include "platform/sdk/analytics.h"

namespace game {

void SendProgressEvent(const engine::Engine& engine, const std::string& name) {
  if (!AdIDs::Check_Firebase) return;
  if (auto* analytics = engine.Service<engine::Analytics>()) analytics->LogEvent(name);
}

}  // namespace game
