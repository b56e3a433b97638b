/*
 * Flattens a scene's object tree into one list of graphics, bottom to top. build() sends a single
 * Builder through each root; visit() walks down, files graphics under the batch its context names,
 * and finish() sorts the batches and joins them.
 */
#include "platform/canvas/DrawList.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {

struct Batch {
  int layer = 0;
  int order = 0;
  std::vector<DrawItem> items;
};

struct Context {
  // An index, not a pointer, because m_batches may reallocate as nested canvases add batches.
  // Negative until an enabled canvas is met.
  int batch = -1;
  Canvas* screenCanvas = nullptr;
  float alpha = 1;
  bool blocks = true;
};

class Builder {
 public:
  // ctx is a copy, so what a canvas or group changes reaches the descendants but not the siblings.
  void visit(GameObject& o, Context ctx) {
    if (!o.activeSelf() || o.destroyPending()) return;
    for (Canvas* c : o.getComponents<Canvas>()) {
      if (!c->enabled()) continue;
      if (ctx.batch < 0) ctx.screenCanvas = c;
      // An overriding nested canvas starts a batch of its own but keeps the outermost canvas as
      // screenCanvas.
      if (ctx.batch < 0 || c->overrideSorting) ctx.batch = startBatch(*c);
      break;
    }
    for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      ctx.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      ctx.blocks = ctx.blocks && g->blocksRaycasts;
    }
    if (ctx.batch >= 0)
      for (Graphic* g : o.getComponents<Graphic>())
        if (g->enabled()) m_batches[ctx.batch].items.push_back({g, ctx.screenCanvas, ctx.alpha, ctx.blocks});
    for (auto& child : o.children()) visit(*child, ctx);
  }

  std::vector<DrawItem> finish() {
    std::vector<Batch*> order;
    for (Batch& b : m_batches) order.push_back(&b);
    // Has to be stable: batches equal in layer and order stay as visit() started them, in
    // hierarchy order.
    std::stable_sort(order.begin(), order.end(), [](const Batch* a, const Batch* b) {
      return a->layer != b->layer ? a->layer < b->layer : a->order < b->order;
    });
    std::vector<DrawItem> out;
    for (Batch* b : order) out.insert(out.end(), b->items.begin(), b->items.end());
    return out;
  }

 private:
  int startBatch(const Canvas& c) {
    m_batches.push_back({std::max(0, Canvas::sortingLayerIndex(c.sortingLayer)), c.sortingOrder, {}});
    return static_cast<int>(m_batches.size()) - 1;
  }
  std::vector<Batch> m_batches;
};

}  // namespace

std::vector<DrawItem> DrawList::build(const Scene& scene) {
  Builder builder;
  for (auto& root : scene.roots()) builder.visit(*root, {});
  return builder.finish();
}

}  // namespace engine
