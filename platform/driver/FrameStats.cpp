/*
 * Sorts each frame's work into first frame, scene switch or steady frame, and turns the result
 * into a JSON report. frameDone must be called once a frame and in order, because it compares the
 * scene with that of the call before.
 */
#include "platform/driver/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {

namespace {
double ms(FrameStats::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double round2(double v) { return std::round(v * 100) / 100; }
constexpr double kSlowMs = 33.0;
constexpr size_t kSlowListed = 20;
}  // namespace

void FrameStats::frameDone(Clock::time_point begin, Clock::time_point end, const std::string& scene) {
  double work = ms(end - begin);
  ++m_frames;
  // A negative value means no frame has been seen yet. The first frame is timed from m_start, so
  // it includes the start-up.
  if (m_firstFrameMs < 0) {
    m_firstFrameMs = ms(end - m_start);
    m_scene = scene;
    return;
  }
  // Tested before the scene names, so the frame after a load joins its switch: a 40 ms load and a
  // 12 ms first frame make one entry of 52 ms.
  if (m_switching) {
    m_switches.back().ms += work;
    m_switching = false;
  } else if (scene != m_scene) {
    m_switches.push_back({scene, work});
    m_switching = true;
  } else {
    m_steady.push_back(work);
    // m_frames also counts the first frame and the switch frames, so the listed number is the
    // frame's place in the run, from 1.
    if (work > kSlowMs && m_slow.size() < kSlowListed) m_slow.push_back({scene, m_frames, work});
  }
  m_scene = scene;
}

double FrameStats::percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With 10 values, q 0.95 gives ceil(9.5) = 10, the largest value; q 0 gives rank 0, which the
  // clamp lifts to 1.
  size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string FrameStats::report() const {
  nlohmann::json switches = nlohmann::json::array();
  for (const Switch& s : m_switches) switches.push_back({{"to", s.to}, {"ms", round2(s.ms)}});
  long over = std::count_if(m_steady.begin(), m_steady.end(), [](double v) { return v > kSlowMs; });
  nlohmann::json slow = nlohmann::json::array();
  for (const Slow& s : m_slow) slow.push_back({{"scene", s.scene}, {"frame", s.frame}, {"ms", round2(s.ms)}});
  nlohmann::json out = {
      {"first_frame_ms", round2(std::max(0.0, m_firstFrameMs))},
      {"frames", m_steady.size()},
      {"frame_ms",
       {{"p50", round2(percentile(m_steady, 0.5))},
        {"p95", round2(percentile(m_steady, 0.95))},
        {"max", round2(m_steady.empty() ? 0 : *std::max_element(m_steady.begin(), m_steady.end()))}}},
      {"frames_over_33ms", over},
      {"slow_frames", slow},
      {"scene_switches", switches},
  };
  return out.dump(1);
}

bool FrameStats::write(const std::string& path) const {
  std::ofstream file(path);
  file << report() << "\n";
  if (file) return true;
  Log::error("driver", "cannot write the frame statistics to " + path);
  return false;
}

}  // namespace engine
