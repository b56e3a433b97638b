#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/SoundManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

/// What the ten mission controllers share: the settings button, the stop
/// point, the door step, the extinguishing rule, the completion slide and the
/// return to the garage. Each level derives from it (or from MissionWithHints),
/// keeps its own static self pointer and field names, and gives its contact
/// rules as named rows (`stopPoints()`, `fireRules()`), built once when the
/// controller wakes. Rows name the level's fields by address, so they always
/// see the fields' current values.
class MissionScript : public engine::Behaviour {
 public:
  using ClipField = SoundManager::ClipField;
  using Channel = SoundManager::Channel;

  /// Local position of an opened truck door, in every level with a door step.
  static constexpr engine::Vec3 kDoorOpen{-183, -25, 0};

  /// A vehicle reaching its stop point: own trigger name, the arriving object's name.
  struct StopPointRule {
    std::string ownName;
    std::string otherName;
    std::string logLine;
    int hint = 0;
    engine::GameObject** doorButton = nullptr;  // the door whose button gets enabled, if any
    std::function<void()> then{};               // the level's own step after the arrival, if any
  };

  /// A contact that starts a level's own step: the handler's tag, the other object's tag, and
  /// where a level tells its triggers by name, their names. Only the criteria given are checked.
  struct ContactRule {
    std::string ownTag{};
    std::string otherTag{};
    std::function<void(engine::GameObject& own, engine::GameObject& other)> step;
    std::string ownName{};
    std::string otherName{};

    bool matches(const engine::GameObject& own, const engine::GameObject& other) const;
  };

  /// The truck door sliding aside while the progress bar slides in.
  struct DoorRule {
    engine::GameObject* door = nullptr;
    engine::GameObject* bar = nullptr;
    engine::Vec3 barTo;
    int hintHidden = 0;
    int hintShown = 1;
    // The button that opened it (the door itself when unset), switched off: a door opens once.
    engine::GameObject* onceButton = nullptr;
  };

  /// A clip played on a channel of the sound manager.
  struct Sound {
    Channel channel = Channel::Effect;
    ClipField clip = nullptr;
  };

  /// One row of the extinguishing rule: water on a fire of one tag.
  struct FireRule {
    std::string fireTag;
    std::string stepLog = {};                   // written on every step of contact, when set
    engine::ParticleEmitter** water = nullptr;  // started by the rule; null when a water button runs it
    engine::GameObject** barFill = nullptr;     // the progress bar's fill image
    float barFactor = 0;
    float shrinkPerSecond = 0;  // local scale lost per second of contact
    float outAtScale = 0;       // out once local scale x is at or below this
    std::vector<engine::GameObject*>* group = nullptr;
    Sound whenOut;                       // played for each fire put out
    std::function<void()> afterOut{};    // the level's own step after each fire put out, if any
    std::function<void()> whenAllOut{};  // the group's next step
  };

  engine::GameObject* Settingpanel = nullptr;
  engine::GameObject* NextBtn = nullptr;
  std::vector<engine::GameObject*> HandIndications;
  /// A burst for a step of the mission done.
  engine::ParticleEmitter* TaskParticle = nullptr;
  /// The mission's completion burst.
  engine::ParticleEmitter* LevelParticle = nullptr;
  /// How fast water fills the progress bar: fill per second of contact, times the fire rule's barFactor.
  float Value = 0;

  /// Builds the level's rules, before any contact; a level's own scene start goes in start().
  void awake() final;

  /// Next button: click, then the return to the garage.
  void GrageFunction();
  /// Half a second after Next: the loading screen to the garage; the first return unlocks a slot, where the
  /// mission unlocks one.
  engine::Routine wait1();
  /// The settings button: opens the settings popup (Settingpanel).
  void SettingPopUpOn();

  // Called by the level's contact handler.
  /// A contact begins on a trigger that is not the water: the stop points, then the level's own rules.
  void contactBegins(engine::GameObject& own, engine::GameObject& other);
  /// A vehicle at its stop point: its row's log line, hint and door button, then the level's own step.
  void stopPointContact(engine::GameObject& own, engine::GameObject& other);
  /// A step of water on a fire: the stream plays, the bar fills, the fire shrinks and at its row's scale goes
  /// out.
  void waterContact(engine::GameObject& fire, float stepTime);
  /// The water left a fire: the stream stops once it touches none.
  void waterContactEnds(engine::GameObject& fire);

  /// Whether this visit already unlocked its slot.
  bool unlockApplied() const { return m_unlockApplied; }

 protected:
  virtual std::vector<StopPointRule> stopPoints() { return {}; }
  virtual std::vector<FireRule> fireRules() { return {}; }
  virtual std::vector<ContactRule> contactRules() { return {}; }
  /// The click of the Next button.
  virtual ClipField nextClick() const { return &SoundManager::ClickSound; }

  /// The door step of a level; the sound comes first.
  void openDoor(const DoorRule& rule);
  /// Slides the Next button into view: the end of every completion step.
  void slideInNext();
  void showHint(int index, bool shown);
  /// Shows or hides a scene object; an unset one is skipped.
  static void show(engine::GameObject* object, bool shown);
  /// Switches the button of a scene object on or off; an unset object or one without a button is skipped.
  static void setClickable(engine::GameObject* object, bool clickable);
  /// Takes a draggable tool out of the child's hand for good and slides it to `to`
  /// (0.5 s, Linear); `gone` runs when it is there. The tool goes first: its disable
  /// step kills its object's tweens, so a slide started before would never run.
  static void retireTool(engine::GameObject* tool, engine::Vec3 to, std::function<void()> gone = {});
  /// Empties the progress bar's fill image in 0.1 s, for a stage that fills it again.
  static void emptyBar(engine::GameObject* fill);
  /// Lays the canvas out to match the screen width (a stage drawn for the full width).
  static void matchScreenWidth(engine::GameObject* canvas);
  /// Restarts a preset animation of a scene object by id ("FadeIn", "Go1"); an unset object is skipped.
  static void restartPreset(engine::GameObject* object, const char* id);
  /// Moves an object to a local position, ease Linear, then runs then; an unset object is skipped.
  static void moveTo(engine::GameObject* object, engine::Vec3 to, float seconds,
                     std::function<void()> then = {});
  /// Removes the object's box trigger, so that it takes part in no further contact.
  static void removeTrigger(engine::GameObject* object);
  /// Restarts the preset spins "TireForward1".."3" on three tyres, or pauses all their presets.
  static void spinTyres(std::initializer_list<engine::GameObject*> tyres, bool spinning);

 private:
  /// Whether the return unlocks a slot: as the mission table says of this scene's mission.
  bool unlocksOnReturn() const;
  const FireRule* ruleFor(const engine::GameObject& fire) const;
  void putOut(engine::GameObject& fire, const FireRule& rule);

  std::vector<StopPointRule> m_stopPoints;
  std::vector<FireRule> m_fireRules;
  std::vector<ContactRule> m_contactRules;
  // Fires the water touches now. Fires overlap, so the water passes from one to the next: it stops
  // when it leaves the last one, not at every fire it leaves on the way.
  std::unordered_set<const engine::GameObject*> m_wetFires;
  bool m_unlockApplied = false;
};
