/*
 * Checks how an image is cut to its fill amount and what it asks a painter to draw. The geometry
 * test calls the static fill function directly and measures the triangles it returns. The amount
 * test goes through the setter and then reads the same value through the class registry. The paint
 * test puts an image on a real object and compares the calls that a recording painter collects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace {

using FM = Image::FillMethod;

// Area and bounds are both needed: a quarter sweep and an eighth sweep below share the same 0.5 x
// 0.5 bounds and differ only in area.
struct FillCase {
  FM method;
  int origin;
  bool clockwise;
  float amount;
  float area;   // fraction of the rectangle covered
  Rect bounds;  // of the covered part, in the 0..1 square
};

// Half the cross product of two edges. The absolute value makes the winding irrelevant, and since
// areas are summed, overlapping triangles would show up as too much area.
float triangleArea(Vec2 a, Vec2 b, Vec2 c) {
  return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

}  // namespace

// A 200 x 100 rectangle from (-100, -50): positions map to the square by (p - lo) / size.
TEST(ImageFill, GeometryCoversTheFilledPartOnly) {
  // Sweeps are measured in the 0..1 square, not in real angles. An eighth from the right ends
  // exactly in the corner and covers 0.5 * 0.5 / 2 = 0.125, whereas a true 45 degree ray in a 200
  // x 100 rectangle would meet the bottom edge at 0.75.
  const FillCase cases[] = {
      {FM::Horizontal, 0, true, 0.3f, 0.3f, {0, 0, 0.3f, 1}},
      {FM::Horizontal, 1, true, 0.3f, 0.3f, {0.7f, 0, 0.3f, 1}},
      {FM::Vertical, 1, true, 0.25f, 0.25f, {0, 0.75f, 1, 0.25f}},
      {FM::Radial360, 0, true, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},       // bottom, clockwise: lower left
      {FM::Radial360, 0, false, 0.25f, 0.25f, {0.5f, 0, 0.5f, 0.5f}},   // bottom, anticlockwise: lower right
      {FM::Radial360, 2, true, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},         // top, clockwise: right half
      {FM::Radial360, 1, true, 0.125f, 0.125f, {0.5f, 0, 0.5f, 0.5f}},  // right to the lower-right corner
      {FM::Radial360, 3, true, 0.75f, 0.75f, {0, 0, 1, 1}},
      {FM::Radial360, 0, true, 1.0f, 1.0f, {0, 0, 1, 1}},
      {FM::Radial360, 0, true, 0.0f, 0.0f, {0, 0, 0, 0}},
  };
  Rect r{-100, -50, 200, 100};
  Affine toWorld = Affine::trs({10, 20}, 0, {1, 1});
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " cw "
                                    << c.clockwise << " amount " << c.amount);
    auto v = Image::fillGeometry(r, toWorld, c.method, c.origin, c.clockwise, c.amount, {1, 0, 0, 1});
    // Must stop the test on failure, because the loop below reads three vertices at a time and
    // would run past the end.
    ASSERT_EQ(v.size() % 3, 0u);
    float area = 0;
    // The minimum starts at 2 and the maximum at -1, both outside the square, so the first vertex
    // replaces them.
    Rect bounds{2, 2, -4, -4};
    float x1 = -1, y1 = -1;
    for (size_t i = 0; i < v.size(); i += 3)
      area += triangleArea(v[i].position, v[i + 1].position, v[i + 2].position);
    for (const PaintVertex& p : v) {
      // Undoes the (10, 20) offset and then maps to the square: for a horizontal fill of 0.3 the
      // cut lies at world x = -30, and (-30 - 10 + 100) / 200 = 0.3.
      Vec2 q{(p.position.x - 10 - r.x) / r.w, (p.position.y - 20 - r.y) / r.h};
      EXPECT_NEAR(q.x, p.uv.x, 1e-5) << "uvs span the whole rectangle";
      EXPECT_NEAR(q.y, p.uv.y, 1e-5);
      bounds.x = std::min(bounds.x, q.x);
      bounds.y = std::min(bounds.y, q.y);
      x1 = std::max(x1, q.x);
      y1 = std::max(y1, q.y);
      EXPECT_EQ(p.color, (Color{1, 0, 0, 1}));
    }
    EXPECT_NEAR(area / (r.w * r.h), c.area, 1e-4);
    // With amount 0 there are no vertices and the bounds still hold their starting values; the
    // zero area has already been checked.
    if (v.empty()) continue;
    EXPECT_NEAR(bounds.x, c.bounds.x, 1e-5);
    EXPECT_NEAR(bounds.y, c.bounds.y, 1e-5);
    EXPECT_NEAR(x1, c.bounds.x + c.bounds.w, 1e-5);
    EXPECT_NEAR(y1, c.bounds.y + c.bounds.h, 1e-5);
  }
}

TEST(ImageFill, AmountStaysWithinZeroAndOne) {
  Image image;
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {1.7f, 1.0f}, {-0.2f, 0.0f}};
  for (auto [in, out] : cases) {
    image.setFillAmount(in);
    EXPECT_EQ(image.fillAmount(), out);
  }
  image.setFillAmount(0.9f);
  // Adding to the current amount is clamped too: 0.9 + 0.5 = 1.4 becomes 1.
  image.setFillAmount(image.fillAmount() + 0.5f);
  EXPECT_EQ(image.fillAmount(), 1.0f);

  // The field as scenes and the driver see it.
  const FieldInfo* f = ClassRegistry::get().find("Image")->field("fillAmount");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::get<float>(f->get(&image, 0)), 1.0f);
  ASSERT_NE(ClassRegistry::get().find("Image")->field("color"), nullptr) << "inherited from Graphic";
}

namespace {

/// Records what a graphic asks to draw.
class RecordingPainter : public Painter {
 public:
  struct Call {
    std::string kind;
    std::vector<Vec2> points;
    Vec2 extent;
  };
  std::vector<Call> calls;
  Vec2 natural{200, 100};

  void drawTriangles(const std::vector<PaintVertex>& v, const Sprite&, Vec2 extent) override {
    Call c{"triangles", {}, extent};
    for (const PaintVertex& p : v) c.points.push_back(p.position);
    calls.push_back(c);
  }
  // The four corners are copied into the call, so the record does not depend on the caller's
  // array. Index 0 is the bottom left and index 2 the top right.
  void drawQuad(const Vec2 corners[4], Color, const Sprite&) override {
    calls.push_back({"quad", {corners, corners + 4}, {}});
  }
  // Answers the same size for any sprite, so no image has to be loaded and the aspect is 2:1.
  Vec2 spriteSize(const Sprite&) override { return natural; }
  float pixelsPerUnit() const override { return 1; }
};

}  // namespace

TEST(ImagePaint, WholeImagesAreQuadsFillsAreTrianglesAndAspectIsKept) {
  Engine engine;
  GameObject* o = engine.scene().createObject("o");
  // A size of 100 at scale 2 gives 200 x 200 in the world, which around (50, 0) spans -50 to 150
  // across and -100 to 100 up.
  o->transform().sizeDelta = {100, 100};
  o->transform().setLocalPosition({50, 0});
  o->transform().setLocalScale({2, 2, 1});
  Image* image = o->addComponent<Image>();
  image->sprite = {"wide"};
  // One painter serves all the steps, so each paint that draws adds the next index to its calls.
  RecordingPainter painter;

  image->paint(painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].kind, "quad");
  EXPECT_EQ(painter.calls[0].points[0], (Vec2{-50, -100}));  // bl of 200 x 200 around (50, 0)
  EXPECT_EQ(painter.calls[0].points[2], (Vec2{150, 100}));

  image->preserveAspect = true;  // a 2:1 sprite in a square: full width, half height, centred
  image->paint(painter);
  // The full width of 200 at 2:1 leaves a height of 100, hence y from -50 to 50.
  EXPECT_EQ(painter.calls[1].points[0], (Vec2{-50, -50}));
  EXPECT_EQ(painter.calls[1].points[2], (Vec2{150, 50}));

  // Aspect is switched off again so that the extent checked below is the full square.
  image->preserveAspect = false;
  image->setFillAmount(0.5f);
  image->paint(painter);
  EXPECT_EQ(painter.calls[2].kind, "triangles");
  EXPECT_EQ(painter.calls[2].extent, (Vec2{200, 200})) << "the raster covers the whole sprite";

  image->setFillAmount(0);
  image->paint(painter);
  EXPECT_EQ(painter.calls.size(), 3u) << "nothing drawn at fill 0";
}
