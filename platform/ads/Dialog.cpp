/*
 * Builds a dialog as a root carrying the canvas, with the shade and the panel as its children.
 * Callers fill the panel that open() returns, using child() and label(), and reach the root as the
 * panel's parent.
 */
#include "platform/ads/Dialog.h"

#include "platform/ads/RoundedPanel.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Palette.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

GameObject* Dialog::open(Scene& scene, const Names& names, int sortingOrder, Vec2 panelSize) {
  GameObject* root = scene.createObject(names.root);
  auto* canvas = root->addComponent<Canvas>();
  canvas->sortingLayer = "Drag";
  canvas->sortingOrder = sortingOrder;

  GameObject* shade = scene.createObject(names.shade, root);
  // Anchors at opposite corners with a zero sizeDelta make the shade match its parent's rectangle,
  // whatever the screen size.
  shade->transform().anchorMin = {0, 0};
  shade->transform().anchorMax = {1, 1};
  shade->transform().sizeDelta = {0, 0};
  shade->addComponent<Image>()->color = palette::kShade;

  GameObject* panel = child(root, names.panel, {0, 0}, panelSize);
  panel->addComponent<RoundedPanel>()->color = palette::kCream;
  return panel;
}

GameObject* Dialog::child(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
  GameObject* o = parent->scene().createObject(name, parent);
  o->transform().sizeDelta = size;
  o->transform().setAnchoredPosition(position);
  return o;
}

Text* Dialog::label(GameObject* parent, const char* name, const std::string& text, Vec2 position, Vec2 size,
                    float fontSize) {
  auto* t = child(parent, name, position, size)->addComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = palette::kInk;
  // Otherwise a label lying over a button could take the touch meant for the button.
  t->raycastTarget = false;
  return t;
}

}  // namespace engine
