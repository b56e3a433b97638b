#pragma once

#include <cstdint>

#include "platform/core/Math.h"

/// The one set of colours everything drawn in code uses (particles, overlays, dialogs), the same as the
/// sprites' (content/sprites/README.md): each hue with the darker shade that shades it.
namespace engine::palette {

/// A colour written as 0xRRGGBB, as the sprites write it.
constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
  return {float((rgb >> 16) & 0xff) / 255, float((rgb >> 8) & 0xff) / 255, float(rgb & 0xff) / 255, alpha};
}

/// The same colour at another opacity.
constexpr Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

/// Outlines and text on light ground.
constexpr Color kInk = hex(0x2b2b3a);
constexpr Color kWhite = hex(0xffffff);
/// The ground of dialogs.
constexpr Color kCream = hex(0xfff8e7);
/// Dims the game behind a dialog or a full-screen ad, which then takes every touch.
constexpr Color kShade = withAlpha(kInk, 0.75f);

constexpr Color kRed = hex(0xe8412c);
constexpr Color kRedShade = hex(0xb8301f);
constexpr Color kYellow = hex(0xffcf33);
constexpr Color kYellowShade = hex(0xe8a317);
constexpr Color kPaleYellow = hex(0xfff4b8);
constexpr Color kOrange = hex(0xff9a2e);
constexpr Color kOrangeShade = hex(0xe0701a);
constexpr Color kSkyBlue = hex(0x8fd8ff);
constexpr Color kSkyBlueShade = hex(0x5bb8ea);
constexpr Color kWaterBlue = hex(0x2b8be6);
constexpr Color kWaterBlueShade = hex(0x1c64b0);
constexpr Color kGrassGreen = hex(0x5cc84a);
constexpr Color kGrassGreenShade = hex(0x3e9a33);
constexpr Color kPurple = hex(0x9a6ff0);
constexpr Color kPink = hex(0xff86b8);
constexpr Color kLightGrey = hex(0xc9cfd8);
constexpr Color kGrey = hex(0x9aa3b0);
constexpr Color kDarkGrey = hex(0x4b5160);
constexpr Color kTan = hex(0xe0a574);
constexpr Color kTanShade = hex(0xc08050);

}  // namespace engine::palette
