#include "platform/render/data/camera.h"

#include "platform/engine/engine.h"

namespace engine {

Camera* FindMainCamera(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (!best || c->depth > best->depth ||
        (c->depth == best->depth && c->CompareTag("MainCamera") && !best->CompareTag("MainCamera")))
      best = c;
  }
  return best;
}

}  // namespace engine
