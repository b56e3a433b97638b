#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// The looks an emitter starts from.
enum class ParticlePreset { Custom, Sparkle, WaterStream, Flames, FuelStream, Confetti, Smoke, Dust };

/// How each particle is drawn. Auto takes the preset's shape.
enum class ParticleShape { Auto, Circle, Square, Star, Drop, Flame };

/// Everything that shapes an emitter's particles. Lengths are the emitter
/// object's own units, angles degrees in its own axes (0 right, 90 up).
struct ParticleSettings {
  float rate = 10;                          // particles a second while emitting
  float lifetime = 1;                       // seconds a particle lives
  float speed = 100;                        // units a second at birth
  float direction = 90;                     // the middle of the cone particles leave along
  float spread = 30;                        // the cone's full width
  float size = 20;                          // diameter at birth
  float endSize = 20;                       // diameter at the end of a life
  float gravity = 0;                        // units a second squared down the screen; negative rises
  float duration = 0;                       // seconds of one emission cycle; 0 emits until stopped
  int burstCount = 0;                       // particles thrown out at the start of each cycle
  Vec2 area{0, 0};                          // the box, centred on the pivot, where particles are born
  std::vector<Color> colors{{1, 1, 1, 1}};  // each particle takes one
  Color endColor{1, 1, 1, 0};               // multiplies a particle's colour by the end of its life
  ParticleShape shape = ParticleShape::Circle;

  // What makes a preset look like itself; not set per emitter.
  float drag = 0;    // share of velocity lost per second
  float wobble = 0;  // sideways sway, units a second
  float speedJitter = 0.2f;
  float sizeJitter = 0.2f;
  float lifeJitter = 0.2f;
  float spin = 0;          // degrees a second, either way
  float twinkle = 0;       // share of size that flickers
  float fadePower = 1;     // above 1 the end colour takes over late in a life
  bool highlight = false;  // a light glint on each drop

  static ParticleSettings preset(ParticlePreset preset);
};

}  // namespace engine
