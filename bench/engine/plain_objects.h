// The baseline of the update benchmark: objects with a virtual update whose
// class is defined in another file, so the loop makes real virtual calls (the
// compiler cannot see a single target and inline it), as an engine's does.
#pragma once

#include <memory>

namespace bench {

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};

std::unique_ptr<PlainBase> MakePlainObject();

}  // namespace bench
