#include "core/rewards/emoji_props.h"

#include "core/parking/one_shot.h"
#include "core/progress/global_scripts.h"
#include "core/transport/game_controller.h"
#include "platform/engine/engine.h"

namespace game {

namespace {

// A copy of the template under the place; nothing when either is missing.
void Spawn(engine::Engine& e, const engine::Ref<engine::GameObject>& emoji, const engine::Ref<engine::Transform>& place) {
  if (emoji && place) e.Instantiate(*emoji, place.get());
}

// The pop-up's ending: the prop goes and the emoji sound plays.
void Finish(engine::Behaviour& prop) {
  prop.engine().Destroy(&prop.gameObject());
  PlayOneShot(OneShot::Emoji);
}

}  // namespace

void FirstStad::Bind(engine::ClassBuilder<FirstStad>& c) {
  c.op("firststadcheck", &FirstStad::firststadcheck, "spawns the first-ad emoji, then removes the prop");
}

void FirstStad::firststadcheck() {
  if (GameController* gc = GameController::instance.get()) {
    if (GlobalScripts::bikelevel) Spawn(engine(), gc->FirstadBoxEmoji, gc->emojicloneposition2);
    Spawn(engine(), gc->FirstadBoxEmoji, gc->EmojiClonePosition);
  } else {
    Log("FirstStad: no transport controller in the scene; no emoji");
  }
  Finish(*this);
}

void GiftBoxScript::Bind(engine::ClassBuilder<GiftBoxScript>& c) {
  c.op("giftboxcheck", &GiftBoxScript::giftboxcheck, "spawns the gift-box emoji twice, then removes the prop");
}

void GiftBoxScript::giftboxcheck() {
  if (GameController* gc = GameController::instance.get()) {
    Spawn(engine(), gc->GiftBoxEmoji, GlobalScripts::bikelevel ? gc->emojicloneposition2 : gc->EmojiClonePosition);
    Spawn(engine(), gc->GiftBoxEmoji, gc->EmojiClonePosition);
  } else {
    Log("GiftBoxScript: no transport controller in the scene; no emoji");
  }
  Finish(*this);
}

}  // namespace game
