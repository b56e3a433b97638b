/*
 * Plays one main clip and overlapping one-shots, keeping each as a Voice whose end is worked out
 * from its start time and clip length rather than asked of the mixer. Starts go through
 * startVoice, and endVoice gives a voice's channel back. Setters act at once, while refresh, run
 * from the audio system's update, drops finished voices, gives late loops a channel and picks up
 * fields that were written directly.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace engine {

RESCUE_CLASS(AudioSource) {
  RESCUE_FIELD(clip);
  RESCUE_FIELD(loop);
  RESCUE_FIELD(volume);
  RESCUE_FIELD(mute);
  RESCUE_FIELD(playOnAwake);
  RESCUE_METHOD(play);
  RESCUE_METHOD(stop);
  c.property("playing", &AudioSource::isPlaying);
  c.property("clip", &AudioSource::clipName);
  c.property("volume", &AudioSource::currentVolume);
  c.property("muted", &AudioSource::isMuted);
  c.validate(&AudioSource::check);
}

std::string AudioSource::check() {
  if (volume < 0 || volume > 1) return "volume must be between 0 and 1";
  return "";
}

// Falls back to the current system while the source is not attached to one; null when there is
// neither.
AudioSystem* AudioSource::system() const { return m_system ? m_system : AudioSystem::current(); }

double AudioSource::now() const {
  AudioSystem* sys = system();
  return sys ? sys->clock() : Time::realtimeSinceStartup();
}

bool AudioSource::sounding(const Voice& voice) const {
  // A single play started at 10 with length 1.5 sounds until 11.5. Length 0, as for a clip with no
  // recipe, is over at once.
  return voice.loop || now() < voice.start + voice.length;
}

void AudioSource::trace(const char* op, const std::string& clipName) const {
  Trace::event("sound", {{"op", op}, {"src", gameObject().name}, {"clip", clipName}});
}

AudioSource::Voice AudioSource::startVoice(const std::string& name, bool looping, float scale,
                                           const char* op) {
  Voice v{name, now(), 0, looping, scale, -1};
  if (AudioSystem* sys = system()) {
    v.length = sys->clipLength(name);
    v.channel = sys->startChannel(name, looping, effectiveVolume() * scale);
  }
  trace(op, name);
  return v;
}

void AudioSource::endVoice(Voice& voice, bool cut) {
  AudioSystem* sys = system();
  // A cut halts the channel now. A voice that ran out only gives up its claim, so a tail the mixer
  // is still playing is not clipped.
  if (sys && cut)
    sys->stopChannel(voice.channel);
  else if (sys)
    sys->releaseChannel(voice.channel);
  // Forgetting the number keeps a later call from reaching a channel that another voice may own by
  // then.
  voice.channel = -1;
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || clip.empty()) return;
  // A restart cuts the old voice without tracing a stop; only the new start is traced.
  if (m_main) endVoice(*m_main, true);
  m_main = startVoice(clip.name, loop, 1, loop ? "loop" : "play");
}

void AudioSource::playOneShot(const AudioClip& shot, float volumeScale) {
  if (!isActiveAndEnabled() || shot.empty()) return;
  // The scale stays with the voice so that later volume changes keep the proportion: volume 0.8
  // with scale 0.5 plays at 0.4.
  m_shots.push_back(startVoice(shot.name, false, std::clamp(volumeScale, 0.0f, 1.0f), "oneshot"));
}

void AudioSource::stop() {
  // Both the state and the name are read before the voices go, because the trace at the end needs
  // them. The main voice's own clip is named, as the field may already hold another.
  bool wasPlaying = isPlaying();
  std::string stopped = m_main ? m_main->clip : clip.name;
  if (m_main) endVoice(*m_main, true);
  m_main.reset();
  for (Voice& v : m_shots) endVoice(v, true);
  m_shots.clear();
  if (wasPlaying) trace("stop", stopped);
}

void AudioSource::setClip(const AudioClip& next) {
  clip = next;
  followClip();
}

void AudioSource::followClip() {
  // An idle or finished source is left alone, so changing its clip does not start it.
  if (!m_main || !sounding(*m_main) || m_main->clip == clip.name) return;
  if (clip.empty()) {
    stop();
    return;
  }
  endVoice(*m_main, true);
  m_main = startVoice(clip.name, loop, 1, loop ? "loop" : "play");
}

void AudioSource::setVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  applyVolume();
}

void AudioSource::setMute(bool value) {
  mute = value;
  applyVolume();
}

void AudioSource::applyVolume() {
  // Recorded even without a system, so refresh sees no difference and does not apply the same
  // values again.
  m_appliedVolume = volume;
  m_appliedMute = mute;
  AudioSystem* sys = system();
  if (!sys) return;
  if (m_main) sys->setChannelVolume(m_main->channel, effectiveVolume());
  for (const Voice& v : m_shots) sys->setChannelVolume(v.channel, effectiveVolume() * v.scale);
}

bool AudioSource::isPlaying() const {
  if (m_main && sounding(*m_main)) return true;
  return std::any_of(m_shots.begin(), m_shots.end(), [this](const Voice& v) { return sounding(v); });
}

void AudioSource::refresh() {
  if (m_main && !sounding(*m_main)) {
    endVoice(*m_main, false);
    m_main.reset();
  }
  for (Voice& v : m_shots)
    if (!sounding(v)) endVoice(v, false);
  std::erase_if(m_shots, [this](const Voice& v) { return !sounding(v); });
  followClip();
  // A loop started before its samples were ready sounds from when they are.
  if (AudioSystem* sys = system();
      m_main && m_main->loop && m_main->channel < 0 && sys && sys->clipSounds(m_main->clip))
    m_main->channel = sys->startChannel(m_main->clip, true, effectiveVolume() * m_main->scale);
  // Catches volume and mute written straight to the fields, which no setter has passed on.
  if (volume != m_appliedVolume || mute != m_appliedMute) applyVolume();
}

void AudioSource::onEnable() {
  if (AudioSystem* sys = AudioSystem::current()) {
    m_system = sys;
    sys->attach(*this);
  }
  // Voices start at the effective volume anyway, so the present fields count as applied.
  m_appliedVolume = volume;
  m_appliedMute = mute;
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  // Stopping comes first, while m_system still names the system that holds the channels.
  stop();
  if (m_system) m_system->detach(*this);
  m_system = nullptr;
}

}  // namespace engine
