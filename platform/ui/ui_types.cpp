#include "platform/ui/ui_types.h"

#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/replay_button.h"
#include "platform/ui/slider.h"

namespace engine {

void RegisterUiTypes(ClassDb& db) {
  db.Register<Canvas, Behaviour>("Canvas");
  db.Register<Rect>("Rect");
  db.Register<Graphic, Behaviour>("Graphic");
  db.Register<Text, Graphic>("Text");
  db.Register<Image, Graphic>("Image");
  db.Register<RawImage, Graphic>("RawImage");
  db.Register<Slider, Behaviour>("Slider");
  db.Register<Button, Behaviour>("Button");
  db.Register<Animator, Behaviour>("Animator");
  db.Register<SaveReplayButton, Behaviour>("SaveReplayButton");
}

}  // namespace engine
