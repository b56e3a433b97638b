#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

/// Frame times of one run, for `--stats FILE`: the time from start to the end of
/// the first frame, the work of every later frame (update, draw, present; not the
/// wait of the frame cap) as p50 / p95 / max, and each scene switch's work (the
/// frame that loads the scene plus the new scene's first frame). Steady frames
/// leave out those switch frames; the first few over 33 ms are listed with scene and frame number.
class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FrameStats(Clock::time_point start) : m_start(start) {}

  /// One frame's work, begun at begin; scene is the scene active after it.
  void frameDone(Clock::time_point begin, Clock::time_point end, const std::string& scene);
  /// The report as JSON text.
  std::string report() const;
  /// Writes the report; false (after logging) when the file cannot be written.
  bool write(const std::string& path) const;

  /// The value below which a fraction q of sorted values lie (nearest rank).
  static double percentile(std::vector<double> values, double q);

 private:
  struct Switch {
    std::string to;
    double ms = 0;
  };
  struct Slow {
    std::string scene;
    long frame = 0;
    double ms = 0;
  };
  Clock::time_point m_start;
  double m_firstFrameMs = -1;
  std::string m_scene;
  std::vector<double> m_steady;
  std::vector<Switch> m_switches;
  std::vector<Slow> m_slow;  // the first steady frames over 33 ms
  long m_frames = 0;
  bool m_switching = false;  // the last frame loaded a scene: the next one is its first
};

}  // namespace engine
