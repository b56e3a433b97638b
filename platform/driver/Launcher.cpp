#include "platform/driver/Launcher.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/driver/CommandLine.h"
#include "platform/driver/FrameStats.h"
#include "platform/driver/GameLoop.h"
#include "platform/driver/SceneProbe.h"
#include "platform/driver/ScriptParser.h"
#include "platform/driver/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/storage/CacheFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SavedPrefs.h"
#include "platform/storage/UserFolder.h"

namespace engine {

namespace {

constexpr int kBroken = ScriptRunner::kCannotRun;

#ifdef RESCUE_INSTALLED_CONTENT
constexpr std::string_view kInstalledContent = RESCUE_INSTALLED_CONTENT;
#else
constexpr std::string_view kInstalledContent;  // a build without install rules
#endif

/// Where the content folder is looked for when the command line names none (ContentFolder).
std::vector<std::string> defaultContentDirs() {
  char* base = SDL_GetBasePath();  // the real path of the binary, symbolic links resolved
  ContentPlaces places{base ? base : "", std::string(kInstalledContent), RESCUE_SOURCE_DIR};
  SDL_free(base);
  return ContentFolder::candidates(places);
}

std::string joined(const std::vector<std::string>& dirs) {
  std::string text;
  for (const std::string& dir : dirs) text += (text.empty() ? "" : ", ") + dir;
  return text;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "rescue: %s\n", message.c_str());
  return kBroken;
}

/// Hands the build list, the scene builder, the sound recipes and the settings of the content folder to the
/// engine. lastBuilt tells whether the latest scene was built.
void useContent(Engine& engine, const ContentLibrary& content, bool& lastBuilt) {
  engine.scenes().setBuildList(content.buildList());
  engine.scenes().setBuilder([&content, &lastBuilt](const std::string& name, Scene& scene) {
    return lastBuilt = content.buildScene(name, scene);
  });
  std::string sounds = content.dir() + "/sounds";
  if (std::filesystem::is_directory(sounds)) engine.audio().loadRecipes(sounds);
  const nlohmann::json& id = content.config().value("packageIdentifier", nlohmann::json());
  if (id.is_string()) {
    Application::setPackageIdentifier(id.get<std::string>());
    UserFolder::setPackageIdentifier(id.get<std::string>());
  }
  for (const auto& [key, value] : content.config().items())
    if (value.is_string()) Application::setConfigString(key, value.get<std::string>());
}

bool loadFirstScene(Engine& engine, const std::string& name, std::string& error) {
  SceneManager& scenes = engine.scenes();
  const auto& list = scenes.buildList();
  if (list.empty()) return error = "the build list is empty", false;
  if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end())
    return error = "no scene named \"" + name + "\" in the build list", false;
  if (name.empty())
    scenes.loadScene(0);
  else
    scenes.loadScene(name);
  scenes.applyPendingLoad();  // the first scene is there before the first frame
  return true;
}

int play(const LaunchOptions& o, const std::optional<Script>& script, FrameStats::Clock::time_point start) {
  std::string error;
  std::string dir = o.contentDir;
  if (dir.empty()) {
    std::vector<std::string> places = defaultContentDirs();
    dir = ContentFolder::find(places);
    if (dir.empty()) return fail("no content folder in " + joined(places) + " (--content DIR names one)");
    // An installed game says where its content is: it is not where a developer would look first.
    if (!kInstalledContent.empty() && dir == places.front())
      Log::write("content", "installed content in " + dir);
  }
  std::optional<ContentLibrary> content = ContentLibrary::open(dir, error);
  if (!content) return fail(error);
  if (!o.dataDir.empty()) DataFolder::setOverride(o.dataDir);
  AudioSystem::setHeadless(o.headless);
  Application::setWindowed(!o.headless);

  Engine engine;
  bool built = false;
  useContent(engine, *content, built);
  int width = o.width ? o.width : (o.headless ? 1920 : 1280);
  int height = o.height ? o.height : (o.headless ? 1080 : 720);
  // Opening the window mostly waits for the display server; the saved prefs open meanwhile. What
  // reads the environment (their folder, SQLite's set-up) is done here: the window may change it.
  std::thread prefs = SavedPrefs::openInBackground(DataFolder::path());
  auto renderer = std::make_unique<Renderer>(engine.scene(), !o.headless, width, height);
  prefs.join();
  if (!renderer->ok())
    return fail(o.headless ? "cannot make the off-screen surface" : "cannot open a window");
  engine.audio().openDevice();  // on a worker, now that the window is up
  renderer->setContentDir(content->dir());
  if (!o.cacheDir.empty()) CacheFolder::setOverride(o.cacheDir);
  if (!o.headless || !o.cacheDir.empty())
    if (std::string cache = CacheFolder::path(); !cache.empty())
      renderer->setSpriteCacheDir(cache + "/sprites");
  engine.attachRenderer(std::move(renderer));
  if (!loadFirstScene(engine, o.scene, error)) return fail(error);
  if (!built) return fail("the first scene could not be built (see above)");

  GameLoop loop(engine, o.headless ? o.dt : 0);
  FrameStats stats(start);
  if (!o.stats.empty()) loop.setStats(&stats);
  int code = ScriptRunner::kPassed;
  if (script) {
    SceneProbe probe(engine);
    code = ScriptRunner(engine, loop, probe, o.screenshotDir).run(*script);
  } else if (o.headless) {
    loop.step();  // nothing to play: start the scene and stop
  } else {
    loop.run();
  }
  Application::quit();  // traced once, also when the game asked first
  SavedPrefs::close();  // prefs.db alone holds every saved value from here
  if (!o.stats.empty() && !stats.write(o.stats) && code == ScriptRunner::kPassed) code = kBroken;
  return code;
}

}  // namespace

int Launcher::run(int argc, const char* const* argv) {
  auto start = FrameStats::Clock::now();
  int exitCode = 0;
  std::optional<LaunchOptions> options = CommandLine::parse(argc, argv, exitCode);
  if (!options) return exitCode;
  const LaunchOptions& o = *options;

  std::optional<Script> script;
  if (!o.script.empty()) {
    std::vector<std::string> errors;
    script = ScriptParser::parseFile(o.script, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!script) return kBroken;
  }
  for (const std::string& s : o.settings) Settings::parseAssignment(s);
  if (!Trace::open(o.trace)) return fail("cannot write the trace to " + o.trace);
  int code = play(o, script, start);
  Log::endSection();
  Trace::close();
  return code;
}

}  // namespace engine
