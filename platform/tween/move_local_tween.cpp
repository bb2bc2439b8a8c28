#include "platform/tween/move_local_tween.h"

#include "platform/tween/tween_system.h"

namespace engine {

void MoveLocalTween::Play() {
  TweenSystem& tweens = InstallTweens(engine());
  tweens.Cancel(tweenId_);
  Ref<MoveLocalTween> self(this);
  tweenId_ = tweens.MoveLocal(gameObject(), to, time)
                 .SetDelay(delay)
                 .SetEase(ease)
                 .SetIgnoreTimeScale(ignoreTimeScale)
                 .SetOnComplete([self] {
                   if (self) self->onComplete.Invoke();
                 })
                 .id();
}

void MoveLocalTween::OnEnable() {
  if (playOnEnable) Play();
}

void MoveLocalTween::Bind(ClassBuilder<MoveLocalTween>& c) {
  c.field("to", &MoveLocalTween::to, "target local position");
  c.field("time", &MoveLocalTween::time, "seconds of the move");
  c.field("delay", &MoveLocalTween::delay, "seconds before it starts");
  c.field("ease", &MoveLocalTween::ease, "easing curve, e.g. \"InOutBack\"");
  c.field("ignoreTimeScale", &MoveLocalTween::ignoreTimeScale, "real time (runs while paused)");
  c.field("playOnEnable", &MoveLocalTween::playOnEnable, "start when enabled");
  c.field("onComplete", &MoveLocalTween::onComplete, "raised at the end");
  c.op("Play", &MoveLocalTween::Play, "start the move from where the object is");
}

}  // namespace engine
