#include "levels/props/pickups.h"

#include "core/progress/global_scripts.h"
#include "levels/controller_links.h"
#include "levels/level_objects.h"

namespace game {

namespace {
// Spawns the effect under both parents on bike levels, under EmojiClonePosition on every level.
void PopEffect(engine::Engine& e, engine::Ref<engine::GameObject> GameController::*templ, const char* who) {
  GameController* gc = level::Controller();
  if (!gc) return;
  if (GlobalScripts::bikelevel) level::SpawnEffect(e, gc->*templ, gc->emojicloneposition2.get(), who);
  level::SpawnEffect(e, gc->*templ, gc->EmojiClonePosition.get(), who);
}
}  // namespace

void Barriers::Bind(engine::ClassBuilder<Barriers>& c) {
  c.op("barriercheck", &Barriers::barriercheck, "barrier animation, effect, removal, sound");
}

void Barriers::barriercheck() {
  if (taken_) return;
  taken_ = true;
  if (GameController* gc = level::Controller()) level::EnableAnimator(gc->barrierAnim1, true);
  PopEffect(engine(), &GameController::Face_Emoji, "Barriers");
  engine().Destroy(&gameObject());
  level::PlayOneShot(&BGM_Manager::emojisound);
}

void YellowBox::Bind(engine::ClassBuilder<YellowBox>& c) {
  c.op("Yellowboxcheck", &YellowBox::Yellowboxcheck, "effect, removal, sound");
}

void YellowBox::Yellowboxcheck() {
  if (taken_) return;
  taken_ = true;
  PopEffect(engine(), &GameController::YellowBrownBoxEmoji, "YellowBox");
  engine().Destroy(&gameObject());
  level::PlayOneShot(&BGM_Manager::emojisound);
}

void HeartEmojies::Bind(engine::ClassBuilder<HeartEmojies>& c) {
  c.op("HeartemoojiesCheck", &HeartEmojies::HeartemoojiesCheck, "effect, sound, removal");
}

void HeartEmojies::HeartemoojiesCheck() {
  if (taken_) return;
  taken_ = true;
  PopEffect(engine(), &GameController::Heart_emoji, "HeartEmojies");
  level::PlayOneShot(&BGM_Manager::emojisound);
  engine().Destroy(&gameObject());
}

}  // namespace game
