// A loaded model: its node tree, its triangle meshes (one per glTF
// primitive, each with one material) and its decoded base-colour images.
// Plain data, no GL; the window renderer uploads it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/media/texture.h"
#include "platform/render/matrix.h"
#include "platform/render/mesh_builder.h"

namespace engine {

struct ModelPrimitive {
  MeshData mesh;
  Color baseColor = Color::white();
  int image = -1;  // index into ModelData::images, -1 for none
  bool doubleSided = false;  // faces turned away are drawn too
};

struct ModelNode {
  std::string name;
  Mat4 local;                   // relative to the parent node
  std::vector<int> primitives;  // indexes into ModelData::primitives
  std::vector<int> children;
};

struct ModelData {
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the scene's top nodes
  std::vector<ModelPrimitive> primitives;
  std::vector<TextureRef> images;
};

// One primitive to draw and where, relative to the drawn node.
struct ModelPart {
  int primitive = 0;
  Mat4 transform;
};

// The primitives under `node` (every root when empty), with transforms
// relative to that node: the node's own placement is left out, so the
// object that draws it decides where it stands. Empty when no node has the name.
std::vector<ModelPart> FlattenModel(const ModelData& model, const std::string& node);

}  // namespace engine
