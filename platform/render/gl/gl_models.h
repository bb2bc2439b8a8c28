// GPU copies of the glTF models scenes name (assets/models/<name>.gltf),
// loaded on first use and kept for the window's life; a model that does not
// load is logged once and then drawn as nothing. Internal to platform/render.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/gl/gl_mesh.h"
#include "platform/render/gl/gl_textures.h"
#include "platform/render/matrix.h"
#include "platform/render/model/model_data.h"

namespace engine {
class Engine;
}

namespace engine::gl {

struct ModelDrawPart {
  const GpuMesh* mesh = nullptr;
  GLuint texture = 0;
  Color color;
  bool doubleSided = false;
  Mat4 transform;  // relative to the drawn node
};

class Models {
 public:
  Models(const Api& gl, Textures& textures) : gl_(gl), textures_(textures) {}
  ~Models();
  Models(const Models&) = delete;
  Models& operator=(const Models&) = delete;

  // What to draw for `node` of `model` (all of it when node is empty);
  // empty when the model or the node is missing.
  const std::vector<ModelDrawPart>& Parts(Engine& engine, const std::string& model, const std::string& node);

 private:
  struct Loaded {
    bool ok = false;
    ModelData data;
    std::vector<GpuMesh> meshes;   // one per primitive
    std::vector<GLuint> textures;  // one per primitive, 0 for none
    std::vector<Color> colors;
    std::vector<bool> doubleSided;
  };
  Loaded& Load(Engine& engine, const std::string& model);

  const Api& gl_;
  Textures& textures_;
  std::map<std::string, Loaded> models_;
  std::map<std::pair<std::string, std::string>, std::vector<ModelDrawPart>> parts_;
};

}  // namespace engine::gl
