#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;

/// A graphic to draw, with what its canvases and canvas groups say about it.
struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* screenCanvas = nullptr;  // maps its units to pixels
  float alpha = 1;                 // product of the canvas groups above
  bool blocksRaycasts = true;      // no canvas group above lets touches through
};

/// Where a drawn item shows on the screen, in pixels (y down), for skipping what cannot be seen.
struct ScreenArea {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return !(left < right && top < bottom); }
  bool inside(const ScreenArea& o) const {
    return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
  }
};

/// The graphics of a scene in draw order, bottom to top. Each screen canvas and
/// each nested canvas that overrides sorting is a batch; batches are ordered by
/// sorting layer, then sorting order, then hierarchy order, and graphics within
/// a batch in hierarchy order. Graphics outside any canvas are not drawn.
class DrawList {
 public:
  static std::vector<DrawItem> build(const Scene& scene);
  /// The same, into buffers kept from the last call (for a list rebuilt every frame).
  const std::vector<DrawItem>& rebuild(const Scene& scene);

  /// Where an item draws on the screen, when that is known (`bounded`), and the opaque part of it
  /// that hides what lies below (empty for none).
  struct Footprint {
    bool bounded = false;
    ScreenArea bounds;
    ScreenArea cover;
  };
  /// Marks which items of the last rebuild show: not one wholly off the screen, nor one wholly
  /// under an opaque part of an item drawn above it. `footprintOf(i, shows)` is asked top to bottom,
  /// only for the items that may show; `shows(bounds)` tells it whether bounds would show, so that
  /// it works out the cover (which may need the item's raster) only for an item that does.
  template <class FootprintOf>
  void markShown(ScreenArea screen, FootprintOf footprintOf);
  bool shown(size_t i) const { return m_shown[i]; }

 private:
  struct Batch {
    int layer = 0;
    int order = 0;
    std::vector<DrawItem> items;
  };
  struct Context {
    int batch = -1;
    Canvas* screenCanvas = nullptr;
    float alpha = 1;
    bool blocks = true;
  };
  void visit(const GameObject& o, Context ctx);
  int startBatch(const Canvas& c);
  bool covered(const ScreenArea& area) const;
  /// Keeps a cover among the few largest ones so far.
  void keepCover(const ScreenArea& cover);
  static ScreenArea clip(ScreenArea a, const ScreenArea& to);

  std::vector<Batch> m_batches;
  size_t m_batchCount = 0;  // of m_batches, in use this build
  std::vector<Batch*> m_order;
  std::vector<DrawItem> m_items;
  std::vector<ScreenArea> m_covers;
  std::vector<bool> m_shown;
};

template <class FootprintOf>
void DrawList::markShown(ScreenArea screen, FootprintOf footprintOf) {
  m_covers.clear();
  m_shown.assign(m_items.size(), true);
  auto shows = [&](const ScreenArea& bounds) {
    ScreenArea seen = clip(bounds, screen);
    return !seen.empty() && !covered(seen);
  };
  for (size_t i = m_items.size(); i-- > 0;) {
    Footprint f = footprintOf(i, shows);
    if (!f.bounded) continue;
    if (!shows(f.bounds)) {
      m_shown[i] = false;
      continue;
    }
    keepCover(clip(f.cover, screen));
  }
}

}  // namespace engine
