/*
 * Tests the sound manager's four sources: one for one-shot effects and three for loops. The
 * fixture registers short synthetic clips, builds the manager with its sources as children and
 * runs a frame, after which the static instance is expected to be set. The tests then use both the
 * member functions and the static helpers, and read the clip name and playing state from the
 * sources.
 */
#include <gtest/gtest.h>

#include "frame/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecipe.h"
#include "tests/frame/GameSceneFixture.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {
// Builds a plain sine tone of the given length. The parsed recipe is dereferenced without a check,
// so the literal has to stay valid.
engine::SoundRecipe tone(double seconds) {
  std::string error;
  auto recipe = engine::SoundRecipe::parse(
      {{"layers", {{{"wave", "sine"}, {"freq", 440}, {"duration", seconds}}}}}, error);
  return *recipe;
}
}  // namespace

class SoundManagerFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine.audio().addClip("hiss", tone(1.0));
    engine.audio().addClip("horn", tone(1.0));
    engine.audio().addClip("click", tone(0.1));
    engine::GameObject* o = engine.scene().createObject("SoundManager");
    for (const char* name : {"effectSource", "loopSource", "OtherloopSource1", "OtherloopSource2"}) {
      auto* s = engine.scene().createObject(name, o)->addComponent<AudioSource>();
      // Loop sources must outlast their clip while the effect source ends with it; the tests tell
      // the two apart by letting more time pass than a clip lasts.
      s->loop = std::string(name) != "effectSource";
      // The order of the names fixes the indices used later: 0 is the effect source, 1 the main
      // loop, 2 and 3 the other loops.
      sources.push_back(s);
    }
    sm = o->addComponent<SoundManager>();
    sm->effectSource = sources[0];
    sm->loopSource = sources[1];
    sm->OtherloopSource1 = sources[2];
    sm->OtherloopSource2 = sources[3];
    sm->CoolSound = {"click"};
    engine.frame(0.016f);
  }
  std::vector<AudioSource*> sources;
  SoundManager* sm = nullptr;
};

TEST_F(SoundManagerFixture, PlayLoopReplacesTheClipWithoutStartingTwice) {
  EXPECT_EQ(SoundManager::instance, sm);
  sm->PlayLoop({"hiss"});
  engine.frame(0.5f);
  EXPECT_TRUE(sm->loopSource->isPlaying());
  sm->PlayLoop({"horn"});
  // Two seconds are longer than the one-second clip, so a source that did not loop would be silent
  // by now.
  engine.frame(2.0f);
  EXPECT_TRUE(sm->loopSource->isPlaying());
  EXPECT_EQ(sm->loopSource->clipName(), "horn");
  sm->StopLoop();
  EXPECT_FALSE(sm->loopSource->isPlaying());
  EXPECT_EQ(sm->loopSource->clipName(), "");
  sm->StopOtherLoop2();  // on a silent source: nothing happens
  EXPECT_FALSE(sm->OtherloopSource2->isPlaying());
}

// The fixture fills in only CoolSound, so the cheer lists are empty and must be skipped without an
// error. The click lasts 0.1 s, and a frame of 0.2 s takes the source past its end.
TEST_F(SoundManagerFixture, CheerUpWithNoClipsPlaysOnlyCool) {
  sm->PlayCherUp();
  EXPECT_TRUE(sm->effectSource->isPlaying());
  engine.frame(0.2f);
  EXPECT_FALSE(sm->effectSource->isPlaying()) << "the one-shot ends after its length";
}

// The helpers take a pointer to a clip field, not a clip. The field is looked up on the current
// manager, so a call can be written, and must do nothing, when there is no manager.
TEST_F(SoundManagerFixture, StaticHelpersPlayOnTheirChannelAndNothingWithoutAManager) {
  using Channel = SoundManager::Channel;
  sm->TruckSound = {"horn"};
  sm->FireSound = {"hiss"};
  const std::pair<Channel, AudioSource*> channels[] = {
      {Channel::Loop, sources[1]}, {Channel::OtherLoop1, sources[2]}, {Channel::OtherLoop2, sources[3]}};
  for (auto [channel, source] : channels) {
    SCOPED_TRACE(static_cast<int>(channel));
    SoundManager::play(channel, &SoundManager::TruckSound);
    EXPECT_EQ(source->clipName(), "horn");
    SoundManager::play(channel, &SoundManager::FireSound);
    EXPECT_EQ(source->clipName(), "hiss") << "the clip is replaced";
    EXPECT_TRUE(source->isPlaying());
  }
  SoundManager::play(Channel::Loop, nullptr);  // no clip: nothing happens
  EXPECT_EQ(sources[1]->clipName(), "hiss");
  SoundManager::stop(Channel::OtherLoop1);
  EXPECT_FALSE(sources[2]->isPlaying());
  EXPECT_EQ(sources[2]->clipName(), "");
  // Two loops are still running here and one was already stopped, so the call has to cope with
  // both.
  SoundManager::stopLoops();
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(sources[i]->isPlaying()) << i;
  SoundManager::effect(&SoundManager::CoolSound);
  EXPECT_TRUE(sources[0]->isPlaying());

  // The sources are children of this object and go with it, so neither they nor sm may be used
  // after this point.
  sm->gameObject().destroy();
  engine.frame(0.016f);
  ASSERT_EQ(SoundManager::instance, nullptr);
  SoundManager::effect(&SoundManager::CoolSound);  // a scene without sounds: nothing happens
  SoundManager::play(Channel::Loop, &SoundManager::TruckSound);
  SoundManager::stopLoops();
}
