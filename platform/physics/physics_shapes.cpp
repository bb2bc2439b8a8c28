// Native shapes from collider descriptions, scaled by the object's scale.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace engine {

using physics_detail::ColliderSlot;
using physics_detail::ToBt;

namespace {

float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

float MaxOfOthers(Vector3 s, int axis) {
  return axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
}

}  // namespace

bool PhysicsWorld::Impl::BuildShape(ColliderSlot& c, bool forBody) {
  c.shape.reset();
  c.mesh.reset();
  const Collider& col = *c.collider;
  const ShapeDesc d = col.shape();
  const Vector3 ls = col.transform().lossyScale();
  const Vector3 s{std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z)};
  constexpr float kMin = 1e-3f;
  const int axis = std::clamp(d.direction, 0, 2);
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      const Vector3 half = Vector3::Scale(d.size, s) * 0.5f;
      const btVector3 h(std::max(half.x, kMin), std::max(half.y, kMin), std::max(half.z, kMin));
      c.shape = std::make_unique<btBoxShape>(h);
      c.minHalfExtent = std::min({h.x(), h.y(), h.z()});
      break;
    }
    case ShapeDesc::Kind::Sphere: {
      const float r = std::max(d.radius * std::max({s.x, s.y, s.z}), kMin);
      c.shape = std::make_unique<btSphereShape>(r);
      c.minHalfExtent = r;
      break;
    }
    case ShapeDesc::Kind::Capsule: {
      const float r = std::max(d.radius * MaxOfOthers(s, axis), kMin);
      const float h = std::max(d.height * AxisOf(s, axis) - 2 * r, 0.0f);
      if (axis == 0)
        c.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (axis == 1)
        c.shape = std::make_unique<btCapsuleShape>(r, h);
      else
        c.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      c.minHalfExtent = r;
      break;
    }
    case ShapeDesc::Kind::Cylinder: {
      const float r = std::max(d.radius * MaxOfOthers(s, axis), kMin);
      const float hh = std::max(d.height * AxisOf(s, axis) * 0.5f, kMin);
      if (axis == 0)
        c.shape = std::make_unique<btCylinderShapeX>(btVector3(hh, r, r));
      else if (axis == 1)
        c.shape = std::make_unique<btCylinderShape>(btVector3(r, hh, r));
      else
        c.shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, hh));
      c.minHalfExtent = std::min(r, hh);
      break;
    }
    case ShapeDesc::Kind::Mesh:
    case ShapeDesc::Kind::ConvexMesh: {
      static const std::vector<Vector3> kNone;
      static const std::vector<int> kNoIndices;
      const auto& verts = d.vertices ? *d.vertices : kNone;
      const auto& tris = d.triangles ? *d.triangles : kNoIndices;
      const std::string where = "MeshCollider on '" + col.gameObject().name() + "': ";
      std::vector<int> indices = tris;
      if (indices.empty())
        for (int i = 0; i < static_cast<int>(verts.size()); ++i) indices.push_back(i);
      if (verts.size() < 3 || indices.size() < 3 || indices.size() % 3 != 0) {
        engine.log().LogError(where + "needs at least one triangle (index triples)");
        return false;
      }
      for (int i : indices)
        if (i < 0 || i >= static_cast<int>(verts.size())) {
          engine.log().LogError(where + "triangle index " + std::to_string(i) + " is out of range");
          return false;
        }
      const bool convex = d.kind == ShapeDesc::Kind::ConvexMesh || forBody;
      if (forBody && d.kind == ShapeDesc::Kind::Mesh)
        engine.log().LogWarning(where + "a mesh on a rigid body collides as its convex hull");
      if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (Vector3 v : verts) hull->addPoint(ToBt(Vector3::Scale(v, ls)), false);
        hull->recalcLocalAabb();
        c.shape = std::move(hull);
      } else {
        auto mesh = std::make_unique<physics_detail::MeshData>();
        for (Vector3 v : verts) mesh->vertices.push_back(ToBt(Vector3::Scale(v, ls)));
        mesh->indices = std::move(indices);
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh->vertices.size()), const_cast<btScalar*>(&mesh->vertices[0].x()),
            static_cast<int>(sizeof(btVector3)));
        c.shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
        c.mesh = std::move(mesh);
      }
      btVector3 lo, hi;
      c.shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      c.minHalfExtent = std::max(0.05f, static_cast<float>(std::min({half.x(), half.y(), half.z()})));
      break;
    }
  }
  return c.shape != nullptr;
}

}  // namespace engine
