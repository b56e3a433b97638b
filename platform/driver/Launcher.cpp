#include "platform/driver/Launcher.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/driver/CommandLine.h"
#include "platform/driver/GameLoop.h"
#include "platform/driver/SceneProbe.h"
#include "platform/driver/ScriptParser.h"
#include "platform/driver/ScriptRunner.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

constexpr int kBroken = ScriptRunner::kCannotRun;

/// content/ of the source tree, else content/ beside the binary.
std::string defaultContentDir() {
  std::filesystem::path source = std::filesystem::path(RESCUE_SOURCE_DIR) / "content";
  if (std::filesystem::is_directory(source)) return source.string();
  char* base = SDL_GetBasePath();
  std::string beside = base ? std::string(base) + "content" : "content";
  SDL_free(base);
  return beside;
}

std::string defaultDataDir() {
  char* path = SDL_GetPrefPath("", "rescue");
  std::string dir = path ? path : "data";
  SDL_free(path);
  return dir;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "rescue: %s\n", message.c_str());
  return kBroken;
}

/// Wires the build list and the scene builder of the content folder.
bool openContent(Engine&, const std::string& dir, std::string& error) {
  error = "cannot open " + dir + ": the content library is not available yet";
  return false;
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

int play(const LaunchOptions& o, const std::optional<Script>& script) {
  Engine engine;
  std::string error;
  if (!openContent(engine, o.contentDir.empty() ? defaultContentDir() : o.contentDir, error))
    return fail(error);
  std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (!std::filesystem::is_directory(dataDir)) return fail("cannot use the data folder " + dataDir);

  int width = o.width ? o.width : (o.headless ? 1920 : 1280);
  int height = o.height ? o.height : (o.headless ? 1080 : 720);
  engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), !o.headless, width, height));
  if (!loadFirstScene(engine, o.scene, error)) return fail(error);

  GameLoop loop(engine, o.headless ? o.dt : 0);
  int code = ScriptRunner::kPassed;
  if (script) {
    SceneProbe probe(engine);
    code = ScriptRunner(engine, loop, probe, o.screenshotDir).run(*script);
  } else if (o.headless) {
    loop.step();  // nothing to play: start the scene and stop
  } else {
    loop.run();
  }
  Trace::event("quit");
  return code;
}

}  // namespace

int Launcher::run(int argc, const char* const* argv) {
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
  int code = play(o, script);
  Trace::close();
  return code;
}

}  // namespace engine
