#include "platform/engine/class_db.h"

namespace engine {

const char* ArgTypeName(ArgType t) {
  switch (t) {
    case ArgType::None:
      return "none";
    case ArgType::Int:
      return "int";
    case ArgType::Float:
      return "float";
    case ArgType::Bool:
      return "bool";
    case ArgType::String:
      return "string";
    case ArgType::Object:
      return "object";
  }
  return "?";
}

// --- ClassInfo

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->fields.find(n);
    if (it != c->fields.end()) return &it->second;
  }
  return nullptr;
}

const OpInfo* ClassInfo::FindOp(std::string_view n, ArgType arg) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->ops.find(n);
    if (it == c->ops.end()) continue;
    for (const OpInfo& op : it->second)
      if (op.arg == arg) return &op;
  }
  return nullptr;
}

std::vector<const OpInfo*> ClassInfo::FindOps(std::string_view n) const {
  std::vector<const OpInfo*> out;
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->ops.find(n);
    if (it == c->ops.end()) continue;
    for (const OpInfo& op : it->second) out.push_back(&op);
  }
  return out;
}

const RoutineInfo* ClassInfo::FindRoutine(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->routines.find(n);
    if (it != c->routines.end()) return &it->second;
  }
  return nullptr;
}

void ClassInfo::ForEachField(const std::function<void(const FieldInfo&)>& f) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& [name, field] : c->fields) f(field);
}

const ClassInfo* ClassDb::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassDb::Find(const std::type_info& t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

void ClassDb::RefuseDuplicate(const std::string& name, const std::type_info& type) const {
  if (const ClassInfo* same = Find(name))
    throw std::logic_error("class " + name + " is already registered" +
                           (same->type == type ? "" : " for another type"));
  if (const ClassInfo* same = Find(type))
    throw std::logic_error("class " + name + ": its type is already registered as " + same->name);
}

std::vector<const ClassInfo*> ClassDb::All() const {
  std::vector<const ClassInfo*> out;
  for (const auto& [n, info] : byName_) out.push_back(info.get());
  return out;
}

}  // namespace engine
