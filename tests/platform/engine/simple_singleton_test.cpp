// The single-instance base: found or created once, a duplicate destroys its
// own object; FindOrCreate names the object as asked.
#include "platform/engine/simple_singleton.h"

#include "tests/support/engine_fixture.h"

namespace {

using SimpleSingletonTest = testing_support::EngineTest;

class Tally : public engine::SimpleSingleton<Tally> {};

TEST_F(SimpleSingletonTest, FindsOrCreatesOneAndADuplicateDestroysItsOwnObject) {
  engine.classDb().Register<Tally, engine::Behaviour>("Tally");
  Tally* created = Tally::Instance(engine);
  EXPECT_EQ(created->gameObject().name(), "Tally");
  EXPECT_EQ(Tally::Instance(engine), created);

  auto* second = engine.CreateGameObject("Another");
  second->AddComponent<Tally>();
  engine.Step();
  EXPECT_EQ(engine.FindByPath("Another"), nullptr) << "the duplicate's whole object is gone";
  EXPECT_EQ(Tally::Instance(engine), created);

  engine.Destroy(&created->gameObject());
  engine.Step();
  Tally::instance = nullptr;
  auto* placed = engine.CreateGameObject("Placed")->AddComponent<Tally>();
  Tally::instance = nullptr;  // as if nothing had asked yet
  EXPECT_EQ(Tally::Instance(engine), placed) << "found in the loaded scenes";
}

class Keeper : public engine::Behaviour {};

TEST_F(SimpleSingletonTest, FindOrCreateKeepsTheRegisteredOneAndNamesANewObjectAsAsked) {
  engine.classDb().Register<Keeper, engine::Behaviour>("Keeper");
  engine::Ref<Keeper> instance;
  Keeper* created = engine::FindOrCreate(engine, instance, "KeeperSingleton");
  EXPECT_EQ(created->gameObject().name(), "KeeperSingleton");
  EXPECT_EQ(instance.get(), created);
  engine.CreateGameObject("Other")->AddComponent<Keeper>();
  EXPECT_EQ(engine::FindOrCreate(engine, instance, "KeeperSingleton"), created) << "the registered one first";
}

}  // namespace
