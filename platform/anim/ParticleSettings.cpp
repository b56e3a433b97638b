/*
 * Builds the ready-made particle looks as plain settings values. A switch on the preset calls one
 * builder function, which starts from a default ParticleSettings, overwrites what its look needs
 * and returns it by value, so a caller can alter its copy without touching the preset. Fields a
 * builder leaves out keep the header's defaults, so changing a default there also changes looks
 * here. Nothing is cached or shared between calls.
 */
#include "platform/anim/ParticleSettings.h"

#include "platform/canvas/Palette.h"

namespace engine {

namespace {

using namespace palette;

ParticleSettings sparkle() {
  ParticleSettings s;
  // With no steady rate, particles come only from the burst that opens each one-second cycle.
  s.rate = 0, s.burstCount = 28, s.duration = 1.0f;
  s.lifetime = 0.75f, s.lifeJitter = 0.25f;
  s.speed = 520, s.speedJitter = 0.6f, s.direction = 90, s.spread = 360, s.drag = 2.5f, s.gravity = 250;
  s.size = 52, s.endSize = 6, s.twinkle = 0.3f, s.spin = 180;
  s.area = {40, 40};
  s.colors = {kYellow, kPaleYellow, kWhite, kYellowShade};
  // The end colour multiplies the particle's own, so a star still has a fifth of its opacity when
  // its life ends.
  s.endColor = {1, 1, 1, 0.2f}, s.fadePower = 2;
  s.shape = ParticleShape::Star;
  return s;
}

ParticleSettings waterStream() {
  ParticleSettings s;
  // About 150 * 0.9 = 135 drops are alive at once in a steady stream.
  s.rate = 150, s.lifetime = 0.9f, s.lifeJitter = 0.15f;
  s.speed = 950, s.speedJitter = 0.12f, s.direction = 0, s.spread = 7, s.drag = 0.3f, s.gravity = 1100;
  s.size = 28, s.endSize = 46, s.sizeJitter = 0.3f;
  // The birth box has height but no width: it lies across the rightward flow and gives the jet its
  // thickness.
  s.area = {0, 8};
  s.colors = {withAlpha(kSkyBlueShade, 0.95f), withAlpha(kWaterBlue, 0.95f), withAlpha(kSkyBlue, 0.9f)};
  s.endColor = {0.9f, 0.97f, 1, 0}, s.fadePower = 3;
  s.shape = ParticleShape::Drop, s.highlight = true;
  return s;
}

ParticleSettings fuelStream() {
  ParticleSettings s;
  s.rate = 90, s.lifetime = 0.7f, s.lifeJitter = 0.15f;
  s.speed = 600, s.speedJitter = 0.1f, s.direction = 270, s.spread = 5, s.drag = 0.2f, s.gravity = 900;
  s.size = 18, s.endSize = 22, s.sizeJitter = 0.25f;
  // Flat the other way from the water's box, because this stream leaves downwards.
  s.area = {6, 0};
  s.colors = {withAlpha(kYellowShade, 0.95f), withAlpha(kOrangeShade, 0.95f), withAlpha(kYellow, 0.9f)};
  s.endColor = {1, 1, 1, 0}, s.fadePower = 4;
  s.shape = ParticleShape::Drop, s.highlight = true;
  return s;
}

ParticleSettings flames() {
  ParticleSettings s;
  s.rate = 45, s.lifetime = 0.85f, s.lifeJitter = 0.3f;
  // Negative gravity speeds the flames upwards as they shrink.
  s.speed = 140, s.speedJitter = 0.4f, s.direction = 90, s.spread = 28, s.drag = 0.8f, s.gravity = -220;
  s.wobble = 40;
  s.size = 90, s.endSize = 20, s.sizeJitter = 0.3f;
  s.area = {80, 8};
  s.colors = {kYellow, kOrange, kPaleYellow};
  s.endColor = withAlpha(kRed, 0), s.fadePower = 1.8f;  // yellow through orange to a fading red
  s.shape = ParticleShape::Flame;
  return s;
}

ParticleSettings confetti() {
  ParticleSettings s;
  s.rate = 0, s.burstCount = 90, s.duration = 3;
  s.lifetime = 2.6f, s.lifeJitter = 0.3f;
  s.speed = 900, s.speedJitter = 0.5f, s.direction = 90, s.spread = 80, s.drag = 1.6f, s.gravity = 700;
  s.wobble = 60, s.spin = 360;
  s.size = 30, s.endSize = 26;
  s.area = {120, 0};
  s.colors = {kRed, kYellow, kWaterBlue, kGrassGreen, kPink, kOrange, kPurple};
  // White leaves the hue alone and only alpha falls; the high power keeps the pieces solid until
  // late in their lives.
  s.endColor = {1, 1, 1, 0}, s.fadePower = 6;
  s.shape = ParticleShape::Square;
  return s;
}

ParticleSettings smoke() {
  ParticleSettings s;
  s.rate = 9, s.lifetime = 2.6f;
  s.speed = 70, s.speedJitter = 0.4f, s.direction = 90, s.spread = 30, s.drag = 0.3f, s.gravity = -30;
  s.wobble = 25;
  // Puffs more than triple in diameter while they fade.
  s.size = 50, s.endSize = 160;
  s.area = {40, 0};
  s.colors = {withAlpha(kGrey, 0.55f), withAlpha(kDarkGrey, 0.5f)};
  s.endColor = {1, 1, 1, 0}, s.fadePower = 1.3f;
  s.shape = ParticleShape::Circle;
  return s;
}

ParticleSettings dust() {
  ParticleSettings s;
  s.rate = 0, s.burstCount = 18, s.duration = 1.2f;
  s.lifetime = 1.1f;
  // The cone spans 90 - 75 = 15 to 90 + 75 = 165 degrees, so dust never starts out below the
  // horizontal.
  s.speed = 180, s.speedJitter = 0.6f, s.direction = 90, s.spread = 150, s.drag = 2.5f, s.gravity = 120;
  s.size = 34, s.endSize = 100;
  s.area = {90, 10};
  s.colors = {withAlpha(kTan, 0.75f), withAlpha(kTanShade, 0.7f)};
  s.endColor = {1, 1, 1, 0}, s.fadePower = 1.5f;
  s.shape = ParticleShape::Circle;
  return s;
}

}  // namespace

ParticleSettings ParticleSettings::preset(ParticlePreset preset) {
  switch (preset) {
    case ParticlePreset::Sparkle:
      return sparkle();
    case ParticlePreset::WaterStream:
      return waterStream();
    case ParticlePreset::Flames:
      return flames();
    case ParticlePreset::FuelStream:
      return fuelStream();
    case ParticlePreset::Confetti:
      return confetti();
    case ParticlePreset::Smoke:
      return smoke();
    case ParticlePreset::Dust:
      return dust();
    case ParticlePreset::Custom:
      break;
  }
  // Custom, or a value outside the enum, gets the plain header defaults.
  return {};
}

}  // namespace engine
