/*
 * Packs the label's settings into a TextRun for the painter, and draws nothing for an empty text
 * or a font size that is not positive.
 */
#include "platform/ui/Text.h"

#include "platform/canvas/Painter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

void Text::paint(Painter& painter) {
  if (text.empty() || fontSize <= 0) return;
  int a = static_cast<int>(alignment);
  TextRun run;
  run.text = text;
  run.fontSize = fontSize;
  run.rect = transform().localRect();
  run.toWorld = paintMatrix();
  run.color = color;
  // The enum runs row by row from the top, three to a row, while the painter's y goes up.
  // MiddleRight is 5, so column 2 and row 1 give {1, 0.5}; UpperLeft gives {0, 1}.
  int column = a % 3, row = a / 3;
  run.alignment = {column * 0.5f, 1 - row * 0.5f};
  run.bold = bold;
  painter.drawText(run);
}

std::string Text::check() {
  if (fontSize <= 0) return "fontSize must be positive";
  return "";
}

}  // namespace engine

using engine::Text;

RESCUE_ENUM(Text::Alignment, "TextAlignment",
            {{"UpperLeft", 0},
             {"UpperCenter", 1},
             {"UpperRight", 2},
             {"MiddleLeft", 3},
             {"MiddleCenter", 4},
             {"MiddleRight", 5},
             {"LowerLeft", 6},
             {"LowerCenter", 7},
             {"LowerRight", 8}});

RESCUE_CLASS(Text) {
  c.base<engine::Graphic>();
  RESCUE_FIELD(text);
  RESCUE_FIELD(fontSize);
  RESCUE_FIELD(alignment);
  RESCUE_FIELD(bold);
  c.validate(&Text::check);
}
