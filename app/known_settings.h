// Every setting the game reads, with its type, range, default and meaning:
// the one table the settings files and --set are checked against, and what
// `game --help-settings` prints. A new setting is one row here.
#pragma once

#include <span>
#include <string>

#include "platform/engine/settings.h"

namespace game::app {

std::span<const engine::SettingRule> KnownSettings();

// The table for a terminal: a header, then one line per setting.
std::string KnownSettingsText();

}  // namespace game::app
