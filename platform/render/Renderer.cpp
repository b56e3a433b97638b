#include "platform/render/Renderer.h"

namespace engine {

namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer(Scene& scene, bool windowed, int width, int height)
    : m_scene(scene), m_windowed(windowed), m_width(width), m_height(height) {
  g_current = this;
}
Renderer::~Renderer() {
  if (g_current == this) g_current = nullptr;
}
Renderer* Renderer::current() { return g_current; }

void Renderer::layout() {}
void Renderer::render() {}
bool Renderer::screenshot(const std::string&) { return false; }

}  // namespace engine
