#include "platform/ui/replay_button.h"

#include "platform/engine/engine.h"

namespace engine {

void SaveReplayButton::Bind(ClassBuilder<SaveReplayButton>& c) {
  c.field("status", &SaveReplayButton::status, "text that shows where the replay went");
  c.op("SaveReplay", &SaveReplayButton::SaveReplay, "writes the session's recording into the data folder");
}

void SaveReplayButton::SaveReplay() {
  ReplaySaver* saver = engine().Service<ReplaySaver>();
  const std::string line = saver ? saver->SaveReplay() : "Nothing is being recorded";
  Log(line);
  if (Text* text = status.get()) text->text = line;
}

}  // namespace engine
