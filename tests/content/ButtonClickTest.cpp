#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/pieces/PieceIds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "framework/services/Global.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/KTRButton3D.h"
#include "levels/LevelInventoryManager.h"
#include "levels/LevelText.h"
#include "support/EngineTest.h"
#include "support/GameServicesUp.h"

namespace lm {
namespace {

// A scene as a player first sees it.
struct Opening {
  const char* name;
  const char* scene;
  std::optional<bool> levelAsPlay;  // the level scene: played, else edited
  friend void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }
};

std::string SmallLevel() {
  std::vector<LevelPiece> pieces;
  for (int x = -4; x <= 6; ++x)
    pieces.push_back({static_cast<int32_t>(PieceId::GroundTop), {static_cast<float>(x), -3, 0}});
  pieces.push_back({static_cast<int32_t>(PieceId::LevelStart), {-3.0f, -2.0f, 0.0f}});
  pieces.push_back({static_cast<int32_t>(PieceId::LevelEnd), {5.0f, -2.0f, 0.0f}});
  return LevelText::Write(pieces);
}

// Presses buttons of a scene as a player would, one after the other from the scene's opening,
// and listens for a click after each press: a button whose press closes its screen or leaves
// its scene must be heard all the same.
class ButtonClickTest : public test::EngineTest, public ::testing::WithParamInterface<Opening> {
 protected:
  ButtonClickTest() {
    test::StartGameServices(driver());
    RegisterScenes();
  }
  ~ButtonClickTest() override { LevelInventoryManager::levelsData.clear(); }

  void Open() {
    const Opening& o = GetParam();
    if (o.levelAsPlay) {
      Global::loadLvlData = {"Clicks", nullptr, std::nullopt, SmallLevel()};
      Global::loadLvlAsPlay = *o.levelAsPlay;
    }
    engine().LoadSceneNow(o.scene);
    Step(10);
  }

  // The buttons shown that take a press, in a stable order.
  static std::vector<KTRButton3D*> Pressable() {
    std::vector<KTRButton3D*> out;
    for (KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
      if (b->enabled() && b->isEnabled) out.push_back(b);
    }
    return out;
  }
  static std::string NameOf(const KTRButton3D& b) {
    return b.gameObject().name() + ":" + b.function;
  }

  static bool ClickPlaying() {
    for (const AudioSource* s : FindObjectsOfType<AudioSource>()) {
      if (s->isPlaying() && s->clip() && s->clip()->name() == "click") return true;
    }
    return false;
  }

  // Presses the buttons at those places of Pressable() in turn from the opening; the name of
  // the last, or none when the path no longer exists.
  std::optional<std::string> Press(const std::vector<size_t>& path) {
    Open();
    std::string name;
    for (size_t at : path) {
      const std::vector<KTRButton3D*> shown = Pressable();
      if (at >= shown.size()) return std::nullopt;
      KTRButton3D& b = *shown[at];
      name = NameOf(b);
      b.OnInputDownReceived(true);
      Step();
      b.OnInputUpReceived(true);
      Step(2);
    }
    return name;
  }
};

TEST_P(ButtonClickTest, EveryButtonClicksEvenAsItsScreenCloses) {
  std::vector<std::string> silent;
  std::set<std::string> tried;
  Open();
  const size_t first = Pressable().size();
  ASSERT_GT(first, 0u);
  for (size_t i = 0; i < first; ++i) {
    const std::optional<std::string> name = Press({i});
    ASSERT_TRUE(name);
    tried.insert(*name);
    if (!ClickPlaying()) silent.push_back(*name);
    if (SceneManager::activeSceneName() != GetParam().scene) continue;
    // The buttons that this press has brought up.
    const size_t next = Pressable().size();
    for (size_t j = 0; j < next; ++j) {
      const std::optional<std::string> second = Press({i, j});
      if (!second || tried.count(*second) != 0) continue;
      tried.insert(*second);
      if (!ClickPlaying()) silent.push_back(*second);
    }
  }
  std::string names;
  for (const std::string& s : silent)
    names += s + "; ";
  EXPECT_TRUE(silent.empty()) << "silent: " << names << "(" << tried.size() << " tried)";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ButtonClickTest,
                         ::testing::Values(Opening{"TitleAndBrowser", kMenuScene, std::nullopt},
                                           Opening{"Editor", kLevelScene, false},
                                           Opening{"Play", kLevelScene, true},
                                           Opening{"Tutorial", kTutorialHubScene, std::nullopt},
                                           Opening{"Gallery", kWidgetGalleryScene, std::nullopt}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lm
