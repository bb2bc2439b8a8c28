#pragma once

#include <string>

#include "ads/config/config_links.h"

namespace adconfig {

// The whole AdIDs record (every member, in declaration order; unset
// properties as null) followed by the reader's link properties, as one
// indented JSON object.
std::string ConfigStateJson(const game::ConfigLinks& links);

}  // namespace adconfig
