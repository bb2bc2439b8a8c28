// STAND-IN until the transport branch lands GameController.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace game {

class GameController : public engine::Behaviour {
 public:
  static inline engine::Ref<GameController> instance;
  using Obj = engine::Ref<engine::GameObject>;
  Obj GameCanvas, RCCcanvas, hand, GoodJobImg, pointchetpoint, thirdpoint, Dummycar1, FinishCamra, FinishCamraLvl11,
      UperBArrier, Lowerbarrier, barrierdown, fillingimage, Gamesound, interstitial, L2P2, WithoutRacebuttons,
      Racebutton, Resetpositionbutton, playernew2, BottumBarrier, firstObject, FirstObjectLvl11, secondfinishpoint,
      Truck, barrierAnim1, TurnRight, Turnleft, Face_Emoji, Heart_emoji, YellowBrownBoxEmoji, loadingRewardPanel;
  std::vector<Obj> parkhere;
  engine::Ref<engine::Transform> Ltwotruckposition, EmojiClonePosition, emojicloneposition2;
  std::vector<Obj> AMAZINGNWOW, Checkpoints;
  int wins = 0;
  bool diaCalled = false;
  bool levelWon() const { return wins > 0; }
  void Awake() override { instance = this; }
  void parkheree() {
    for (auto& o : parkhere)
      if (o) o->SetActive(false);
  }
  void newsuccess();
  void DelayForReward() {}
  engine::Routine Fuelfilling();
  static void Bind(engine::ClassBuilder<GameController>& c);
};

}  // namespace game
