#include "menus/house_ads/tweensadss.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"

namespace game {

void tweensadss::Bind(engine::ClassBuilder<tweensadss>& c) {
  c.field("buttonTween", &tweensadss::buttonTween, "direction: 0 none, 1 -x, 2 +x, 3 +y, 4 -y");
  c.field("startpos_anim", &tweensadss::startpos_anim, "jump distance");
  c.field("easetype", &tweensadss::easetype, "easing curve of the glide");
  c.field("delaytime", &tweensadss::delaytime, "seconds before the glide (real time)");
  c.field("complete_animtime", &tweensadss::complete_animtime, "seconds of the glide (real time)");
  c.field("canDisableOnComplete", &tweensadss::canDisableOnComplete, "deactivate when the glide ends");
  c.field("onchild_obj", &tweensadss::onchild_obj, "switch ChildObjs with the glide");
  c.field("ChildObjs", &tweensadss::ChildObjs, "objects shown when the glide ends");
  c.field("startPos", &tweensadss::startPos, "the remembered local position");
  c.op("tweenComplete", &tweensadss::tweenComplete, "the glide has ended");
  c.op("lateDisable", &tweensadss::lateDisable, "back to the start position, then deactivate");
}

void tweensadss::OnEnable() {
  engine::Transform& t = transform();
  startPos = t.localPosition();
  // A glide left over from an earlier showing would drag the object off
  // its place again.
  engine::CancelTweens(gameObject());
  engine::Vector3 offset;
  switch (buttonTween) {
    case 0:
      break;
    case 1:
      offset.x = -startpos_anim;
      break;
    case 2:
      offset.x = startpos_anim;
      break;
    case 3:
      offset.y = startpos_anim;
      break;
    case 4:
      offset.y = -startpos_anim;
      break;
    default:
      return;  // no move and no glide
  }
  t.SetLocalPosition(startPos + offset);
  engine::MoveLocal(gameObject(), startPos, complete_animtime)
      .SetDelay(delaytime)
      .SetIgnoreTimeScale(true)
      .SetEase(easetype)
      .SetOnComplete(*this, "tweenComplete");
}

void tweensadss::tweenComplete() {
  if (onchild_obj) SetChildrenActive(true);
  if (canDisableOnComplete) {
    transform().SetLocalPosition(startPos);
    gameObject().SetActive(false);
  }
}

void tweensadss::OnDisable() {
  engine::CancelTweens(gameObject());
  transform().SetLocalPosition(startPos);
  if (onchild_obj) SetChildrenActive(false);
}

void tweensadss::lateDisable() {
  transform().SetLocalPosition(startPos);
  gameObject().SetActive(false);
}

void tweensadss::SetChildrenActive(bool active) {
  for (const auto& child : ChildObjs)
    if (child) child->SetActive(active);
}

}  // namespace game
