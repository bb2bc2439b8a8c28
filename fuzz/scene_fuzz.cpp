// Scene and prefab text through the loader with every class the game
// registers; prefabs resolve from the shipped assets. Anything wrong must end
// as one load error.
#include "app/game_setup.h"
#include "fuzz/fuzz_input.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::EngineOptions options;
  options.assetsPath = GAME_SOURCE_DIR "/assets";
  engine::Engine e(options);
  game::app::RegisterAllTypes(e.classDb());
  try {
    // The exact bytes, with nothing after them: a read past the end is a finding.
    engine::SceneLoader(e).LoadText(fuzz::Bytes(data, size), nullptr, "fuzz");
  } catch (const engine::SceneLoadError&) {
  }
  return 0;
}
