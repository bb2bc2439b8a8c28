#include "levels/finish/complete_point.h"

#include "core/progress/global_scripts.h"
#include "levels/controller_links.h"
#include "levels/level_objects.h"
#include "platform/physics/collider.h"

namespace game {

namespace {
constexpr float kFirstWait = 1, kPraiseWait = 4;  // real seconds
}

void CompletePoint::Bind(engine::ClassBuilder<CompletePoint>& c) {
  c.op("Completepointcheck", &CompletePoint::Completepointcheck, "ends the level with the success panel");
  c.op("ForShowCompletePanel", &CompletePoint::ForShowCompletePanel, "the panel sequence alone");
  c.routine("SHOWCOMPLETEPANEL", &CompletePoint::SHOWCOMPLETEPANEL, "praise, ad break, win");
}

void CompletePoint::Awake() { instance = this; }

void CompletePoint::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) level::MakeKinematic(&other.gameObject());
}

void CompletePoint::Completepointcheck() {
  if (started_) return;
  GameController* gc = level::Controller();
  if (gc) level::SetActive(gc->Resetpositionbutton, false);
  level::StopLevelTimer();
  level::PlayOneShot(&BGM_Manager::goodjobgirl);
  level::HideDrivingControls();
  level::SetPressing(level::GasButton(), false);
  ForShowCompletePanel();
}

void CompletePoint::ForShowCompletePanel() {
  if (started_) return;
  started_ = true;
  Log("parkingggggggggggg comppppppppp comppppppppppppppppp");
  StartCoroutine(SHOWCOMPLETEPANEL());
}

engine::Routine CompletePoint::SHOWCOMPLETEPANEL() {
  co_await engine::WaitForSecondsRealtime{kFirstWait};
  if (GameController* gc = level::Controller()) {
    level::EnableAnimator(gc->Racebutton, false);
    level::SetPressing(level::GasButton(), false);
    level::SetActive(gc->fillingimage, true);
  }
  co_await engine::WaitForSecondsRealtime{kPraiseWait};
  if (GameController* gc = level::Controller()) {
    level::SetActive(gc->barrierdown, false);
    level::SetActive(gc->Gamesound, false);
    level::SetActive(gc->FinishCamra, false);
    if (!GlobalScripts::bikelevel)
      if (UIControlsManager* ui = level::Controls()) level::SetActive(ui->RCCcamrea, true);
    level::SetActive(gc->fillingimage, false);
    level::EnableAnimator(gc->Racebutton, false);
  }
  co_await level::AdBreakThenWin(engine());
  engine().Destroy(&gameObject());
}

}  // namespace game
