#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "content/Scenes.h"
#include "content/pieces/PieceIds.h"
#include "engine/core/Application.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextLabel.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/SceneNames.h"
#include "levels/LevelInventoryManager.h"
#include "levels/LevelText.h"
#include "levelscene/LevelManager.h"
#include "levelscene/UICtrl.h"
#include "menus/TutorialHints.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// Where the character must jump to cross a gap: on the ground, once its feet pass x.
struct Leap {
  float x;
  int holdFrames;
};

struct BundledLevel {
  const char* file;  // under assets/levels
  std::vector<Leap> leaps;
};

const BundledLevel kExamples[] = {
    {"examples/First Steps.lvl", {{28.5f, 1}}},
    {"examples/Up and Over.lvl", {{6.0f, 12}, {22.5f, 12}, {38.5f, 12}}},
    {"examples/Wall Runner.lvl", {}},
};
const BundledLevel kTutorial{"tutorial.lvl", {{23.5f, 1}}};

fs::path Bundled(const char* file) {
  return Application::FindBundledFile(std::string("assets/levels/") + file);
}

int Count(const std::vector<LevelPiece>& pieces, PieceId id) {
  int n = 0;
  for (const LevelPiece& p : pieces)
    n += p.assetId == static_cast<int32_t>(id) ? 1 : 0;
  return n;
}

// Plays the level scene as a player who keeps running right: a jump (held for a while) at each
// leap, when something stops the run, and off every wall the character slides down.
class BundledLevelsTest : public test::EngineTest {
 protected:
  explicit BundledLevelsTest(EngineConfig config = {}) : EngineTest(config) {
    RegisterScenes();
    SceneManager::Register(kMenuScene, [] {});
  }
  ~BundledLevelsTest() override {
    RegisterScenes();
    LevelInventoryManager::levelsData.clear();
  }

  static UICtrl* Screen() { return FindObjectOfType<UICtrl>(); }
  static Character* Hero() { return Screen() ? Screen()->controllingChar.Get() : nullptr; }
  static bool Won() { return Screen() && Screen()->dialogWin->activeSelf(); }

  // Runs until the win (true) or for `seconds`; `each` sees every frame.
  template <class F>
  bool RunRight(const std::vector<Leap>& leaps, double seconds, F&& each) {
    engine().input().QueueKey(KeyCode::RightArrow, true);
    size_t nextLeap = 0;
    int held = 0;  // frames the jump key has been down, 0 while it is up
    int hold = 0;
    int stuck = 0;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames && !Won(); ++i) {
      Character* hero = Hero();
      if (hero == nullptr) return false;
      const glm::vec3 feet = hero->transform().position();
      stuck = hero->GetIsOnGround() && hero->GetVelocityX() < 0.5f ? stuck + 1 : 0;
      if (held > 0) {
        if (++held > hold) {
          engine().input().QueueKey(KeyCode::Space, false);
          held = 0;
        }
      } else {
        bool leap = false;
        if (nextLeap < leaps.size() && hero->GetIsOnGround() && feet.x >= leaps[nextLeap].x) {
          hold = leaps[nextLeap++].holdFrames;
          leap = true;
        } else if (stuck > 5 || (hero->GetIsOnWall() && !hero->GetIsOnGround())) {
          hold = 12;
          leap = true;
        }
        if (leap) {
          engine().input().QueueKey(KeyCode::Space, true);
          held = 1;
        }
      }
      each(*hero);
      Step();
    }
    engine().input().QueueKey(KeyCode::RightArrow, false);
    engine().input().QueueKey(KeyCode::Space, false);
    return Won();
  }

  void Play(const char* file) {
    const std::string text = test::ReadFile(Bundled(file));
    const size_t first = text.find('\n');
    Global::loadLvlData = {"Bundled", nullptr, std::nullopt,
                           text.substr(first + 1, text.find('\n', first + 1) - first - 1)};
    Global::loadLvlAsPlay = true;
    engine().LoadSceneNow("levelBase");
    Step(3);
  }
};

TEST_F(BundledLevelsTest, EachFileIsALevelWithAThumbnailAStartAndADoor) {
  std::vector<BundledLevel> all(std::begin(kExamples), std::end(kExamples));
  all.push_back(kTutorial);
  for (const BundledLevel& level : all) {
    SCOPED_TRACE(level.file);
    const fs::path path = Bundled(level.file);
    ASSERT_FALSE(path.empty());
    // Listed as the store lists the player's levels.
    fs::create_directories(dataDir() / "myLevels");
    fs::copy_file(path, dataDir() / "myLevels" / path.filename());
    LevelInventoryManager::LoadMySavedLevels();
    const LevelData record = LevelInventoryManager::GetLevelData(path.stem().string());
    fs::remove(dataDir() / "myLevels" / path.filename());
    ASSERT_TRUE(record.sName);
    ASSERT_TRUE(record.texThumb);
    EXPECT_EQ(record.texThumb->width(), 512);
    EXPECT_EQ(record.texThumb->height(), 256);
    ASSERT_TRUE(record.sLvlData);
    const std::vector<LevelPiece> pieces = LevelText::Read(*record.sLvlData);
    EXPECT_EQ(Count(pieces, PieceId::LevelStart), 1);
    EXPECT_EQ(Count(pieces, PieceId::LevelEnd), 1);
    EXPECT_EQ(LevelText::Write(pieces), *record.sLvlData) << "as the editor writes it";
  }
  EXPECT_EQ(log_.Count(LogType::Error), 0);
}

class ExampleLevelTest : public BundledLevelsTest,
                         public ::testing::WithParamInterface<BundledLevel> {};

TEST_P(ExampleLevelTest, IsWonByRunningRightAndJumping) {
  Play(GetParam().file);
  ASSERT_NE(Hero(), nullptr);
  float lowest = Hero()->transform().position().y;
  EXPECT_TRUE(RunRight(
      GetParam().leaps, 40.0,
      [&](const Character& hero) { lowest = std::min(lowest, hero.transform().position().y); }))
      << "stopped at " << Hero()->transform().position().x << ", "
      << Hero()->transform().position().y;
  EXPECT_GT(lowest, -1.0f) << "never fell";
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleLevelTest, ::testing::ValuesIn(kExamples));

TEST_F(BundledLevelsTest, TheTutorialShowsEachStepsHintInTurnAndGoesBackToTheMenuAtTheWin) {
  engine().LoadSceneNow("tutorialHub");
  ASSERT_TRUE(
      driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 30));
  Step(2);
  const TutorialHints* hints = FindObjectOfType<TutorialHints>();
  ASSERT_NE(hints, nullptr);
  ASSERT_EQ(hints->stepMarks().size(), 5u) << "a sign at each step";
  EXPECT_EQ(hints->shownStep(), 0);
  EXPECT_FALSE(Global::loadLvlData.sName) << "a level without a name is never saved";
  std::vector<int> shown{hints->shownStep()};
  std::vector<std::string> texts{hints->textHint->text};
  EXPECT_TRUE(RunRight(kTutorial.leaps, 60.0,
                       [&](const Character&) {
                         if (hints->shownStep() != shown.back()) {
                           shown.push_back(hints->shownStep());
                           texts.push_back(hints->textHint->text);
                         }
                       }))
      << "stopped at " << Hero()->transform().position().x;
  Step();
  EXPECT_EQ(hints->shownStep(), -1) << "no hint over the win";
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
  const std::vector<std::string> ids = {"tutorialMove_Text", "tutorialJump_Text",
                                        "tutorialWallSlide_Text", "tutorialWallJump_Text",
                                        "tutorialDoor_Text"};
  for (size_t i = 0; i < ids.size() && i < texts.size(); ++i)
    EXPECT_EQ(texts[i], Global::gameText->getText("getTextFromID->" + ids[i]));
  Screen()->OnBtnWinExit();
  Step();
  EXPECT_EQ(SceneManager::activeSceneName(), kMenuScene);
  EXPECT_FALSE(fs::exists(dataDir() / "myLevels" / "tutorial.lvl"));
}

using HintCase = std::tuple<glm::ivec2, SystemLanguage>;

std::string HintCaseName(const testing::TestParamInfo<HintCase>& info) {
  const auto& [size, language] = info.param;
  const char* names[] = {"DE", "EN", "ES", "FR", "IT", "NL", "RU"};
  const SystemLanguage languages[] = {SystemLanguage::German,  SystemLanguage::English,
                                      SystemLanguage::Spanish, SystemLanguage::French,
                                      SystemLanguage::Italian, SystemLanguage::Dutch,
                                      SystemLanguage::Russian};
  std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
  for (size_t i = 0; i < std::size(languages); ++i) {
    if (languages[i] == language) name += names[i];
  }
  return name;
}

EngineConfig PhoneConfig(const HintCase& c) {
  EngineConfig config;
  config.screenWidth = std::get<0>(c).x;
  config.screenHeight = std::get<0>(c).y;
  config.mobile = true;
  config.language = std::get<1>(c);
  return config;
}

// The tutorial played on a phone, its hint checked against the pause button and the character
// on every frame.
class TutorialHintTest : public BundledLevelsTest, public testing::WithParamInterface<HintCase> {
 protected:
  TutorialHintTest() : BundledLevelsTest(PhoneConfig(GetParam())) {}

  struct Rect {
    glm::vec2 lo, hi;
    bool Meets(const Rect& o) const {
      return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
  };
  static Rect OnScreen(const Camera& camera, glm::vec3 lo, glm::vec3 hi) {
    return {glm::vec2(camera.WorldToScreenPoint(lo)), glm::vec2(camera.WorldToScreenPoint(hi))};
  }
};

TEST_P(TutorialHintTest, TheHintWrapsWholeAndCoversNeitherThePauseButtonNorTheCharacter) {
  engine().LoadSceneNow("tutorialHub");
  ASSERT_TRUE(
      driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 30));
  Step(2);
  const TutorialHints& hints = *FindObjectOfType<TutorialHints>();
  ASSERT_TRUE(hints.panel && hints.keepBelow);
  const Camera& screen = *hints.screenCamera;
  const Camera& level = *Screen()->lvlMngr->charFollowCam;
  const Collider& pause = *hints.keepBelow;
  const TextLabel& text = *hints.textHint;
  const float width = static_cast<float>(std::get<0>(GetParam()).x);
  std::vector<int> shown;
  int checked = 0;
  const auto check = [&](const Character& hero) {
    if (hints.shownStep() < 0) return;
    if (shown.empty() || shown.back() != hints.shownStep()) {
      shown.push_back(hints.shownStep());
      SCOPED_TRACE(text.text);
      EXPECT_EQ(text.shownFontSize(), text.fontSize) << "wrapped, not shrunk";
      const glm::vec2 room = hints.panel->size - hints.padding;
      EXPECT_LE(text.textBounds().size().x, room.x + 1e-3f);
      EXPECT_LE(text.textBounds().size().y, room.y + 1e-3f);
    }
    const glm::vec3 middle = hints.hintParent->transform().position();
    const glm::vec3 half(hints.panel->size * 0.5f, 0.0f);
    const Rect hint = OnScreen(screen, middle - half, middle + half);
    const Bounds button = pause.WorldBox().WorldBounds();
    const glm::vec3 feet = hero.transform().position();
    const glm::vec3 body(hero.charContactWidth * 0.5f, hero.charContactHeight, 0.0f);
    const Rect character = OnScreen(level, feet - glm::vec3(body.x, 0.0f, 0.0f), feet + body);
    ASSERT_GE(hint.lo.x, 0.0f);
    ASSERT_LE(hint.hi.x, width);
    ASSERT_FALSE(hint.Meets(OnScreen(screen, button.min, button.max)))
        << "over the pause button at step " << hints.shownStep();
    ASSERT_FALSE(hint.Meets(character))
        << "over the character at " << feet.x << ", " << feet.y << ", step " << hints.shownStep();
    ++checked;
  };
  EXPECT_TRUE(RunRight(kTutorial.leaps, 60.0, check))
      << "stopped at " << Hero()->transform().position().x;
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_GT(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TutorialHintTest,
    testing::Combine(testing::Values(glm::ivec2(390, 844), glm::ivec2(720, 1280),
                                     glm::ivec2(1080, 2400), glm::ivec2(2400, 1080),
                                     glm::ivec2(1280, 720)),
                     testing::Values(SystemLanguage::German, SystemLanguage::English,
                                     SystemLanguage::Spanish, SystemLanguage::French,
                                     SystemLanguage::Italian, SystemLanguage::Dutch,
                                     SystemLanguage::Russian)),
    HintCaseName);

TEST_F(BundledLevelsTest, AFirstStartSetsOutTheThreeExamplesWithTheirThumbnails) {
  engine().LoadSceneNow("loadGame");
  Step();
  LevelInventoryManager::LoadMySavedLevels();
  ASSERT_EQ(LevelInventoryManager::levelsData.size(), 3u);
  for (const BundledLevel& level : kExamples) {
    const LevelData record =
        LevelInventoryManager::GetLevelData(fs::path(level.file).stem().string());
    EXPECT_TRUE(record.texThumb) << level.file;
    EXPECT_EQ(test::ReadFile(dataDir() / "myLevels" / fs::path(level.file).filename()),
              test::ReadFile(Bundled(level.file)));
  }
}

}  // namespace
}  // namespace lm
