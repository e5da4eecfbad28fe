#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/core/JsonReader.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/TextLabel.h"
#include "framework/effects/KTRAnimatedSprite.h"
#include "framework/effects/KTRMovement.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/ui/InputReceiver.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/LayoutVariants.h"
#include "framework/ui/ScreenLayout.h"
#include "framework/ui/ScrollZone.h"
#include "levels/LevelInventoryManager.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "menus/GalleryPage.h"
#include "menus/WidgetGallery.h"
#include "online/OnlineServices.h"
#include "support/EngineTest.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

EngineConfig Screen(int width, int height) {
  EngineConfig config;
  config.screenWidth = width;
  config.screenHeight = height;
  return config;
}

// The gallery scene, loaded and laid out, driven by the primary pointer.
class WidgetGalleryTest : public test::EngineTest {
 protected:
  explicit WidgetGalleryTest(EngineConfig config = Screen(1280, 720)) : EngineTest(config) {}
  ~WidgetGalleryTest() override { LevelInventoryManager::levelsData.clear(); }

  WidgetGallery& Load() {
    // The gallery's sign-in buttons need online services with providers, though no test here
    // presses them.
    OnlineSettings online;
    online.developmentBackend = true;
    engine().AddSystem<OnlineServices>(online);
    RegisterScenes();
    engine().LoadSceneNow("widgetGallery");
    WidgetGallery* gallery = FindObjectOfType<WidgetGallery>();
    EXPECT_TRUE(driver().StepUntil([&] { return static_cast<bool>(gallery->textStatus); }, 10));
    Step();
    return *gallery;
  }
  static glm::vec2 Pixel(const WidgetGallery& gallery, glm::vec3 world) {
    return glm::vec2(gallery.mainCamera->WorldToScreenPoint(world));
  }
  static KTRButton3D& Button(const std::string& function) {
    for (KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
      if (b->function == function) return *b;
    }
    throw std::runtime_error("no button for " + function);
  }
  void Press(glm::vec2 pixel) {
    engine().input().QueuePointerMove(pixel);
    engine().input().QueueMouseButton(0, true);
    Step();
  }
  void Release() {
    engine().input().QueueMouseButton(0, false);
    Step();
  }
  void Tap(const WidgetGallery& gallery, const Component& on) {
    Press(Pixel(gallery, on.transform().position()));
    Release();
  }
  void Type(const std::string& text) {
    engine().input().QueueText(text);
    Step();
  }
  void Back() {
    engine().input().QueueKey(KeyCode::Escape, true);
    Step();
    engine().input().QueueKey(KeyCode::Escape, false);
    Step(2);
  }
  static Dialog* OpenDialog() { return Global::gameCtrl->OpenDialog().Get(); }
  // Nothing but the log file's first line, which the gallery keeps as the game does.
  void ExpectNoLogLines() const {
    for (const auto& line : log_.lines()) {
      if (line.message.rfind("Starting log on ", 0) != 0)
        ADD_FAILURE() << line.message << "\n" << line.stackTrace;
    }
  }
};

TEST_F(WidgetGalleryTest, ItsButtonsOpenTheDialogsAndTheStatusLineTellsWhatHappened) {
  std::filesystem::create_directories(dataDir() / "myLevels");
  test::WriteFile(dataDir() / "myLevels" / "Castle.lvl", "\n[]\n");  // no thumbnail yet
  WidgetGallery& gallery = Load();
  Tap(gallery, Button("OnBtnGalleryPick"));
  EXPECT_EQ(gallery.textStatus->text, "Clicked: play");

  Tap(gallery, Button("OnBtnOpenNameLevel"));
  auto* naming = dynamic_cast<DialogNameLevel*>(OpenDialog());
  ASSERT_NE(naming, nullptr);
  Type("castle");
  Tap(gallery, *naming->btnOk);
  EXPECT_TRUE(naming->textError->gameObject().activeSelf()) << "the stored level's name";
  Type("\b\b\b\b\b\bHill ");
  Tap(gallery, *naming->btnOk);
  EXPECT_EQ(gallery.textStatus->text, "Level name: \"Hill\"");
  EXPECT_EQ(OpenDialog(), nullptr);

  Tap(gallery, Button("OnBtnOpenSettings"));
  const Ref<Dialog> settings = dynamic_cast<DialogSettings*>(OpenDialog());
  ASSERT_TRUE(settings);
  Press({20.0f, 20.0f});  // the backdrop, in a corner of the screen
  Release();
  Step();
  EXPECT_FALSE(settings);

  // Back closes each dialog; with none open the gallery stays as it is.
  for (const char* opener : {"OnBtnOpenSettings", "OnBtnOpenNameLevel"}) {
    SCOPED_TRACE(opener);
    Tap(gallery, Button(opener));
    ASSERT_NE(OpenDialog(), nullptr);
    Back();
    EXPECT_EQ(OpenDialog(), nullptr);
  }
  const std::string status = gallery.textStatus->text;
  Back();
  EXPECT_EQ(gallery.textStatus->text, status);
  EXPECT_FALSE(engine().quitRequested());
  ExpectNoLogLines();
}

// Enter in the name dialog's field is OK, on a desktop and on a phone, where the keyboard's
// confirm key also closes the keyboard: a script's "type Lvl\n" names the level Lvl.
class WidgetGalleryPhoneTest : public WidgetGalleryTest {
 protected:
  WidgetGalleryPhoneTest() : WidgetGalleryTest(Phone()) {}
  static EngineConfig Phone() {
    EngineConfig config = Screen(1280, 720);
    config.mobile = true;
    return config;
  }
};

TEST_F(WidgetGalleryTest, EnterInTheNameFieldNamesTheLevel) {
  WidgetGallery& gallery = Load();
  Tap(gallery, Button("OnBtnOpenNameLevel"));
  ASSERT_NE(dynamic_cast<DialogNameLevel*>(OpenDialog()), nullptr);
  Type("Lvl\n");
  EXPECT_EQ(gallery.textStatus->text, "Level name: \"Lvl\"");
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(WidgetGalleryPhoneTest, EnterOnThePhonesKeyboardNamesTheLevel) {
  WidgetGallery& gallery = Load();
  ASSERT_TRUE(Global::isMobilePlatform);
  gallery.OnBtnOpenNameLevel();  // its button may be further down the page on a phone
  ASSERT_NE(dynamic_cast<DialogNameLevel*>(OpenDialog()), nullptr);
  Type("Lvl\n");
  EXPECT_EQ(gallery.textStatus->text, "Level name: \"Lvl\"");
  EXPECT_EQ(OpenDialog(), nullptr);
}

// On phones held either way, a tablet and desktop windows, at start and after a resize: every
// button of the page lies across inside the safe area and can be brought into it by scrolling
// the page, at thumb size on a phone; nothing overlaps.
TEST_F(WidgetGalleryTest, ThePageFitsEveryScreenWithThumbSizedButtons) {
  WidgetGallery& gallery = Load();
  const auto* page = gallery.GetComponent<GalleryPage>();
  ASSERT_NE(page, nullptr);
  const struct {
    glm::ivec2 size;
    bool phone;
    int columns;
  } screens[] = {
      {{390, 844}, true, 1},   {{720, 1280}, true, 1},  {{1080, 2400}, true, 1},
      {{2400, 1080}, true, 2}, {{2048, 1536}, true, 3}, {{1280, 720}, false, 3},
      {{800, 600}, false, 3},  {{390, 844}, false, 1},  {{2560, 1600}, false, 3},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(testing::Message()
                 << screen.size.x << "x" << screen.size.y << (screen.phone ? " phone" : ""));
    Global::isMobilePlatform = screen.phone;
    engine().app().screenWidth = screen.size.x;
    engine().app().screenHeight = screen.size.y;
    Step();
    EXPECT_EQ(page->columnsAcross, screen.columns);
    const ScreenLayout& layout = *gallery.screenLayout;
    const glm::vec4 safe = layout.safePixels();
    const float scrollable = page->pageZone->scrollableDistance.y * layout.pixelsPerUnit();
    const float thumb = ScreenLayout::kThumbMillimetres * ScreenLayout::PixelsPerMillimetre();
    std::vector<glm::vec4> seen;  // x0, y0, x1, y1 in pixels, unscrolled
    for (const InputReceiver* relay :
         page->pageTop->gameObject().GetComponentsInChildren<InputReceiver>()) {
      const auto* collider = relay->GetComponent<BoxCollider>();
      if (collider == nullptr || relay->GetComponent<KTRButton3D>() == nullptr) continue;
      const glm::vec3 half = collider->size() * 0.5f;
      const glm::vec3 at =
          collider->transform().position() - page->pageZone->scrollTrans->localPosition();
      const glm::vec2 low = Pixel(gallery, at - half);
      const glm::vec2 high = Pixel(gallery, at + half);
      SCOPED_TRACE(relay->name());
      EXPECT_GE(low.x, safe.x - 0.5f);
      EXPECT_LE(high.x, safe.x + safe.z + 0.5f);
      // Some scroll of the page between none and all of it brings it in.
      EXPECT_LE(std::max(0.0f, safe.y - low.y),
                std::min(scrollable, safe.y + safe.w - high.y) + 0.5f)
          << "out of reach";
      if (screen.phone) {
        EXPECT_GE(high.y - low.y, thumb - 0.5f) << "smaller than a thumb";
      }
      for (const glm::vec4& other : seen) {
        EXPECT_FALSE(low.x < other.z && other.x < high.x && low.y < other.w && other.y < high.y)
            << "overlaps another button";
      }
      seen.push_back({low, high});
    }
    EXPECT_EQ(seen.size(), 11u) << "the buttons of the page, the sign-ins and the lookup included";
  }
}

// A dialog's part as a rectangle of its panel's units, and what it is for the messages.
struct Area {
  std::string what;
  glm::vec2 low;
  glm::vec2 high;
};

Area Around(std::string what, const Transform& part, const Transform& panel, glm::vec2 size) {
  const glm::vec2 at = glm::vec2(part.position() - panel.position()) / panel.localScale().x;
  return {std::move(what), at - size * 0.5f, at + size * 0.5f};
}

// The boxes of a dialog's texts (the fit of a text in its box is another test's), the colliders
// of its buttons and text field, its sliders' rails with the knob's travel, and its spinner.
std::vector<Area> DialogParts(const Dialog& dialog) {
  const Transform& panel = dialog.contentParent->transform();
  std::vector<Area> parts;
  for (const TextLabel* label : dialog.contentParent->GetComponentsInChildren<TextLabel>(true)) {
    const GameObject& o = label->gameObject();
    if (o.GetComponentInParent<KTRButton3D>() != nullptr ||
        o.GetComponentInParent<InputTextBox>() != nullptr)
      continue;  // a caption, or the field's text
    parts.push_back(Around(o.name(), o.transform(), panel, label->rectSize));
  }
  for (const KTRButton3D* button : dialog.contentParent->GetComponentsInChildren<KTRButton3D>()) {
    const auto* collider = button->GetComponent<BoxCollider>();
    // The buttons are scaled to a thumb's size in the panel.
    parts.push_back(Around("button " + button->function, button->transform(), panel,
                           glm::vec2(collider->size() * button->transform().localScale())));
  }
  for (const InputTextBox* box : dialog.contentParent->GetComponentsInChildren<InputTextBox>()) {
    parts.push_back(Around("text field", box->transform(), panel,
                           glm::vec2(box->GetComponent<BoxCollider>()->size())));
  }
  for (const KTRSlider* knob : dialog.contentParent->GetComponentsInChildren<KTRSlider>()) {
    const glm::vec2 travel(2.0f * WidgetTemplates::kKnobTravel + WidgetTemplates::kKnobTouchSide,
                           WidgetTemplates::kKnobTouchSide);
    parts.push_back(Around("slider", *knob->transform().parent(), panel, travel));
  }
  if (const auto* settings = dynamic_cast<const DialogSettings*>(&dialog)) {
    parts.push_back(
        Around("spinner", settings->loadingIconVendorData->transform(), panel, glm::vec2(0.8f)));
  }
  return parts;
}

// On phones held upright and across, a tablet and desktop windows: each dialog picks the
// arrangement for the screen, its panel lies in the safe area, its parts keep a margin off the
// panel's edges and none overlaps another.
TEST_F(WidgetGalleryTest, TheDialogsFitEveryScreenWithoutOverlaps) {
  WidgetGallery& gallery = Load();
  constexpr float kMargin = 0.2f;  // the panel's outline and a little room inside it
  const struct {
    glm::ivec2 size;
    bool phone;
    int arrangement;  // 0 side by side, 1 stacked
  } screens[] = {
      {{390, 844}, true, 1},   {{720, 1280}, true, 1},  {{1080, 2400}, true, 1},
      {{2400, 1080}, true, 0}, {{2048, 1536}, true, 0}, {{1280, 720}, false, 0},
      {{800, 600}, false, 0},  {{390, 844}, false, 1},
  };
  for (const auto& screen : screens) {
    Global::isMobilePlatform = screen.phone;
    engine().app().screenWidth = screen.size.x;
    engine().app().screenHeight = screen.size.y;
    Step();
    for (const char* which : {"settings", "name"}) {
      SCOPED_TRACE(testing::Message() << screen.size.x << "x" << screen.size.y
                                      << (screen.phone ? " phone, " : ", ") << which);
      if (which[0] == 's') {
        gallery.OnBtnOpenSettings();
      } else {
        gallery.OnBtnOpenNameLevel();
      }
      Step();
      Dialog* dialog = OpenDialog();
      ASSERT_NE(dialog, nullptr);
      const auto* variants = dialog->GetComponent<LayoutVariants>();
      ASSERT_NE(variants, nullptr);
      EXPECT_EQ(variants->current, screen.arrangement);
      const glm::vec2 half = variants->arrangements.at(variants->current).size * 0.5f;
      const Transform& content = dialog->contentParent->transform();
      EXPECT_FLOAT_EQ(content.localScale().x, variants->scale);
      EXPECT_GT(variants->scale, 0.9f) << "shrunk by a little at most";

      const glm::vec3 shown(half * variants->scale, 0.0f);
      const glm::vec2 low(gallery.dialogCamera->WorldToScreenPoint(content.position() - shown));
      const glm::vec2 high(gallery.dialogCamera->WorldToScreenPoint(content.position() + shown));
      const glm::vec4 safe = gallery.screenLayout->safePixels();
      EXPECT_GE(low.x, safe.x - 0.5f);
      EXPECT_GE(low.y, safe.y - 0.5f);
      EXPECT_LE(high.x, safe.x + safe.z + 0.5f);
      EXPECT_LE(high.y, safe.y + safe.w + 0.5f);

      const std::vector<Area> parts = DialogParts(*dialog);
      EXPECT_GE(parts.size(), 5u);
      for (size_t i = 0; i < parts.size(); ++i) {
        const Area& a = parts[i];
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(a.low, -half + kMargin - 1e-3f)) &&
                    glm::all(glm::lessThanEqual(a.high, half - kMargin + 1e-3f)))
            << a.what << " near or over the panel's edge";
        for (size_t j = 0; j < i; ++j) {
          const Area& b = parts[j];
          EXPECT_FALSE(glm::all(glm::lessThan(a.low, b.high - 1e-3f)) &&
                       glm::all(glm::lessThan(b.low, a.high - 1e-3f)))
              << a.what << " overlaps " << b.what;
        }
      }
      dialog->CloseFromDialogWithPriority();
      Step();
      Step();
    }
  }
}

TEST_F(WidgetGalleryTest, TheListFollowsTheFingerAndItsCameraShowsTheWindowOnAnyScreen) {
  WidgetGallery& gallery = Load();
  const auto* zone = gallery.listWindow->gameObject().GetComponent<ScrollZone>();
  ASSERT_NE(zone, nullptr);
  const glm::vec2 start = Pixel(gallery, gallery.listWindow->position());
  Press(start);
  // 12 pixels reach the scroll threshold; the way beyond it moves the content one to one.
  for (const float dy : {6.0f, 14.0f, 86.0f}) {
    engine().input().QueuePointerMove(start + glm::vec2(0.0f, dy));
    Step();
  }
  const float perPixel = 2.0f * gallery.mainCamera->orthographicSize / 720.0f;
  EXPECT_NEAR(zone->scrollTrans->localPosition().y, (86.0f - 14.0f) * perPixel, 1e-3f);
  Release();

  // A phone held either way, a tablet: the list's camera keeps to the part of the window's
  // place that is on the screen.
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080),
                                glm::ivec2(1024, 768), glm::ivec2(1080, 2400)}) {
    SCOPED_TRACE(size.x);
    engine().app().screenWidth = size.x;
    engine().app().screenHeight = size.y;
    Step();
    const glm::vec2 half = WidgetGallery::kListWindowSize * 0.5f;
    const glm::vec2 centre(gallery.listWindow->position());
    const glm::vec2 screen(size);
    const glm::vec2 low = glm::clamp(Pixel(gallery, {centre - half, 0.0f}), {0, 0}, screen);
    const glm::vec2 high = glm::clamp(Pixel(gallery, {centre + half, 0.0f}), {0, 0}, screen);
    ASSERT_GT(high.y, low.y) << "the window is on the screen";
    const glm::vec4 shown = gallery.listCamera->pixelRect();
    EXPECT_NEAR(shown.x, low.x, 0.01f);
    EXPECT_NEAR(shown.y, low.y, 0.01f);
    EXPECT_NEAR(shown.z, high.x - low.x, 0.01f);
    EXPECT_NEAR(shown.w, high.y - low.y, 0.01f);
  }
}

TEST_F(WidgetGalleryTest, TheEffectsPageFadesInAndOutAndItsDecorationsMove) {
  WidgetGallery& gallery = Load();
  const Ref<KTRFadeEffect> fade = gallery.screenFade;
  ASSERT_TRUE(fade);
  EXPECT_TRUE(fade->getIsPlaying()) << "the scene fades in as it opens";
  StepSeconds(0.4);
  EXPECT_FALSE(fade->getIsPlaying());
  EXPECT_FALSE(fade->GetComponent<Renderer>()->enabled());

  Tap(gallery, Button("OnBtnShowEffects"));
  EXPECT_TRUE(fade->GetComponent<Renderer>()->enabled());
  EXPECT_FALSE(gallery.isShowingEffects) << "not before the screen is covered";
  ASSERT_TRUE(driver().StepUntil([&] { return gallery.isShowingEffects; }, 60));
  EXPECT_NEAR(fade->getCurrentColor().a, 1.0f, 0.05f);
  EXPECT_EQ(glm::vec2(gallery.mainCamera->transform().position()),
            WidgetGallery::kEffectsPageCentre);
  EXPECT_FALSE(gallery.listCamera->enabled());
  StepSeconds(0.5);
  EXPECT_FALSE(fade->GetComponent<Renderer>()->enabled()) << "cleared";

  // The decorations change their images; the star has grown in.
  std::vector<KTRAnimatedSprite*> decorations = FindObjectsOfType<KTRAnimatedSprite>();
  ASSERT_EQ(decorations.size(), 5u);
  const int before = decorations.front()->getFrame();
  StepSeconds(0.3);
  EXPECT_NE(decorations.front()->getFrame(), before);
  bool grown = false;
  for (KTRMovement* m : FindObjectsOfType<KTRMovement>())
    grown = grown || (m->useScale && m->transform().localScale() == glm::vec3(1.0f));
  EXPECT_TRUE(grown);

  Tap(gallery, Button("OnBtnShowWidgets"));
  ASSERT_TRUE(driver().StepUntil([&] { return !gallery.isShowingEffects; }, 60));
  EXPECT_EQ(glm::vec2(gallery.mainCamera->transform().position()), glm::vec2(0.0f));
  EXPECT_TRUE(gallery.listCamera->enabled());
  Step(3);
  bool starGone = true;
  for (KTRMovement* m : FindObjectsOfType<KTRMovement>())
    starGone = starGone && !m->useScale;
  EXPECT_TRUE(starGone) << "made afresh for the next visit";
  ExpectNoLogLines();
}

// The game itself, headless, opening the settings dialog of the gallery and dragging its music
// knob by a script; the knob's place and the button's come from the same scene in this process.
class WidgetGalleryScriptTest : public WidgetGalleryTest {
 protected:
  void SetUp() override {
    if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  }
  int Run(const std::string& script) {
    const auto path = dataDir() / "script.txt";
    test::WriteFile(path, script);
    const std::string command =
        fmt::format("{} --headless --scene widgetGallery --data-dir '{}' --script '{}' >'{}' 2>&1",
                    test::GameBinary(), (dataDir() / "game").string(), path.string(),
                    (dataDir() / "out.txt").string());
    return std::system(command.c_str());
  }
  std::string Settings() const { return test::ReadFile(dataDir() / "game" / "settings.txt"); }
  std::string Output() const { return test::ReadFile(dataDir() / "out.txt"); }
  // Top-left pixels, as scripts give them.
  static std::string At(glm::vec2 pixel) {
    return fmt::format("{:.0f} {:.0f}", pixel.x, 720.0f - pixel.y);
  }
};

TEST_F(WidgetGalleryScriptTest, DraggingTheMusicKnobWritesTheSettingsFileOnceOnRelease) {
  WidgetGallery& gallery = Load();
  const glm::vec2 settingsButton =
      Pixel(gallery, Button("OnBtnOpenSettings").transform().position());
  Tap(gallery, Button("OnBtnOpenSettings"));
  auto* dialog = dynamic_cast<DialogSettings*>(OpenDialog());
  ASSERT_NE(dialog, nullptr);
  KTRSlider& music = *dialog->sliderMusic;
  const glm::vec2 knob = Pixel(gallery, music.transform().position());  // at 1, the default
  music.SetSliderValue(0.25f);
  const glm::vec2 quarter = Pixel(gallery, music.transform().position());

  const std::string open = fmt::format("frames 10\ntap {}\nframes 10\n", At(settingsButton));
  ASSERT_EQ(Run(open + "quit\n"), 0) << Output();
  const std::string before = Settings();
  const std::optional<Json> defaults = JsonReader::Parse(before);
  ASSERT_TRUE(defaults) << before;
  ASSERT_EQ(defaults->at("volMusic"), 1);

  // Held down and moved, never let go: the music follows, the file does not change.
  ASSERT_EQ(Run(open + fmt::format("down {}\nmove {}\nframes 5\nmove {}\nframes 5\nquit\n",
                                   At(knob), At((knob + quarter) / 2.0f), At(quarter))),
            0)
      << Output();
  EXPECT_EQ(Settings(), before);

  ASSERT_EQ(Run(open + fmt::format("drag {} {} 1\nframes 5\nquit\n", At(knob), At(quarter))), 0)
      << Output();
  const std::optional<Json> after = JsonReader::Parse(Settings());
  ASSERT_TRUE(after) << Settings();
  // The knob stands where the pointer was in the last frame before the release.
  EXPECT_NEAR(after->at("volMusic").get<double>(), 0.25, 0.02);
  Json rest = *after;
  rest["volMusic"] = 1;
  EXPECT_EQ(rest, *defaults) << "only the music volume changed";
}

}  // namespace
}  // namespace lm
