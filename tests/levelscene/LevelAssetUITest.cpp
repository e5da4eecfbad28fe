#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Texture2D.h"
#include "levelscene/LevelAssetUI.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

using LevelAssetUITest = test::EngineTest;

TEST_F(LevelAssetUITest, APictureTallerThanItsEntryShrinksToFitWithAQuarterUnitAboveAndBelow) {
  struct Case {
    float pictureHeight;
    float scale;
  };
  for (const Case c : {Case{4.0f, 0.625f}, Case{3.0f, 1.0f}, Case{1.0f, 1.0f}}) {
    SCOPED_TRACE(c.pictureHeight);
    auto* kind = CreateTemplate("kind")->AddComponent<LevelAsset>();
    kind->spriteAsset = Sprite::Create(
        std::make_shared<Texture2D>(10, static_cast<int>(c.pictureHeight * 10.0f)), 10.0f);
    GameObject* root = CreateGameObject("entry");
    auto* entry = root->AddComponent<LevelAssetUI>();
    entry->sizeUI = {3.0f, 3.0f};
    GameObject* picture = CreateGameObject("picture", &root->transform());
    picture->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    entry->srSprite = picture->AddComponent<SpriteRenderer>();
    entry->Initialize(kind, nullptr);
    EXPECT_EQ(entry->srSprite->sprite, kind->spriteAsset);
    EXPECT_EQ(picture->transform().localScale(), glm::vec3(2.0f, 2.0f, 1.0f) * c.scale);
    EXPECT_EQ(entry->levelAssetPrefab.Get(), kind);
  }
}

}  // namespace
}  // namespace lm
