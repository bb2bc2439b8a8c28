// Colliders: the shapes of an object in the physics world.
//
// A collider belongs to the nearest Rigidbody on its object or an ancestor
// (its attached body) and moves with it; without one it is static. A trigger
// collider (isTrigger) blocks nothing and reports OnTriggerEnter/Exit
// instead; a pair reports only when at least one side has a body (see
// platform/physics/README.md for the full rules).
//
// Sizes are in the object's local units and follow its scale at the time
// the shape is built; changing a size through a setter rebuilds the shape.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/physics/native_handle.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
}

// A plain description of a shape, read by the physics world.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Mesh, ConvexMesh };
  Kind kind = Kind::Box;
  Vector3 size = Vector3::one();                   // box: full size
  float radius = 0.5f;                             // sphere, capsule, cylinder
  float height = 1.0f;                             // capsule (caps included), cylinder
  int direction = 1;                               // capsule/cylinder axis: 0 x, 1 y, 2 z
  const std::vector<Vector3>* vertices = nullptr;  // mesh
  const std::vector<int>* triangles = nullptr;     // mesh; empty: vertices are consecutive triangles
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // Offset of the shape from the object's origin, local units.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 value);

  // The body this collider belongs to, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  // Registered in a physics world (enabled on an active object).
  bool isRegistered() const { return static_cast<bool>(slot_); }

  virtual ShapeDesc shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(ClassBuilder<Collider>& c);

  physics_detail::ColliderSlot* slot() const { return slot_.get(); }
  void SetSlot(physics_detail::ColliderSlot* s) { slot_.set(s); }

 protected:
  // Rebuilds the native shape after a size change.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
  Vector3 center_;
  NativeHandle<physics_detail::ColliderSlot> slot_;
};

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 value);
  ShapeDesc shape() const override;
  static void Bind(ClassBuilder<BoxCollider>& c);

 private:
  Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  ShapeDesc shape() const override;
  static void Bind(ClassBuilder<SphereCollider>& c);

 private:
  float radius_ = 0.5f;
};

// A cylinder with half-sphere caps; height includes the caps.
// A shape round about one axis (0 x, 1 y, 2 z): a radius and a height along
// the axis. Capsules count the caps in their height.
class AxialCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  void SetDirection(int axis);
  ShapeDesc shape() const override;

 protected:
  AxialCollider(ShapeDesc::Kind kind, float height) : kind_(kind), height_(height) {}

 private:
  ShapeDesc::Kind kind_;
  float radius_ = 0.5f;
  float height_;
  int direction_ = 1;
};

class CapsuleCollider : public AxialCollider {
 public:
  CapsuleCollider() : AxialCollider(ShapeDesc::Kind::Capsule, 2.0f) {}
  static void Bind(ClassBuilder<CapsuleCollider>& c);
};

class CylinderCollider : public AxialCollider {
 public:
  CylinderCollider() : AxialCollider(ShapeDesc::Kind::Cylinder, 1.0f) {}
  static void Bind(ClassBuilder<CylinderCollider>& c);
};

// A triangle mesh from a vertex list (local units). Static geometry only:
// on a rigid body, or with `convex` set, its convex hull is used instead.
class MeshCollider : public Collider {
 public:
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> v);
  // Index triples into vertices; empty means vertices are consecutive triangles.
  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<int> t);
  bool convex() const { return convex_; }
  void SetConvex(bool value);
  ShapeDesc shape() const override;
  static void Bind(ClassBuilder<MeshCollider>& c);

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

}  // namespace engine
