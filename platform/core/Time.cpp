/*
 * Keeps the frame loop's clocks in file-level variables. beginFrame moves real and game time on
 * once a frame; between beginFixedStep and endFixedStep, deltaTime and time answer from the
 * separate fixed clock instead.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
float g_delta = 0, g_unscaledDelta = 0, g_timeScale = 1;
double g_time = 0, g_realtime = 0, g_fixedTime = 0;
long g_frame = 0;
bool g_inFixed = false;
bool g_paused = false;
}  // namespace

float Time::deltaTime() { return g_inFixed ? kFixedDeltaTime : g_delta; }
float Time::unscaledDeltaTime() { return g_unscaledDelta; }
double Time::time() { return g_inFixed ? g_fixedTime : g_time; }
double Time::realtimeSinceStartup() { return g_realtime; }
float Time::timeScale() { return g_timeScale; }
void Time::setTimeScale(float scale) { g_timeScale = std::max(0.0f, scale); }
void Time::setPaused(bool paused) { g_paused = paused; }
bool Time::paused() { return g_paused; }
long Time::frameCount() { return g_frame; }
bool Time::inFixedStep() { return g_inFixed; }

void Time::beginFrame(float realDelta) {
  // The clamp limits how far game time jumps after a stall: a realDelta of 2 s at scale 0.5 moves
  // it by 1/3 * 0.5, about 0.167 s.
  g_unscaledDelta = std::clamp(realDelta, 0.0f, kMaximumDeltaTime);
  g_delta = g_paused ? 0 : g_unscaledDelta * g_timeScale;
  // Takes the unclamped delta, so real time gains the full 2 s.
  g_realtime += realDelta;
  g_time += g_delta;
  ++g_frame;
}

void Time::beginFixedStep() {
  g_inFixed = true;
  g_fixedTime += kFixedDeltaTime;
}

void Time::endFixedStep() { g_inFixed = false; }

void Time::reset() {
  g_delta = g_unscaledDelta = 0;
  g_timeScale = 1;
  g_time = g_realtime = g_fixedTime = 0;
  g_frame = 0;
  g_inFixed = false;
  g_paused = false;
}

}  // namespace engine
