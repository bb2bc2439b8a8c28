// RandomGift: the gift box opened by watching a rewarded video. Each
// completed video pays 100 coins through the coin keeper (saved and flushed)
// the moment it completes; the box opens half a second later. A closed or
// failed video pays nothing.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class RandomGift : public engine::Behaviour {
 public:
  int score = 0;  // the gift's coin amount, set when it opens
  engine::Ref<engine::GameObject> openbox, closebox;
  engine::Ref<engine::GameObject> panel;  // the gift panel, hidden after the gift
  engine::Ref<engine::GameObject> coinanimation;
  engine::Ref<engine::GameObject> NoAdPanel;  // the no-video notice

  static constexpr int kGift = 100;
  static constexpr float kOpenDelay = 0.5f;   // real seconds after the video
  static constexpr float kPanelDelay = 1.8f;  // game seconds to hide the panel

  void Watchvideo_SecondMode();
  void SecondModeReward();
  void offNoAd();
  // The panel's close button: hides the panel (a gift already paid stays paid).
  void ClosePanel();

  static void Bind(engine::ClassBuilder<RandomGift>& c);

 private:
  engine::Routine OpenBox();
};

}  // namespace game
