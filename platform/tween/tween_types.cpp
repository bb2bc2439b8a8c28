#include "platform/tween/move_local_tween.h"
#include "platform/tween/tween_system.h"

namespace engine {

void RegisterTweenTypes(ClassDb& db) { db.Register<MoveLocalTween, Behaviour>("MoveLocalTween"); }

}  // namespace engine
