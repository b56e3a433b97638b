#include "frame/SoundManager.h"

#include <random>

#include "platform/core/ClassRegistry.h"

using engine::AudioSource;

SoundManager* SoundManager::instance = nullptr;

RESCUE_CLASS(SoundManager) {
  c.staticField("instance", &SoundManager::instance);
  c.field("effectSource", &SoundManager::effectSource);
  c.field("loopSource", &SoundManager::loopSource);
  c.field("OtherloopSource1", &SoundManager::OtherloopSource1);
  c.field("OtherloopSource2", &SoundManager::OtherloopSource2);
  c.field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps);
#define RESCUE_CLIP(name) c.field(#name, &SoundManager::name)
  RESCUE_CLIP(PlayButtonSound);
  RESCUE_CLIP(buttonClick);
  RESCUE_CLIP(PopUpShowSound);
  RESCUE_CLIP(LevelCompleteSound1);
  RESCUE_CLIP(ChoseFavoriteCharacterSound);
  RESCUE_CLIP(ClickSound);
  RESCUE_CLIP(PopUpCloseSound);
  RESCUE_CLIP(CoolSound);
  RESCUE_CLIP(CorrectThingHappenSound);
  RESCUE_CLIP(DragItemToAssembleSound);
  RESCUE_CLIP(DryerSound);
  RESCUE_CLIP(CarExplosionSound);
  RESCUE_CLIP(LevelCompleteSound2);
  RESCUE_CLIP(FireSound);
  RESCUE_CLIP(FireFighterCarEndSound);
  RESCUE_CLIP(FireFighterCarStartSound);
  RESCUE_CLIP(FireFighterCarHornSound);
  RESCUE_CLIP(FireFightertruckIdealSound);
  RESCUE_CLIP(HelicopterFlyingSound);
  RESCUE_CLIP(WaterJumpSound);
  RESCUE_CLIP(ItemPickSound);
  RESCUE_CLIP(LadderUpSound);
  RESCUE_CLIP(LadderDownSound);
  RESCUE_CLIP(LevelSelectionSound);
  RESCUE_CLIP(OpenDoorSound);
  RESCUE_CLIP(SparePatsPlaceSounds);
  RESCUE_CLIP(PlaneCrashSound1);
  RESCUE_CLIP(PlaneMovingSound);
  RESCUE_CLIP(PolishRemoverSound);
  RESCUE_CLIP(PetrolWaterRefuelSound);
  RESCUE_CLIP(WaterShowerSound);
  RESCUE_CLIP(Soap);
  RESCUE_CLIP(TruckSound);
  RESCUE_CLIP(WaterSaprayOut);
  RESCUE_CLIP(WoohSound);
  RESCUE_CLIP(pipeSound);
  RESCUE_CLIP(BlowerSound);
#undef RESCUE_CLIP
  c.method("PlayCherUp", &SoundManager::PlayCherUp);
  c.method("StopLoop", &SoundManager::StopLoop);
  c.method("StopOtherLoop1", &SoundManager::StopOtherLoop1);
  c.method("StopOtherLoop2", &SoundManager::StopOtherLoop2);
}

void SoundManager::awake() { instance = this; }

void SoundManager::PlayEffect(const Clip& clip) {
  if (effectSource) effectSource->playOneShot(clip);
}

void SoundManager::playLoopOn(AudioSource* source, const Clip& clip) {
  if (!source) return;
  source->setClip(clip);
  if (!source->isPlaying()) source->play();
}

void SoundManager::stopLoopOn(AudioSource* source) {
  if (!source) return;
  source->stop();
  source->setClip({});
}

void SoundManager::PlayLoop(const Clip& clip) { playLoopOn(loopSource, clip); }
void SoundManager::StopLoop() { stopLoopOn(loopSource); }
void SoundManager::PlayOtherLoop1(const Clip& clip) { playLoopOn(OtherloopSource1, clip); }
void SoundManager::StopOtherLoop1() { stopLoopOn(OtherloopSource1); }
void SoundManager::PlayOtherLoop2(const Clip& clip) { playLoopOn(OtherloopSource2, clip); }
void SoundManager::StopOtherLoop2() { stopLoopOn(OtherloopSource2); }

void SoundManager::PlayCherUp() {
  if (!arrayOfCheerUps.empty()) {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, arrayOfCheerUps.size() - 1);
    PlayEffect(arrayOfCheerUps[pick(random)]);
  }
  PlayEffect(CoolSound);
}

void SoundManager::play(Channel channel, ClipField clip) {
  SoundManager* sm = instance;
  if (!sm || !clip) return;
  switch (channel) {
    case Channel::Effect:
      return sm->PlayEffect(sm->*clip);
    case Channel::Loop:
      return sm->PlayLoop(sm->*clip);
    case Channel::OtherLoop1:
      return sm->PlayOtherLoop1(sm->*clip);
    case Channel::OtherLoop2:
      return sm->PlayOtherLoop2(sm->*clip);
  }
}

void SoundManager::stop(Channel channel) {
  SoundManager* sm = instance;
  if (!sm) return;
  switch (channel) {
    case Channel::Effect:
      return;
    case Channel::Loop:
      return sm->StopLoop();
    case Channel::OtherLoop1:
      return sm->StopOtherLoop1();
    case Channel::OtherLoop2:
      return sm->StopOtherLoop2();
  }
}

void SoundManager::stopLoops() {
  for (Channel c : {Channel::Loop, Channel::OtherLoop1, Channel::OtherLoop2}) stop(c);
}

std::vector<AudioSource*> SoundManager::sources() const {
  return {effectSource, loopSource, OtherloopSource1, OtherloopSource2};
}
