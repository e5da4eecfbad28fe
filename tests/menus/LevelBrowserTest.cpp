#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/JsonByteArray.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextLabel.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/ui/AlertManager.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/ScrollZone.h"
#include "levels/LevelInventoryManager.h"
#include "menus/DialogNameLevel.h"
#include "menus/LevelSelectEntry.h"
#include "menus/ScreenPlay.h"
#include "support/EngineTest.h"
#include "support/GameServicesUp.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

EngineConfig Screen(int width, int height) {
  EngineConfig config;
  config.screenWidth = width;
  config.screenHeight = height;
  return config;
}

std::string Thumbnail() {
  Texture2D picture(8, 4);
  picture.SetPixel(1, 1, {200, 40, 40, 255});
  return JsonByteArray::Write(EncodeToPNG(picture));
}

const std::string kCastleText = R"json([{"id":3,"pos":"(4.00, -1.00, 0.00)"}])json";

// The main menu as the game builds it, on a screen of the size given, over the services of the
// loading scene, with a stand-in level scene that notes what it was handed.
class LevelBrowserTest : public test::EngineTest {
 protected:
  explicit LevelBrowserTest(EngineConfig config = Screen(1280, 720))
      : test::EngineTest(std::move(config)) {
    // A player's own folder, made before the services start: a new player's gets the examples.
    fs::create_directories(dataDir() / "myLevels");
    test::StartGameServices(driver());
    RegisterScenes();
    SceneManager::Register("levelBase", [this] {
      handed = Global::loadLvlData;
      handedAsPlay = Global::loadLvlAsPlay;
    });
  }
  ~LevelBrowserTest() override {
    RegisterScenes();
    LevelInventoryManager::levelsData.clear();
    LevelInventoryManager::keptInMemoryOnly = false;
  }

  void WriteLevel(const std::string& name, const std::string& thumb, const std::string& text) {
    test::WriteFile(dataDir() / "myLevels" / (name + ".lvl"), thumb + "\n" + text + "\n");
  }
  ScreenPlay& OpenBrowser() {
    engine().LoadSceneNow("mainMenu");
    Step(2);
    EXPECT_EQ(log_.Count(LogType::Warning), 0);
    ScreenPlay* browser = FindObjectOfType<ScreenPlay>();
    EXPECT_NE(browser, nullptr);
    return *browser;
  }
  LevelSelectEntry& Entry(const ScreenPlay& browser, const std::string& name) {
    for (const Ref<LevelSelectEntry>& e : browser.entries()) {
      if (e && e->sLevelName == name && !e->IsDestroyRequested()) return *e;
    }
    throw std::runtime_error("no entry " + name);
  }
  const Camera& GridCamera() const {
    for (Camera* c : FindObjectsOfType<Camera>()) {
      if (c->orthographicSize == 12.0f) return *c;
    }
    throw std::runtime_error("no grid camera");
  }
  glm::vec2 Pixel(const Component& c) const {
    return glm::vec2(GridCamera().WorldToScreenPoint(c.transform().position()));
  }
  void Press(glm::vec2 pixel) {
    engine().input().QueuePointerMove(pixel);
    engine().input().QueueMouseButton(0, true);
    Step();
  }
  void Release(glm::vec2 pixel) {
    engine().input().QueuePointerMove(pixel);
    engine().input().QueueMouseButton(0, false);
    Step();
  }
  void Tap(const Component& c) {
    Press(Pixel(c));
    Release(Pixel(c));
  }
  // Presses at `at` and moves 60 pixels up over six frames, still pressed; returns where.
  glm::vec2 PressAndDragUp(glm::vec2 at) {
    Press(at);
    for (int i = 0; i < 6; ++i) {
      at.y += 10.0f;
      engine().input().QueuePointerMove(at);
      Step();
    }
    return at;
  }
  bool InLevelScene() const { return SceneManager::activeSceneName() == "levelBase"; }

  std::optional<LevelData> handed;
  bool handedAsPlay = true;
};

struct GridCase {
  int screenWidth;
  int screenHeight;
  int levels;
  std::vector<glm::vec2> places;  // of the first entries, in order
};

class GridTest : public LevelBrowserTest, public ::testing::WithParamInterface<GridCase> {
 protected:
  GridTest() : LevelBrowserTest(Screen(GetParam().screenWidth, GetParam().screenHeight)) {}
};

// A 1240 x 960 screen gives the levels' zone 30 units of content width (31 seen, a margin at
// each side); a 360 x 960 one, 8: less than one column still lays out one.
TEST_P(GridTest, EntriesStandInColumnsCentredOnTheZoneWithRowsGoingDown) {
  const GridCase& c = GetParam();
  for (int i = 0; i < c.levels; ++i)
    WriteLevel("Level " + std::to_string(i), "", kCastleText);
  const ScreenPlay& browser = OpenBrowser();
  ASSERT_EQ(browser.entries().size(), static_cast<size_t>(c.levels + 1));
  EXPECT_TRUE(browser.entries()[0]->IsCreateNew());
  for (size_t i = 0; i < c.places.size(); ++i) {
    const glm::vec3 at = browser.entries()[i]->transform().localPosition();
    EXPECT_NEAR(at.x, c.places[i].x, 1e-4f) << i;
    EXPECT_NEAR(at.y, c.places[i].y, 1e-4f) << i;
    EXPECT_FLOAT_EQ(at.z, -0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GridTest,
    ::testing::Values(GridCase{1240,
                               960,
                               6,
                               {{-9.5f, -2.5f},
                                {0.0f, -2.5f},
                                {9.5f, -2.5f},
                                {-9.5f, -8.0f},
                                {0.0f, -8.0f},
                                {9.5f, -8.0f},
                                {-9.5f, -13.5f}}},
                      GridCase{1240, 960, 0, {{-9.5f, -2.5f}}},
                      GridCase{360, 960, 2, {{0.0f, -2.5f}, {0.0f, -8.0f}, {0.0f, -13.5f}}}));

struct ScreenCase {
  glm::ivec2 size;
  bool phone;
};

EngineConfig ScreenOf(const ScreenCase& c) {
  EngineConfig config = Screen(c.size.x, c.size.y);
  config.mobile = c.phone;
  return config;
}

// The camera that shows the collider's layer, and the collider's box on the screen in pixels.
struct ScreenBox {
  glm::vec2 lo;
  glm::vec2 hi;
};

ScreenBox OnScreen(const Collider& collider) {
  for (const Camera* c : Camera::allCameras()) {
    if ((c->cullingMask & (1u << collider.gameObject().layer())) == 0u) continue;
    const Bounds b = collider.WorldBox().WorldBounds();
    return {glm::vec2(c->WorldToScreenPoint(b.min)), glm::vec2(c->WorldToScreenPoint(b.max))};
  }
  throw std::runtime_error("no camera shows " + collider.gameObject().name());
}

class ScrollEndTest : public LevelBrowserTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  ScrollEndTest() : LevelBrowserTest(ScreenOf(GetParam())) {
    Global::isMobilePlatform = GetParam().phone;
  }

  // Long drags up until the grid is dragged to or past its end, then time to come to rest.
  void ScrollToTheEnd() {
    const glm::vec2 screen(GetParam().size);
    const ScrollZone& zone = *FindObjectOfType<ScreenPlay>()->scrollZoneLevels;
    for (int drag = 0; drag < 40; ++drag) {
      glm::vec2 at(screen.x * 0.5f, screen.y * 0.35f);
      Press(at);
      for (int i = 0; i < 20; ++i) {
        at.y += screen.y * 0.03f;
        engine().input().QueuePointerMove(at);
        Step();
      }
      Release(at);
      if (zone.scrollTrans->localPosition().y >= zone.scrollableDistance.y) break;
    }
    StepSeconds(2.0);
  }
  static const Collider& AccountBar() {
    for (const BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
      if (box->gameObject().name() == "AccountBar") return *box;
    }
    throw std::runtime_error("no account bar");
  }
};

// Upright and sideways, on phones and on a desktop: the last row's card, with the name on it,
// and a selected last entry's buttons end above the account bar's upper edge.
TEST_P(ScrollEndTest, AtTheEndOfTheScrollTheLastRowStandsWholeAboveTheAccountBar) {
  for (int i = 0; i < 23; ++i)
    WriteLevel("Level " + std::to_string(i), "", kCastleText);
  ScreenPlay& browser = OpenBrowser();
  ScrollToTheEnd();
  const ScrollZone& zone = *browser.scrollZoneLevels;
  ASSERT_GT(zone.scrollableDistance.y, 0.0f) << "the grid is longer than the screen";
  EXPECT_NEAR(zone.scrollTrans->localPosition().y, zone.scrollableDistance.y, 1e-3f)
      << "at rest at the end";
  const float barTop = OnScreen(AccountBar()).hi.y;
  LevelSelectEntry& last = *browser.entries().back();
  EXPECT_GE(OnScreen(*last.inputCollider).lo.y, barTop - 0.5f);
  Tap(last);
  ASSERT_EQ(browser.selectedEntry(), &last);
  for (const Ref<KTRButton3D>& button : {last.btnPlay, last.btnEdit, last.btnDelete}) {
    ASSERT_TRUE(button && button->inputCollider);
    SCOPED_TRACE(button->function);
    EXPECT_GE(OnScreen(*button->inputCollider).lo.y, barTop - 0.5f);
  }
}

std::string ScreenName(const testing::TestParamInfo<ScreenCase>& info) {
  return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y) +
         (info.param.phone ? "phone" : "desktop");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScrollEndTest,
                         ::testing::Values(ScreenCase{{390, 844}, true},
                                           ScreenCase{{844, 390}, true},
                                           ScreenCase{{720, 1280}, true},
                                           ScreenCase{{2400, 1080}, true},
                                           ScreenCase{{1280, 720}, false}),
                         ScreenName);

TEST_F(LevelBrowserTest, APlayedLevelIsHandedOverForPlayAndAnEditedOneForEditing) {
  WriteLevel("Castle", Thumbnail(), kCastleText);
  ScreenPlay* browser = &OpenBrowser();
  LevelSelectEntry& castle = Entry(*browser, "Castle");
  // The buttons are made on the first selection, the new-level look on its entry alone.
  EXPECT_FALSE(castle.btnsParent);
  EXPECT_FALSE(castle.createNewParent);
  EXPECT_TRUE(browser->entries()[0]->createNewParent->activeInHierarchy());
  Tap(castle);
  EXPECT_EQ(browser->selectedEntry(), &castle);
  ASSERT_TRUE(castle.btnsParent->activeSelf());
  Tap(*castle.btnPlay);
  Step();
  ASSERT_TRUE(InLevelScene());
  ASSERT_TRUE(handed);
  EXPECT_TRUE(handedAsPlay);
  EXPECT_EQ(handed->sName, "Castle");
  EXPECT_EQ(handed->sLvlData, kCastleText);
  EXPECT_TRUE(handed->texThumb);

  browser = &OpenBrowser();
  LevelSelectEntry& again = Entry(*browser, "Castle");
  Tap(again);
  Tap(*again.btnEdit);
  Step();
  ASSERT_TRUE(InLevelScene());
  EXPECT_FALSE(handedAsPlay);
  EXPECT_EQ(handed->sLvlData, kCastleText);
}

// A file with a thumbnail and no level text yet: it can't be played, and it opens in the
// editor as it is, its name and picture kept.
TEST_F(LevelBrowserTest, ALevelWithoutLevelTextStaysForPlayAndOpensInTheEditorAsItIs) {
  WriteLevel("Sketch", Thumbnail(), "");
  ScreenPlay& browser = OpenBrowser();
  LevelSelectEntry& sketch = Entry(browser, "Sketch");
  Tap(sketch);
  Tap(*sketch.btnPlay);
  Step();
  EXPECT_FALSE(InLevelScene());
  EXPECT_EQ(log_.Count(LogType::Warning, "Can't load level because level data is null or empty"),
            1);
  Tap(*sketch.btnEdit);
  Step();
  ASSERT_TRUE(InLevelScene());
  EXPECT_FALSE(handedAsPlay);
  EXPECT_EQ(handed->sName, "Sketch");
  EXPECT_TRUE(handed->texThumb);
  EXPECT_EQ(handed->sTexData, Thumbnail());
}

TEST_F(LevelBrowserTest, TheNewLevelEntryAsksForANameAndOpensAnEmptyLevelInTheEditor) {
  WriteLevel("Castle", "", kCastleText);
  ScreenPlay& browser = OpenBrowser();
  Tap(*browser.entries()[0]);
  ASSERT_TRUE(Global::gameCtrl && Global::gameCtrl->OpenDialog());
  auto* dialog = dynamic_cast<DialogNameLevel*>(Global::gameCtrl->OpenDialog().Get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(InLevelScene());
  dialog->inputTextBox->InitText(" Fresh ");
  dialog->OnBtnOk();
  Step();
  ASSERT_TRUE(InLevelScene());
  EXPECT_FALSE(handedAsPlay);
  EXPECT_EQ(handed->sName, "Fresh");
  EXPECT_FALSE(handed->sLvlData || handed->sTexData || handed->texThumb);
}

TEST_F(LevelBrowserTest, DeletingAsksFirstAndADeleteWhoseFileHasGoneKeepsTheDialog) {
  WriteLevel("Castle", Thumbnail(), kCastleText);
  WriteLevel("Tower", "", kCastleText);
  ScreenPlay& browser = OpenBrowser();
  LevelSelectEntry& castle = Entry(browser, "Castle");
  Tap(castle);
  Tap(*castle.btnDelete);
  ASSERT_TRUE(browser.dialogDeleteLevel->activeSelf());
  EXPECT_EQ(browser.textDeleteLvlName->text, "Castle");
  browser.OnBtnDeleteNo();
  EXPECT_FALSE(browser.dialogDeleteLevel->activeSelf());
  EXPECT_TRUE(fs::exists(dataDir() / "myLevels" / "Castle.lvl"));

  Tap(*castle.btnDelete);
  browser.OnBtnDeleteYes();
  Step();
  EXPECT_FALSE(browser.dialogDeleteLevel->activeSelf());
  EXPECT_FALSE(fs::exists(dataDir() / "myLevels" / "Castle.lvl"));
  ASSERT_EQ(browser.entries().size(), 2u);
  EXPECT_EQ(browser.entries()[1]->sLevelName, "Tower");
  EXPECT_NEAR(browser.entries()[1]->transform().localPosition().x,
              browser.entries()[0]->transform().localPosition().x + 9.5f, 1e-4f)
      << "the grid is laid out again";
  EXPECT_EQ(browser.selectedEntry(), nullptr);

  LevelSelectEntry& tower = Entry(browser, "Tower");
  Tap(tower);
  Tap(*tower.btnDelete);
  fs::remove(dataDir() / "myLevels" / "Tower.lvl");
  browser.OnBtnDeleteYes();
  Step();
  EXPECT_TRUE(browser.dialogDeleteLevel->activeSelf());
  EXPECT_EQ(browser.entries().size(), 2u);
  EXPECT_EQ(browser.selectedEntry(), &tower);
}

TEST_F(LevelBrowserTest, ScrollingHidesTheSelectedEntrysButtonsAndADialogHoldsTheGridStill) {
  for (int i = 0; i < 12; ++i)
    WriteLevel("Level " + std::to_string(i), "", kCastleText);
  ScreenPlay& browser = OpenBrowser();
  LevelSelectEntry& entry = Entry(browser, "Level 3");
  Tap(entry);
  ASSERT_TRUE(entry.btnsParent->activeSelf());
  const Transform& content = *browser.scrollZoneLevels->scrollTrans;
  // A drag upwards of 2 units (60 pixels on this screen), starting on the entry: it scrolls
  // and does not select the entry again on release.
  glm::vec2 at = PressAndDragUp(Pixel(entry));
  EXPECT_TRUE(browser.scrollZoneLevels->GetIsScrolling());
  EXPECT_FALSE(entry.btnsParent->activeSelf());
  EXPECT_EQ(browser.selectedEntry(), nullptr);
  EXPECT_GT(content.localPosition().y, 0.5f);
  Release(at);
  Step(120);
  EXPECT_EQ(browser.selectedEntry(), nullptr);

  // Over the delete question the grid does not move.
  Tap(entry);
  Tap(*entry.btnDelete);
  const float before = content.localPosition().y;
  Release(PressAndDragUp(Pixel(entry)));
  EXPECT_FLOAT_EQ(content.localPosition().y, before);
  EXPECT_EQ(browser.selectedEntry(), &entry);
}

// An alert (from the sign-in bar) stands over the grid: dragging under it moves nothing until
// its OK, and the grid scrolls again after.
TEST_F(LevelBrowserTest, AnAlertHoldsTheGridStillUntilItsOk) {
  for (int i = 0; i < 12; ++i)
    WriteLevel("Level " + std::to_string(i), "", kCastleText);
  ScreenPlay& browser = OpenBrowser();
  auto* alerts = FindObjectOfType<AlertManager>();
  ASSERT_NE(alerts, nullptr);
  alerts->ShowAlert("Error Linking Account", "Try again later.");
  Step();
  ASSERT_NE(alerts->shown(), nullptr);
  const Transform& content = *browser.scrollZoneLevels->scrollTrans;
  const auto drag = [&] { Release(PressAndDragUp(Pixel(Entry(browser, "Level 3")))); };
  const float before = content.localPosition().y;
  drag();
  EXPECT_FLOAT_EQ(content.localPosition().y, before);
  EXPECT_FALSE(browser.scrollZoneLevels->GetIsScrolling());

  alerts->OnBtnAlertOk();
  Step();
  drag();
  EXPECT_GT(content.localPosition().y, before + 0.5f);
}

// A file named only ".lvl" (put there by hand or by another device) is listed under a stand-in
// name, plays and can be deleted; "New level" still asks for a name, and so does editing it,
// for the store never writes a file without a name.
TEST_F(LevelBrowserTest, AFileWithoutANameShowsAStandInAndNewLevelStillAsksForAName) {
  const fs::path nameless = dataDir() / "myLevels" / ".lvl";
  const std::string contents = Thumbnail() + "\n" + kCastleText + "\n";
  test::WriteFile(nameless, contents);
  ScreenPlay* browser = &OpenBrowser();
  const auto entry = [&]() -> LevelSelectEntry& {
    EXPECT_EQ(browser->entries().size(), 2u);
    return *browser->entries().back();
  };
  EXPECT_EQ(entry().sLevelName, "");
  EXPECT_EQ(entry().textName->text, "(no name)");
  const auto nameDialog = [] {
    EXPECT_TRUE(Global::gameCtrl && Global::gameCtrl->OpenDialog());
    return Global::gameCtrl ? dynamic_cast<DialogNameLevel*>(Global::gameCtrl->OpenDialog().Get())
                            : nullptr;
  };

  Tap(*browser->entries()[0]);
  Step();
  EXPECT_FALSE(InLevelScene()) << "the new level is not the nameless file";
  DialogNameLevel* dialog = nameDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->inputTextBox->InitText("Fresh");
  dialog->OnBtnOk();
  Step();
  ASSERT_TRUE(InLevelScene());
  EXPECT_EQ(handed->sName, "Fresh");
  EXPECT_FALSE(handed->sLvlData || handed->sTexData || handed->texThumb);

  browser = &OpenBrowser();
  Tap(entry());
  Tap(*entry().btnPlay);
  Step();
  ASSERT_TRUE(InLevelScene());
  EXPECT_TRUE(handedAsPlay);
  EXPECT_EQ(handed->sLvlData, kCastleText);

  browser = &OpenBrowser();
  Tap(entry());
  Tap(*entry().btnEdit);
  Step();
  EXPECT_FALSE(InLevelScene());
  dialog = nameDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->inputTextBox->InitText("Named");
  dialog->OnBtnOk();
  Step();
  ASSERT_TRUE(InLevelScene());
  EXPECT_FALSE(handedAsPlay);
  EXPECT_EQ(handed->sName, "Named") << "the editor's copy has the name given";
  EXPECT_EQ(handed->sLvlData, kCastleText);
  EXPECT_EQ(handed->sTexData, Thumbnail());
  EXPECT_EQ(test::ReadFile(nameless), contents);

  browser = &OpenBrowser();
  Tap(entry());
  Tap(*entry().btnDelete);
  EXPECT_EQ(browser->textDeleteLvlName->text, "(no name)");
  browser->OnBtnDeleteYes();
  Step();
  EXPECT_FALSE(fs::exists(nameless));
  EXPECT_EQ(browser->entries().size(), 1u);
}

// A level folder the browser can't list: an empty grid with a notice after the new-level entry,
// and no exception; the log says why.
TEST_F(LevelBrowserTest, ALevelFolderThatCantBeListedGivesAnEmptyGridWithANotice) {
  fs::remove_all(dataDir() / "myLevels");
  test::WriteFile(dataDir() / "myLevels", "not a folder");
  ScreenPlay& browser = OpenBrowser();
  EXPECT_EQ(log_.Count(LogType::Exception), 0);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't list the levels in"), 1);
  ASSERT_EQ(browser.entries().size(), 1u);
  ASSERT_TRUE(browser.levelsNotice);
  ASSERT_TRUE(browser.levelsNotice->activeInHierarchy());
  const glm::vec3 at = browser.levelsNotice->transform().localPosition();
  const glm::vec3 newLevel = browser.entries()[0]->transform().localPosition();
  EXPECT_NEAR(at.x, newLevel.x + 9.5f, 1e-4f) << "in the place of the first level";
  EXPECT_NEAR(at.y, newLevel.y, 1e-4f);
  const auto* text = browser.levelsNotice->GetComponentInChildren<TextLabel>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Your levels can't be read or kept on this device right now.");

  // Once the folder can be listed again, the next visit lists the levels without the notice.
  fs::remove(dataDir() / "myLevels");
  fs::create_directories(dataDir() / "myLevels");
  WriteLevel("Castle", "", kCastleText);
  ScreenPlay& again = OpenBrowser();
  EXPECT_EQ(again.entries().size(), 2u);
  EXPECT_FALSE(again.levelsNotice->activeInHierarchy());
}

// Levels kept in memory only: a notice says so right after the new-level entry, the levels
// follow it; a level that another tab of the page wrote comes into the open browser's listing.
TEST_F(LevelBrowserTest, LevelsKeptInMemoryOnlyFollowANoticeAndAnotherTabsLevelIsListed) {
  WriteLevel("Castle", "", kCastleText);
  LevelInventoryManager::keptInMemoryOnly = true;
  ScreenPlay& browser = OpenBrowser();
  ASSERT_TRUE(browser.memoryNotice);
  ASSERT_TRUE(browser.memoryNotice->activeInHierarchy());
  EXPECT_FALSE(browser.levelsNotice->activeInHierarchy());
  const glm::vec3 newLevel = browser.entries()[0]->transform().localPosition();
  const glm::vec3 at = browser.memoryNotice->transform().localPosition();
  EXPECT_NEAR(at.x, newLevel.x + 9.5f, 1e-4f) << "in the place of the first level";
  EXPECT_NEAR(at.y, newLevel.y, 1e-4f);
  EXPECT_NEAR(Entry(browser, "Castle").transform().localPosition().x, newLevel.x + 19.0f, 1e-4f);
  const auto* text = browser.memoryNotice->GetComponentInChildren<TextLabel>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text,
            "This browser keeps no data for the game: your levels will be gone when you close the "
            "page.");

  WriteLevel("Dune", "", kCastleText);
  browser.RefreshLevels();
  Step();
  EXPECT_EQ(browser.entries().size(), 3u);
  EXPECT_EQ(Entry(browser, "Dune").sLevelName, "Dune");
  EXPECT_TRUE(browser.memoryNotice->activeInHierarchy());
}

TEST_F(LevelBrowserTest, NamesAreShownAsTypedNeverReadAsMarkup) {
  WriteLevel("<b>Bold <color=red>move", "", kCastleText);
  ScreenPlay& browser = OpenBrowser();
  LevelSelectEntry& entry = Entry(browser, "<b>Bold <color=red>move");
  std::string shown;
  for (const TextRun& run : entry.textName->layout().runs())
    shown += run.text;
  EXPECT_NE(shown.find("<b>Bold"), std::string::npos) << shown;
  Tap(entry);
  Tap(*entry.btnDelete);
  shown.clear();
  for (const TextRun& run : browser.textDeleteLvlName->layout().runs())
    shown += run.text;
  EXPECT_NE(shown.find("<color=red>"), std::string::npos) << shown;
}

class BrowserThumbnailsTest : public LevelBrowserTest {
 protected:
  // Frames until the thumbnails asked for are in, giving the decoding thread real time.
  void StepUntilDecoded(const ScreenPlay& browser) {
    for (int i = 0; i < 2000 && browser.thumbnailsPending() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
    ASSERT_EQ(browser.thumbnailsPending(), 0u);
  }
  void ScrollAndSettle(ScreenPlay& browser, float y) {
    browser.scrollZoneLevels->SetAtPos({0.0f, y});
    Step(2);  // at rest: the sizes are checked once more
    StepUntilDecoded(browser);
  }
  // The entries are those of the rows near the window, each showing its own level's picture
  // at the size it is drawn; returns their names.
  static std::vector<std::string> CheckEntries(const ScreenPlay& browser, size_t levels) {
    const int columns = ScreenPlay::ColumnsFor(browser.scrollZoneLevels->contentSize.x);
    const size_t first = static_cast<size_t>(browser.windowFirstRow() * columns);
    const size_t end =
        std::min(levels + 1, static_cast<size_t>((browser.windowLastRow() + 1) * columns));
    EXPECT_EQ(browser.entries().size(), end - first);
    std::vector<std::string> names;
    for (size_t i = 0; i < browser.entries().size(); ++i) {
      const LevelSelectEntry& entry = *browser.entries()[i];
      SCOPED_TRACE(entry.sLevelName);
      EXPECT_TRUE(entry.gameObject().activeSelf());
      EXPECT_EQ(entry.IsCreateNew(), first + i == 0);
      const Texture2D* picture = entry.thumbnail();
      // The new-level entry keeps its own look.
      EXPECT_EQ(picture != nullptr, !entry.IsCreateNew());
      if (picture == nullptr) continue;
      EXPECT_EQ(glm::ivec2(picture->width(), picture->height()), ScreenPlay::ShownSize(entry));
      EXPECT_TRUE(picture->drawOnly()) << "the renderer holds the only copy";
      names.push_back(entry.sLevelName);
    }
    return names;
  }
};

TEST_F(BrowserThumbnailsTest, OnlyRowsNearTheWindowHaveEntriesAndPicturesAtTheSizeShown) {
  constexpr size_t kLevels = 60;
  for (size_t i = 0; i < kLevels; ++i)
    WriteLevel("level " + std::to_string(100 + i), Thumbnail(), "[]");
  ScreenPlay& browser = OpenBrowser();
  EXPECT_EQ(browser.levelCount(), kLevels);
  StepUntilDecoded(browser);
  const std::vector<std::string> top = CheckEntries(browser, kLevels);
  // A screen and a row more: far fewer than the levels.
  EXPECT_GE(browser.windowLastRow(), 3);
  EXPECT_LT(browser.entries().size(), kLevels / 2);
  const glm::ivec2 shown = ScreenPlay::ShownSize(*browser.entries()[1]);
  EXPECT_GT(shown.x, 100);  // the picture is 8 x 4: drawn stretched to the entry's size
  EXPECT_EQ(shown.x, 2 * shown.y);

  ScrollAndSettle(browser, browser.scrollZoneLevels->scrollableDistance.y);
  const std::vector<std::string> end = CheckEntries(browser, kLevels);
  EXPECT_EQ(end.back(), LevelInventoryManager::levelsData.back().sName.value());
  for (const std::string& name : top)
    EXPECT_EQ(std::count(end.begin(), end.end(), name), 0) << name << " went with its row";

  ScrollAndSettle(browser, 0.0f);
  EXPECT_EQ(CheckEntries(browser, kLevels), top) << "the same pictures back, in order";
  EXPECT_EQ(log_.Count(LogType::Error, "thumbnail"), 0);
}

TEST_F(BrowserThumbnailsTest, EveryLevelOfALongGridGetsItsThumbnail) {
  // Full-size pictures, past the 512 that the listing once decoded before giving up.
  Texture2D full(512, 256);
  full.SetPixel(3, 3, {10, 200, 10, 255});
  const std::string picture = JsonByteArray::Write(EncodeToPNG(full));
  constexpr size_t kLevels = 600;
  for (size_t i = 0; i < kLevels; ++i)
    WriteLevel("level " + std::to_string(1000 + i), picture, "[]");
  ScreenPlay& browser = OpenBrowser();
  ASSERT_EQ(browser.levelCount(), kLevels);
  ScrollAndSettle(browser, browser.scrollZoneLevels->scrollableDistance.y);
  const int columns = ScreenPlay::ColumnsFor(browser.scrollZoneLevels->contentSize.x);
  ASSERT_GT(browser.windowFirstRow() * columns, 512);
  EXPECT_EQ(CheckEntries(browser, kLevels).size(), browser.entries().size());
  EXPECT_EQ(log_.Count(LogType::Error, "thumbnail"), 0);
}

}  // namespace
}  // namespace lm
