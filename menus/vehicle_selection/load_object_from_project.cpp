#include "menus/vehicle_selection/load_object_from_project.h"

#include "platform/engine/engine.h"

namespace game {

void Load_Object_FromProject::Bind(engine::ClassBuilder<Load_Object_FromProject>& c) {
  c.field("objectName", &Load_Object_FromProject::objectName, "prefab resource to copy");
  c.field("LOADEDOBJECT", &Load_Object_FromProject::LOADEDOBJECT, "the created copy");
  c.op("DESRROYOBJECT", &Load_Object_FromProject::DESRROYOBJECT, "hides this object, destroys the copy");
}

void Load_Object_FromProject::Awake() { instance = this; }

void Load_Object_FromProject::OnEnable() {
  Log("NAMEOBJECT" + objectName);
  if (LOADEDOBJECT) return;  // shown again: the copy is still there
  engine::GameObject* source = engine().LoadResource(objectName);
  if (!source) return;  // the loader has logged why
  LOADEDOBJECT = engine().Instantiate(*source);
  Log(LOADEDOBJECT->name() + " CLONED");
}

void Load_Object_FromProject::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void Load_Object_FromProject::DESRROYOBJECT() {
  gameObject().SetActive(false);
  if (LOADEDOBJECT) engine().Destroy(LOADEDOBJECT.get());
  LOADEDOBJECT = nullptr;
}

}  // namespace game
