#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

/// The scene's four audio sources and the game's named clips. Every scene that
/// plays sounds has one; controllers reach it through `instance`.
class SoundManager : public engine::Behaviour {
 public:
  using Clip = engine::AudioClip;
  using ClipField = Clip SoundManager::*;
  /// The four sources: one for effects, three for loops.
  enum class Channel { Effect, Loop, OtherLoop1, OtherLoop2 };
  static SoundManager* instance;

  engine::AudioSource* effectSource = nullptr;
  engine::AudioSource* loopSource = nullptr;
  engine::AudioSource* OtherloopSource1 = nullptr;
  engine::AudioSource* OtherloopSource2 = nullptr;
  std::vector<Clip> arrayOfCheerUps;

  Clip PlayButtonSound, buttonClick, PopUpShowSound, LevelCompleteSound1, ChoseFavoriteCharacterSound,
      ClickSound, PopUpCloseSound, CoolSound, CorrectThingHappenSound, DragItemToAssembleSound, DryerSound,
      CarExplosionSound, LevelCompleteSound2, FireSound, FireFighterCarEndSound, FireFighterCarStartSound,
      FireFighterCarHornSound, FireFightertruckIdealSound, HelicopterFlyingSound, WaterJumpSound,
      ItemPickSound, LadderUpSound, LadderDownSound, LevelSelectionSound, OpenDoorSound, SparePatsPlaceSounds,
      PlaneCrashSound1, PlaneMovingSound, PolishRemoverSound, PetrolWaterRefuelSound, WaterShowerSound, Soap,
      TruckSound, WaterSaprayOut, WoohSound, pipeSound, BlowerSound;

  /// Plays a clip once on the effect source, over whatever it plays.
  void PlayEffect(const Clip& clip);
  /// Sets the loop source's clip and starts it unless it is playing.
  void PlayLoop(const Clip& clip);
  /// Stops the loop source and clears its clip.
  void StopLoop();
  void PlayOtherLoop1(const Clip& clip);
  void StopOtherLoop1();
  void PlayOtherLoop2(const Clip& clip);
  void StopOtherLoop2();
  /// A random cheer-up clip and CoolSound, both once on the effect source.
  void PlayCherUp();

  // The same through `instance`, for callers in any scene: nothing happens while
  // the scene has no sound manager. Effect plays once; a loop channel as PlayLoop.
  static void play(Channel channel, ClipField clip);
  static void effect(ClipField clip) { play(Channel::Effect, clip); }
  /// Stops a loop channel and clears its clip (as StopLoop); Effect is left alone.
  static void stop(Channel channel);
  /// Stops all three loop channels.
  static void stopLoops();

  /// The four sources, for the settings popup's volume switch.
  std::vector<engine::AudioSource*> sources() const;

 private:
  static void playLoopOn(engine::AudioSource* source, const Clip& clip);
  static void stopLoopOn(engine::AudioSource* source);
};
