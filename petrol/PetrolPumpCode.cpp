#include "petrol/PetrolPumpCode.h"

#include <algorithm>

#include "platform/core/ClassRegistry.h"
#include "platform/tween/Tweens.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Tweens;
using engine::Vec3;

PetrolPumpCode* PetrolPumpCode::instance = nullptr;

RESCUE_CLASS(PetrolPumpCode) {
  RESCUE_SELF(instance);
  RESCUE_FIELD(Pipe1Objects);
  RESCUE_FIELD(Pipe2Objects);
  RESCUE_FIELD(Pipe3Objects);
  RESCUE_FIELD(Pipe1pos);
  RESCUE_FIELD(Pipe2pos);
  RESCUE_FIELD(Pipe3pos);
  RESCUE_FIELD(Pipe1Rot);
  RESCUE_FIELD(Pipe2Rot);
  RESCUE_FIELD(Pipe3Rot);
}

void PetrolPumpCode::toolPressed(GrageToolDrag& tool) {
  if (auto h = hose(tool._handlingPipe)) save(*h);
}

void PetrolPumpCode::toolReleased(GrageToolDrag& tool) {
  // Only the glide back takes the hose along; a jump back leaves it where the drag left it.
  if (!tool.glidesBackToStart()) return;
  if (auto h = hose(tool._handlingPipe)) layBack(*h);
}

std::optional<PetrolPumpCode::Hose> PetrolPumpCode::hose(GrageToolDrag::HandlingPipe pipe) {
  switch (pipe) {
    case GrageToolDrag::HandlingPipe::First:
      return Hose{&Pipe1Objects, &Pipe1pos, &Pipe1Rot};
    case GrageToolDrag::HandlingPipe::Second:
      return Hose{&Pipe2Objects, &Pipe2pos, &Pipe2Rot};
    case GrageToolDrag::HandlingPipe::Thired:
      return Hose{&Pipe3Objects, &Pipe3pos, &Pipe3Rot};
    case GrageToolDrag::HandlingPipe::No:
      break;
  }
  return std::nullopt;
}

void PetrolPumpCode::save(const Hose& hose) {
  const auto& segments = *hose.segments;
  // Saved arrays shorter than the hose would be written past their end: grow them to fit.
  if (hose.positions->size() < segments.size()) hose.positions->resize(segments.size());
  if (hose.rotations->size() < segments.size()) hose.rotations->resize(segments.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i]) continue;
    (*hose.positions)[i] = segments[i]->transform().position();
    (*hose.rotations)[i] = segments[i]->transform().rotation();
  }
}

void PetrolPumpCode::layBack(const Hose& hose) {
  const auto& segments = *hose.segments;
  size_t n = std::min({segments.size(), hose.positions->size(), hose.rotations->size()});
  for (size_t i = 0; i < n; ++i) {
    if (!segments[i]) continue;
    RectTransform& s = segments[i]->transform();
    Vec3 euler = s.localEulerAngles();
    Tweens::move(s, (*hose.positions)[i], 0);
    Tweens::rotate(s, {euler.x, euler.y, (*hose.rotations)[i]}, 0);
  }
}
