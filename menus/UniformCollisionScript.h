#pragma once

#include "garage/ContactTargets.h"
#include "garage/PlaceAreaIdScript.h"
#include "platform/core/Behaviour.h"

class CharacterSelection;

/// The contact handler of a dress-up piece: a cap piece lands on a cap
/// outline, a uniform piece on a uniform outline, the finished cap on a
/// character's head and the finished uniform on the character. A place of
/// another kind, or an object that is no place, is ignored.
class UniformCollisionScript : public engine::Behaviour, public ContactTargets {
 public:
  UniformWork _uniformWork = UniformWork::First;
  /// A piece's own outline: when set, the piece lands on that outline only,
  /// so pieces that overlap in the finished picture each find their place.
  engine::GameObject* Outline = nullptr;

  void onTriggerEnter(engine::GameObject& other) override;
  /// A piece's own outline; the finished cap and uniform leave it to their hint hands.
  std::vector<engine::GameObject*> contactTargets() const override;

 private:
  void placePiece(CharacterSelection& scene, engine::GameObject& place);
  void putCapOn(CharacterSelection& scene, engine::GameObject& place);
  void putUniformOn(CharacterSelection& scene, engine::GameObject& place, bool boy);
  /// The sound and the sparkle of every landing.
  void landed(CharacterSelection& scene, engine::GameObject& place);
};
