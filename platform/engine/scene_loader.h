// Builds objects from scene and prefab files (JSON).
//
//   {"objects": [
//     {"id": "truck", "name": "Truck", "tag": "Player", "active": true,
//      "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"type": "Rigidbody", "enabled": true, "fields": {"mass": 1200}}],
//      "children": [ ... ]},
//     {"prefab": "Barrier", "id": "b1", "position": [3, 0, 0],
//      "overrides": [{"path": "Arm", "active": false},
//                    {"path": "", "type": "Barrier", "fields": {"speed": 2}}]}]}
//
// Object references in fields are ids of the same file, "/Root/Child" paths
// from its roots, or "prefab:Name" for a prefab resource. Nothing is awake
// until the caller activates the returned roots, so every Awake and OnEnable
// of a file runs after all of its objects and fields are in place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/id_table.h"

namespace engine {

class Engine;
class Scene;

class LoadContext {
 public:
  LoadContext(Engine& engine, std::string fileLabel) : engine_(engine), file_(std::move(fileLabel)) {}
  Engine& engine() const { return engine_; }
  const std::string& file() const { return file_; }
  GameObject* Resolve(const std::string& reference, const std::string& where) const;

  IdTable ids;
  std::vector<GameObject*> roots;

 private:
  Engine& engine_;
  std::string file_;
};

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  // Builds the file's objects, inactive in the hierarchy, as roots of `scene`
  // (or as templates when scene is null). Throws SceneLoadError; on error no
  // object of the file is left behind.
  std::vector<GameObject*> LoadFile(const std::filesystem::path& file, Scene* scene, const std::string& label);
  std::vector<GameObject*> LoadText(std::string_view text, Scene* scene, const std::string& label);

 private:
  Engine& engine_;
};

}  // namespace engine
