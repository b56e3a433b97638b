/*
 * Times how long shipped scenes take to load and to run a frame, and how the cost of a scene grows
 * with its number of siblings. Each benchmark gives a fresh Engine a build list and a builder
 * backed by a ContentLibrary, then requests a scene and applies the pending load straight away, so
 * no frame has to run first. The shipped-scene benchmarks share one library and pick their scene
 * by its index in the build list. The sibling benchmark writes a scene file into a temporary
 * folder and opens a library of its own there.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

using namespace engine;

namespace {

// The library is opened on the first call and kept for the run. That call comes while the
// benchmarks are being registered, before main, and the function-local static makes it independent
// of initialisation order.
const ContentLibrary& content() {
  static std::optional<ContentLibrary> library = [] {
    std::string error;
    return ContentLibrary::open(RESCUE_SOURCE_DIR "/content", error);
  }();
  return *library;
}

// Building a shipped scene from its file: the first build of the run (cold_ms) and then
// again and again (warm: the time per iteration).
double buildOnce(const std::string& name) {
  Time::reset();
  Engine engine;
  engine.scenes().setBuildList(content().buildList());
  engine.scenes().setBuilder([](const std::string& n, Scene& s) { return content().buildScene(n, s); });
  // The clock starts once the engine is set up and is read before it is destroyed, so cold_ms
  // covers the load alone, while the warm iteration time also includes engine setup and teardown.
  auto begin = std::chrono::steady_clock::now();
  engine.scenes().loadScene(name);
  engine.scenes().applyPendingLoad();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void BM_SceneLoad(benchmark::State& state) {
  Log::setQuiet(true);
  const std::string& name = content().buildList().at(state.range(0));
  static std::map<std::string, double> cold;
  // The library may call this function several times while it settles on an iteration count; the
  // static map keeps the first measurement for each scene.
  if (!cold.count(name)) cold[name] = buildOnce(name);
  for (auto _ : state) benchmark::DoNotOptimize(buildOnce(name));
  state.counters["cold_ms"] = cold[name];
  state.SetLabel(name);
}

// One frame of a shipped scene (or the scene it has led to) three seconds in, with its tweens, routines,
// particles and physics running.
void BM_SceneFrame(benchmark::State& state) {
  Log::setQuiet(true);
  Time::reset();
  const std::string& name = content().buildList().at(state.range(0));
  Engine engine;
  engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), false, 1920, 1080));
  engine.scenes().setBuildList(content().buildList());
  engine.scenes().setBuilder([](const std::string& n, Scene& s) { return content().buildScene(n, s); });
  engine.scenes().loadScene(name);
  engine.scenes().applyPendingLoad();
  // 180 frames of 1/60 s make the three seconds; the warm-up ends early if the scene switches to
  // another, which the label then shows.
  for (int i = 0; i < 180 && engine.scenes().activeSceneName() == name; ++i) engine.frame(1.0f / 60);
  for (auto _ : state) engine.frame(1.0f / 60);
  state.SetLabel(name + " -> " + engine.scenes().activeSceneName());
}

// Adds one run per build list index, which the benchmarks read back through state.range(0).
void everyScene(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < content().buildList().size(); ++i) b->Arg(static_cast<int>(i));
}

BENCHMARK(BM_SceneLoad)->Apply(everyScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrame)->Apply(everyScene)->Unit(benchmark::kMicrosecond);

// A scene whose canvas holds state.range(0) fires of the shipped template (picture, trigger, flames):
// build, wake, one frame and teardown should grow in proportion to the number of siblings.
void BM_SceneSiblings(benchmark::State& state) {
  Log::setQuiet(true);
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("rescue_bench_siblings_" + std::to_string(state.range(0)));
  // Links left by an interrupted run would make creating the symlinks below throw.
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  for (const char* folder : {"templates", "sprites", "sounds"})
    fs::create_directory_symlink(fs::path(RESCUE_SOURCE_DIR) / "content" / folder, dir / folder);
  nlohmann::json children = nlohmann::json::array();
  // Lays the fires out 100 to a row, 19 apart across and 10 between rows: fire 250 gets position
  // (950, 20).
  for (int64_t i = 0; i < state.range(0); ++i)
    children.push_back({{"template", "MissionFire"},
                        {"name", "Fire" + std::to_string(i)},
                        {"rect", {{"position", {i % 100 * 19, i / 100 * 10}}}}});
  nlohmann::json canvas = {{"name", "Canvas"}, {"components", {{{"class", "Canvas"}}}}, {"children", children}};
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // library opens the folder.
  std::ofstream(dir / "scenes" / "Siblings.json") << nlohmann::json{{"objects", {canvas}}}.dump();
  std::string error;
  std::optional<ContentLibrary> library = ContentLibrary::open(dir.string(), error);
  for (auto _ : state) {
    Time::reset();
    Engine engine;
    engine.scenes().setBuildList({"Siblings"});
    engine.scenes().setBuilder([&](const std::string& n, Scene& s) { return library->buildScene(n, s); });
    engine.scenes().loadScene("Siblings");
    engine.scenes().applyPendingLoad();
    engine.frame(1.0f / 60);
  }
  // This removes the symlinks themselves and does not follow them into the shipped content.
  fs::remove_all(dir);
  state.SetLabel(std::to_string(state.range(0)) + " siblings");
}
// Five times the siblings should take roughly five times as long if the growth is proportional.
BENCHMARK(BM_SceneSiblings)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
