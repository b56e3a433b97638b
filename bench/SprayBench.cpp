#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/driver/GameLoop.h"
#include "platform/driver/SceneProbe.h"
#include "platform/driver/ScriptParser.h"
#include "platform/driver/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// The shipped content, or a copy whose Level 1 has each of its fires `times` times over (the
/// copies beside the original, a little apart), the other folders linked to the shipped ones.
std::string contentWithFires(int times) {
  fs::path shipped = fs::path(RESCUE_SOURCE_DIR) / "content";
  if (times <= 1) return shipped.string();
  fs::path dir = fs::temp_directory_path() / ("rescue_bench_fires_" + std::to_string(times));
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  for (const fs::directory_entry& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "scenes") fs::create_symlink(e.path(), dir / e.path().filename());
  for (const fs::directory_entry& e : fs::directory_iterator(shipped / "scenes"))
    if (e.path().filename() != "Level1.json")
      fs::create_symlink(e.path(), dir / "scenes" / e.path().filename());
  std::ifstream in(shipped / "scenes" / "Level1.json");
  nlohmann::json level = nlohmann::json::parse(in, nullptr, true, true);
  for (nlohmann::json& root : level["objects"]) {
    if (root.value("name", "") != "Canvas") continue;
    nlohmann::json& children = root["children"];
    nlohmann::json copies = nlohmann::json::array();
    for (const nlohmann::json& child : children) {
      if (child.value("template", "") != "MissionFire") continue;
      for (int k = 1; k < times; ++k) {
        nlohmann::json copy = child;
        copy["name"] = child.value("name", "Fire") + "Copy" + std::to_string(k);
        nlohmann::json position = child["rect"]["position"];
        copy["rect"]["position"] = {position[0].get<float>() + 37.0f * static_cast<float>(k % 5 - 2),
                                    position[1].get<float>() + 23.0f * static_cast<float>(k / 5)};
        copies.push_back(copy);
      }
    }
    for (const nlohmann::json& copy : copies) children.push_back(copy);
  }
  std::ofstream(dir / "scenes" / "Level1.json") << level.dump();
  return dir.string();
}

/// Level 1 held while spraying: the door opened, the hose on the roof fire and water flowing,
/// drawn off screen at 1920 x 1080.
struct SprayStage {
  Engine engine;
  std::optional<ContentLibrary> content;
  std::optional<GameLoop> loop;

  explicit SprayStage(int fireTimes) {
    Time::reset();
    Log::clearHistory();  // the prefix waits for a line of this run's
    std::string error;
    content = ContentLibrary::open(contentWithFires(fireTimes), error);
    engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), false, 1920, 1080));
    engine.renderer()->setContentDir(content->dir());
    engine.scenes().setBuildList(content->buildList());
    engine.scenes().setBuilder([this](const std::string& n, Scene& s) { return content->buildScene(n, s); });
    engine.scenes().loadScene("Level1");
    engine.scenes().applyPendingLoad();
    loop.emplace(engine, 1.0 / 60);
    std::vector<std::string> errors;
    std::optional<Script> script =
        ScriptParser::parseFile(RESCUE_BENCH_DIR "/scripts/level1-spray.script", errors);
    SceneProbe probe(engine);
    if (!script || ScriptRunner(engine, *loop, probe, "").run(*script) != ScriptRunner::kPassed)
      Log::error("bench", "the spraying prefix did not play");
    engine.render();  // rasterise the sprites once
  }
};

// One frame of Level 1 while spraying (update and render); state.range(0): how many times over
// Level 1's fires are there (1 as shipped, 10).
void BM_Level1SprayFrame(benchmark::State& state) {
  Log::setQuiet(true);
  SprayStage stage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    stage.loop->step();
    stage.engine.render();
  }
  state.SetLabel(std::to_string(state.range(0)) + "x fires");
  Log::setQuiet(false);
}
BENCHMARK(BM_Level1SprayFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
