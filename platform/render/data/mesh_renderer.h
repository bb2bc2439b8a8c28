// A primitive shape drawn at its object's transform: a box, a plane, a
// cylinder or a sphere, flat coloured or textured.
#pragma once

#include <string>

#include "platform/engine/class_db.h"
#include "platform/ui/named_enum.h"

namespace engine {

// Unit shapes centred on the object: a 1 m cube, a 1x1 m plane facing up
// (y = 0), a cylinder 1 m across and 1 m tall along y, a sphere 1 m across.
enum class MeshShape { Box, Plane, Cylinder, Sphere };

inline constexpr EnumNames<MeshShape, 4> kMeshShapeNames{{{
    {"Box", MeshShape::Box},
    {"Plane", MeshShape::Plane},
    {"Cylinder", MeshShape::Cylinder},
    {"Sphere", MeshShape::Sphere},
}}};

template <>
struct FieldTraits<MeshShape> : NamedEnumTraits<MeshShape, kMeshShapeNames> {};

class MeshRenderer : public Behaviour {
 public:
  MeshShape shape = MeshShape::Box;
  Color color = Color::white();
  std::string texture;            // assets/textures/<name>.png or .jpg; empty for a flat colour
  Vector3 size = Vector3::one();  // scales the unit shape before the transform
  float textureTile = 0;          // metres per repeat of the texture across x and z; 0 stretches it once

  static void Bind(ClassBuilder<MeshRenderer>& c) {
    c.field("shape", &MeshRenderer::shape, "Box, Plane, Cylinder or Sphere");
    c.field("color", &MeshRenderer::color, "colour, multiplied with the texture");
    c.field("texture", &MeshRenderer::texture, "texture name under assets/textures, or empty");
    c.field("size", &MeshRenderer::size, "size of the shape in metres before the transform");
    c.field("textureTile", &MeshRenderer::textureTile, "metres per texture repeat along x and z, 0 to stretch");
  }
};

}  // namespace engine
