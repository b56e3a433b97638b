/*
 * The object tree is walked depth first to gather graphics into batches, and the batches are then
 * sorted and joined into one list. The context goes down by value, so what a canvas or group
 * changes reaches its own subtree but not its siblings. Batches, order and items live in reused
 * members, so the reference from rebuild holds only until the next rebuild. The cover helpers
 * serve markShown, whose indices refer to that last list.
 */
#include "platform/canvas/DrawList.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {
// Backgrounds and panels hide most of what is hidden: a few of the largest covers are enough.
constexpr size_t kCovers = 8;

float areaOf(const ScreenArea& a) { return (a.right - a.left) * (a.bottom - a.top); }
}  // namespace

void DrawList::visit(const GameObject& o, Context ctx) {
  if (!o.activeSelf() || o.destroyPending()) return;
  // Components are walked in place (no lists made): this runs for every object every frame.
  bool canvasSeen = false;
  // Canvases and groups are read before any graphic is added, since a graphic may precede them
  // among the components and still needs their batch, alpha and blocking.
  for (const auto& component : o.components()) {
    if (!component->enabled() || component->destroyPending()) continue;
    if (auto* c = dynamic_cast<Canvas*>(component.get()); c && !canvasSeen) {
      canvasSeen = true;
      // Only a canvas met outside any batch becomes screenCanvas; a nested one keeps the outer
      // canvas even when it starts its own batch.
      if (ctx.batch < 0) ctx.screenCanvas = c;
      if (ctx.batch < 0 || c->overrideSorting) ctx.batch = startBatch(*c);
    } else if (auto* g = dynamic_cast<CanvasGroup*>(component.get())) {
      ctx.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      ctx.blocks = ctx.blocks && g->blocksRaycasts;
    }
  }
  // The batch is an index, not a pointer, because startBatch can grow m_batches and move its
  // elements.
  if (ctx.batch >= 0)
    for (const auto& component : o.components())
      if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->enabled() && !g->destroyPending())
        m_batches[ctx.batch].items.push_back({g, ctx.screenCanvas, ctx.alpha, ctx.blocks});
  for (auto& child : o.children()) visit(*child, ctx);
}

int DrawList::startBatch(const Canvas& c) {
  if (m_batchCount == m_batches.size()) m_batches.emplace_back();
  Batch& b = m_batches[m_batchCount];
  // A negative layer index counts as layer 0.
  b.layer = std::max(0, Canvas::sortingLayerIndex(c.sortingLayer));
  b.order = c.sortingOrder;
  b.items.clear();
  return static_cast<int>(m_batchCount++);
}

const std::vector<DrawItem>& DrawList::rebuild(const Scene& scene) {
  m_batchCount = 0;
  for (auto& root : scene.roots()) visit(*root, {});
  m_order.clear();
  // Pointers are taken only now, when the walk can no longer move the batches.
  for (size_t i = 0; i < m_batchCount; ++i) m_order.push_back(&m_batches[i]);
  // The sort must be stable: batches equal in layer and order stay in the order the walk started
  // them.
  std::stable_sort(m_order.begin(), m_order.end(), [](const Batch* a, const Batch* b) {
    return a->layer != b->layer ? a->layer < b->layer : a->order < b->order;
  });
  m_items.clear();
  for (const Batch* b : m_order) m_items.insert(m_items.end(), b->items.begin(), b->items.end());
  m_shown.assign(m_items.size(), true);
  return m_items;
}

std::vector<DrawItem> DrawList::build(const Scene& scene) {
  DrawList list;
  return list.rebuild(scene);
}

ScreenArea DrawList::clip(ScreenArea a, const ScreenArea& to) {
  return {std::max(a.left, to.left), std::max(a.top, to.top), std::min(a.right, to.right),
          std::min(a.bottom, to.bottom)};
}

bool DrawList::covered(const ScreenArea& area) const {
  // One cover must hold the whole area; two that hide it only together do not count.
  return std::any_of(m_covers.begin(), m_covers.end(), [&](const ScreenArea& c) { return area.inside(c); });
}

void DrawList::keepCover(const ScreenArea& cover) {
  if (cover.empty()) return;
  if (m_covers.size() < kCovers) {
    m_covers.push_back(cover);
    return;
  }
  auto smallest =
      std::min_element(m_covers.begin(), m_covers.end(),
                       [](const ScreenArea& a, const ScreenArea& b) { return areaOf(a) < areaOf(b); });
  // With eight covers kept, the smallest of 100 square pixels, a 10 by 20 cover replaces it and a
  // 5 by 10 one is dropped. Dropping a cover only means more gets drawn.
  if (areaOf(*smallest) < areaOf(cover)) *smallest = cover;
}

}  // namespace engine
