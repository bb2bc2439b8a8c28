#include "menus/main_menu/scrolling.h"

#include "platform/ui/animator.h"

namespace game {

void scrolling::OnEnable() {
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(true);
}

void scrolling::OffAnim(int Dec) {
  auto* anim = GetComponent<engine::Animator>();
  if (!anim) return;
  if (Dec == 1) anim->SetEnabled(true);
  if (Dec == 2) anim->SetEnabled(false);
}

}  // namespace game
