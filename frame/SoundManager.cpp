/*
 * Plays one-shot effects and three separate loops through four audio sources. The instance methods
 * take a clip; the static play and stop take a channel, and play also a member pointer naming the
 * clip, which is looked up in the current instance before the call is forwarded. The loop channels
 * all go through playLoopOn and stopLoopOn, so they behave alike, and an unset source is skipped.
 */
#include "frame/SoundManager.h"

#include <random>

#include "platform/core/ClassRegistry.h"

using engine::AudioSource;

SoundManager* SoundManager::instance = nullptr;

RESCUE_CLASS(SoundManager) {
  RESCUE_SELF(instance);
  RESCUE_FIELD(effectSource);
  RESCUE_FIELD(loopSource);
  RESCUE_FIELD(OtherloopSource1);
  RESCUE_FIELD(OtherloopSource2);
  RESCUE_FIELD(arrayOfCheerUps);
  RESCUE_FIELD(PlayButtonSound);
  RESCUE_FIELD(buttonClick);
  RESCUE_FIELD(PopUpShowSound);
  RESCUE_FIELD(LevelCompleteSound1);
  RESCUE_FIELD(ChoseFavoriteCharacterSound);
  RESCUE_FIELD(ClickSound);
  RESCUE_FIELD(PopUpCloseSound);
  RESCUE_FIELD(CoolSound);
  RESCUE_FIELD(CorrectThingHappenSound);
  RESCUE_FIELD(DragItemToAssembleSound);
  RESCUE_FIELD(DryerSound);
  RESCUE_FIELD(CarExplosionSound);
  RESCUE_FIELD(LevelCompleteSound2);
  RESCUE_FIELD(FireSound);
  RESCUE_FIELD(FireFighterCarEndSound);
  RESCUE_FIELD(FireFighterCarStartSound);
  RESCUE_FIELD(FireFighterCarHornSound);
  RESCUE_FIELD(FireFightertruckIdealSound);
  RESCUE_FIELD(HelicopterFlyingSound);
  RESCUE_FIELD(WaterJumpSound);
  RESCUE_FIELD(ItemPickSound);
  RESCUE_FIELD(LadderUpSound);
  RESCUE_FIELD(LadderDownSound);
  RESCUE_FIELD(LevelSelectionSound);
  RESCUE_FIELD(OpenDoorSound);
  RESCUE_FIELD(SparePatsPlaceSounds);
  RESCUE_FIELD(PlaneCrashSound1);
  RESCUE_FIELD(PlaneMovingSound);
  RESCUE_FIELD(PolishRemoverSound);
  RESCUE_FIELD(PetrolWaterRefuelSound);
  RESCUE_FIELD(WaterShowerSound);
  RESCUE_FIELD(Soap);
  RESCUE_FIELD(TruckSound);
  RESCUE_FIELD(WaterSaprayOut);
  RESCUE_FIELD(WoohSound);
  RESCUE_FIELD(pipeSound);
  RESCUE_FIELD(BlowerSound);
  RESCUE_METHOD(PlayCherUp);
  RESCUE_METHOD(StopLoop);
  RESCUE_METHOD(StopOtherLoop1);
  RESCUE_METHOD(StopOtherLoop2);
}

void SoundManager::PlayEffect(const Clip& clip) {
  if (effectSource) effectSource->playOneShot(clip);
}

void SoundManager::playLoopOn(AudioSource* source, const Clip& clip) {
  if (!source) return;
  source->setClip(clip);
  // The clip above is set on every call, but play is called only when the source is silent, so a
  // caller may repeat the request while the loop sounds.
  if (!source->isPlaying()) source->play();
}

void SoundManager::stopLoopOn(AudioSource* source) {
  if (!source) return;
  source->stop();
  // An empty clip replaces the old one, so a stopped source no longer holds the finished loop's
  // sound.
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
    // Seeded once, on the first call that finds a cheer-up clip, and kept for later calls, so each
    // pick continues the same random sequence.
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive, hence the minus one: five clips give 0 to 4. The check for an
    // empty list must stay, because 0 - 1 would wrap round to a huge index.
    std::uniform_int_distribution<size_t> pick(0, arrayOfCheerUps.size() - 1);
    PlayEffect(arrayOfCheerUps[pick(random)]);
  }
  // Outside the check, so CoolSound is requested even when the list of cheer-ups is empty.
  PlayEffect(CoolSound);
}

void SoundManager::play(Channel channel, ClipField clip) {
  SoundManager* sm = instance;
  // A null member pointer has to be caught here, since applying it to the instance below would be
  // undefined behaviour.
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
  // No instance check is needed here, because stop makes its own for each channel.
  for (Channel c : {Channel::Loop, Channel::OtherLoop1, Channel::OtherLoop2}) stop(c);
}

std::vector<AudioSource*> SoundManager::sources() const {
  // Entries can be null when a source is unset, so callers test each one, as
  // SoundSetting::setEffectVolumes does.
  return {effectSource, loopSource, OtherloopSource1, OtherloopSource2};
}
