// Every triangle the renderer draws winds counter-clockwise about its
// outward normal (the glTF rule): the window leaves out faces turned away,
// so a triangle wound the other way would vanish from the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/mesh_builder.h"
#include "platform/render/model/gltf_loader.h"

namespace {

namespace fs = std::filesystem;

// Triangles whose winding points against their vertex normals (those of no
// area, such as the ones that meet at a sphere's pole, cannot be seen).
int InwardTriangles(const engine::MeshData& mesh) {
  int inward = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const engine::MeshVertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                      &mesh.vertices[mesh.indices[i + 2]]};
    auto p = [&](int k) { return engine::Vector3{v[k]->position[0], v[k]->position[1], v[k]->position[2]}; };
    const engine::Vector3 n{v[0]->normal[0] + v[1]->normal[0] + v[2]->normal[0],
                            v[0]->normal[1] + v[1]->normal[1] + v[2]->normal[1],
                            v[0]->normal[2] + v[1]->normal[2] + v[2]->normal[2]};
    const engine::Vector3 winding = engine::Vector3::Cross(p(1) - p(0), p(2) - p(0));
    inward += winding.magnitude() > 1e-6f && engine::Vector3::Dot(winding, n) < 0;
  }
  return inward;
}

TEST(MeshWinding, ShapesAndShippedModelsWindOutwards) {
  for (engine::MeshShape shape : {engine::MeshShape::Box, engine::MeshShape::Plane, engine::MeshShape::Cylinder,
                                  engine::MeshShape::Sphere}) {
    const engine::MeshData mesh = engine::BuildMesh(shape);
    EXPECT_EQ(InwardTriangles(mesh), 0) << "shape " << static_cast<int>(shape);
  }
  int models = 0;
  for (const auto& f : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "assets" / "models")) {
    if (f.path().extension() != ".gltf") continue;
    engine::ModelLoad load = engine::LoadGltfFile(f.path());
    ASSERT_TRUE(load.model) << load.error;
    for (const engine::ModelPrimitive& p : load.model->primitives)
      EXPECT_EQ(InwardTriangles(p.mesh), 0) << f.path().filename();
    ++models;
  }
  EXPECT_GT(models, 0);
}

}  // namespace
