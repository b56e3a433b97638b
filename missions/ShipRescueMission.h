#pragma once

#include <vector>

#include "garage/ToolListener.h"
#include "missions/MissionWithHints.h"
#include "platform/core/Math.h"

/// The ship fires at sea (Levels 5 and 6): a rescue boat steered by the
/// fire-fighter the child dressed arrives, the child pulls two people out of
/// the water onto the boat's seats, then holds the water button until every
/// fire of the ship is out, and the boat sails away. The levels differ only in
/// their opening and in the timings and sounds of `ShipRescue`, given by each
/// level as one set of named values. Only a person the child holds is taken
/// aboard, and one let go before the seat is back in the water, waiting,
/// exactly as before the pick-up.
class ShipRescueMission : public MissionWithHints, public ToolListener {
 public:
  /// Where a level's rescue differs from the other's.
  struct ShipRescue {
    float panSeconds = 0;   // the sea scene sliding aside for the boat
    float boatSeconds = 0;  // the boat coming in
    float barX = 0;         // the progress bar's place once both are seated
    ClipField barSound = nullptr;
    ClipField pressClick = nullptr;  // played first when the water button is pressed, if set
    // The finale: cheer and confetti at once (when set), a wait, the bar and the boat leaving.
    ClipField finaleCheer = nullptr;
    float finaleWait = 0;
    float barAwaySeconds = 0;
    float boatAwaySeconds = 0;
  };

  engine::GameObject* BoyChar1 = nullptr;
  engine::GameObject* GirlChar1 = nullptr;
  engine::GameObject* BoyChar2 = nullptr;
  engine::GameObject* GirlChar2 = nullptr;
  engine::GameObject* BoyChar4 = nullptr;
  engine::GameObject* GirlChar4 = nullptr;
  engine::GameObject* RescueBoyCharacter1 = nullptr;
  engine::GameObject* RescueGirlCharacter1 = nullptr;
  engine::GameObject* UICanvasobj = nullptr;
  engine::GameObject* RescueBoatObj = nullptr;
  engine::GameObject* ShipCollisionObj1 = nullptr;
  engine::GameObject* ShipCollisionObj2 = nullptr;
  engine::GameObject* WaterBtn = nullptr;
  engine::GameObject* WaterColliderObj = nullptr;
  engine::GameObject* BackBar = nullptr;
  engine::GameObject* FrontBar = nullptr;
  engine::GameObject* CharacterCollisionObj = nullptr;
  std::vector<engine::GameObject*> CharacterList;
  std::vector<engine::GameObject*> FireObj;
  engine::ParticleEmitter* WaterParticle = nullptr;
  engine::ParticleEmitter* particleSystem = nullptr;
  engine::GameObject* particleSystemTransform = nullptr;

  /// The sea scene pans aside, then the boat comes in and the controls show.
  engine::Routine Delay1();
  /// Both people seated: the water button and the progress bar come.
  void StopFireMethod();
  /// The water button pressed: the boat's hose sprays on the ship's fires.
  void WaterOn_Method();
  /// The water button let go: the spray stops.
  void WaterOFF_Method();
  /// Every fire out: the water stops, the controls go, the boat sails off.
  void Level_CompleteMethod();
  void DoneSceneMethod();

  void toolPressed(GrageToolDrag& tool) override;
  /// A person let go while carried: the pick-up is undone.
  void toolReleased(GrageToolDrag& tool) override;

 protected:
  void start() override;
  /// The level's opening, run at scene start after the rescuer is shown.
  virtual void opening() = 0;
  /// The sea scene that pans aside for the boat (the level's own field).
  virtual engine::GameObject* seaScene() const = 0;
  virtual ShipRescue shipRescue() const = 0;
  /// Gives a person being carried the level's contact handler, for the seating; returns it.
  virtual engine::Component& equipCarried(engine::GameObject& carried) = 0;

  std::vector<StopPointRule> stopPoints() override;
  std::vector<FireRule> fireRules() override;
  std::vector<ContactRule> contactRules() override;

 private:
  /// One person: in the water, being carried, seated; the seat's outline shown while carried.
  struct Person {
    engine::GameObject** inWater;
    engine::GameObject** carried;
    engine::GameObject** seated;
    engine::GameObject** seatOutline;
  };
  /// What a pick-up changed, kept until the seat, to be put back if the person is let go before.
  struct PickedUp {
    Person person;
    engine::Component* handler;  // the contact handler given for the seating
    size_t listIndex;
    bool inList;
    bool trigger;
    engine::Vec2 triggerSize, triggerOffset;
    bool outlineShown, hintShown, pickUpShown;
  };
  /// Keeps the state a pick-up is about to change; null when the person is already carried.
  PickedUp* remember(const Person& person, engine::GameObject& inWater);
  void pickUp(const Person& person, engine::GameObject& own, engine::GameObject& inWater);
  void letGo(const PickedUp& picked);
  /// Whether the child holds the person in the water (always, where no tool carries it).
  bool held(const engine::GameObject& inWater) const;
  void seat(const Person& person, engine::GameObject& own, engine::GameObject& place);
  /// A burst at the other's trigger, then the trigger and the other's entry in CharacterList go.
  void rescueStep(engine::GameObject& own, engine::GameObject& other);
  engine::Routine finale();

  ShipRescue m_rescue;
  std::vector<PickedUp> m_carried;
  std::vector<const GrageToolDrag*> m_heldTools;
};
