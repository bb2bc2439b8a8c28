/*
 * Fires an event's stored calls, then its listeners, and reads the stored calls from JSON. Reading
 * checks each call against the class database and settles its argument type, which Invoke later
 * uses to pick the overload. Failures in stored calls are logged on the way, while listener
 * exceptions are gathered and thrown as one at the end.
 */
#include "platform/engine/events.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"

namespace engine {

void BindableEvent::Invoke() const {
  // A copy, so a called operation may change the event's list during the loop.
  const auto calls_ = calls;
  for (const PersistentCall& call : calls_) {
    GameObject* target = call.target.get();
    // An unset or destroyed target is skipped silently.
    if (!target) continue;
    Component* c = target->GetComponent(call.component);
    if (!c) {
      target->engine().log().LogError("event call: object '" + target->name() + "' has no component '" +
                                      call.component + "'");
      continue;
    }
    target->engine().CallOperation(*c, call.operation, call.arg);
  }
  // Copied only now, so a listener added by a stored call above still fires this time, while one
  // added by a listener waits for the next Invoke.
  const auto listeners = listeners_;
  HandlerErrors errors("event listener");
  for (const auto& f : listeners) {
    try {
      f();
    } catch (...) {
      errors.Add(nullptr, std::current_exception());
    }
  }
  errors.Finish();
}

// An error with a known handler is logged at once. Without one, only the first text is kept for
// Finish, so of three failing listeners the first is reported.
void HandlerErrors::Add(const Component* handler, const std::exception_ptr& error) {
  const std::string what = ExceptionText(error);
  if (handler) {
    handler->engine().log().LogError(CallbackErrorText(handler, kind_, what));
    return;
  }
  if (!any_) unreported_ = what;
  any_ = true;
}

void HandlerErrors::Finish() const {
  if (any_) throw std::runtime_error(std::string(kind_) + ": " + unreported_);
}

void FieldTraits<BindableEvent>::FromJson(BindableEvent& e, const FieldSource& s) {
  // Cleared first, so null gives an empty event and a second read does not append.
  e.calls.clear();
  if (s.IsNull()) return;
  if (!s.IsArray()) s.Fail("expected a list of calls");
  for (size_t i = 0; i < s.Size(); ++i) {
    const FieldSource call = s.At(i);
    PersistentCall pc;
    pc.target = call["target"].AsObject();
    pc.component = call["component"].AsString();
    pc.operation = call["op"].AsString();
    const ClassInfo* info = s.context().engine().classDb().Find(pc.component);
    // Relies on Fail not returning, since info is dereferenced below.
    if (!info) call.Fail("unknown class '" + pc.component + "'");
    if (pc.target && !pc.target->GetComponent(pc.component))
      call.Fail("object '" + pc.target->name() + "' has no component '" + pc.component + "'");
    const auto overloads = info->FindOps(pc.operation);
    if (overloads.empty()) call.Fail("class '" + pc.component + "' has no operation '" + pc.operation + "'");
    // A missing "arg" needs an overload without argument; an explicit null instead selects the
    // object overload.
    if (!call.Has("arg")) {
      if (!info->FindOp(pc.operation, ArgType::None)) call.Fail("operation '" + pc.operation + "' needs an argument");
    } else {
      const FieldSource a = call["arg"];
      // The argument's type comes from the overload that fits the JSON value.
      auto has = [&](ArgType t) { return info->FindOp(pc.operation, t) != nullptr; };
      // The order decides between overloads: a string prefers String to Object, and 3 prefers Int
      // to Float.
      if (a.IsBool() && has(ArgType::Bool))
        pc.arg = a.AsBool();
      else if (a.IsString() && has(ArgType::String))
        pc.arg = a.AsString();
      else if (a.IsString() && has(ArgType::Object))
        pc.arg = a.AsObject();
      else if (a.IsNull() && has(ArgType::Object))
        pc.arg = static_cast<GameObject*>(nullptr);
      else if (a.IsNumber() && has(ArgType::Int))
        pc.arg = a.AsInt();
      else if (a.IsNumber() && has(ArgType::Float))
        pc.arg = a.AsFloat();
      else
        call.Fail("no overload of '" + pc.operation + "' takes this argument");
    }
    e.calls.push_back(std::move(pc));
  }
}

}  // namespace engine
