#pragma once

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/anim/ParticleSettings.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Painter.h"
#include "platform/core/Assets.h"

namespace engine {

class AnimationSystem;

/// Throws out particles from its object's pivot and draws them through the
/// painter: a preset (sparkle, water, flames, fuel, confetti, smoke, dust)
/// gives the look, and any setting given on the emitter replaces the preset's.
/// Particles live in the object's own space, so they move with it, and fall
/// down the screen however it is turned. Runs on game time; a fixed seed per
/// emitter makes runs repeatable. Graphic::color tints every particle.
class ParticleEmitter : public Graphic {
 public:
  /// Marks a setting that keeps the preset's value.
  static constexpr float kPreset = std::numeric_limits<float>::quiet_NaN();

  ParticleEmitter();

  ParticlePreset preset = ParticlePreset::Custom;
  // Settings over the preset (see ParticleSettings); unset ones keep the preset's.
  float rate = kPreset;
  float lifetime = kPreset;
  float speed = kPreset;
  float direction = kPreset;
  float spread = kPreset;
  float size = kPreset;
  float endSize = kPreset;
  float gravity = kPreset;
  float duration = kPreset;
  int burstCount = -1;
  Vec2 area{kPreset, kPreset};
  std::vector<Color> colors;
  Color endColor{kPreset, kPreset, kPreset, kPreset};
  ParticleShape shape = ParticleShape::Auto;
  /// Repeats an emission cycle that has a duration.
  bool loop = false;
  /// Plays each time the emitter becomes active and enabled.
  bool playOnAwake = false;
  /// 0 derives a seed from the object's path.
  int seed = 0;
  /// Draws each particle as this picture, tinted, instead of a shape.
  Sprite sprite;
  int maxParticles = 400;

  /// Starts an emission cycle (a new burst) with the current settings; live particles stay.
  void play();
  /// Stops emitting; particles already out finish their lives.
  void stop();
  /// From play until stop, or until a finished cycle's last particle has died.
  bool isPlaying() const { return m_playing; }
  bool isEmitting() const { return m_emitting; }
  /// Removes every live particle at once.
  void clear();
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  /// The preset with this emitter's settings applied.
  ParticleSettings settings() const;

  /// Moves live particles on by deltaTime seconds and emits new ones.
  void advance(float deltaTime);
  void paint(Painter& painter) override;
  std::string check();

  void onEnable() override;
  void onDisable() override;

 private:
  struct Particle {
    Vec2 position;  // the object's own space
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float startSize = 0, endSize = 0;
    Color color;
    float rotation = 0, spin = 0, phase = 0;
  };

  float random01();
  void seedOnce();
  void emit(int count, float frameTime);
  void move(Particle& p, float dt, Vec2 gravity) const;
  Vec2 localGravity() const;

  ParticleSettings m_settings;
  std::vector<Particle> m_particles;
  std::vector<Vec2> m_points;  // outlines, reused by every paint
  std::vector<PaintShape> m_shapes;
  std::mt19937 m_random;
  bool m_seeded = false;
  bool m_playing = false;
  bool m_emitting = false;
  bool m_burstPending = false;
  float m_cycleTime = 0;
  float m_toEmit = 0;
  AnimationSystem* m_system = nullptr;
};

}  // namespace engine
