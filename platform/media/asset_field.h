// Scene fields that name an asset file: null or "" for none, otherwise the
// asset is loaded (once, through its library) and a missing or broken file is
// a load error naming the asset.
#pragma once

#include <string>

#include "platform/engine/class_db.h"

namespace engine {

// load(name, &error) returns the asset or null with an error text.
template <class AssetRef, class Load>
void NamedAssetFromJson(AssetRef& v, const FieldSource& s, const char* kind, Load load) {
  const std::string name = s.IsNull() ? std::string() : s.AsString();
  if (name.empty()) {
    v = nullptr;
    return;
  }
  std::string error;
  v = load(name, &error);
  if (!v) s.Fail(std::string(kind) + " '" + name + "': " + error);
}

}  // namespace engine
