// The texture composite pass on the graphics card: layers drawn one over the
// other through two targets, masked by a texture channel.
#include "RenderFixture.h"

namespace {

using CompositeTest = RenderTest;

TEST_F(CompositeTest, LayersBlendThroughTheirMasks) {
  using engine::CompositeLayerPass;
  auto empty = engine::Graphics::RenderComposite(8, 4, {});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->width(), 8);
  EXPECT_EQ(empty->GetPixel(3, 2), glm::vec4(0.0f));  // no layer: transparent black

  CompositeLayerPass fill;
  fill.mul = {0.5f, 0.25f, 1.0f, 1.0f};
  CompositeLayerPass tint;
  tint.mask = "Composite/RegionBody";  // white below row 150 of 256
  tint.mul = {1.0f, 0.0f, 0.0f, 1.0f};
  tint.operation = 1;  // multiply
  auto out = engine::Graphics::RenderComposite(256, 256, {fill, tint});
  ASSERT_TRUE(out);
  auto near = [](glm::vec4 a, glm::vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(2.5f / 255.0f))); };
  EXPECT_TRUE(near(out->GetPixel(10, 10), {0.5f, 0.0f, 0.0f, 1.0f}));   // masked: multiplied
  EXPECT_TRUE(near(out->GetPixel(10, 220), {0.5f, 0.25f, 1.0f, 1.0f})); // outside the mask: kept
  tint.inverseMask = true;
  out = engine::Graphics::RenderComposite(256, 256, {fill, tint});
  ASSERT_TRUE(out);
  EXPECT_TRUE(near(out->GetPixel(10, 10), {0.5f, 0.25f, 1.0f, 1.0f}));
  EXPECT_TRUE(near(out->GetPixel(10, 220), {0.5f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
