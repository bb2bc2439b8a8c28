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

// A system watching some transforms hears of each change above or at them,
// once until it looks, and nothing of the rest of the world.
TEST_F(TransformTest, WatchedTransformsListTheirChangesOnce) {
  auto* root = engine.CreateGameObject("Root");
  auto* mid = engine.CreateGameObject("Mid");
  auto* leaf = engine.CreateGameObject("Leaf");
  auto* elsewhere = engine.CreateGameObject("Elsewhere");
  mid->transform().SetParent(&root->transform());
  leaf->transform().SetParent(&mid->transform());
  leaf->transform().Watch();
  std::vector<engine::Ref<engine::Transform>> changed;
  auto names = [&] {
    engine.TakeChangedTransforms(changed);
    std::vector<std::string> out;
    for (const auto& t : changed) {
      if (!t) continue;
      std::string visited;
      t->ForEachWatched([&](engine::Transform& w) { visited += w.gameObject().name(); });
      out.push_back(t->gameObject().name() + ">" + visited);
    }
    return out;
  };
  using List = std::vector<std::string>;
  EXPECT_EQ(names(), List{});
  root->transform().SetPosition({1, 0, 0});
  root->transform().SetRotation(Quaternion::Euler(0, 30, 0));
  leaf->transform().SetLocalScale({2, 2, 2});
  elsewhere->transform().SetPosition({5, 0, 0});
  EXPECT_EQ(names(), (List{"Root>Leaf", "Leaf>Leaf"}));
  EXPECT_EQ(names(), List{});
  // Moved out from under Root: Root's changes no longer concern it.
  mid->transform().SetParent(&elsewhere->transform());
  root->transform().SetPosition({2, 0, 0});
  elsewhere->transform().SetPosition({6, 0, 0});
  EXPECT_EQ(names(), (List{"Mid>Leaf", "Elsewhere>Leaf"}));
  // A destroyed transform on the list tests false; its parent stops listing.
  leaf->transform().SetPosition({0, 1, 0});
  engine.DestroyImmediate(leaf);
  elsewhere->transform().SetPosition({7, 0, 0});
  engine.TakeChangedTransforms(changed);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_FALSE(changed[0]);
  // Unwatched: silent.
  auto* other = engine.CreateGameObject("Other");
  other->transform().Watch();
  other->transform().Unwatch();
  other->transform().SetPosition({1, 1, 1});
  EXPECT_EQ(names(), List{});
}

}  // namespace
