#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/driver/Script.h"
#include "platform/driver/Value.h"

namespace engine {

class Component;
class Engine;
class GameObject;
struct ClassInfo;

/// A query's answer. Missing: the game has no such thing right now (a check
/// fails, `until` keeps waiting). Unsupported: this build cannot answer it at
/// all (the script stops with exit code 2).
struct Answer {
  enum class Status { Ok, Missing, Unsupported };
  Status status = Status::Ok;
  Value value;
  std::string why;

  static Answer of(Value v) { return {Status::Ok, std::move(v), ""}; }
  static Answer missing(std::string why) { return {Status::Missing, {}, std::move(why)}; }
  static Answer unsupported(std::string why) { return {Status::Unsupported, {}, std::move(why)}; }
};

/// Finds a script's targets in the running game and answers its queries,
/// reading components through the class registry by field and property name.
class SceneProbe {
 public:
  /// The game classes the sound queries go through.
  struct SoundClasses {
    std::string manager = "SoundManager";
    std::string music = "BgSoundController";
    std::string source = "AudioSource";
  };

  explicit SceneProbe(Engine& engine);
  SceneProbe(Engine& engine, SoundClasses sound);

  /// Active-and-enabled components of the class or a class derived from it, in scene order.
  std::vector<Component*> live(const ClassInfo& info) const;
  /// The object a target names now; null (with why) when there is none.
  GameObject* object(const Target& target, std::string& why) const;
  /// How many objects the target names now (at most 1 when it has an index).
  int count(const Target& target) const;
  /// A target's place in screen pixels (the centre of its object, or the point itself) into at.
  Answer screenPoint(const Target& target, Vec2& at) const;
  Answer evaluate(const Query& query) const;

 private:
  /// The index-th live behaviour of the class; null (with why) when there is none.
  Component* owner(const ClassInfo& info, int index, std::string& why) const;
  Answer member(const Query& query) const;
  Answer objectValue(const Query& query) const;
  Answer sound(const Query& query) const;
  Answer soundSource(const std::string& source, Component*& out) const;
  std::string clipFieldName(const std::string& clip) const;

  Engine& m_engine;
  SoundClasses m_sound;
};

}  // namespace engine
