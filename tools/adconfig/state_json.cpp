#include "tools/adconfig/state_json.h"

#include <nlohmann/json.hpp>

#include "ads/config/ad_ids.h"

namespace adconfig {

std::string ConfigStateJson(const game::ConfigLinks& links) {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  game::AdIDs::ForEachField([&state](const char* name, const auto& field) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      state[name] = field ? nlohmann::ordered_json(*field) : nlohmann::ordered_json(nullptr);
    } else {
      state[name] = field;
    }
  });
  for (const game::NamedLink& link : game::kFullscreenLinks) state[std::string(link.name)] = links.*link.member;
  for (const game::NamedLink& link : game::kIconLinks) state[std::string(link.name)] = links.*link.member;
  state["Game_UR"] = links.Game_UR;
  state["Account_UR"] = links.Account_UR;
  return state.dump(2) + "\n";
}

}  // namespace adconfig
