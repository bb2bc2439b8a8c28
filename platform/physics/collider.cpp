#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::~Collider() { ForgetInPhysics(*this); }
void Collider::OnEnable() { JoinPhysics(*this, "Collider"); }
void Collider::OnDisable() { LeavePhysics(*this); }
void Collider::ShapeChanged() { RebuildInPhysics(*this); }

void Collider::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 value) {
  center_ = value;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->slot()) return rb;
  return nullptr;
}

void Collider::Bind(ClassBuilder<Collider>& c) {
  c.property("isTrigger", &Collider::SetIsTrigger, "reports enter/exit instead of blocking");
  c.property("center", &Collider::SetCenter, "shape offset from the object's origin, local units");
}

void BoxCollider::SetSize(Vector3 value) {
  size_ = value;
  ShapeChanged();
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.size = size_;
  return d;
}

void BoxCollider::Bind(ClassBuilder<BoxCollider>& c) {
  c.property("size", &BoxCollider::SetSize, "full size of the box, local units");
}

void SphereCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.radius = radius_;
  return d;
}

void SphereCollider::Bind(ClassBuilder<SphereCollider>& c) {
  c.property("radius", &SphereCollider::SetRadius, "radius, local units");
}

void AxialCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}
void AxialCollider::SetHeight(float value) {
  height_ = value;
  ShapeChanged();
}
void AxialCollider::SetDirection(int axis) {
  direction_ = axis;
  ShapeChanged();
}

ShapeDesc AxialCollider::shape() const {
  ShapeDesc d;
  d.kind = kind_;
  d.radius = radius_;
  d.height = height_;
  d.direction = direction_;
  return d;
}

void CapsuleCollider::Bind(ClassBuilder<CapsuleCollider>& c) {
  c.property("radius", &CapsuleCollider::SetRadius, "radius of the caps, local units");
  c.property("height", &CapsuleCollider::SetHeight, "total height including the caps");
  c.property("direction", &CapsuleCollider::SetDirection, "axis: 0 x, 1 y, 2 z");
}

void CylinderCollider::Bind(ClassBuilder<CylinderCollider>& c) {
  c.property("radius", &CylinderCollider::SetRadius, "radius, local units");
  c.property("height", &CylinderCollider::SetHeight, "height along the axis");
  c.property("direction", &CylinderCollider::SetDirection, "axis: 0 x, 1 y, 2 z");
}

void MeshCollider::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  ShapeChanged();
}
void MeshCollider::SetTriangles(std::vector<int> t) {
  triangles_ = std::move(t);
  ShapeChanged();
}
void MeshCollider::SetConvex(bool value) {
  convex_ = value;
  ShapeChanged();
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc d;
  d.kind = convex_ ? ShapeDesc::Kind::ConvexMesh : ShapeDesc::Kind::Mesh;
  d.vertices = &vertices_;
  d.triangles = &triangles_;
  return d;
}

void MeshCollider::Bind(ClassBuilder<MeshCollider>& c) {
  c.property("vertices", &MeshCollider::SetVertices, "vertex positions, local units");
  c.property("triangles", &MeshCollider::SetTriangles, "index triples; empty: consecutive vertices");
  c.property("convex", &MeshCollider::SetConvex, "collide as the convex hull of the vertices");
}

}  // namespace engine
