#pragma once

namespace engine {

class Scene;

/// Audio sources over the mixer (silent when headless): keeps their playing state.
class AudioSystem {
 public:
  explicit AudioSystem(Scene& scene);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void update();

  static AudioSystem* current();

 private:
  Scene& m_scene;
};

}  // namespace engine
