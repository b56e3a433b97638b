/*
 * Keeps the table of clips, the sound device, and the clock that sources measure their voices by.
 * Recipes enter through addClips, which stores their lengths at once; samples are rendered off the
 * main thread and takeRendered turns them into mixer chunks. While a batch runs, m_rendering,
 * m_rendered, m_opened and m_openError belong to its thread, and the main thread takes them back
 * only after waiting for it. Each update opens the device if still wanted, collects finished
 * samples, then refreshes the attached sources.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerDevice.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"

namespace engine {

namespace {
AudioSystem* g_current = nullptr;
// Copied into m_wantDevice when a system is built, so a later change does not affect that system.
bool g_headless = true;
}  // namespace

void AudioSystem::setHeadless(bool headless) { g_headless = headless; }
bool AudioSystem::headless() { return g_headless; }
AudioSystem* AudioSystem::current() { return g_current; }

AudioSystem::AudioSystem(Scene&) : m_wantDevice(!g_headless) {
  g_current = this;
  m_pauseListener = Application::addPauseListener([this](bool paused) { setPaused(paused); });
}

// Sources let go of the system first, so a later onDisable does not call into it. Both threads are
// then waited for, because they write to members that are freed next.
AudioSystem::~AudioSystem() {
  Application::removePauseListener(m_pauseListener);
  for (AudioSource* source : m_sources) source->detachSystem();
  if (m_worker.joinable()) m_worker.join();
  if (m_opener) SDL_WaitThread(m_opener, nullptr);
  freeClips();  // frees each chunk (halting its channels) before the device closes
  m_device.reset();
  if (g_current == this) g_current = nullptr;
}

bool AudioSystem::hasDevice() const { return m_device != nullptr; }

void AudioSystem::openDevice() {
  if (!m_wantDevice) return;
  // Cleared before anything else, so the device is asked for only once, even if opening it fails.
  m_wantDevice = false;
  m_rendering = std::move(m_waiting);
  m_waiting.clear();
  // Both flags are set before the thread starts. Resetting m_renderDone afterwards could wipe out
  // the result of a quick thread, and update would never collect it.
  m_renderDone = false;
  m_opening = true;
  // An SDL thread: SDL keeps state for each thread that calls it and frees it only for its own.
  m_opener = SDL_CreateThread(
      [](void* self) {
        static_cast<AudioSystem*>(self)->openAndRender();
        return 0;
      },
      "audio-open", this);
  // Without a thread the work is done right here; m_opening stays true, so takeRendered collects
  // the result in the same way.
  if (!m_opener) openAndRender();
}

void AudioSystem::openAndRender() {
  auto device = std::make_unique<MixerDevice>();
  if (device->open(m_openError))
    m_rendered = renderAll(Synth(device->sampleRate()), m_rendering);
  else
    device.reset();
  // A null m_opened is how takeRendered learns that opening failed.
  m_opened = std::move(device);
  // Set last, since it announces that everything written above is complete.
  m_renderDone = true;
}

void AudioSystem::freeClips() {
  for (auto& [name, clip] : m_clips) MixerDevice::freeChunk(clip.chunk);
  m_clips.clear();
}

int AudioSystem::loadRecipes(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // An error partway through the listing also gives up the files already found.
  if (ec) {
    Log::error("audio", dir + ": cannot read the sound recipes: " + ec.message());
    return 0;
  }
  // Directory order is unspecified; sorting gives the same order on every run.
  std::sort(files.begin(), files.end());
  std::vector<NamedRecipe> recipes;
  for (const fs::path& file : files) {
    std::string error;
    if (auto recipe = SoundRecipe::load(file.string(), error))
      recipes.emplace_back(file.stem().string(), *recipe);
    else
      Log::error("audio", error);
  }
  addClips(recipes);
  return static_cast<int>(recipes.size());
}

// Each call waits for the batch before it, so many clips are better added together through
// addClips.
void AudioSystem::addClip(const std::string& name, const SoundRecipe& recipe) { addClips({{name, recipe}}); }

void AudioSystem::addClips(const std::vector<NamedRecipe>& recipes) {
  takeRendered(true);  // one batch on the worker at a time
  // Lengths are in seconds, so they can be worked out before the device's rate is known: 22050
  // samples at 44100 a second last 0.5.
  Synth synth(m_device ? m_device->sampleRate() : Synth::kDefaultRate);
  for (const auto& [name, recipe] : recipes)
    storeClip(name, {synth.sampleCount(recipe) / static_cast<double>(synth.sampleRate()), nullptr});
  if (m_wantDevice) {
    m_waiting.insert(m_waiting.end(), recipes.begin(), recipes.end());  // rendered once it opens
    return;
  }
  if (!m_device) return;  // silent: only the lengths matter, and they need no rendering
  // The thread outlives this call, so it works on a member copy of the recipes and its own copy of
  // the synth. Assigning m_worker needs the old thread joined, which takeRendered(true) above has
  // done.
  m_rendering = recipes;
  m_renderDone = false;
  m_worker = std::thread([this, synth] {
    m_rendered = renderAll(synth, m_rendering);
    m_renderDone = true;
  });
}

void AudioSystem::takeRendered(bool wait) {
  // Returns when no batch is under way, or when one is unfinished and the caller will not wait.
  if ((!m_worker.joinable() && !m_opening) || (!wait && !m_renderDone)) return;
  if (m_worker.joinable()) m_worker.join();
  if (m_opening) {
    if (m_opener) SDL_WaitThread(m_opener, nullptr);
    m_opener = nullptr;
    m_opening = false;
    if (!m_opened) {
      Log::write("audio", "no audio device (" + m_openError + "): the game plays silently");
      m_rendering.clear();
      return;
    }
    m_device = std::move(m_opened);
    // A pause that came while the device was opening had no mixer to act on, so it is applied now.
    if (m_paused) m_device->pauseAll(true);
  }
  // m_rendered[i] holds the samples of m_rendering[i]. A device exists here: the worker starts
  // only with one, and a failed opening has returned above.
  for (size_t i = 0; i < m_rendering.size(); ++i) {
    auto it = m_clips.find(m_rendering[i].first);
    if (it == m_clips.end() || it->second.chunk) continue;
    it->second.chunk = m_device->makeChunk(m_rendered[i]);
  }
  m_rendering.clear();
  m_rendered.clear();
}

void AudioSystem::waitForClips() {
  openDevice();
  takeRendered(true);
}

bool AudioSystem::clipSounds(const std::string& name) const {
  auto it = m_clips.find(name);
  return it != m_clips.end() && it->second.chunk != nullptr;
}

std::vector<std::vector<float>> AudioSystem::renderAll(const Synth& synth,
                                                       const std::vector<NamedRecipe>& recipes) {
  // Rendering is pure, so the recipes share out the cores: start-up waits for the slowest share only.
  std::vector<std::vector<float>> out(recipes.size());
  // Each index writes only its own element of a vector already at full size, so no lock is needed.
  parallelFor(recipes.size(), [&](size_t i) { out[i] = synth.render(recipes[i].second); });
  return out;
}

void AudioSystem::storeClip(const std::string& name, Clip clip) {
  auto [it, added] = m_clips.try_emplace(name, clip);
  if (!added) {
    // Freeing the old chunk also halts the channels playing it. The replacement stays silent until
    // its own samples are taken.
    MixerDevice::freeChunk(it->second.chunk);
    it->second = clip;
  }
}

bool AudioSystem::hasClip(const std::string& name) const { return m_clips.count(name) > 0; }

double AudioSystem::clipLength(const std::string& name) {
  auto it = m_clips.find(name);
  if (it != m_clips.end()) return it->second.length;
  // insert reports true only for a name not seen before, which limits the log to one line per
  // name.
  if (m_reportedMissing.insert(name).second) Log::write("audio", "no sound recipe named \"" + name + "\"");
  return 0;
}

double AudioSystem::clock() const {
  // Paused at 100 real seconds, the clock still reads 100 at 130. Resuming then adds 30 to
  // m_pausedTotal, so at 135 it reads 105.
  return (m_paused ? m_pausedAt : Time::realtimeSinceStartup()) - m_pausedTotal;
}

void AudioSystem::setPaused(bool paused) {
  // A repeated pause must not move m_pausedAt, or the time already spent paused would be counted
  // as played.
  if (paused == m_paused) return;
  if (paused)
    m_pausedAt = Time::realtimeSinceStartup();
  else
    m_pausedTotal += Time::realtimeSinceStartup() - m_pausedAt;
  m_paused = paused;
  if (m_device) m_device->pauseAll(paused);
}

void AudioSystem::update() {
  openDevice();
  // Done before the refreshes, so a loop waiting for its samples can start in this same frame.
  takeRendered(false);
  // A copy: a refresh may stop a source, and stopping traces and may call back.
  std::vector<AudioSource*> sources = m_sources;
  for (AudioSource* source : sources) source->refresh();
}

int AudioSystem::startChannel(const std::string& clip, bool loop, float volume) {
  auto it = m_clips.find(clip);
  if (!m_device || it == m_clips.end()) return -1;
  // A clip whose samples are not ready has a null chunk, for which the device also returns -1;
  // AudioSource::refresh tries again for loops.
  return m_device->play(it->second.chunk, loop, volume);
}

void AudioSystem::setChannelVolume(int channel, float volume) {
  if (m_device) m_device->setVolume(channel, volume);
}

// A channel of -1 may be passed in: the device ignores it, whereas SDL_mixer itself would take it
// to mean all channels.
void AudioSystem::stopChannel(int channel) {
  if (m_device) m_device->stop(channel);
}

// Ends only the claim on the channel; the device reuses it once the mixer reports it idle.
void AudioSystem::releaseChannel(int channel) {
  if (m_device) m_device->release(channel);
}

void AudioSystem::attach(AudioSource& source) {
  // Attaching twice keeps one entry, so a source is refreshed once a frame.
  if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}

void AudioSystem::detach(AudioSource& source) { std::erase(m_sources, &source); }

}  // namespace engine
