#include "platform/render/run_windowed.h"

#include <stb/stb_image_write.h>

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/render/mixer_audio.h"
#include "platform/render/window.h"

namespace engine {

std::string WritePng(const std::filesystem::path& file, const Texture& image) {
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
    return "cannot write " + file.string();
  return {};
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(engine, options);
  } catch (const std::exception& e) {
    engine.log().LogError(std::string("window: ") + e.what());
    return 1;
  }
  if (options.audio) InstallMixerAudio(engine);
  const double start = engine.time().realtimeSinceStartup;
  while (window->PollEvents()) {
    if (options.beforeFrame && !options.beforeFrame(engine)) break;
    if (options.holdFrame && options.holdFrame(engine)) {
      window->Render();
      window->Present();
      continue;
    }
    engine.Step();
    window->Render();
    const bool timeUp = options.seconds ? engine.time().realtimeSinceStartup - start >= *options.seconds - 1e-9
                                        : options.screenshot.has_value();
    if (timeUp || engine.quitRequested()) {
      if (options.screenshot) {
        if (const std::string err = WritePng(*options.screenshot, *window->Capture()); !err.empty()) {
          engine.log().LogError("screenshot: " + err);
          return 1;
        }
        engine.log().Log("screenshot written to " + options.screenshot->string());
      }
      break;
    }
    window->Present();
  }
  return 0;
}

}  // namespace engine
