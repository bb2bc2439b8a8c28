// Applies a parsed configuration for every stage, as the reader does, to the
// ad settings and a links record.
#pragma once

#include "ads/config/config_apply.h"

namespace fuzz {

inline void ApplyEveryStage(const game::ConfigDocument& document) {
  game::ConfigEnvironment environment;
  environment.isAndroid = true;
  environment.isInstalled = [](const std::string& package) { return package.size() % 2 == 0; };
  environment.log = [](const std::string&) {};
  for (game::XMLType stage : {game::XMLType::local, game::XMLType::Acount, game::XMLType::Global}) {
    game::ConfigLinks links;
    game::ApplyConfigDocument(document, stage, links, environment);
  }
}

}  // namespace fuzz
