/*
 * Moves an object with the held pointer and puts its children back on release. The flag isDragging
 * is only read here, so other code has to switch dragging on and off.
 */
#include "frame/DragAndDrop.h"

#include "platform/canvas/Screen.h"
#include "platform/core/ClassRegistry.h"
#include "platform/input/PointerInput.h"

DragAndDrop* DragAndDrop::Instance = nullptr;

RESCUE_CLASS(DragAndDrop) {
  RESCUE_SELF(Instance);
  RESCUE_FIELD(isDragging);
}

void DragAndDrop::start() {
  m_childStarts.clear();
  for (auto& child : gameObject().children()) m_childStarts.push_back(child->transform().localPosition());
}

void DragAndDrop::update() {
  engine::PointerInput* input = engine::PointerInput::current();
  if (!isDragging || !input || !input->isDown(0)) return;
  transform().setPosition({engine::Screen::toWorld(input->position(0)), 0});
}

// Children are matched by index up to the shorter list, so ones appended after start keep their
// position.
void DragAndDrop::onPointerUp(const engine::PointerEvent&) {
  auto& children = gameObject().children();
  for (size_t i = 0; i < children.size() && i < m_childStarts.size(); ++i)
    children[i]->transform().setLocalPosition(m_childStarts[i]);
}
