/*
 * Runs a helicopter rescue and then trips for water until the fires are out. Each person who
 * touches the lowered ladder starts a climb, and the end of the fourth climb brings the button for
 * the first trip. Behind a fade Level8Bg gives way to Level8Bg2, where tubInWater fills the tub in
 * three stages, and BackToStopFire leads back to the fires. After each fire fireLeft decides
 * whether to go on, fly a second trip or finish. Stop1 lets each trip return once, Stop2 marks the
 * second trip as started, and WaterTubCount is the filling stage.
 */
#include "missions/Level8Code.h"

#include "frame/HelicopterObjectBG.h"
#include "frame/LandingSparkle.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace engine;

Level8Code* Level8Code::Instance = nullptr;

RESCUE_CLASS(Level8Code) {
  c.base<MissionScript>();
  // The highest hint index used below is 5, in WaterOpenMethod, so six entries are needed.
  c.atLeast("HandIndications", 6);  // the hint hands this mission shows
  RESCUE_SELF(Instance);
  RESCUE_FIELD(Ladder_Count);
  RESCUE_FIELD(CharacterCount);
  RESCUE_FIELD(WaterTubCount);
  RESCUE_FIELD(Level8Bg);
  RESCUE_FIELD(Helicopter);
  RESCUE_FIELD(UI_Canvas);
  RESCUE_FIELD(LeftBtn);
  RESCUE_FIELD(RightBtn);
  RESCUE_FIELD(TopBtn);
  RESCUE_FIELD(BottomBtn);
  RESCUE_FIELD(Door);
  RESCUE_FIELD(Ladder);
  RESCUE_FIELD(RedHandle);
  RESCUE_FIELD(Character1);
  RESCUE_FIELD(Character2);
  RESCUE_FIELD(LadderColliderObj);
  RESCUE_FIELD(Level8Bg2);
  RESCUE_FIELD(FadeObj);
  RESCUE_FIELD(BackBarObj);
  RESCUE_FIELD(FrontBarObj);
  RESCUE_FIELD(WaterTubObj);
  RESCUE_FIELD(WaterFillingBtn);
  RESCUE_FIELD(LadderParentHandler);
  RESCUE_FIELD(Tub1);
  RESCUE_FIELD(Tub2);
  RESCUE_FIELD(Tub3);
  RESCUE_FIELD(FireRemoveColliderObj);
  RESCUE_FIELD(FireObj).atLeast(1);
  RESCUE_FIELD(WaterBtn);
  RESCUE_FIELD(Stop1);
  RESCUE_FIELD(Stop2);
  RESCUE_FIELD(WaterParticle);
  RESCUE_FIELD(particleSystem);
  RESCUE_FIELD(particleSystemTransform);
  RESCUE_METHOD(Helicopter_In_Scene_Method);
  RESCUE_METHOD(Ladder_Method);
  RESCUE_METHOD(WaterFillingMethod);
  RESCUE_METHOD(Filling_Water);
  RESCUE_METHOD(BackToStopFire);
  RESCUE_METHOD(Filling_Water3);
  RESCUE_METHOD(WaterOpenMethod);
  RESCUE_METHOD(WaterStopMethod);
  RESCUE_METHOD(DoneSceneMethod);
  RESCUE_PROPERTY(secondTrips);
}

namespace {
constexpr Vec3 kOverTheScene{2620, 0, 0};
constexpr Vec3 kHovering{-293, 284, 0};
// Has the same y as kHovering, so the helicopter leaves and returns at one height.
constexpr Vec2 kOffScreen{-1770, 284};
constexpr Vec3 kBarShown{612, 200, 0};
constexpr Vec2 kClimbed{136, -32};
constexpr Vec3 kLadderFoot{136, -276, 0};

void anchoredTo(GameObject* object, Vec2 to, float seconds) {
  if (object) Tweens::anchoredMove(object->transform(), to, seconds).setEase(Ease::Linear);
}

// Returns null when the object or its Image is missing, so a caller that hangs a callback on the
// tween must test it first.
Tween* fillTo(GameObject* object, float fill, float seconds) {
  auto* image = object ? object->getComponent<Image>() : nullptr;
  return image ? &Tweens::fill(*image, fill, seconds).setEase(Ease::Linear) : nullptr;
}

void setSprite(GameObject* object, const Sprite& sprite) {
  if (auto* image = object ? object->getComponent<Image>() : nullptr) image->sprite = sprite;
}

void stopEmitter(ParticleEmitter* emitter) {
  if (emitter) emitter->stop();
}

/// Whether two box triggers overlap now (both upright, as the tub and the lake are).
bool overlapping(const GameObject& a, const GameObject& b) {
  auto* boxA = a.getComponent<BoxCollider>();
  auto* boxB = b.getComponent<BoxCollider>();
  // An inactive object or a missing box counts as no overlap, which ends the filling chain in
  // tubInWater.
  if (!boxA || !boxB || !a.activeInHierarchy() || !b.activeInHierarchy()) return false;
  // Takes the point of the first box nearest to the second one's centre and asks whether the
  // second holds it. Along one axis, with boxes from 0 to 4 and from 3 to 9, the centre is 6, the
  // nearest point 4, and 4 lies within 3 to 9.
  const OrientedBox inB = boxB->worldBox();
  return inB.contains(boxA->worldBox().closestPoint(inB.center));
}
}  // namespace

void Level8Code::start() {
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
  SoundManager::play(Channel::OtherLoop2, &SoundManager::HelicopterFlyingSound);
  Helicopter_In_Scene_Method();
}

void Level8Code::Helicopter_In_Scene_Method() {
  flyIn(Level8Bg, 10, [this] {
    show(Helicopter, true);
    show(UI_Canvas, true);
    showHint(0, true);
    showHint(1, true);
  });
}

// The scene moves first and the helicopter follows for 4 seconds, so `arrived` comes after
// `seconds` plus 4: 14 in the opening, 5 at the water, 11 on the way back.
void Level8Code::flyIn(GameObject* scene, float seconds, std::function<void()> arrived) {
  moveTo(scene, kOverTheScene, seconds,
         [this, arrived = std::move(arrived)] { moveTo(Helicopter, kHovering, 4, arrived); });
}

// Used in both directions while the view is faded out. The helicopter is put off screen so that
// flyIn can bring it in again, and the bar starts the new scene empty.
void Level8Code::changeScene(GameObject* shown, GameObject* hidden) {
  moveTo(BackBarObj, kBarShown, 0.5f);
  anchoredTo(Helicopter, kOffScreen, 0.5f);
  fillTo(FrontBarObj, 0, 0.5f);
  show(hidden, false);
  show(shown, true);
}

// `then` depends on the tween: without a ladder picture it does not run.
void Level8Code::ladderTo(float fill, std::function<void()> then) {
  Tween* tween = fillTo(Ladder, fill, 0.5f);
  if (tween && then) tween->onComplete(std::move(then));
}

void Level8Code::knobTo(Vec2 to) {
  // The knob is the handle's first child; the test for empty is needed because front() on an empty
  // list is undefined.
  if (RedHandle && !RedHandle->children().empty()) anchoredTo(RedHandle->children().front().get(), to, 0.5f);
}

// Four taps make one cycle: fill 0.25 with the door shown, 0.5 with the collider on, 0.25 with it
// off, then 0. People can be taken only at 0.5, since that is the one stage that leaves
// LadderColliderObj on.
void Level8Code::Ladder_Method() {
  showHint(1, false);
  const bool lowering = Ladder_Count < 2;
  SoundManager::effect(lowering ? &SoundManager::LadderDownSound : &SoundManager::LadderUpSound);
  switch (Ladder_Count) {
    case 0:
      show(Door, true);
      ladderTo(0.25f);
      knobTo({40, 8});
      break;
    case 1:
      ladderTo(0.5f);
      knobTo({40, 45});
      show(LadderColliderObj, true);
      break;
    case 2:
      ladderTo(0.25f);
      knobTo({40, 8});
      show(LadderColliderObj, false);
      break;
    default:
      // The door is hidden in the callback, so it stays until the ladder is fully in.
      ladderTo(0, [this] { show(Door, false); });
      knobTo({40, -28});
      break;
  }
  Ladder_Count = (Ladder_Count + 1) % 4;
}

std::vector<MissionScript::ContactRule> Level8Code::contactRules() {
  // Takes the address of the member pointer, so the figure is read at the contact and not when the
  // rules are built.
  auto climbs = [this](GameObject** figure) {
    return [this, figure](GameObject& own, GameObject& other) { personOnLadder(own, other, *figure); };
  };
  auto onLadder = [&](const char* person, GameObject** figure) {
    return ContactRule{.step = climbs(figure), .ownName = "LadderCollider", .otherName = person};
  };
  return {onLadder("BoyCharacter1", &Character1),
          onLadder("BoyCharacter2", &Character1),
          onLadder("GirlCharacter1", &Character2),
          onLadder("GirlCharacter2", &Character2),
          {.step = [this](GameObject& own, GameObject& other) { tubInWater(own, other); },
           .ownName = "WaterTubCollider",
           .otherName = "WaterPlace"}};
}

void Level8Code::personOnLadder(GameObject& own, GameObject& person, GameObject* figure) {
  // Hidden at once, so that one person does not start a second climb.
  person.setActive(false);
  LadderCharacterMethod(figure);
  LandingSparkle::play(particleSystem, particleSystemTransform, person, own.transform().position());
  SoundManager::effect(&SoundManager::CorrectThingHappenSound);
}

void Level8Code::LadderCharacterMethod(GameObject* LadderCharacrter) {
  show(LeftBtn, false);
  show(RightBtn, false);
  setClickable(RedHandle, false);
  // Clears all four directions; otherwise a button held as it disappears could leave the
  // helicopter flying during the climb.
  if (HelicopterObjectBG* flight = HelicopterObjectBG::Instance) {
    flight->Left = flight->Right = flight->Top = flight->Bottom = false;
  }
  if (!LadderCharacrter) return;
  show(LadderCharacrter, true);
  Tween& climb = Tweens::anchoredMove(LadderCharacrter->transform(), kClimbed, 5).setEase(Ease::Linear);
  climb.onComplete([this, LadderCharacrter] {
    // Hidden before the way back to the foot, because four people share two figures and the next
    // one starts there. The controls return 6.5 seconds after the contact.
    show(LadderCharacrter, false);
    moveTo(LadderCharacrter, kLadderFoot, 1.5f, [this] {
      SoundManager::effect(&SoundManager::CoolSound);
      show(LeftBtn, true);
      show(RightBtn, true);
      setClickable(RedHandle, true);
      // Counted when the figure is back at the foot. The first three climbs only return the
      // controls; the fourth folds the ladder away and offers the water trip.
      if (++CharacterCount != 4) return;
      ladderTo(0, [this] { show(Door, false); });
      anchoredTo(RedHandle, {40, -28}, 0.5f);
      show(UI_Canvas, false);
      show(WaterFillingBtn, true);
      SoundManager::effect(&SoundManager::LevelCompleteSound1);
      showHint(2, true);
    });
  });
}

// Starts both trips: the first from its button, the second from fireLeft.
void Level8Code::WaterFillingMethod() {
  SoundManager::effect(&SoundManager::ClickSound);
  stopEmitter(WaterParticle);
  SoundManager::stop(Channel::Loop);
  showHint(2, false);
  for (GameObject* control : {WaterFillingBtn, LadderParentHandler, UI_Canvas, WaterBtn})
    show(control, false);
  // The water stops with the trip: no fire shrinks, or goes out, while the helicopter is away.
  show(FireRemoveColliderObj, false);
  setSprite(WaterTubObj, Tub1);
  startRoutine(Filling_Water());
}

Routine Level8Code::Filling_Water() {
  co_await Wait{1};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{3};
  changeScene(Level8Bg2, Level8Bg);
  // The fire sound pauses for the time at the water; Filling_Water3 starts it again.
  SoundManager::stop(Channel::OtherLoop1);
  stopEmitter(WaterParticle);
  show(FireRemoveColliderObj, false);
  // The half-second tweens of changeScene finish within this second, before the fade lifts.
  co_await Wait{1};
  restartPreset(FadeObj, "FadeOut");
  flyIn(Level8Bg2, 1, [this] {
    for (GameObject* shown : {Helicopter, UI_Canvas, TopBtn, BottomBtn, WaterTubObj}) show(shown, true);
    showHint(3, true);
    showHint(4, true);
    // The flight script must point at the scene now on view; Filling_Water3 points it back.
    if (HelicopterObjectBG::Instance) HelicopterObjectBG::Instance->MovementBg = Level8Bg2;
  });
}

void Level8Code::tubInWater(GameObject& tub, GameObject& water) {
  // Three stages are full, so the trip ends here. This test also keeps the index into `stages`
  // below between 0 and 2.
  if (WaterTubCount >= 3) {
    if (!Stop1) {
      BackToStopFire();
      // Later contacts with the water find the flag set and start no second return.
      Stop1 = true;
    }
    return;
  }
  // One tween per stage: the next stage starts when this one is full and the tub is still in.
  if (m_stageFilling) return;
  struct Stage {
    float fill;
    float seconds;
    const Sprite* sprite;
  };
  // The bar goes to 0.4, 0.8 and 1 in 2.5, 2 and 1.5 seconds, so a tub that stays in the water is
  // full after 6.
  const Stage stages[] = {{0.4f, 2.5f, &Tub1}, {0.8f, 2, &Tub2}, {1, 1.5f, &Tub3}};
  const Stage& stage = stages[WaterTubCount];
  if (WaterTubCount == 0) showHint(4, false);
  Tween* tween = fillTo(FrontBarObj, stage.fill, stage.seconds);
  // The flag goes up only when a tween exists, since only the tween's end takes it down again.
  if (!tween) return;
  m_stageFilling = true;
  // `stages` is gone by the time this runs, so the sprite pointer is copied; it points to a
  // member. The tub and the water are held by reference and must outlive the tween.
  tween->onComplete([this, &tub, &water, sprite = stage.sprite] {
    m_stageFilling = false;
    setSprite(WaterTubObj, *sprite);
    ++WaterTubCount;
    // Goes on without a new contact while the tub is still in; after the third stage this call
    // starts the return. A tub that has left resumes at the stage reached.
    if (overlapping(tub, water)) tubInWater(tub, water);
  });
}

void Level8Code::BackToStopFire() {
  if (TaskParticle) TaskParticle->play();
  SoundManager::effect(&SoundManager::LevelCompleteSound1);
  startRoutine(Filling_Water3());
}

Routine Level8Code::Filling_Water3() {
  co_await Wait{1};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{3};
  changeScene(Level8Bg, Level8Bg2);
  co_await Wait{1};
  restartPreset(FadeObj, "FadeOut");
  stopEmitter(WaterParticle);
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
  flyIn(Level8Bg, 7, [this] {
    show(UI_Canvas, true);
    show(WaterBtn, true);
    // Reset only on arrival: until then the full count and the flag keep a late contact from
    // starting another return.
    Stop1 = false;
    WaterTubCount = 0;
    if (HelicopterObjectBG::Instance) HelicopterObjectBG::Instance->MovementBg = Level8Bg;
  });
}

void Level8Code::WaterOpenMethod() {
  if (WaterParticle) WaterParticle->play();
  SoundManager::play(Channel::Loop, &SoundManager::WaterShowerSound);
  showHint(5, false);
  // The collider goes on and off with the water, so the fires are reached only while it runs.
  show(FireRemoveColliderObj, true);
}

void Level8Code::WaterStopMethod() {
  SoundManager::stop(Channel::Loop);
  stopEmitter(WaterParticle);
  show(FireRemoveColliderObj, false);
}

std::vector<MissionScript::FireRule> Level8Code::fireRules() {
  return {{.fireTag = "Fire",
           .stepLog = "Now Make Things Happen",
           .water = nullptr,  // the water button runs the water
           .barFill = &FrontBarObj,
           .barFactor = 0.4f,
           .shrinkPerSecond = 0.25f,
           .outAtScale = 0.1f,
           .group = &FireObj,
           .whenOut = {Channel::Effect, &SoundManager::CorrectThingHappenSound},
           // The level counts what is left after every fire, not only when none is.
           .afterOut = [this] { fireLeft(); }}};
}

// Works from the fires still in the list. With eight, nothing happens from 7 down to 4, 3 starts
// the second trip, 2 and 1 pass, and 0 ends the mission.
void Level8Code::fireLeft() {
  const std::size_t left = FireObj.size();
  if (!Stop2 && left <= 3) {
    Log::info(" Half___Level__Complete ");
    ++m_secondTrips;
    WaterFillingMethod();
    // From here on the first branch is closed, so m_secondTrips does not rise again.
    Stop2 = true;
  } else if (Stop2 && left == 0) {
    Log::info(" Full___Level__Complete ");
    DoneSceneMethod();
  }
}

void Level8Code::DoneSceneMethod() {
  stopEmitter(WaterParticle);
  show(UI_Canvas, false);
  if (LevelParticle) LevelParticle->play();
  // The last fire may go out while the shower is still running, so its loop is ended here.
  SoundManager::stop(Channel::Loop);
  SoundManager::stop(Channel::OtherLoop1);
  SoundManager::effect(&SoundManager::LevelCompleteSound2);
  slideInNext();
}
