#include "platform/input/PointerInput.h"

namespace engine {

namespace {
PointerInput* g_current = nullptr;
}

PointerInput::PointerInput(Scene& scene) : m_scene(scene) { g_current = this; }
PointerInput::~PointerInput() {
  if (g_current == this) g_current = nullptr;
}
PointerInput* PointerInput::current() { return g_current; }

void PointerInput::dispatch() {}

}  // namespace engine
