// Save replay: a button's target that writes the session's recording for a
// bug report. The app provides a ReplaySaver service (its in-window
// recorder); without one the button says there is nothing to save.
#pragma once

#include <string>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/ui/graphic.h"

namespace engine {

class ReplaySaver {
 public:
  virtual ~ReplaySaver() = default;
  // Writes the recording so far; the line to show ("Replay saved as ..."
  // or why it could not be).
  virtual std::string SaveReplay() = 0;
};

class SaveReplayButton : public Behaviour {
 public:
  Ref<Text> status;  // optional: shows the saver's line

  void SaveReplay();

  static void Bind(ClassBuilder<SaveReplayButton>& c);
};

}  // namespace engine
