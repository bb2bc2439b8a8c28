// An engine with physics installed and helpers that build bodies, colliders
// and zones in code.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {

// Records the physics notifications its object receives.
class Recorder : public engine::Behaviour {
 public:
  std::vector<std::string> calls;          // "enter Other", "exit Other", "hit Other"
  std::vector<std::string> tags;           // tag of the other object, per call
  std::vector<engine::Rigidbody*> bodies;  // attached body of the other collider, per call
  void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    calls.push_back("hit " + c.gameObject->name());
    tags.push_back(c.gameObject->tag());
    bodies.push_back(c.rigidbody);
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

 private:
  void Note(const char* what, engine::Collider& other) {
    calls.push_back(std::string(what) + " " + other.gameObject().name());
    tags.push_back(other.tag());
    bodies.push_back(other.attachedRigidbody());
  }
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  PhysicsTest() {
    engine::RegisterPhysicsTypes(engine.classDb());
    engine.classDb().Register<Recorder, engine::Behaviour>("Recorder");
    world = &engine::InstallPhysics(engine);
  }

  engine::GameObject* Object(const std::string& name, engine::Vector3 position) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(position);
    return o;
  }
  engine::BoxCollider* Box(engine::GameObject* o, engine::Vector3 size, bool trigger = false) {
    auto* c = o->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  // A static box whose top face is at y = 0.
  engine::GameObject* Ground() {
    engine::GameObject* g = Object("Ground", {0, -0.5f, 0});
    Box(g, {200, 1, 200});
    return g;
  }
  engine::Rigidbody* Body(engine::GameObject* o, float mass = 1, bool gravity = true) {
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    return rb;
  }
  // A static trigger zone with a recorder.
  Recorder* Zone(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
    engine::GameObject* z = Object(name, position);
    z->SetTag("Zone");
    Box(z, size, true);
    return z->AddComponent<Recorder>();
  }

  engine::PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
