// Scenes: a named set of root objects loaded from a scene file.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }  // -1 when not in the build list
  bool isLoaded() const { return loaded_; }
  int handle() const { return handle_; }
  int rootCount() const { return static_cast<int>(roots_.size() - removed_); }
  const std::vector<GameObject*>& GetRootGameObjects() const {
    Compact();
    return roots_;
  }

 private:
  friend class SceneManager;
  // Removing a root nulls its slot (a scene of thousands unloads in linear
  // time); the list is compacted when it is read or half of it is holes.
  void Compact() const;
  std::string name_;
  std::string path_;
  int buildIndex_ = -1;
  int handle_ = 0;
  bool loaded_ = true;
  mutable std::vector<GameObject*> roots_;
  mutable size_t removed_ = 0;
};

// Progress of an asynchronous load or unload.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  bool failed = false;
};

}  // namespace engine
