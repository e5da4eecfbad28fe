#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureStretch.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/TextRunCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/text/TextLabel.h"
#include "support/RenderTest.h"

namespace lm {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// A picture with a colour per quarter: red bottom left, green bottom right, blue top left,
// white top right.
std::shared_ptr<Texture2D> Quarters(int side = 32) {
  auto t = std::make_shared<Texture2D>(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool right = x >= side / 2;
      const bool top = y >= side / 2;
      t->SetPixel(x, y, top ? (right ? kWhite : kBlue) : (right ? kGreen : kRed));
    }
  }
  t->filterMode = FilterMode::Point;
  t->Apply();
  return t;
}

class RenderSystemTest : public test::RenderTest {};

TEST_F(RenderSystemTest, SpritesStandWhereTheCameraSeesThemAndTheFrameIsUpright) {
  Camera* camera = MakeCamera(12.0f, {0, 0, 0, 1});
  MakeSprite(Solid(kRed), 2.0f, {-10.0f, 6.0f, 0.0f});
  MakeSprite(Solid(kBlue), 2.0f, {10.0f, -6.0f, 0.0f});
  const Texture2D frame = Frame();
  ASSERT_EQ(frame.width(), 1280);
  ASSERT_EQ(frame.height(), 720);
  // 30 pixels per unit: the red square's centre is 180 pixels above the middle row.
  EXPECT_TRUE(test::Near(frame.GetPixel(640 - 300, 360 + 180), kRed));
  EXPECT_TRUE(test::Near(frame.GetPixel(640 + 300, 360 - 180), kBlue));
  EXPECT_TRUE(test::Near(frame.GetPixel(640 - 300 + 29, 360 + 180), kRed));
  EXPECT_TRUE(test::Near(frame.GetPixel(640 - 300 + 31, 360 + 180), kBlack));
  EXPECT_TRUE(test::Near(test::RenderTest::At(frame, *camera, {0, 0, 0}), kBlack));
}

TEST_F(RenderSystemTest, FlipsMirrorAboutThePivotAndRotationTurnsThePicture) {
  Camera* camera = MakeCamera();
  SpriteRenderer* sr = MakeSprite(Quarters(), 8.0f, {0, 0, 0});
  struct Case {
    bool flipX, flipY;
    float degrees;
    Color32 lowerLeft, lowerRight, upperLeft, upperRight;
  };
  const std::vector<Case> cases = {
      {false, false, 0, kRed, kGreen, kBlue, kWhite},
      {true, false, 0, kGreen, kRed, kWhite, kBlue},
      {false, true, 0, kBlue, kWhite, kRed, kGreen},
      {false, false, 90, kBlue, kRed, kWhite, kGreen},  // a quarter turn anticlockwise
  };
  for (const Case& c : cases) {
    sr->flipX = c.flipX;
    sr->flipY = c.flipY;
    sr->transform().SetEulerAngles({0, 0, c.degrees});
    // The first frame draws the picture itself, the next a copy made to look that way.
    for (const char* frameName : {"first", "second"}) {
      const Texture2D frame = Frame();
      const std::string what = fmt::format("flipX {} flipY {} turn {}, {} frame", c.flipX, c.flipY,
                                           c.degrees, frameName);
      EXPECT_TRUE(test::Near(At(frame, *camera, {-2, -2, 0}), c.lowerLeft)) << what;
      EXPECT_TRUE(test::Near(At(frame, *camera, {2, -2, 0}), c.lowerRight)) << what;
      EXPECT_TRUE(test::Near(At(frame, *camera, {-2, 2, 0}), c.upperLeft)) << what;
      EXPECT_TRUE(test::Near(At(frame, *camera, {2, 2, 0}), c.upperRight)) << what;
    }
  }
  EXPECT_EQ(renderer().textures().lookCount(), 4u) << "one copy for each stretched look";
}

TEST_F(RenderSystemTest, LooksThatStayGetCopiesAndLooksThatChangeEveryFrameDoNot) {
  Camera* camera = MakeCamera();
  SpriteRenderer* sr = MakeSprite(Quarters(), 8.0f, {0, 0, 0});
  sr->transform().SetLocalScale({1.5f, 0.75f, 1.0f});
  sr->transform().SetEulerAngles({0, 0, 270});
  sr->color = {1.0f, 0.5f, 0.5f, 1.0f};
  // Stretched, turned a quarter clockwise and tinted: red lower left comes to the upper left.
  for (int frame = 0; frame < 3; ++frame) {
    const Texture2D drawn = Frame();
    EXPECT_TRUE(test::Near(At(drawn, *camera, {-2.5f, 4.5f, 0}), {255, 0, 0, 255})) << frame;
    EXPECT_TRUE(test::Near(At(drawn, *camera, {2.5f, -4.5f, 0}), {255, 128, 128, 255})) << frame;
  }
  EXPECT_EQ(renderer().textures().lookCount(), 1u);
  // A fade: a new tint in every frame.
  for (int frame = 0; frame < 70; ++frame) {
    sr->color = {1.0f, 1.0f, 1.0f, 1.0f - static_cast<float>(frame) / 100.0f};
    Step();
  }
  EXPECT_EQ(renderer().textures().lookCount(), 1u) << "no copy for a look seen once";
  sr->SetEnabled(false);
  Step(130);
  EXPECT_EQ(renderer().textures().lookCount(), 0u) << "copies not drawn for a while are freed";
}

TEST_F(RenderSystemTest, QuarterTurnedNeighboursMeetWithoutASeam) {
  Camera* camera = MakeCamera(12.0f, {0, 0, 0, 1});
  // A grid of squares turned every which way, off the pixel grid (30 pixels a unit).
  const glm::vec2 origin(-2.0137f, 1.0291f);
  const float side = 0.7f;
  const int columns = 6;
  const int rows = 3;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const glm::vec2 at = origin + side * (glm::vec2(column, row) + 0.5f);
      SpriteRenderer* sr = MakeSprite(Solid(kRed), side, {at, 0.0f});
      sr->transform().SetEulerAngles({0, 0, 90.0f * static_cast<float>((row + column) % 4)});
    }
  }
  const Texture2D frame = Frame();
  const glm::vec3 low = camera->WorldToScreenPoint({origin, 0.0f});
  const glm::vec3 high = camera->WorldToScreenPoint({origin + side * glm::vec2(columns, rows), 0});
  int seams = 0;
  for (int y = static_cast<int>(low.y) + 1; y < static_cast<int>(high.y) - 1; ++y) {
    for (int x = static_cast<int>(low.x) + 1; x < static_cast<int>(high.x) - 1; ++x)
      seams += test::Near(frame.GetPixel(x, y), kRed) ? 0 : 1;
  }
  EXPECT_EQ(seams, 0) << "pixels of the background show between the squares";
}

TEST_F(RenderSystemTest, TurnedSpritesShowEveryPixelOfTheirPictureOnce) {
  Camera* camera = MakeCamera(12.0f);  // 30 pixels a unit
  // Wider than high, every pixel its own colour.
  const int w = 24;
  const int h = 14;
  auto picture = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      picture->SetPixel(x, y,
                        {static_cast<uint8_t>(10 * x), static_cast<uint8_t>(15 * y), 200, 255});
  }
  picture->filterMode = FilterMode::Point;
  picture->Apply();
  auto* sr = CreateGameObject("sprite")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(picture, 30.0f);
  // The middle on a pixel corner, so that the picture covers whole pixels turned either way.
  sr->transform().SetPosition({1.0f, 2.0f / 3.0f, 0.0f});
  for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f}) {
    sr->transform().SetEulerAngles({0, 0, degrees});
    // As it stays on the screen: from its second frame a turned look is drawn from its copy.
    Frame();
    const Texture2D frame = Frame();
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const glm::vec2 local((x + 0.5f - w / 2.0f) / 30.0f, (y + 0.5f - h / 2.0f) / 30.0f);
        const glm::vec3 world = sr->transform().TransformPoint({local, 0.0f});
        wrong += test::Near(At(frame, *camera, world), picture->GetPixel(x, y), 0) ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels not where the turn puts them, turned " << degrees;
  }
}

TEST_F(RenderSystemTest, TintIsTheSpriteColourTimesTheMaterialColourAndScaleSizesIt) {
  Camera* camera = MakeCamera();
  SpriteRenderer* sr = MakeSprite(Solid(kWhite), 2.0f, {0, 0, 0});
  sr->color = {1.0f, 0.5f, 0.0f, 1.0f};
  sr->material().SetColor({0.5f, 1.0f, 1.0f, 1.0f});
  sr->transform().SetLocalScale({3.0f, 1.0f, 1.0f});
  const Texture2D frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {0, 0, 0}), {128, 128, 0, 255}));
  EXPECT_TRUE(test::Near(At(frame, *camera, {2.8f, 0, 0}), {128, 128, 0, 255}));
  EXPECT_TRUE(test::Near(At(frame, *camera, {3.2f, 0, 0}), kBlack));
  EXPECT_TRUE(test::Near(At(frame, *camera, {0, 1.2f, 0}), kBlack));
}

TEST_F(RenderSystemTest, SortingOrderThenDistanceThenCreationDecideWhatIsOnTop) {
  Camera* camera = MakeCamera();
  struct Case {
    int orderA, orderB;
    float zA, zB;
    Color32 top;
  };
  // A is red and made first, B blue and made second; both cover the middle.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, kBlue},   // same order and distance: the later one
      {1, 0, 0, 0, kRed},    // the higher sorting order, though made first
      {0, 0, -1, 0, kRed},   // same order: the nearer one
      {0, 1, -1, 0, kBlue},  // sorting order wins over distance
  };
  for (const Case& c : cases) {
    SpriteRenderer* a = MakeSprite(Solid(kRed), 2, {0, 0, c.zA});
    SpriteRenderer* b = MakeSprite(Solid(kBlue), 2, {0, 0, c.zB});
    a->sortingOrder = c.orderA;
    b->sortingOrder = c.orderB;
    const Texture2D frame = Frame();
    EXPECT_TRUE(test::Near(At(frame, *camera, {0, 0, 0}), c.top))
        << c.orderA << " " << c.orderB << " " << c.zA << " " << c.zB;
    Destroy(&a->gameObject());
    Destroy(&b->gameObject());
  }
}

TEST_F(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsInTheCullingMaskAreDrawn) {
  Camera* camera = MakeCamera();
  SpriteRenderer* onLayer3 = MakeSprite(Solid(kRed), 2, {-6, 0, 0});
  onLayer3->gameObject().SetLayer(3);
  SpriteRenderer* disabled = MakeSprite(Solid(kRed), 2, {0, 0, 0});
  disabled->SetEnabled(false);
  SpriteRenderer* inactive = MakeSprite(Solid(kRed), 2, {6, 0, 0});
  inactive->gameObject().SetActive(false);
  MakeSprite(Solid(kRed), 2, {0, 6, -20});  // behind the camera

  camera->cullingMask = ~(1u << 3);
  Texture2D frame = Frame();
  for (const glm::vec3 p :
       {glm::vec3(-6, 0, 0), glm::vec3(0, 0, 0), glm::vec3(6, 0, 0), glm::vec3(0, 6, 0)})
    EXPECT_TRUE(test::Near(At(frame, *camera, p), kBlack)) << p.x << " " << p.y;
  camera->cullingMask = 1u << 3;
  frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {-6, 0, 0}), kRed));
}

TEST_F(RenderSystemTest, PiecesOffTheScreenShowOnceTheyMoveOrGrowIntoView) {
  // 12 units high and 21.3 wide: everything below starts well outside the view.
  Camera* camera = MakeCamera();
  GameObject* carrier = CreateGameObject("carrier");
  SpriteRenderer* carried = MakeSprite(Solid(kRed), 2, {40, 0, 0});
  carried->transform().SetParent(&carrier->transform());
  SpriteRenderer* growing = MakeSprite(Solid(kGreen), 2, {0, 20, 0});
  SpriteRenderer* moved = MakeSprite(Solid(kBlue), 2, {-40, 0, 0});
  Texture2D frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {0, 11, 0}), kBlack));

  carrier->transform().SetPosition({-34, 0, 0});
  growing->sprite = Sprite::Create(Solid(kGreen), 16.0f / 36.0f);  // 36 units tall now
  moved->transform().SetPosition({-6, -6, 0});
  frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {6, 0, 0}), kRed)) << "moved with its parent";
  EXPECT_TRUE(test::Near(At(frame, *camera, {0, 11, 0}), kGreen)) << "a bigger sprite";
  EXPECT_TRUE(test::Near(At(frame, *camera, {-6, -6, 0}), kBlue)) << "moved itself";

  Destroy(&moved->gameObject());
  frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {-6, -6, 0}), kBlack))
      << "not drawn in the frame of its destruction";
}

TEST_F(RenderSystemTest, RenderersAndCamerasAreDrawnWhileTheyAreOnAndWhereTheyAreThen) {
  Camera* camera = MakeCamera();
  SpriteRenderer* red = MakeSprite(Solid(kRed), 2, {-6, 0, 0});
  const auto shows = [&](glm::vec3 p, Color32 c) { return test::Near(At(Frame(), *camera, p), c); };
  EXPECT_TRUE(shows({-6, 0, 0}, kRed));
  red->SetEnabled(false);
  EXPECT_TRUE(shows({-6, 0, 0}, kBlack)) << "disabled";
  red->SetEnabled(true);
  EXPECT_TRUE(shows({-6, 0, 0}, kRed)) << "enabled again";
  red->gameObject().SetActive(false);
  red->transform().SetPosition({6, 0, 0});
  EXPECT_TRUE(shows({6, 0, 0}, kBlack)) << "its object inactive";
  red->gameObject().SetActive(true);
  EXPECT_TRUE(shows({6, 0, 0}, kRed)) << "where it was moved while inactive";
  EXPECT_TRUE(shows({-6, 0, 0}, kBlack)) << "and not where it was before";

  GameObject* late = CreateGameObject("late");
  late->SetActive(false);
  late->transform().SetPosition({0, 4, 0});
  SpriteRenderer* blue = late->AddComponent<SpriteRenderer>();
  blue->sprite = Sprite::Create(Solid(kBlue), 8.0f);
  EXPECT_TRUE(shows({0, 4, 0}, kBlack)) << "added to an inactive object";
  late->SetActive(true);
  EXPECT_TRUE(shows({0, 4, 0}, kBlue)) << "its object woken";

  SpriteRenderer* copy = Instantiate(*red, glm::vec3(-6, -4, 0), glm::quat(1, 0, 0, 0));
  Destroy(&red->gameObject());
  Texture2D frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {-6, -4, 0}), kRed)) << "a copy";
  EXPECT_TRUE(test::Near(At(frame, *camera, {6, 0, 0}), kBlack)) << "the original destroyed";
  frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {-6, -4, 0}), kRed)) << "the copy stays";

  camera->SetEnabled(false);
  Camera* front = MakeCamera(12.0f, {0, 1, 0, 1});
  front->depth = 1;
  front->cullingMask = 0;
  EXPECT_TRUE(shows({-6, -4, 0}, kGreen)) << "only the second camera draws";
  camera->SetEnabled(true);
  EXPECT_TRUE(shows({-6, -4, 0}, kGreen)) << "the second camera draws over the first";
  Destroy(&front->gameObject());
  Step();
  EXPECT_TRUE(shows({-6, -4, 0}, kRed)) << "the second camera destroyed";
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{camera}));
  Destroy(copy);
  Step();
  EXPECT_TRUE(shows({-6, -4, 0}, kBlack)) << "the copy's renderer destroyed, its object kept";
  EXPECT_TRUE(shows({0, 4, 0}, kBlue));
}

TEST_F(RenderSystemTest, ATurnedCameraSeesWhatItsTurnedViewCovers) {
  Camera* camera = MakeCamera(6.0f);  // 12 units high, 21.3 wide
  MakeSprite(Solid(kRed), 2, {0, 9, 0});
  EXPECT_TRUE(test::Near(At(Frame(), *camera, {0, 9, 0}), kBlack)) << "off the top";
  camera->transform().SetEulerAngles({0, 0, 90});
  EXPECT_TRUE(test::Near(At(Frame(), *camera, {0, 9, 0}), kRed)) << "in the long side now";
}

class PostRenderProbe : public Component {
  LM_COMPONENT(PostRenderProbe, Component)

 public:
  std::vector<const Camera*> seen;
  bool fail = false;
  glm::ivec4 readRect{0};
  std::shared_ptr<Texture2D> read;

 protected:
  void OnPostRender(Camera& camera) override {
    seen.push_back(&camera);
    if (read) ScreenCapture::ReadPixels(readRect, *read, 0, 0);
    if (fail) throw std::runtime_error("probe failed");
  }
};

TEST_F(RenderSystemTest, CamerasDrawByDepthInTheirViewportsAndEachCallsItsPostRender) {
  Camera* back = MakeCamera(12.0f, {1, 0, 0, 1});
  Camera* front = MakeCamera(12.0f, {0, 0, 1, 1});
  back->depth = 0;
  front->depth = 1;
  front->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  front->cullingMask = 1u << 5;
  SpriteRenderer* onlyFront = MakeSprite(Solid(kWhite), 2, {0, 0, 0});
  onlyFront->gameObject().SetLayer(5);
  Camera* overlay = MakeCamera(12.0f);
  overlay->depth = 2;
  overlay->clearFlags = CameraClearFlags::Nothing;
  overlay->cullingMask = 1u << 6;
  MakeSprite(Solid(kGreen), 2, {-10, 0, 0})->gameObject().SetLayer(6);
  // The front camera's probe throws: that is logged and the overlay still draws.
  auto* frontProbe = front->gameObject().AddComponent<PostRenderProbe>();
  frontProbe->fail = true;
  auto* backProbe = back->gameObject().AddComponent<PostRenderProbe>();

  const Texture2D frame = Frame();
  EXPECT_TRUE(test::Near(frame.GetPixel(100, 600), kRed));
  EXPECT_TRUE(test::Near(frame.GetPixel(1200, 600), kBlue));
  // The front camera's view is half as wide: the sprite is at its centre, x = 960.
  EXPECT_TRUE(test::Near(frame.GetPixel(960, 360), kWhite));
  EXPECT_TRUE(test::Near(frame.GetPixel(640 - 300, 360), kGreen));
  EXPECT_EQ(backProbe->seen, (std::vector<const Camera*>{back}));
  EXPECT_EQ(frontProbe->seen, (std::vector<const Camera*>{front}));
  EXPECT_EQ(log_.Count(LogType::Exception, "probe failed"), 1);
}

TEST_F(RenderSystemTest, ReadBackCopiesTheAskedRectangleUprightIntoThePicture) {
  // Quarters of the whole screen: 40 pixels per unit at size 9 on 720 rows.
  Camera* camera = MakeCamera(9.0f);
  SpriteRenderer* sr = MakeSprite(Quarters(64), 18.0f, {0, 0, 0});
  sr->transform().SetLocalScale({1280.0f / 720.0f, 1.0f, 1.0f});
  auto* probe = camera->gameObject().AddComponent<PostRenderProbe>();
  probe->read = std::make_shared<Texture2D>(80, 40);
  probe->readRect = {600, 340, 80, 40};  // straddles the middle both ways
  Step();
  const Texture2D& r = *probe->read;
  EXPECT_EQ(r.GetPixel(0, 0), kRed);
  EXPECT_EQ(r.GetPixel(79, 0), kGreen);
  EXPECT_EQ(r.GetPixel(0, 39), kBlue);
  EXPECT_EQ(r.GetPixel(79, 39), kWhite);
  EXPECT_EQ(r.GetPixel(39, 19), kRed);
  EXPECT_EQ(r.GetPixel(40, 20), kWhite);

  // Offsets into the picture, and parts off the screen left as they were.
  Texture2D into(20, 20);
  into.SetPixels(std::vector<Color32>(400, Color32{1, 2, 3, 4}));
  renderer().CaptureFrame([&](const Texture2D&) {
    EXPECT_TRUE(renderer().ReadPixels({-5, 710, 20, 20}, into, 2, 3));
  });
  Step();
  EXPECT_EQ(into.GetPixel(2, 3), (Color32{1, 2, 3, 4}));   // left of the screen
  EXPECT_EQ(into.GetPixel(7, 3), kBlue);                   // screen (0, 710)
  EXPECT_EQ(into.GetPixel(7, 12), kBlue);                  // screen (0, 719)
  EXPECT_EQ(into.GetPixel(7, 13), (Color32{1, 2, 3, 4}));  // above the screen
  EXPECT_EQ(into.GetPixel(0, 0), (Color32{1, 2, 3, 4}));   // below the offset
}

TEST_F(RenderSystemTest, PicturesAreUploadedAgainOnlyAfterApply) {
  Camera* camera = MakeCamera();
  auto texture = Solid(kRed);
  MakeSprite(texture, 2, {0, 0, 0});
  EXPECT_TRUE(test::Near(At(Frame(), *camera, {0, 0, 0}), kRed));
  texture->SetPixels(std::vector<Color32>(16 * 16, kGreen));
  EXPECT_TRUE(test::Near(At(Frame(), *camera, {0, 0, 0}), kRed));
  texture->Apply();
  EXPECT_TRUE(test::Near(At(Frame(), *camera, {0, 0, 0}), kGreen));
  EXPECT_EQ(renderer().textures().uploads(), 2u);
}

// A picture made at the size it is shown, with the renderer's own stretching, draws as the
// original drawn stretched, and once drawn its pixels live in the renderer alone.
TEST_F(RenderSystemTest, ADrawOnlyPictureMadeAtItsShownSizeLooksAsTheStretchedOriginal) {
  MakeCamera();  // 30 pixels a unit: two units are 60 pixels
  auto original = std::make_shared<Texture2D>(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x)
      original->SetPixel(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 90, 255});
  }
  original->Apply();
  SpriteRenderer* sr = MakeSprite(original, 2.0f, {0, 0, 0});
  Frame();
  const Texture2D stretched = Frame();  // the copy made for the stretched look
  std::vector<Color32> pixels = StretchAsDrawn(original->pixels(), 32, 32, 60, 60);
  Destroy(&sr->gameObject());
  original.reset();
  Step(130);  // its copies go

  auto shown = std::make_shared<Texture2D>(1, 1);
  shown->Reinitialize(60, 60, std::move(pixels));
  shown->MakeDrawOnly();
  MakeSprite(shown, 2.0f, {0, 0, 0});
  for (const char* frameName : {"first", "second"}) {
    const Texture2D drawn = Frame();
    EXPECT_TRUE(drawn.pixels() == stretched.pixels()) << frameName;
    EXPECT_TRUE(shown->pixels().empty()) << frameName;
  }
  EXPECT_EQ(renderer().textures().uploads(), 2u);
  EXPECT_EQ(renderer().textures().lookCount(), 0u) << "no copies: it is drawn 1:1";
}

TEST_F(RenderSystemTest, CopiesOfFreedPicturesAndOfTextsNoLongerShownAreLetGo) {
  MakeCamera();
  SpriteRenderer* sr = MakeSprite(Solid(kRed), 2, {0, 0, 0});
  auto* label = CreateGameObject("label")->AddComponent<TextLabel>();
  // A clock that changes every frame makes a new run of text each time.
  for (int i = 0; i < 200; ++i) {
    label->SetText(fmt::format("0:{:03}", i));
    Step();
  }
  EXPECT_LE(renderer().texts().size(), 121u);
  EXPECT_EQ(renderer().textures().size(), 1u);
  Destroy(&sr->gameObject());
  Step(130);
  EXPECT_EQ(renderer().texts().size(), 1u);
  EXPECT_EQ(renderer().textures().size(), 0u);
}

// A long list drawn through a camera that shows a few of its entries: only those cost uploads
// and text, and an entry scrolled into view is drawn then.
TEST_F(RenderSystemTest, WhatLiesOffTheViewportIsNeitherUploadedNorRasterised) {
  Camera* camera = MakeCamera();  // 12 units high, 21.3 wide
  GameObject* list = CreateGameObject("list");
  std::vector<std::shared_ptr<Texture2D>> pictures;
  for (int i = 0; i < 20; ++i) {
    GameObject* entry = CreateGameObject("entry", &list->transform());
    entry->transform().SetLocalPosition({0.0f, -8.0f * static_cast<float>(i), 0.0f});
    pictures.push_back(Solid(i % 2 == 0 ? kRed : kGreen));
    auto* quad = entry->AddComponent<QuadRenderer>();
    quad->material().mainTexture = pictures.back();
    quad->transform().SetLocalScale({3, 3, 1});
    GameObject* caption = CreateGameObject("caption", &entry->transform());
    caption->transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    caption->AddComponent<TextLabel>()->text = fmt::format("Entry {}", i);
  }
  Frame();
  // Entries at y = 0 and -8 are in; the one at -16 reaches up to -14.5, below the edge at -12.
  EXPECT_EQ(renderer().textures().uploads(), 2u);
  EXPECT_EQ(renderer().texts().size(), 2u);
  // Moved up by 80 units, entries 9, 10 and 11 (at y = 8, 0 and -8) come into view and are drawn.
  list->transform().SetPosition({0.0f, 80.0f, 0.0f});
  const Texture2D frame = Frame();
  EXPECT_EQ(renderer().textures().uploads(), 5u);
  EXPECT_TRUE(test::Near(At(frame, *camera, {0, 0, 0}), kRed));
  EXPECT_TRUE(test::Near(At(frame, *camera, {0, -8, 0}), kGreen));
}

TEST_F(RenderSystemTest, QuadsShowTheMaterialTextureOrItsColour) {
  Camera* camera = MakeCamera();
  auto* textured = CreateGameObject("quad")->AddComponent<QuadRenderer>();
  textured->material().mainTexture = Quarters();
  textured->material().SetColor({1, 1, 1, 1});
  textured->transform().SetLocalScale({4, 4, 1});
  textured->transform().SetPosition({-6, 0, 0});
  auto* plain = CreateGameObject("plain")->AddComponent<QuadRenderer>();
  plain->material().SetColor({0, 1, 0, 0.5f});
  plain->transform().SetLocalScale({2, 2, 1});
  plain->transform().SetPosition({6, 0, 0});
  const Texture2D frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {-7, -1, 0}), kRed));
  EXPECT_TRUE(test::Near(At(frame, *camera, {-5, 1, 0}), kWhite));
  EXPECT_TRUE(test::Near(At(frame, *camera, {6, 0, 0}), {0, 128, 0, 255}));  // half over black
  EXPECT_TRUE(test::Near(At(frame, *camera, {7.2f, 0, 0}), kBlack));
}

TEST_F(RenderSystemTest, SeeThroughFillsBlendOverWhatIsUnderThemFrameAfterFrame) {
  Camera* camera = MakeCamera();
  // More colours than the renderer keeps ready, each half see-through, under a fade that
  // covers far more than the screen.
  const std::vector<Color> colours = {
      {1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {1, 1, 1, 0.5f}, {1, 1, 0, 0.5f}, {0, 1, 1, 0.5f}};
  std::vector<QuadRenderer*> quads;
  for (size_t i = 0; i < colours.size(); ++i) {
    auto* quad = CreateGameObject("fill")->AddComponent<QuadRenderer>();
    quad->material().SetColor(colours[i]);
    quad->transform().SetLocalScale({2, 2, 1});
    quad->transform().SetPosition({-8.0f + 4.0f * static_cast<float>(i), 0, 0});
    quads.push_back(quad);
  }
  auto* fade = CreateGameObject("fade")->AddComponent<QuadRenderer>();
  fade->material().SetColor({0, 0, 1, 0.25f});
  fade->transform().SetLocalScale({1000, 1000, 1});
  fade->sortingOrder = 1;
  const auto over = [](float top, float alpha, float under) {
    return top * alpha + under * (1.0f - alpha);
  };
  const auto expected = [&](const Color& c) {
    const auto channel = [&](float top, float fadeChannel) {
      return static_cast<uint8_t>(
          std::lround(255.0f * over(fadeChannel, 0.25f, over(top, c.a, 0))));
    };
    return Color32{channel(c.r, 0), channel(c.g, 0), channel(c.b, 1), 255};
  };
  for (int frame = 0; frame < 3; ++frame) {
    // The colours change places from frame to frame.
    for (size_t i = 0; i < quads.size(); ++i)
      quads[i]->material().SetColor(colours[(i + static_cast<size_t>(frame)) % colours.size()]);
    const Texture2D drawn = Frame();
    for (size_t i = 0; i < quads.size(); ++i) {
      const Color& c = colours[(i + static_cast<size_t>(frame)) % colours.size()];
      EXPECT_TRUE(
          test::Near(At(drawn, *camera, {-8.0f + 4.0f * static_cast<float>(i), 0, 0}), expected(c)))
          << "fill " << i << " in frame " << frame;
    }
    EXPECT_TRUE(test::Near(At(drawn, *camera, {0, 5, 0}), {0, 0, 64, 255})) << frame;
  }
  EXPECT_LE(renderer().batch().fillCount(), 4u);
  for (QuadRenderer* quad : quads)
    quad->SetEnabled(false);
  fade->SetEnabled(false);
  Step(130);
  EXPECT_EQ(renderer().batch().fillCount(), 0u) << "screen-sized pictures of fills that ended";
}

TEST_F(RenderSystemTest, StretchedPicturesSeenForTheFirstTimeKeepTheirSeeThroughPixels) {
  Camera* camera = MakeCamera();
  MakeSprite(Solid(kRed), 20.0f, {0, 0, 0});
  // Stretched to eight units: drawn by SDL's stretching until a copy is made for the look.
  SpriteRenderer* opaque = MakeSprite(Quarters(), 8.0f, {-5, 0, 0});
  SpriteRenderer* seeThrough = MakeSprite(Solid({0, 0, 255, 128}), 8.0f, {5, 0, 0});
  opaque->sortingOrder = seeThrough->sortingOrder = 1;
  for (const char* frameName : {"first", "second", "third"}) {
    const Texture2D frame = Frame();
    EXPECT_TRUE(test::Near(At(frame, *camera, {-7, -2, 0}), kRed)) << frameName;
    EXPECT_TRUE(test::Near(At(frame, *camera, {-3, -2, 0}), kGreen)) << frameName;
    EXPECT_TRUE(test::Near(At(frame, *camera, {-3, 2, 0}), kWhite)) << frameName;
    EXPECT_TRUE(test::Near(At(frame, *camera, {5, 0, 0}), {127, 0, 128, 255})) << frameName;
  }
}

TEST_F(RenderSystemTest, LiveParticlesAreDrawnWhereTheyAreWithTheirColourAndSize) {
  Camera* camera = MakeCamera();
  GameObject* emitter = CreateGameObject("dust");
  emitter->transform().SetPosition({-5, 0, 0});
  auto* ps = emitter->AddComponent<ParticleSystem>();
  ps->emissionRateOverTime = 60.0f;
  ps->startLifetime = 0.5f;
  ps->startVelocity = {20.0f, 0.0f, 0.0f};  // a stream to the right
  ps->startSize = ps->endSize = 1.0f;
  ps->startColor = ps->endColor = {0, 0, 1, 1};
  ps->sprite = Sprite::Create(Solid(kWhite), 16.0f);
  ps->material().SetColor({1, 0, 1, 1});  // times blue is blue
  Step(40);
  // Particles emitted each frame, 1/3 unit apart, cover the stream; its end is 10 units on.
  Texture2D frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {-3, 0, 0}), kBlue));
  EXPECT_TRUE(test::Near(At(frame, *camera, {3, 0, 0}), kBlue));
  EXPECT_TRUE(test::Near(At(frame, *camera, {-3, 0.7f, 0}), kBlack));  // half a unit tall
  EXPECT_TRUE(test::Near(At(frame, *camera, {7, 0, 0}), kBlack));
  // When emission stops the stream runs out; a disabled emitter shows nothing.
  ps->emissionRateOverTime = 0.0f;
  Step(40);
  frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {3, 0, 0}), kBlack));
  ps->emissionRateOverTime = 60.0f;
  Step(10);
  ps->SetEnabled(false);
  EXPECT_TRUE(test::Near(At(Frame(), *camera, {-3, 0, 0}), kBlack));
}

TEST_F(RenderSystemTest, TheHeadlessPictureFollowsTheScreenSize) {
  MakeCamera(12.0f, {0, 0, 1, 1});
  engine().app().screenWidth = 1080;
  engine().app().screenHeight = 1920;
  const Texture2D frame = Frame();
  EXPECT_EQ(frame.width(), 1080);
  EXPECT_EQ(frame.height(), 1920);
  EXPECT_TRUE(test::Near(frame.GetPixel(1079, 1919), kBlue));
}

// The frames shown a tenth of a second each, then again in a state that the first ends into.
void Animate(SpriteRenderer& renderer, const std::vector<std::shared_ptr<Sprite>>& frames) {
  AnimatorState turn;
  turn.name = "Turn";
  turn.frames = frames;
  turn.frameTime = 0.1f;
  turn.length = 0.0f;
  turn.next = "Rest";
  AnimatorState rest = turn;
  rest.name = "Rest";
  rest.loop = true;
  rest.next.clear();
  Animator* a = renderer.gameObject().AddComponent<Animator>();
  a->AddState(std::move(turn));
  a->AddState(std::move(rest));
}

TEST_F(RenderSystemTest, AnimatedPiecesComingIntoViewShowTheFrameTheirTimeIsAt) {
  struct Case {
    const char* name;
    bool moveCamera;  // else the piece comes to the camera
  };
  for (const Case c : {Case{"piece moved into view", false}, Case{"camera moved", true}}) {
    Camera* camera = MakeCamera();
    std::vector<std::shared_ptr<Sprite>> frames;
    for (const Color32 colour : {kRed, kGreen, kBlue})
      frames.push_back(Sprite::Create(Solid(colour), 8.0f));
    // A twin in view, started in the same frame, shows what the far one should.
    SpriteRenderer* twin = MakeSprite(Solid(kWhite), 2.0f, {-4, 0, 0});
    SpriteRenderer* far = MakeSprite(Solid(kWhite), 2.0f, {200, 0, 0});
    Animate(*twin, frames);
    Animate(*far, frames);
    Frame();
    const Sprite* before = far->sprite.get();
    for (int frame = 0; frame < 25; ++frame)
      Frame();
    EXPECT_EQ(far->sprite.get(), before) << c.name << ": no camera sees its frames";
    EXPECT_TRUE(far->gameObject().GetComponent<Animator>()->IsInState("Rest"))
        << c.name << ": its states go on all the same";
    for (int frame = 0; frame < 5; ++frame) {
      if (c.moveCamera) {
        camera->transform().SetPosition({196, 0, -10});
        twin->transform().SetPosition({192, 0, 0});
      } else {
        far->transform().SetPosition({4, 0, 0});
      }
      const Texture2D drawn = Frame();
      const float x = camera->transform().position().x;
      EXPECT_TRUE(test::Near(At(drawn, *camera, {x + 4, 0, 0}), At(drawn, *camera, {x - 4, 0, 0})))
          << c.name << ", frame " << frame;
    }
    for (GameObject* o : {&camera->gameObject(), &twin->gameObject(), &far->gameObject()})
      Destroy(o);
    Step();
  }
}

TEST_F(RenderSystemTest, TheScreenIsClearedWhereTheFirstCameraDoesNotPaintItAll) {
  struct Case {
    const char* name;
    glm::vec4 rect;
    CameraClearFlags clear;
    Color32 left, right;  // what the screen's halves show
  };
  const Color32 grey{128, 128, 128, 255};
  const Case cases[] = {
      {"full screen, clears", {0, 0, 1, 1}, CameraClearFlags::SolidColor, grey, grey},
      {"left half", {0, 0, 0.5f, 1}, CameraClearFlags::SolidColor, grey, kBlack},
      {"full screen, no clear", {0, 0, 1, 1}, CameraClearFlags::Nothing, kBlack, kBlack},
  };
  Camera* camera = MakeCamera(12.0f, {0.5f, 0.5f, 0.5f, 1});
  // A frame that paints the whole screen first, which the next frame must not show.
  MakeSprite(Solid(kRed), 2.0f, {0, 20, 0});
  for (const Case& c : cases) {
    camera->rect = {0, 0, 1, 1};
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 0, 1, 1};
    Frame();
    camera->rect = c.rect;
    camera->clearFlags = c.clear;
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    const Texture2D drawn = Frame();
    EXPECT_TRUE(test::Near(drawn.GetPixel(100, 360), c.left)) << c.name;
    EXPECT_TRUE(test::Near(drawn.GetPixel(1180, 360), c.right)) << c.name;
  }
}

TEST_F(RenderSystemTest, OpaquePicturesUnderASeeThroughTintStillBlend) {
  Camera* camera = MakeCamera();
  MakeSprite(Solid(kRed), 24.0f, {0, 0, 0});
  // Drawn as it is, stretched (a copy), and turned (triangles): each half see-through.
  SpriteRenderer* plain = MakeSprite(Solid(kBlue, 30), 1.0f, {-6, 0, 0});
  SpriteRenderer* stretched = MakeSprite(Solid(kBlue), 3.0f, {0, 0, 0});
  SpriteRenderer* turned = MakeSprite(Solid(kBlue), 3.0f, {6, 0, 0});
  turned->transform().SetEulerAngles({0, 0, 30});
  for (SpriteRenderer* s : {plain, stretched, turned}) {
    s->color = {1, 1, 1, 0.5f};
    s->sortingOrder = 1;
  }
  for (const char* frameName : {"first", "second", "third"}) {
    const Texture2D frame = Frame();
    for (const float x : {-6.0f, 0.0f, 6.0f})
      EXPECT_TRUE(test::Near(At(frame, *camera, {x, 0, 0}), {127, 0, 128, 255}, 4))
          << frameName << " at x " << x;
  }
}

TEST_F(RenderSystemTest, PartsPreparedAheadHaveTheirCopiesAndTextsBeforeTheyAreShown) {
  Camera* camera = MakeCamera();
  GameObject* dialog = CreateGameObject("dialog");
  SpriteRenderer* box = MakeSprite(Quarters(), 8.0f, {0, 0, 0});
  box->transform().SetParent(&dialog->transform());
  box->transform().SetEulerAngles({0, 0, 90});  // drawn as a copy turned a quarter
  auto* label = CreateGameObject("label", &dialog->transform())->AddComponent<TextLabel>();
  label->text = "Paused";
  label->fontSize = 1.0f;
  dialog->SetActive(false);
  Frame();
  const size_t texts = renderer().texts().size();

  renderer().PrepareAhead(*dialog);
  Texture2D drawn = Frame();
  EXPECT_TRUE(test::Near(At(drawn, *camera, {-2, -2, 0}), kBlack)) << "prepared, not drawn";
  EXPECT_EQ(renderer().textures().lookCount(), 1u);
  EXPECT_EQ(renderer().texts().size(), texts + 1);
  Step(300);  // far longer than copies and texts not drawn are kept
  EXPECT_EQ(renderer().textures().lookCount(), 1u) << "kept until first shown";
  EXPECT_EQ(renderer().texts().size(), texts + 1);

  dialog->SetActive(true);
  drawn = Frame();
  EXPECT_TRUE(test::Near(At(drawn, *camera, {-2, -2, 0}), kBlue)) << "shown at its first frame";
  EXPECT_TRUE(test::Near(At(drawn, *camera, {2, 2, 0}), kGreen));
  EXPECT_EQ(renderer().textures().lookCount(), 1u) << "the prepared copy";
}

}  // namespace
}  // namespace lm
