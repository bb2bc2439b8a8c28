// The plain records of the objective lists: what an objective opens and,
// where flagged, closes again. Two families of the same shape: Objectives /
// ObjectAssociated for Activity, Mission / Objective / AssociateObject for
// ObjectiveHandler. Scene data:
//   {"ObjectiveType": 0, "AssociatedObjects": [{"DeActivateAfterCompletion": true, "AssociatedObject": "id"}]}
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/class_db.h"

namespace game {

enum class ObjectiveTypes : int32_t { kill = 0, rescue = 1, secure = 2 };
enum class Typeofobjective : int32_t { kill = 0, rescue = 1, secure = 2 };

struct AssociateObject {
  bool DeActivateAfterCompletion = false;
  engine::Ref<engine::GameObject> AssociatedObject;  // may be empty
};

struct Objective {
  ObjectiveTypes ObjectiveType = ObjectiveTypes::kill;
  std::vector<AssociateObject> AssociatedObjects;
};

struct Mission {
  std::vector<Objective> Objectives;
};

struct ObjectAssociated {
  bool DeActivateAfterCompletion = false;
  engine::Ref<engine::GameObject> AssociatedObject;  // may be empty
};

struct Objectives {
  Typeofobjective ObjectiveType = Typeofobjective::kill;
  std::vector<ObjectAssociated> AssociatedObjects;
};

}  // namespace game

namespace engine {

namespace objective_detail {
template <class Entry>
void EntryFromJson(Entry& e, const FieldSource& s) {
  if (!s.IsObject()) s.Fail("expected an object with AssociatedObject");
  if (s.Has("DeActivateAfterCompletion")) e.DeActivateAfterCompletion = s["DeActivateAfterCompletion"].AsBool();
  if (s.Has("AssociatedObject")) e.AssociatedObject = s["AssociatedObject"].AsObject();
}
template <class Entry>
void EntryRemap(Entry& e, const RemapTable& t) {
  if (e.AssociatedObject) e.AssociatedObject = t.Find(e.AssociatedObject.get());
}
template <class Holder>
void ObjectiveFromJson(Holder& o, const FieldSource& s) {
  if (!s.IsObject()) s.Fail("expected an object with AssociatedObjects");
  if (s.Has("ObjectiveType")) FieldTraits<decltype(o.ObjectiveType)>::FromJson(o.ObjectiveType, s["ObjectiveType"]);
  if (s.Has("AssociatedObjects"))
    FieldTraits<decltype(o.AssociatedObjects)>::FromJson(o.AssociatedObjects, s["AssociatedObjects"]);
}
}  // namespace objective_detail

template <>
struct FieldTraits<game::AssociateObject> {
  static constexpr const char* kName = "AssociateObject";
  static void FromJson(game::AssociateObject& v, const FieldSource& s) { objective_detail::EntryFromJson(v, s); }
  static void Remap(game::AssociateObject& v, const RemapTable& t) { objective_detail::EntryRemap(v, t); }
};

template <>
struct FieldTraits<game::ObjectAssociated> {
  static constexpr const char* kName = "ObjectAssociated";
  static void FromJson(game::ObjectAssociated& v, const FieldSource& s) { objective_detail::EntryFromJson(v, s); }
  static void Remap(game::ObjectAssociated& v, const RemapTable& t) { objective_detail::EntryRemap(v, t); }
};

template <>
struct FieldTraits<game::Objective> {
  static constexpr const char* kName = "Objective";
  static void FromJson(game::Objective& v, const FieldSource& s) { objective_detail::ObjectiveFromJson(v, s); }
  static void Remap(game::Objective& v, const RemapTable& t) {
    FieldTraits<std::vector<game::AssociateObject>>::Remap(v.AssociatedObjects, t);
  }
};

template <>
struct FieldTraits<game::Objectives> {
  static constexpr const char* kName = "Objectives";
  static void FromJson(game::Objectives& v, const FieldSource& s) { objective_detail::ObjectiveFromJson(v, s); }
  static void Remap(game::Objectives& v, const RemapTable& t) {
    FieldTraits<std::vector<game::ObjectAssociated>>::Remap(v.AssociatedObjects, t);
  }
};

template <>
struct FieldTraits<game::Mission> {
  static constexpr const char* kName = "Mission";
  static void FromJson(game::Mission& v, const FieldSource& s) {
    if (!s.IsObject()) s.Fail("expected an object with Objectives");
    if (s.Has("Objectives")) FieldTraits<std::vector<game::Objective>>::FromJson(v.Objectives, s["Objectives"]);
  }
  static void Remap(game::Mission& v, const RemapTable& t) {
    FieldTraits<std::vector<game::Objective>>::Remap(v.Objectives, t);
  }
};

}  // namespace engine
