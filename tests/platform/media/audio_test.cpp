#include "platform/media/audio_source.h"
#include "platform/media/media_types.h"
#include "tests/platform/media/wav_writer.h"
#include "tests/platform/ui/scene_fixture.h"

namespace {

using testing_support::MakeWav;

class AudioTest : public testing_support::SceneFixture {
 protected:
  AudioTest() {
    engine::RegisterMediaTypes(engine.classDb());
    Write("sounds/click.wav", MakeWav(0.5));
    Write("sounds/music.wav", MakeWav(2.0));
    Write("sounds/broken.wav", "RIFF....WAVEjunk");
  }
  engine::RecordingAudioBackend& sink() { return *engine::Audio::Of(engine).recorder(); }
  engine::AudioSource* Source(const char* path) { return engine.FindByPath(path)->GetComponent<engine::AudioSource>(); }
};

TEST_F(AudioTest, WavHeaderGivesFormatAndLength) {
  std::string error;
  auto clip = engine::DecodeWav(MakeWav(1.5, 22050, 2), "x", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_NEAR(clip->length, 1.5, 1e-3);
  EXPECT_FALSE(engine::DecodeWav("ID3 mp3 bytes", "x", &error));
  EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;
}

TEST_F(AudioTest, SceneNamesClipsAndPlayOnAwakePlaysOnLoad) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "music", "loop": true, "volume": 0.4}}]},
    {"name": "Sfx", "components": [{"type": "AudioSource", "fields": {"clip": "click", "playOnAwake": false, "pitch": 1.5}}]}
  ]})"),
            "");
  ASSERT_EQ(sink().played.size(), 1u);
  EXPECT_EQ(sink().played[0].clip, "music");
  EXPECT_FLOAT_EQ(sink().played[0].volume, 0.4f);
  EXPECT_TRUE(sink().played[0].loop);
  EXPECT_EQ(Source("Sfx")->clip->name, "click");
  EXPECT_FALSE(Source("Sfx")->isPlaying());
}

TEST_F(AudioTest, MissingOrBrokenClipIsALoadError) {
  for (const char* name : {"nothing", "broken"}) {
    const std::string error = LoadScene(
        std::string(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "fields": {"clip": ")") +
        name + R"("}}]}]})");
    EXPECT_NE(error.find(std::string("sound clip '") + name + "'"), std::string::npos) << error;
  }
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopEndsAll) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "S", "components": [{"type": "AudioSource", "fields": {"clip": "music", "playOnAwake": false, "volume": 0.5}}]}]})"),
            "");
  engine::AudioSource* s = Source("S");
  s->Play();
  engine.RunFrames(3);
  s->PlayOneShot(engine::Audio::Of(engine).Clip("click"), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(sink().playingCount(), 2);
  ASSERT_EQ(sink().played.size(), 2u);
  EXPECT_EQ(sink().played[1].clip, "click");
  EXPECT_FLOAT_EQ(sink().played[1].volume, 0.25f);
  EXPECT_TRUE(sink().played[1].oneShot);
  EXPECT_NEAR(sink().played[1].realTime, 3.0 / 60, 1e-6);
  s->Play();  // restarting replaces the main sound only
  EXPECT_EQ(sink().playingCount(), 2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(sink().playingCount(), 0);
}

TEST_F(AudioTest, SoundEndsAfterItsLengthAndGlobalPauseHoldsIt) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "S", "components": [{"type": "AudioSource", "fields": {"clip": "click", "pitch": 0.5}}]}]})"),
            "");
  engine::AudioSource* s = Source("S");
  engine.RunFor(0.5);
  EXPECT_TRUE(s->isPlaying());  // half speed: 1 s of real time
  engine::SetAudioPaused(engine, true);
  engine.RunFor(2.0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(sink().paused());
  engine::SetAudioPaused(engine, false);
  engine.RunFor(0.6);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisabledOrInactiveSourceDoesNotPlayAndDisablingStops) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "AudioSource", "fields": {"clip": "click"}}]},
    {"name": "On", "components": [{"type": "AudioSource", "fields": {"clip": "music", "loop": true}}]}]})"),
            "");
  Source("Off")->Play();
  EXPECT_TRUE(logs.Contains("cannot play a disabled audio source on 'Off'"));
  ASSERT_EQ(sink().played.size(), 1u);  // only the awake one
  engine.Find("On")->SetActive(false);
  EXPECT_EQ(sink().playingCount(), 0);
  engine.FindByPath("Off")->SetActive(true);  // play on awake when it becomes active
  ASSERT_EQ(sink().played.size(), 2u);
  EXPECT_EQ(sink().played[1].clip, "click");
}

TEST_F(AudioTest, ACopyOfAPlayingSourcePlaysItsOwnSound) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "S", "components": [{"type": "AudioSource", "fields": {"clip": "music", "loop": true}}]}]})"),
            "");
  engine::GameObject* copy = engine.Instantiate(*engine.Find("S"));
  EXPECT_EQ(sink().playingCount(), 2);  // the copy plays on awake with its own sound
  copy->GetComponent<engine::AudioSource>()->Stop();
  EXPECT_TRUE(Source("S")->isPlaying());
}

// What the mix hears of each voice: its own volume and pitch as the source
// last set them, times the music's ducking and the mute while the app is in
// the background.
TEST_F(AudioTest, TheMusicDucksUnderAnAdAndTheWholeMixIsMutedWithoutFocus) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "music", "loop": true, "volume": 0.5,
                                                                          "bus": "Music"}}]},
    {"name": "Engine", "components": [{"type": "AudioSource", "fields": {"clip": "click", "loop": true, "volume": 0.8}}]},
    {"name": "Ad", "active": false, "components": [{"type": "AudioDucker", "fields": {"musicVolume": 0.25}}]},
    {"name": "Ad2", "active": false, "components": [{"type": "AudioDucker", "fields": {"musicVolume": 0.5}}]}]})"),
            "");
  const auto heard = [&](const char* clip) {
    for (const engine::VoiceState& v : engine::Audio::Of(engine).backend().Voices())
      if (v.clip == clip) return v.heard;
    return -1.0f;
  };
  Source("Engine")->pitch = 1.4f;
  Source("Engine")->volume = 0.6f;
  engine.RunFrames(1);
  const std::vector<engine::VoiceState> voices = engine::Audio::Of(engine).backend().Voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].bus, engine::AudioBus::Music);
  EXPECT_FLOAT_EQ(voices[1].pitch, 1.4f);  // changes reach the playing voice
  EXPECT_FLOAT_EQ(voices[1].heard, 0.6f);

  struct Step {
    const char* what;
    void (*act)(engine::Engine&);
    float music, effects;
  };
  const Step steps[] = {
      {"an ad shows", [](engine::Engine& e) { e.FindByPath("Ad")->SetActive(true); }, 0.125f, 0.6f},
      {"a second, milder one", [](engine::Engine& e) { e.FindByPath("Ad2")->SetActive(true); }, 0.125f, 0.6f},
      {"the first goes", [](engine::Engine& e) { e.FindByPath("Ad")->SetActive(false); }, 0.25f, 0.6f},
      {"focus lost", [](engine::Engine& e) { e.SetApplicationFocus(false); }, 0, 0},
      {"the ad goes meanwhile", [](engine::Engine& e) { e.Destroy(*e.FindByPath("Ad2")); }, 0, 0},
      {"focus back", [](engine::Engine& e) { e.SetApplicationFocus(true); }, 0.5f, 0.6f},
  };
  for (const Step& step : steps) {
    step.act(engine);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(heard("music"), step.music) << step.what;
    EXPECT_FLOAT_EQ(heard("click"), step.effects) << step.what;
  }
  EXPECT_TRUE(Source("Music")->isPlaying()) << "muting holds nothing back";
  EXPECT_NE(LoadScene(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "fields": {"bus": "Voice"}}]}]})")
                .find("unknown audio bus 'Voice' (one of: Effects, Music)"),
            std::string::npos);
}

}  // namespace
