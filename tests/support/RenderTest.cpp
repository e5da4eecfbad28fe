#include "support/RenderTest.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/sdl/SurfaceTarget.h"

namespace lm::test {

RenderTest::RenderTest(EngineConfig config) : EngineTest(config) {
  renderer_ = &engine().AddSystem<RenderSystem>(
      std::make_unique<SurfaceTarget>(glm::ivec2(config.screenWidth, config.screenHeight)));
}

Camera* RenderTest::MakeCamera(float size, Color background) {
  GameObject* o = CreateGameObject("camera");
  o->SetTag("MainCamera");
  o->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = size;
  camera->backgroundColor = background;
  return camera;
}

std::shared_ptr<Texture2D> RenderTest::Solid(Color32 color, int side) {
  auto texture = std::make_shared<Texture2D>(side, side);
  texture->SetPixels(std::vector<Color32>(static_cast<size_t>(side * side), color));
  texture->Apply();
  return texture;
}

SpriteRenderer* RenderTest::MakeSprite(std::shared_ptr<Texture2D> texture, float worldSide,
                                       glm::vec3 position) {
  auto* sr = CreateGameObject("sprite")->AddComponent<SpriteRenderer>();
  const float ppu = static_cast<float>(texture->height()) / worldSide;
  sr->sprite = Sprite::Create(std::move(texture), ppu);
  sr->transform().SetPosition(position);
  return sr;
}

Texture2D RenderTest::Frame() {
  Texture2D frame(1, 1);
  renderer().CaptureFrame([&](const Texture2D& drawn) { frame = drawn; });
  Step();
  return frame;
}

Color32 RenderTest::At(const Texture2D& frame, const Camera& camera, glm::vec3 world) {
  const glm::vec3 p = camera.WorldToScreenPoint(world);
  return frame.GetPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance) {
  const auto close = [&](uint8_t a, uint8_t e) { return std::abs(a - e) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      close(actual.a, expected.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << fmt::format("({}, {}, {}, {}) is not near ({}, {}, {}, {})", actual.r, actual.g,
                        actual.b, actual.a, expected.r, expected.g, expected.b, expected.a);
}

}  // namespace lm::test
