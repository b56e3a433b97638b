#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(Scene& scene) : m_scene(scene) { g_current = this; }
AudioSystem::~AudioSystem() {
  if (g_current == this) g_current = nullptr;
}
AudioSystem* AudioSystem::current() { return g_current; }

void AudioSystem::update() {}

}  // namespace engine
