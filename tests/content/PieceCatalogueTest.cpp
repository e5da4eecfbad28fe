#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/pieces/PieceCatalogue.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "framework/services/KTRGameText.h"
#include "levelscene/LevelAsset.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class PieceCatalogueTest : public test::EngineTest {
 protected:
  static std::vector<Ref<LevelAsset>> Templates() { return PieceCatalogue::Build({64.0f, 0, 0}); }
  static bool IsSolid(const LevelAsset& t) {
    return t.colliderObj && t.colliderObj->CompareTag("Ground");
  }
};

// Level files hold these numbers: a changed or reused one turns the player's levels into other
// levels.
TEST_F(PieceCatalogueTest, EveryKindKeepsItsIdentifierForever) {
  const std::vector<std::pair<std::string, int32_t>> written = {
      {"pieces/ground_top", 0},      {"pieces/ground_fill", 1},   {"pieces/platform_thin", 2},
      {"pieces/platform_wide", 3},   {"pieces/platform_long", 4}, {"pieces/stone_block", 5},
      {"pieces/stone_block_big", 6}, {"pieces/crate", 7},         {"pieces/wall_column", 8},
      {"pieces/column_stone", 9},    {"pieces/deco_bush", 10},    {"pieces/deco_flowers", 11},
      {"pieces/deco_rock", 12},      {"pieces/deco_sign", 13},    {"pieces/deco_tree", 14},
      {"pieces/deco_mushrooms", 15}, {"pieces/start_marker", 16}, {"pieces/end_door", 17},
  };
  std::vector<std::pair<std::string, int32_t>> now;
  for (const PieceKind& kind : PieceCatalogue::Kinds())
    now.emplace_back(std::string(kind.picture), static_cast<int32_t>(kind.id));
  EXPECT_EQ(now, written);
  std::vector<Ref<LevelAsset>> templates = Templates();
  ASSERT_EQ(templates.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i)
    EXPECT_EQ(templates[i]->assetId, written[i].second) << written[i].first;
}

TEST_F(PieceCatalogueTest, TheTemplatesKeepTheContractTheLevelSceneReliesOn) {
  auto* english = CreateTemplate("EN")->AddComponent<KTRGameText>();
  english->ParseTable(test::ReadFile("assets/text/EN.txt"), "EN");
  std::set<int32_t> ids;
  int starts = 0;
  int ends = 0;
  int solids = 0;
  for (const Ref<LevelAsset>& t : Templates()) {
    SCOPED_TRACE(t->name());
    EXPECT_TRUE(ids.insert(t->assetId).second) << "identifiers are unique";
    ASSERT_TRUE(t->colliderObj) << "every piece can be pressed in the editor";
    ASSERT_NE(t->spriteAsset, nullptr);
    const std::string name = english->getText("getTextFromID->" + t->nameTag);
    EXPECT_NE(name, "getTextFromID->" + t->nameTag) << "a palette name in the tables";
    if (t->CompareTag("LevelStart")) {
      ++starts;
      EXPECT_NE(dynamic_cast<const BoxCollider*>(t->colliderObj.Get()), nullptr);
    }
    if (t->CompareTag("LevelEnd")) {
      ++ends;
      EXPECT_TRUE(t->colliderObj->isTrigger());
      EXPECT_TRUE(t->colliderObj->CompareTag("LevelEnd"));
    }
    if (IsSolid(*t)) {
      ++solids;
      EXPECT_FALSE(t->placementRayCastPoints.empty()) << "a solid piece needs its cells free";
    }
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_GE(solids, 8);
}

// A solid piece's probes, cast as the editor casts them, meet a solid piece exactly where the
// two would share a cell.
TEST_F(PieceCatalogueTest, TheProbesOfSolidPiecesKeepThemFromOverlapping) {
  std::vector<Ref<LevelAsset>> solids;
  for (const Ref<LevelAsset>& t : Templates()) {
    if (IsSolid(*t)) solids.push_back(t);
  }
  const auto cells = [](const LevelAsset& t, glm::ivec2 at) {
    std::set<std::pair<int, int>> out;
    for (const glm::vec2 q : t.placementRayCastPoints)
      out.insert({at.x + static_cast<int>(q.x), at.y + static_cast<int>(q.y)});
    return out;
  };
  for (const Ref<LevelAsset>& placedKind : solids) {
    LevelAsset* placed = Instantiate(*placedKind, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Step();
    const auto taken = cells(*placed, {0, 0});
    for (const Ref<LevelAsset>& newcomer : solids) {
      for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
          SCOPED_TRACE(placed->name() + " at the origin, " + newcomer->name() + " at " +
                       std::to_string(x) + ", " + std::to_string(y));
          const auto wanted = cells(*newcomer, {x, y});
          const bool share = std::any_of(wanted.begin(), wanted.end(),
                                         [&](const auto& c) { return taken.contains(c); });
          bool blocked = false;
          for (const glm::vec2 q : newcomer->placementRayCastPoints) {
            RaycastHit hit;
            const glm::vec3 from(static_cast<float>(x) + q.x, static_cast<float>(y) + q.y, -2.0f);
            blocked = blocked || Physics::Raycast(from, {0, 0, 1}, 5.0f, Physics::kAllLayers, hit);
          }
          EXPECT_EQ(blocked, share);
        }
      }
    }
    Destroy(&placed->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace lm
