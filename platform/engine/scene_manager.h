// The loaded scenes (the kept-objects scene first), the build list with its
// aliases, scene load and unload requests, and prefab resources.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/scene.h"

namespace engine {

class Engine;
class GameObject;
struct EngineParts;

class SceneManager {
 public:
  SceneManager(Engine& engine, EngineParts& parts);

  // Reads assets/build.json; returns an error text or empty.
  std::string LoadBuildList();
  const std::vector<std::string>& buildList() const { return buildList_; }
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::map<std::string, std::string, std::less<>>& aliases() const { return aliases_; }

  // Queues a load or unload for the end of the frame.
  std::shared_ptr<AsyncOperation> RequestLoad(const std::string& nameOrIndex, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> RequestUnload(const std::string& name);
  void RunRequests();
  // Loads now; returns an error text, or empty when the scene is loaded.
  std::string LoadNow(const std::string& nameOrIndex, LoadSceneMode mode);

  Scene* active() const { return active_; }
  void SetActive(Scene* scene) { active_ = scene; }
  Scene* kept() const { return kept_; }
  Scene* GetByName(std::string_view name) const;
  int count() const { return static_cast<int>(scenes_.size()) - 1; }
  Scene* GetAt(int index) const;
  Scene* Create(std::string name, std::string path, int buildIndex);
  void DontDestroyOnLoad(GameObject& object);

  // Every object of the loaded scenes, depth first in scene order.
  void ForEachObject(const std::function<void(GameObject&)>& f) const;
  GameObject* FindByPath(std::string_view path) const;

  GameObject* LoadResource(const std::string& name);
  // A destroyed object is no longer a resource.
  void ForgetResource(const GameObject& object);
  std::vector<std::unique_ptr<Scene>> TakeDeadScenes() { return std::move(deadScenes_); }

  static void AddRoot(GameObject& object, Scene* scene);
  static void RemoveRoot(GameObject& object);

 private:
  struct Request {
    enum class Kind { Load, Unload } kind;
    std::string scene;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
  };

  std::string Execute(const Request& r);
  std::string Unload(const Request& r);
  std::string ResolveName(const std::string& nameOrIndex, int* buildIndex) const;
  void UnloadObjects(Scene& scene);
  void Remove(Scene* scene);
  static void MoveToScene(GameObject& root, Scene* scene);

  Engine& engine_;
  EngineParts& parts_;
  std::vector<std::unique_ptr<Scene>> scenes_;      // [0] is the kept-objects scene
  std::vector<std::unique_ptr<Scene>> deadScenes_;  // removed this frame, released at its end
  Scene* active_ = nullptr;
  Scene* kept_ = nullptr;
  int nextHandle_ = 1;
  std::vector<std::string> buildList_;
  std::map<std::string, std::string, std::less<>> aliases_;
  std::vector<Request> requests_;
  std::unordered_map<std::string, GameObject*> resources_;
  std::vector<std::string> loadingResources_;  // prefabs being read, innermost last
};

}  // namespace engine
