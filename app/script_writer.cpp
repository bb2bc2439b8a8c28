#include "app/script_writer.h"

#include <cerrno>
#include <cstring>

#include "platform/engine/engine.h"

namespace game::app {

ScriptWriter::ScriptWriter(engine::Engine& engine, const std::string& path) : engine_(engine) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error_ = "cannot write " + path + ": " + std::strerror(errno);
    return;
  }
  std::fputs("# input written by --write-script; play it with --script\n", file_);
  listener_ = engine::PlayerInput::Of(engine).AddListener([this](const engine::InputEvent& e) { Write(e); });
}

ScriptWriter::~ScriptWriter() {
  if (listener_) engine::PlayerInput::Of(engine_).RemoveListener(listener_);
  if (file_) std::fclose(file_);
}

double ScriptWriter::Due() const {
  // A script line runs before the frame whose real time has reached it:
  // input given inside frame N is due before frame N starts, input given
  // between frames before the next one.
  const double now = engine_.time().realtimeSinceStartup;
  const double step = engine_.options().frameStep;
  return std::max(0.0, inFrame_ ? now - 1.5 * step : now - 0.5 * step);
}

void ScriptWriter::Write(const engine::InputEvent& e) {
  using Kind = engine::InputEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      std::fprintf(file_, "%.6f key %s %s\n", Due(), e.kind == Kind::KeyDown ? "down" : "up", e.key.c_str());
      break;
    case Kind::PointerDown:
      downAt_[e.pointer] = {e.x, e.y};
      break;
    case Kind::PointerUp:
      if (auto it = downAt_.find(e.pointer); it != downAt_.end()) {
        std::fprintf(file_, "%.6f tap %.1f %.1f\n", Due(), it->second.x, it->second.y);
        downAt_.erase(it);
      }
      break;
    case Kind::Focus:
      std::fprintf(file_, "%.6f focus %s\n", Due(), e.focused ? "returned" : "lost");
      break;
    default:
      break;
  }
  std::fflush(file_);
}

}  // namespace game::app
