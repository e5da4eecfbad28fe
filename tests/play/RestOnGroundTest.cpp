#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "play/RestOnGround.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class RestOnGroundTest : public test::EngineTest {
 protected:
  void Box(const std::string& tag, glm::vec2 center, glm::vec2 size, bool trigger = false) {
    test::TaggedBox(tag, center, size, trigger);
  }
  // A piece in the cell at `cell`, its picture half a unit up, touching down at each of `feet`.
  RestOnGround* Piece(glm::vec2 cell, std::vector<float> feet) {
    GameObject* o = CreateGameObject("piece");
    o->transform().SetPosition({cell, 0.0f});
    GameObject* art = CreateGameObject("art", &o->transform());
    art->transform().SetLocalPosition({0.5f, 1.0f, 0.0f});
    auto* rest = o->AddComponent<RestOnGround>();
    rest->art = &art->transform();
    rest->artAt = {0.5f, 1.0f, 0.0f};
    rest->feet = std::move(feet);
    return rest;
  }
};

TEST_F(RestOnGroundTest, ThePictureStandsOnTheHighestGroundInTheCellBelow) {
  struct Case {
    const char* name;
    std::vector<float> feet;
    float drop;
  };
  // Under the piece at x, the cell below holds: a thin plank (its top 0.35 under the cell's
  // edge), a full tile, nothing, a plank under a trigger volume, a plank and a tile side by
  // side, ground two cells down.
  const Case cases[] = {
      {"a thin plank", {0.0f}, 0.35f},
      {"a tile", {0.0f}, 0.0f},
      {"nothing", {0.0f}, 0.0f},
      {"a plank under a trigger", {0.0f}, 0.35f},
      {"a plank and a tile", {0.0f, 1.0f}, 0.0f},
      {"ground two cells down", {0.0f}, 0.0f},
  };
  std::vector<RestOnGround*> pieces;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const float x = 10.0f * static_cast<float>(i);
    pieces.push_back(Piece({x, 1.0f}, cases[i].feet));
  }
  Box("Ground", {0.0f, 0.0f}, {1.0f, 0.3f});
  Box("Ground", {10.0f, 0.0f}, {1.0f, 1.0f});
  Box("Ground", {30.0f, 0.0f}, {1.0f, 0.3f});
  Box("Untagged", {30.0f, 0.3f}, {1.0f, 0.2f}, true);
  Box("Ground", {40.0f, 0.0f}, {1.0f, 0.3f});
  Box("Ground", {41.0f, 0.0f}, {1.0f, 1.0f});
  Box("Ground", {50.0f, -1.0f}, {1.0f, 1.0f});
  Step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NEAR(pieces[i]->GetDrop(), cases[i].drop, 1e-4f);
    EXPECT_NEAR(pieces[i]->art->localPosition().y, 1.0f - cases[i].drop, 1e-4f);
    EXPECT_EQ(pieces[i]->art->localPosition().x, 0.5f);
  }

  // Moved onto a tile, the picture comes back up to its cell's edge.
  pieces[0]->transform().SetPosition({10.0f, 1.0f, 0.0f});
  Step();
  EXPECT_NEAR(pieces[0]->GetDrop(), 0.0f, 1e-4f);
  EXPECT_NEAR(pieces[0]->art->localPosition().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace lm
