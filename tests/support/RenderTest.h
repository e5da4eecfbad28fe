#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/RenderSystem.h"
#include "support/EngineTest.h"

namespace lm::test {

// A headless engine that draws into a picture in memory of the configured screen size.
class RenderTest : public EngineTest {
 protected:
  explicit RenderTest(EngineConfig config = {});

  RenderSystem& renderer() { return *renderer_; }
  // A camera tagged "MainCamera" at (0, 0, -10) looking at the z = 0 plane.
  Camera* MakeCamera(float size = 12.0f, Color background = {0, 0, 0, 1});
  static std::shared_ptr<Texture2D> Solid(Color32 color, int side = 16);
  // A sprite of `worldSide` units square at `position`.
  SpriteRenderer* MakeSprite(std::shared_ptr<Texture2D> texture, float worldSide,
                             glm::vec3 position);
  // Runs one frame and returns the whole screen as it was drawn.
  Texture2D Frame();
  // The drawn pixel at a world point, seen through `camera`.
  static Color32 At(const Texture2D& frame, const Camera& camera, glm::vec3 world);

 private:
  RenderSystem* renderer_ = nullptr;
};

// Channels within `tolerance` of each other.
::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3);

}  // namespace lm::test
