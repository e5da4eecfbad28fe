#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "framework/ui/DialogBgCreator.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

constexpr float kEps = 1e-4f;

// The turns the pieces are set up with, as the layout leaves them.
constexpr std::array<float, 9> kTurns = {90, 0, 180, 270, 0, 90, 0, 180, 270};

struct Pose {
  glm::vec3 position;
  float turn;
  glm::vec3 scale;
};

class DialogBgCreatorTest : public test::EngineTest {
 protected:
  // A background of `count` square pieces of side `side` under `parent`.
  DialogBgCreator* Background(int count, float side, Transform* parent = nullptr) {
    GameObject* o = CreateGameObject("bg", parent);
    auto* bg = o->AddComponent<DialogBgCreator>();
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(10, 10), 10.0f / side);
    for (int i = 0; i < count; ++i) {
      auto* piece = CreateGameObject("piece " + std::to_string(i), &o->transform())
                        ->AddComponent<SpriteRenderer>();
      piece->sprite = sprite;
      piece->transform().SetLocalEulerAngles({0.0f, 0.0f, kTurns[static_cast<size_t>(i)]});
      bg->srBgObjs.emplace_back(piece);
    }
    return bg;
  }
  static std::vector<Pose> Poses(const DialogBgCreator& bg) {
    std::vector<Pose> out;
    for (const auto& p : bg.srBgObjs) {
      const Transform& t = p->transform();
      float turn = t.localEulerAngles().z;
      if (turn < -kEps) turn += 360.0f;
      out.push_back({t.localPosition(), turn, t.localScale()});
    }
    return out;
  }
  static void ExpectPoses(const std::vector<Pose>& got, const std::vector<Pose>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "piece " << i);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got[i].position[k], want[i].position[k], kEps);
        EXPECT_NEAR(got[i].scale[k], want[i].scale[k], kEps);
      }
      EXPECT_NEAR(got[i].turn, want[i].turn, 1e-2f);
    }
  }
  // The world rectangle each piece covers, as min and max corners.
  static std::vector<std::array<glm::vec2, 2>> Covered(const DialogBgCreator& bg) {
    std::vector<std::array<glm::vec2, 2>> out;
    for (const auto& p : bg.srBgObjs) {
      const glm::mat4 m = p->transform().localToWorldMatrix();
      const glm::vec2 h = p->sprite->worldSize() * 0.5f;
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (const glm::vec2 c : {-h, h, glm::vec2(-h.x, h.y), glm::vec2(h.x, -h.y)}) {
        const glm::vec2 w(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      out.push_back({lo, hi});
    }
    return out;
  }
};

TEST_F(DialogBgCreatorTest, ABarStretchesItsMiddleBetweenItsEndsAndMovesToItsAnchor) {
  DialogBgCreator* bg = Background(3, 1.0f);
  const float w = 4.0f;
  const float h = 2.0f;
  struct Case {
    KTRAnchor anchor;
    glm::vec2 shift;
  };
  const Case cases[] = {
      {KTRAnchor::upperLeft, {w / 2, -h}},    {KTRAnchor::upperCenter, {0, -h}},
      {KTRAnchor::upperRight, {-w / 2, -h}},  {KTRAnchor::middleLeft, {w / 2, -h / 2}},
      {KTRAnchor::middleCenter, {0, -h / 2}}, {KTRAnchor::middleRight, {-w / 2, -h / 2}},
      {KTRAnchor::lowerLeft, {w / 2, 0}},     {KTRAnchor::lowerCenter, {0, 0}},
      {KTRAnchor::lowerRight, {-w / 2, 0}},   {static_cast<KTRAnchor>(42), {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    bg->dialogAnchor = c.anchor;
    bg->UpdateBgSize({w, h});
    EXPECT_EQ(bg->size, glm::vec2(w, h));
    const glm::vec3 s(c.shift, 0.0f);
    ExpectPoses(Poses(*bg), {{glm::vec3(-1.5f, 0.5f, 0) + s, 90, {1, 1, 1}},
                             {glm::vec3(0, 0.5f, 0) + s, 0, {2, 1, 1}},
                             {glm::vec3(1.5f, 0.5f, 0) + s, 180, {1, 1, 1}}});
  }
}

TEST_F(DialogBgCreatorTest, ABoxOfNinePiecesTakesItsSizeWithCornersOfTheirOwnSize) {
  DialogBgCreator* bg = Background(9, 0.5f);
  bg->UpdateBgSize({3.0f, 2.0f});
  ExpectPoses(Poses(*bg), {
                              {{-1.25f, 0.25f, 0}, 90, {1, 1, 1}},
                              {{0, 0.25f, 0}, 0, {4, 1, 1}},
                              {{1.25f, 0.25f, 0}, 180, {1, 1, 1}},
                              {{-1.25f, 1.0f, 0}, 270, {2, 1, 0}},
                              {{0, 1.0f, 0}, 0, {4, 2, 0}},
                              {{1.25f, 1.0f, 0}, 90, {2, 1, 0}},
                              {{-1.25f, 1.75f, 0}, 0, {1, 1, 1}},
                              {{0, 1.75f, 0}, 180, {4, 1, 1}},
                              {{1.25f, 1.75f, 0}, 270, {1, 1, 1}},
                          });
}

TEST_F(DialogBgCreatorTest, TheBoxCoversItsRectangleAtTheAnchorWithoutGapsOrOverlaps) {
  // Under a scaled parent too: the pieces are measured in the background's own frame.
  Transform* screen = &CreateGameObject("screen")->transform();
  screen->SetLocalScale({0.5f, 0.5f, 1.0f});
  struct Case {
    glm::vec2 size;
    KTRAnchor anchor;
    glm::vec2 lowerLeft;  // of the covered rectangle, in the background's frame
    Transform* parent;
  };
  const Case cases[] = {
      {{3.0f, 2.0f}, KTRAnchor::lowerCenter, {-1.5f, 0.0f}, nullptr},
      {{1.0f, 1.0f}, KTRAnchor::middleCenter, {-0.5f, -0.5f}, nullptr},
      {{5.5f, 1.25f}, KTRAnchor::upperLeft, {0.0f, -1.25f}, nullptr},
      {{2.0f, 4.0f}, KTRAnchor::lowerRight, {-2.0f, 0.0f}, screen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
    DialogBgCreator* bg = Background(9, 0.5f, c.parent);
    bg->dialogAnchor = c.anchor;
    bg->UpdateBgSize(c.size);
    const float k = c.parent != nullptr ? 0.5f : 1.0f;
    glm::vec2 lo(1e9f), hi(-1e9f);
    float area = 0.0f;
    for (const auto& [a, b] : Covered(*bg)) {
      lo = glm::min(lo, a);
      hi = glm::max(hi, b);
      area += (b.x - a.x) * (b.y - a.y);
    }
    EXPECT_NEAR(lo.x, k * c.lowerLeft.x, kEps);
    EXPECT_NEAR(lo.y, k * c.lowerLeft.y, kEps);
    EXPECT_NEAR(hi.x, k * (c.lowerLeft.x + c.size.x), kEps);
    EXPECT_NEAR(hi.y, k * (c.lowerLeft.y + c.size.y), kEps);
    EXPECT_NEAR(area, k * k * c.size.x * c.size.y, kEps) << "pieces overlap or leave gaps";
  }
}

TEST_F(DialogBgCreatorTest, LayingOutAgainGivesTheSameBackground) {
  DialogBgCreator* bg = Background(9, 0.5f);
  bg->dialogAnchor = KTRAnchor::middleRight;
  bg->UpdateBgSize({3.0f, 2.0f});
  const std::vector<Pose> once = Poses(*bg);
  bg->UpdateBgSize({3.0f, 2.0f});
  ExpectPoses(Poses(*bg), once);
  bg->UpdateBgSize({6.0f, 1.5f});
  bg->UpdateBgSize({3.0f, 2.0f});
  ExpectPoses(Poses(*bg), once);
}

TEST_F(DialogBgCreatorTest, ItFollowsItsSizeEachFrameOrRemovesItselfWhenTheGameRuns) {
  DialogBgCreator* follows = Background(3, 1.0f);
  follows->adjustSize = true;
  follows->size = {6.0f, 1.0f};
  DialogBgCreator* goes = Background(3, 1.0f);
  goes->destroyOnPlay = true;
  goes->adjustSize = true;
  goes->size = {6.0f, 1.0f};
  GameObject& goesObject = goes->gameObject();
  Step();
  EXPECT_NEAR(follows->srBgObjs[1]->transform().localScale().x, 4.0f, kEps);
  follows->size = {8.0f, 1.0f};
  Step();
  EXPECT_NEAR(follows->srBgObjs[1]->transform().localScale().x, 6.0f, kEps);
  EXPECT_EQ(goesObject.GetComponent<DialogBgCreator>(), nullptr);
  EXPECT_EQ(goesObject.componentCount(), 1u) << "only its transform is left";
  EXPECT_EQ(goesObject.transform().GetChild(1)->localScale(), glm::vec3(1.0f)) << "never laid out";
}

}  // namespace
}  // namespace lm
