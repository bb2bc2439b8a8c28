#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_events.h"

namespace engine {

void RegisterPhysicsTypes(ClassDb& db) {
  db.Register<Rigidbody, Behaviour>("Rigidbody");
  db.Register<Collider, Behaviour>("Collider");
  db.Register<BoxCollider, Collider>("BoxCollider");
  db.Register<SphereCollider, Collider>("SphereCollider");
  db.Register<CapsuleCollider, Collider>("CapsuleCollider");
  db.Register<CylinderCollider, Collider>("CylinderCollider");
  db.Register<MeshCollider, Collider>("MeshCollider");
  db.Register<TriggerEvents, Behaviour>("TriggerEvents");
}

PhysicsWorld& InstallPhysics(Engine& engine) {
  if (PhysicsWorld* w = FindPhysics(engine)) return *w;
  PhysicsWorld* w = engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
  // Bodies and colliders enabled before the world existed join it now.
  engine.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->enabled()) w->Register(*rb);
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled()) w->Register(*col);
    }
  });
  return *w;
}

}  // namespace engine
