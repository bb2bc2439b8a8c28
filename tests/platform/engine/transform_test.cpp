#include "tests/support/engine_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST(MathTest, EulerRoundTripsAndRotatesLikeTheEngine) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},
      {{0, 180, 0}, {0, 0, -1}},
      {{30, 45, 10}, Quaternion::Euler(30, 45, 10) * Vector3::forward()},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::Euler(c.euler);
    ExpectNear(q * Vector3::forward(), c.forward, "forward");
    const Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.01f);
  }
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}, "move");
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0}, "no overshoot");
}

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, HierarchyWorldPoseLookAtAndFind) {
  auto* parent = engine.CreateGameObject("P");
  auto* child = engine.CreateGameObject("C");
  auto* grandchild = engine.CreateGameObject("G");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 2});
  ExpectNear(child->transform().position(), {12, 0, 0}, "child world");
  grandchild->transform().SetPosition({0, 5, 0});
  grandchild->transform().SetParent(&child->transform());  // keeps its world pose
  ExpectNear(grandchild->transform().position(), {0, 5, 0}, "kept world");
  EXPECT_EQ(parent->transform().Find("C/G"), &grandchild->transform());
  EXPECT_EQ(parent->transform().GetChild(0), &child->transform());
  EXPECT_EQ(engine.Find("P/C/G"), grandchild);
  auto* looker = engine.CreateGameObject("L");
  looker->transform().LookAt(Vector3{0, 0, -5});
  ExpectNear(looker->transform().forward(), {0, 0, -1}, "look at");
  parent->SetActive(false);
  EXPECT_FALSE(grandchild->activeInHierarchy());
  EXPECT_EQ(engine.Find("G"), nullptr);
}

}  // namespace
