#include "app/window_layer.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/render/window_module.h"

namespace game::app {

int RunInWindow(engine::Engine& engine, const engine::WindowOptions& options) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto module = (ec ? std::filesystem::path(".") : self.parent_path()) / kWindowModuleFile;
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "game: cannot open the window layer %s: %s\n", module.c_str(), ::dlerror());
    return 1;
  }
  auto entry = reinterpret_cast<WindowEntry>(::dlsym(handle, kWindowEntryName));
  if (!entry) {
    std::fprintf(stderr, "game: the window layer %s has no %s\n", module.c_str(), kWindowEntryName);
    return 1;
  }
  // Kept open: objects the window made may outlive this call until exit.
  return entry(&engine, &options);
}

}  // namespace game::app
