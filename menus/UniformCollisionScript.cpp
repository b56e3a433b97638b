/*
 * Decides what happens when a dress-up object touches another object in the character selection
 * scene. onTriggerEnter reads the kind stored on the touched place, pairs it with this object's
 * own kind, and hands a match to placePiece, putCapOn or putUniformOn. A loose piece is fixed over
 * its outline and struck off the scene's list, and emptying that list reports the cap or the
 * uniform as assembled. The finished cap or uniform is hidden instead, and the image of the place
 * it landed on changes.
 */
#include "menus/UniformCollisionScript.h"

#include <algorithm>

#include "frame/LandingSparkle.h"
#include "frame/SoundManager.h"
#include "garage/GrageToolDrag.h"
#include "menus/CharacterSelection.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;

RESCUE_CLASS(UniformCollisionScript) {
  RESCUE_FIELD(_uniformWork);
  RESCUE_FIELD(Outline);
}

namespace {

template <class C>
void remove(GameObject& object) {
  if (auto* c = object.getComponent<C>()) object.destroyComponent(c);
}

}  // namespace

// UniformWork describes both the moving object and the place, so the pair selects the step. For
// example, a Forth object on a First place dresses the boy, on a Second place the girl, and on
// another kind does nothing. Without a scene or a marker the call ends before anything changes.
void UniformCollisionScript::onTriggerEnter(GameObject& other) {
  CharacterSelection* scene = CharacterSelection::Instance;
  auto* marker = other.getComponent<PlaceAreaIdScript>();
  if (!scene || !marker) return;
  UniformWork place = marker->_uniFormPlace;
  switch (_uniformWork) {
    case UniformWork::First:
    case UniformWork::Second:
      if (place == _uniformWork && (!Outline || Outline == &other)) placePiece(*scene, other);
      break;
    case UniformWork::Thired:
      if (place == UniformWork::First) putCapOn(*scene, other);
      break;
    case UniformWork::Forth:
      if (place == UniformWork::First || place == UniformWork::Second)
        putUniformOn(*scene, other, place == UniformWork::First);
      break;
  }
}

std::vector<GameObject*> UniformCollisionScript::contactTargets() const {
  bool piece = _uniformWork == UniformWork::First || _uniformWork == UniformWork::Second;
  if (piece && Outline) return {Outline};
  return {};
}

void UniformCollisionScript::landed(CharacterSelection& scene, GameObject& place) {
  SoundManager::effect(&SoundManager::SparePatsPlaceSounds);
  LandingSparkle::play(scene.particleSystem, scene.particleSystemTransform, place, transform().position());
}

void UniformCollisionScript::placePiece(CharacterSelection& scene, GameObject& place) {
  GameObject& piece = gameObject();
  SoundManager::effect(&SoundManager::SparePatsPlaceSounds);
  // With the Animator and the RigidBody gone, neither animation nor physics can move the piece
  // away from the position set below.
  remove<Animator>(piece);
  remove<RigidBody>(piece);
  LandingSparkle::play(scene.particleSystem, scene.particleSystemTransform, place, transform().position());
  place.setActive(false);
  remove<BoxCollider>(piece);
  // The piece settles into its outline and stays: it leaves with the popup and
  // cannot be carried off again (disabling the tool ends the drag at once).
  if (auto* tool = piece.getComponent<GrageToolDrag>()) {
    tool->setEnabled(false);
    piece.destroyComponent(tool);
  }
  piece.setParent(place.parent());
  piece.setSiblingIndex(place.siblingIndex());  // under the outlines still to fill
  // Local scale is relative to the parent, so it is set after the piece has joined the outline's
  // parent.
  transform().setLocalScale({1, 1, 1});
  transform().setPosition(place.transform().position());
  transform().setRotation(place.transform().rotation());

  bool cap = _uniformWork == UniformWork::First;
  std::vector<GameObject*>& left = cap ? scene.AllCapPopUpObject : scene.AllUniformPopUpObject;
  // std::erase returns how many entries it removed, so a piece that is not listed stops here and
  // cannot report completion a second time. With three pieces listed, the first two drops leave 2
  // and 1 and return; the third leaves 0 and reaches the Done call.
  if (std::erase(left, &piece) == 0 || !left.empty()) return;
  cap ? scene.Cap_Work_Done() : scene.Uniform_Work_Done();
}

void UniformCollisionScript::putCapOn(CharacterSelection& scene, GameObject& place) {
  landed(scene, place);
  gameObject().setActive(false);
  // The head has its cap: its trigger's work is done (the finished uniform
  // touching it later must not count as a drop on the character).
  if (auto* box = place.getComponent<BoxCollider>()) box->setEnabled(false);
  if (auto* image = place.getComponent<Image>()) Tweens::fade(*image, 1, 0.5f).setEase(Ease::OutBounce);
  // Landing the cap unlocks the uniform button; without a button the hint is still shown.
  if (auto* button = scene.UniformBtn ? scene.UniformBtn->getComponent<Button>() : nullptr)
    button->setEnabled(true);
  scene.showHint(4, true);
}

void UniformCollisionScript::putUniformOn(CharacterSelection& scene, GameObject& place, bool boy) {
  landed(scene, place);
  gameObject().setActive(false);
  if (auto* box = place.getComponent<BoxCollider>()) box->setEnabled(false);
  if (auto* image = place.getComponent<Image>()) image->sprite = boy ? scene.BoyUnifrom : scene.GirlUniform;
  boy ? scene.BoyCharacter_Done() : scene.GirlCharacter_Done();
}
