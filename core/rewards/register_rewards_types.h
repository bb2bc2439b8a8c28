// Registration of the reward and gift behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

void RegisterRewardsTypes(engine::ClassDb& db);

}  // namespace game
