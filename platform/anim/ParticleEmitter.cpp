/*
 * Simulates and draws one emitter's particles. play() copies the preset and its overrides into
 * m_settings; each advance() then moves the live particles, drops the expired ones and emits new
 * ones, and paint() draws the survivors as quads or mesh shapes. Most setting fields therefore
 * take effect at the next play(), while maxParticles, loop, sprite and the tint are read live.
 * Enabling joins the AnimationSystem and disabling leaves it. One generator, seeded once, feeds
 * all the randomness, so adding or reordering draws in emit() changes the look of every run.
 */
#include "platform/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ParticleMesh.h"
#include "platform/canvas/Painter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

RESCUE_ENUM(ParticlePreset, "ParticlePreset",
            {{"Custom", 0},
             {"Sparkle", 1},
             {"WaterStream", 2},
             {"Flames", 3},
             {"FuelStream", 4},
             {"Confetti", 5},
             {"Smoke", 6},
             {"Dust", 7}});
RESCUE_ENUM(ParticleShape, "ParticleShape",
            {{"Auto", 0}, {"Circle", 1}, {"Square", 2}, {"Star", 3}, {"Drop", 4}, {"Flame", 5}});

RESCUE_CLASS(ParticleEmitter) {
  c.base<Graphic>();
  RESCUE_FIELD(preset);
  RESCUE_FIELD(rate);
  RESCUE_FIELD(lifetime);
  RESCUE_FIELD(speed);
  RESCUE_FIELD(direction);
  RESCUE_FIELD(spread);
  RESCUE_FIELD(size);
  RESCUE_FIELD(endSize);
  RESCUE_FIELD(gravity);
  RESCUE_FIELD(duration);
  RESCUE_FIELD(burstCount);
  RESCUE_FIELD(area);
  RESCUE_FIELD(colors);
  RESCUE_FIELD(endColor);
  RESCUE_FIELD(shape);
  RESCUE_FIELD(loop);
  RESCUE_FIELD(playOnAwake);
  RESCUE_FIELD(seed);
  RESCUE_FIELD(sprite);
  RESCUE_FIELD(maxParticles);
  RESCUE_METHOD(play);
  RESCUE_METHOD(stop);
  RESCUE_METHOD(clear);
  c.property("playing", &ParticleEmitter::isPlaying);
  c.property("emitting", &ParticleEmitter::isEmitting);
  c.property("particles", &ParticleEmitter::particleCount);
  c.validate(&ParticleEmitter::check);
}

namespace {

// NaN marks an unset field and is unequal even to itself, so it has to be found with isnan.
void useGiven(float& value, float given) {
  if (!std::isnan(given)) value = given;
}

Color times(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }

// A vector of almost no length has no usable direction, and dividing by zero would give NaN
// corners.
Vec2 unit(Vec2 v, Vec2 fallback) {
  float length = v.length();
  return length > 1e-4f ? v / length : fallback;
}

/// FNV-1a: the same seed for the same path on every platform.
uint32_t hashPath(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char ch : text) h = (h ^ ch) * 16777619u;
  return h;
}

}  // namespace

ParticleEmitter::ParticleEmitter() { raycastTarget = false; }

// The mark for "unset" differs by type: NaN, a negative burstCount, an empty colour list or Auto.
// Zero is thus a real override: rate 0 silences a preset's stream. Each axis of area is replaced
// on its own.
ParticleSettings ParticleEmitter::settings() const {
  ParticleSettings s = ParticleSettings::preset(preset);
  useGiven(s.rate, rate);
  useGiven(s.lifetime, lifetime);
  useGiven(s.speed, speed);
  useGiven(s.direction, direction);
  useGiven(s.spread, spread);
  useGiven(s.size, size);
  useGiven(s.endSize, endSize);
  useGiven(s.gravity, gravity);
  useGiven(s.duration, duration);
  useGiven(s.area.x, area.x);
  useGiven(s.area.y, area.y);
  if (burstCount >= 0) s.burstCount = burstCount;
  if (!colors.empty()) s.colors = colors;
  // Only red is tested, so the end colour is replaced as a whole or not at all.
  if (!std::isnan(endColor.r)) s.endColor = endColor;
  if (shape != ParticleShape::Auto) s.shape = shape;
  return s;
}

std::string ParticleEmitter::check() {
  // Unset values pass, since the preset supplies them. The direction and gravity settings may be
  // negative and have no check here.
  auto bad = [](float v, float min) { return !std::isnan(v) && !(v >= min); };
  if (bad(rate, 0)) return "rate must be 0 or more";
  if (bad(lifetime, 0.01f)) return "lifetime must be above 0";
  if (bad(speed, 0) || bad(spread, 0) || bad(size, 0) || bad(endSize, 0) || bad(duration, 0))
    return "speed, spread, size, endSize and duration must be 0 or more";
  if (burstCount < -1) return "burstCount must be 0 or more";
  if (maxParticles < 1 || maxParticles > 5000) return "maxParticles must be between 1 and 5000";
  for (const Color& c : colors)
    if (std::min({c.r, c.g, c.b, c.a}) < 0 || std::max({c.r, c.g, c.b, c.a}) > 1)
      return "colors take channels from 0 to 1";
  return "";
}

// A replay carries on along the random sequence instead of repeating it, and changing seed or the
// object's path after the first play has no effect.
void ParticleEmitter::seedOnce() {
  if (m_seeded) return;
  m_random.seed(seed ? static_cast<uint32_t>(seed) : hashPath(gameObject().path()));
  m_seeded = true;
}

// Keeps the top 24 bits, as many as a float holds exactly, so the largest result is
// 16777215/16777216 and never 1.
float ParticleEmitter::random01() { return static_cast<float>(m_random() >> 8) * (1.0f / 16777216.0f); }

void ParticleEmitter::play() {
  seedOnce();
  m_settings = settings();
  m_playing = m_emitting = true;
  // The burst comes out in the next advance(), so a stop() before that cancels it.
  m_burstPending = true;
  m_cycleTime = 0;
  m_toEmit = m_settings.rate > 0 ? 1.0f : 0.0f;  // a stream shows its first drop at once
}

void ParticleEmitter::stop() { m_playing = m_emitting = m_burstPending = false; }

void ParticleEmitter::clear() { m_particles.clear(); }

Vec2 ParticleEmitter::localGravity() const {
  // Down the screen, whichever way the object is turned or scaled.
  return transform().worldToLocal().applyVector({0, -m_settings.gravity});
}

void ParticleEmitter::move(Particle& p, float dt, Vec2 gravity) const {
  p.age += dt;
  p.velocity = p.velocity + gravity * dt;
  // The factor is held at 0 so that a long step halts the particle instead of throwing it
  // backwards: drag 4 over 0.5 s would give -1.
  if (m_settings.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - m_settings.drag * dt);
  p.position = p.position + p.velocity * dt;
  if (m_settings.wobble > 0) p.position.x += std::sin(p.age * 5 + p.phase) * m_settings.wobble * dt;
  p.rotation += p.spin * dt;
}

// Stops at maxParticles. Births over the limit are lost, not owed to a later frame.
void ParticleEmitter::emit(int count, float frameTime) {
  const ParticleSettings& s = m_settings;
  Vec2 gravity = localGravity();
  for (int k = 0; k < count && static_cast<int>(m_particles.size()) < maxParticles; ++k) {
    Particle p;
    float angle = (s.direction + (random01() - 0.5f) * s.spread) * kDegToRad;
    // Jitter only takes away: speed 100 with jitter 0.3 launches at between 70 and 100. Lifetime
    // and size work the same way.
    float launch = s.speed * (1 - s.speedJitter * random01());
    p.velocity = {std::cos(angle) * launch, std::sin(angle) * launch};
    p.position = {(random01() - 0.5f) * s.area.x, (random01() - 0.5f) * s.area.y};
    // The floor keeps the lifetime above zero, because paint() divides by it.
    p.lifetime = std::max(0.05f, s.lifetime * (1 - s.lifeJitter * random01()));
    float scale = 1 - s.sizeJitter * random01();
    p.startSize = s.size * scale;
    p.endSize = s.endSize * scale;
    size_t pick = static_cast<size_t>(random01() * static_cast<float>(s.colors.size()));
    // With three colours a draw of 0.5 gives 1.5, cut to index 1. The empty list is tested first,
    // as size() - 1 would wrap round.
    p.color = s.colors.empty() ? Color{} : s.colors[std::min(pick, s.colors.size() - 1)];
    p.rotation = random01() * 360;
    p.spin = s.spin * (0.5f + 0.5f * random01()) * (random01() < 0.5f ? -1.0f : 1.0f);
    p.phase = random01() * 2 * kPi;
    // Spread the births of one frame over its time, so a stream does not come out in clumps.
    float age = count > 1 ? frameTime * static_cast<float>(count - 1 - k) / static_cast<float>(count) : 0;
    // Four births in 0.04 s get ages 0.03, 0.02, 0.01 and 0. Bursts pass no frame time, so their
    // particles all start unmoved.
    if (age > 0) move(p, age, gravity);
    m_particles.push_back(p);
  }
}

void ParticleEmitter::advance(float deltaTime) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(deltaTime > 0)) return;
  Vec2 gravity = localGravity();
  for (Particle& p : m_particles) move(p, deltaTime, gravity);
  // Expired particles go before new ones are born, which frees their places under maxParticles.
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (m_emitting) {
    const ParticleSettings& s = m_settings;
    if (m_burstPending) emit(s.burstCount, 0);
    m_burstPending = false;
    // A cycle that ends within this step emits only for what is left of it: duration 1 at cycle
    // time 0.95 with a step of 0.1 leaves 0.05 s.
    float emitTime = s.duration > 0 ? std::clamp(s.duration - m_cycleTime, 0.0f, deltaTime) : deltaTime;
    m_toEmit += s.rate * emitTime;
    int count = static_cast<int>(m_toEmit);
    // The fraction is carried over, so slow rates still emit: 2.5 due gives 2 now and keeps 0.5
    // for the next frame.
    m_toEmit -= static_cast<float>(count);
    emit(count, emitTime);
    m_cycleTime += deltaTime;
    if (s.duration > 0 && m_cycleTime >= s.duration) {
      if (loop) {
        // Keeping the overshoot holds the rhythm: 1.05 s into a 1 s cycle goes on from 0.05. A
        // step spanning several cycles still gives one burst.
        m_cycleTime = std::fmod(m_cycleTime, s.duration);
        emit(s.burstCount, 0);
      } else {
        m_emitting = false;
      }
    }
  }
  if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleEmitter::paint(Painter& painter) {
  if (m_particles.empty()) return;
  const ParticleSettings& s = m_settings;
  Affine toCanvas = transform().localToWorld();
  ParticleMesh mesh(toCanvas, m_points, m_shapes);
  for (const Particle& p : m_particles) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float diameter = lerp(p.startSize, p.endSize, t);
    if (s.twinkle > 0) diameter *= 1 + s.twinkle * std::sin(p.age * 25 + p.phase);
    float r = diameter / 2;
    // A fadePower above 1 holds the starting tint for longer: at half life, power 2 has gone only
    // 0.25 of the way to endColor.
    Color tint = Color::lerp(Color{}, s.endColor, std::pow(t, s.fadePower));
    Color c = times(times(p.color, tint), color);
    Vec2 heading = unit(p.velocity, {0, 1});
    if (!sprite.empty()) {
      float a = p.rotation * kDegToRad;
      // Perpendicular half-sides of length r, so the picture fills a square one diameter wide,
      // whatever its own proportions.
      Vec2 u{std::cos(a) * r, std::sin(a) * r}, v{-u.y, u.x};
      Vec2 corners[4] = {toCanvas.apply(p.position - u - v), toCanvas.apply(p.position - u + v),
                         toCanvas.apply(p.position + u + v), toCanvas.apply(p.position + u - v)};
      painter.drawQuad(corners, c, sprite);
      continue;
    }
    switch (s.shape) {
      // Auto gets here when neither the emitter nor the preset names a shape.
      case ParticleShape::Auto:
      case ParticleShape::Circle:
        mesh.disc(p.position, r, c);
        break;
      case ParticleShape::Square: {
        // Turning over as it falls: the width swings between edge-on and flat.
        float flip = std::max(0.15f, std::fabs(std::cos(p.age * 6 + p.phase)));
        mesh.rect(p.position, {diameter * flip, diameter * 0.6f}, p.rotation, c);
        break;
      }
      case ParticleShape::Star:
        mesh.star(p.position, r, p.rotation, c);
        break;
      case ParticleShape::Drop: {
        // The tip trails behind the motion and the round end leads; a flame has its tip in front.
        mesh.teardrop(p.position, r, heading * -1.0f, r * 2.6f, c);
        if (s.highlight) {
          Vec2 side{-heading.y, heading.x};
          mesh.disc(p.position + side * (0.35f * r) + heading * (0.2f * r), 0.3f * r, {1, 1, 1, 0.6f * c.a});
        }
        break;
      }
      case ParticleShape::Flame: {
        mesh.teardrop(p.position, r, heading, r * 2.2f, c);
        // The bright core is added after the outer flame so as to lie over it, and is left out
        // from 60% of the life on.
        if (t < 0.6f) {
          Color core = Color::lerp(c, {1, 0.97f, 0.75f, c.a}, 0.55f);
          mesh.teardrop(p.position - heading * (0.25f * r), 0.55f * r, heading, 1.3f * r, core);
        }
        break;
      }
    }
  }
  if (!mesh.shapes().empty()) painter.drawShapes(mesh.points(), mesh.shapes());
}

void ParticleEmitter::onEnable() {
  // Remembered so that onDisable() leaves the system that was joined, even if current() has
  // changed by then.
  m_system = AnimationSystem::current();
  if (m_system) m_system->add(this);
  if (playOnAwake) {
    // Disabling keeps the live particles, so a fresh start has to remove them. Without playOnAwake
    // they carry on where they stood.
    clear();
    play();
  }
}

void ParticleEmitter::onDisable() {
  if (m_system) m_system->remove(this);
  m_system = nullptr;
}

}  // namespace engine
