// A glTF model drawn at its object's transform: the whole model, or one of
// its nodes (with that node's children) so a prefab can put each wheel of a
// vehicle model on its own object. Loaded only by the window renderer.
#pragma once

#include <string>

#include "platform/engine/class_db.h"

namespace engine {

class ModelRenderer : public Behaviour {
 public:
  std::string model;              // assets/models/<name>.gltf
  std::string node;               // a node of the model to draw, or empty for all of it
  Color color = Color::white();   // multiplied with the model's own colours
  Vector3 size = Vector3::one();  // scales the model before the transform

  static void Bind(ClassBuilder<ModelRenderer>& c) {
    c.field("model", &ModelRenderer::model, "model name under assets/models");
    c.field("node", &ModelRenderer::node, "node of the model to draw (its own placement is left out), or empty");
    c.field("color", &ModelRenderer::color, "tint multiplied with the model's colours");
    c.field("size", &ModelRenderer::size, "scale of the model before the transform");
  }
};

}  // namespace engine
