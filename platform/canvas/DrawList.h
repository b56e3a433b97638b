#pragma once

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Scene;

/// A graphic to draw, with what its canvases and canvas groups say about it.
struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* screenCanvas = nullptr;  // maps its units to pixels
  float alpha = 1;                 // product of the canvas groups above
  bool blocksRaycasts = true;      // no canvas group above lets touches through
};

/// The graphics of a scene in draw order, bottom to top. Each screen canvas and
/// each nested canvas that overrides sorting is a batch; batches are ordered by
/// sorting layer, then sorting order, then hierarchy order, and graphics within
/// a batch in hierarchy order. Graphics outside any canvas are not drawn.
class DrawList {
 public:
  static std::vector<DrawItem> build(const Scene& scene);
};

}  // namespace engine
