/*
 * Extends the press and release steps of a draggable tool with a marker, a particle and an
 * announcement to the scene's listeners. Press switches marker and particle on before announcing;
 * release stops loops and particle, announces, and hides the marker last, so listeners find a used
 * marker still active on both calls.
 */
#include "garage/GrageToolDrag.h"

#include "frame/SoundManager.h"
#include "garage/ToolListener.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"

using namespace engine;
using Tool = GrageToolDrag;

RESCUE_ENUM(Tool::HandlingPipe, "HandlingPipe", {{"No", 0}, {"First", 1}, {"Second", 2}, {"Thired", 3}});
RESCUE_ENUM(Tool::ObjectParticle, "ObjectParticle", {{"No", 0}, {"Yes", 1}});
RESCUE_ENUM(Tool::LevelWork, "LevelWork",
            {{"NoNeed", 0}, {"Grage", 1}, {"CarLoader", 2}, {"WaterBoad", 3}, {"Plane", 4}});

RESCUE_CLASS(GrageToolDrag) {
  c.base<DraggableTool>();
  RESCUE_FIELD(_handlingPipe);
  RESCUE_FIELD(_ObjectParticle);
  RESCUE_FIELD(IndicatorImg);
  RESCUE_FIELD(IndicatorImg2);
  RESCUE_FIELD(Level);
  RESCUE_FIELD(_ParticlePlay);
}

namespace {
constexpr Vec3 kPulseDown{0.9f, 0.9f, 0};
}  // namespace

GrageToolDrag::GrageToolDrag() : DraggableTool(kFrontOrder, kPulseDown) {}

void GrageToolDrag::pressed() {
  if (Indicate == Indicator::Yes && IndicatorImg) IndicatorImg->setActive(true);
  if (_ObjectParticle == ObjectParticle::Yes && _ParticlePlay && !_ParticlePlay->isPlaying())
    _ParticlePlay->play();
  announce(true);
}

void GrageToolDrag::released() {
  // Loops stop before the announcement, so a sound that a listener starts on release is not cut
  // off here.
  SoundManager::stopLoops();  // whichever tool or scene started them
  if (_ObjectParticle == ObjectParticle::Yes && _ParticlePlay && _ParticlePlay->isPlaying())
    _ParticlePlay->stop();
  announce(false);
  if (Indicate == Indicator::Yes && IndicatorImg) IndicatorImg->setActive(false);
}

// All three settings must agree: StartPosition with a Movement other than Smooth gives false.
bool GrageToolDrag::glidesBackToStart() const {
  return Position == OnUpPosition::StartPosition && Type == PositionType::Position &&
         MovetoStart == Movement::Smooth;
}

void GrageToolDrag::announce(bool pressed) {
  // Listeners are looked up afresh on each call, so no pointer to them can go stale.
  for (ToolListener* listener : gameObject().scene().findComponents<ToolListener>())
    pressed ? listener->toolPressed(*this) : listener->toolReleased(*this);
}
