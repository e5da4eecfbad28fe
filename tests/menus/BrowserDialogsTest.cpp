#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/input/OnScreenKeyboard.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/SurfaceTarget.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/ui/AlertManager.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ScreenLayout.h"
#include "levels/LevelInventoryManager.h"
#include "levelscene/UICtrl.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "menus/LevelSelectEntry.h"
#include "menus/MainMenuManager.h"
#include "menus/ScreenMain.h"
#include "menus/ScreenPlay.h"
#include "support/CallRecorder.h"
#include "support/EngineTest.h"
#include "support/GameServicesUp.h"
#include "support/RenderTest.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// The sign-in buttons' calls on the account object, which has no online services here.
using SignInTaps =
    test::CallRecorder<test::Call<"OnBtnAppleSignIn">, test::Call<"OnBtnGoogleSignIn">>;

EngineConfig Phone(glm::ivec2 size) {
  EngineConfig config;
  config.screenWidth = size.x;
  config.screenHeight = size.y;
  config.mobile = true;
  config.language = SystemLanguage::English;
  return config;
}

// The dialogs of the main menu, and how each is opened as the player opens it.
enum class Kind { DeleteQuestion, Settings, NameLevel, Alert };
const char* Name(Kind kind) {
  switch (kind) {
    case Kind::DeleteQuestion:
      return "delete question";
    case Kind::Settings:
      return "settings";
    case Kind::NameLevel:
      return "level name";
    case Kind::Alert:
      return "alert";
  }
  return "";
}
constexpr Kind kKinds[] = {Kind::DeleteQuestion, Kind::Settings, Kind::NameLevel, Kind::Alert};

// The main menu on a phone, drawn into a picture of the screen's size, driven by one finger
// (or two), over the services of the loading scene, with two levels in the data folder and a
// stand-in level scene.
class BrowserDialogsTest : public test::EngineTest {
 protected:
  // Drawn only when `drawn`: a big picture costs seconds a test.
  explicit BrowserDialogsTest(glm::ivec2 size = {390, 844}, bool drawn = true)
      : EngineTest(Phone(size)) {
    if (drawn) renderer_ = &engine().AddSystem<RenderSystem>(std::make_unique<SurfaceTarget>(size));
    // A player's own folder, made before the services start: a new player's gets the examples.
    fs::create_directories(dataDir() / "myLevels");
    test::StartGameServices(driver());
    Global::isMobilePlatform = true;
    RegisterScenes();
    SceneManager::Register("levelBase", [] { CreateGameObject("LevelSceneStub"); });
    for (const char* name : {"Castle", "Tower"})
      test::WriteFile(LevelFile(name), "\n[]\n");
    engine().LoadSceneNow("mainMenu");
    // Past the fade into the scene.
    StepSeconds(0.5);
    FindObjectOfType<AlertManager>()->gameObject().AddComponent<SignInTaps>();
  }
  ~BrowserDialogsTest() override {
    RegisterScenes();
    LevelInventoryManager::levelsData.clear();
  }

  fs::path LevelFile(const std::string& name) const {
    return dataDir() / "myLevels" / (name + ".lvl");
  }
  static MainMenuManager& Menu() { return *FindObjectOfType<MainMenuManager>(); }
  static ScreenPlay& Browser() { return *Menu().screenPlay; }
  static bool BrowserShown() { return Browser().contentParent->activeSelf(); }
  static bool TitleShown() {
    return Menu().screenMain->contentParent->activeSelf() && !BrowserShown();
  }
  // The levels' entries in the grid's order (that of the folder), the new-level entry first.
  static LevelSelectEntry& Entry(size_t i) { return *Browser().entries().at(i); }
  // The question is asked of the first level, the second is another.
  static LevelSelectEntry& Asked() { return Entry(1); }
  static LevelSelectEntry& Other() { return Entry(2); }
  static AlertManager& Alerts() { return *FindObjectOfType<AlertManager>(); }
  static int SignIns() { return static_cast<int>(FindObjectOfType<SignInTaps>()->calls.size()); }
  // The shown button of the screen shown that calls `function`.
  static KTRButton3D& ScreenButton(const std::string& function) {
    for (KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
      if (b->function == function && b->gameObject().activeInHierarchy()) return *b;
    }
    throw std::runtime_error("no button for " + function);
  }

  // The camera that draws the object: the one of greatest depth that draws its layer.
  static const Camera& CameraOf(const GameObject& o) {
    const Camera* found = nullptr;
    for (Camera* c : Camera::allCameras()) {
      if ((c->cullingMask & (1u << o.layer())) != 0u) found = c;
    }
    if (found == nullptr) throw std::runtime_error("no camera draws " + o.name());
    return *found;
  }
  static glm::vec2 Pixel(const Component& c) {
    return glm::vec2(CameraOf(c.gameObject()).WorldToScreenPoint(c.transform().position()));
  }
  // Where a collider lies on the screen: its lower-left and upper-right pixels.
  static glm::vec4 OnScreen(const Collider& box) {
    const Camera& cam = CameraOf(box.gameObject());
    const Bounds b = box.WorldBox().WorldBounds();
    return {glm::vec2(cam.WorldToScreenPoint(b.min)), glm::vec2(cam.WorldToScreenPoint(b.max))};
  }

  void TapAt(glm::vec2 pixel) {
    engine().input().QueueTouch(0, pixel, TouchPhase::Began);
    Step();
    engine().input().QueueTouch(0, pixel, TouchPhase::Ended);
    Step();
  }
  void Tap(const Component& c) { TapAt(Pixel(c)); }
  void Back() {
    engine().input().QueueKey(KeyCode::Escape, true);
    Step();
    engine().input().QueueKey(KeyCode::Escape, false);
    Step();
  }

  void Open(Kind kind) {
    switch (kind) {
      case Kind::DeleteQuestion:
        // Tapped again, a selected entry's middle is its play button.
        if (Browser().selectedEntry() != &Asked()) Tap(Asked());
        Tap(*Asked().btnDelete);
        break;
      case Kind::Settings:
        Tap(ScreenButton("OnBtnSettings"));
        break;
      case Kind::NameLevel:
        Tap(*Browser().entries().front());
        break;
      case Kind::Alert:
        Alerts().ShowAlert("Error Linking Account", "Try again later.");
        Step();
        break;
    }
    ASSERT_TRUE(IsOpen(kind)) << Name(kind);
  }
  static bool IsOpen(Kind kind) {
    switch (kind) {
      case Kind::DeleteQuestion:
        return Browser().dialogDeleteLevel->activeSelf();
      case Kind::Settings:
        return !FindObjectsOfType<DialogSettings>().empty();
      case Kind::NameLevel:
        return !FindObjectsOfType<DialogNameLevel>().empty();
      case Kind::Alert:
        return Alerts().shown() != nullptr;
    }
    return false;
  }
  static GameObject& Root(Kind kind) {
    switch (kind) {
      case Kind::DeleteQuestion:
        return *Browser().dialogDeleteLevel;
      case Kind::Settings:
        return FindObjectOfType<DialogSettings>()->gameObject();
      case Kind::NameLevel:
        return FindObjectOfType<DialogNameLevel>()->gameObject();
      case Kind::Alert:
        return Alerts().shown()->gameObject();
    }
    throw std::runtime_error("no dialog");
  }
  static std::vector<KTRButton3D*> DialogButtons(Kind kind) {
    return Root(kind).GetComponentsInChildren<KTRButton3D>();
  }

  // The mean of the three channels' sum over the 5 x 5 pixels around `p`.
  static int Light(const Texture2D& frame, glm::vec2 p) {
    int sum = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const Color32 c = frame.GetPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
        sum += c.r + c.g + c.b;
      }
    }
    return sum / 25;
  }
  Texture2D Frame() {
    Texture2D frame(1, 1);
    renderer_->CaptureFrame([&](const Texture2D& drawn) { frame = drawn; });
    Step();
    return frame;
  }

 private:
  RenderSystem* renderer_ = nullptr;
};

// The way the level was deleted through the settings: the header's settings button stood in
// front of the question's backdrop, and Yes in front of the settings opened over it.
TEST_F(BrowserDialogsTest, NoTapThroughTheDeleteQuestionOpensTheSettingsOrDeletesALevel) {
  Open(Kind::DeleteQuestion);
  const std::string asked = Asked().sLevelName;
  KTRButton3D* yes = nullptr;
  for (KTRButton3D* b : DialogButtons(Kind::DeleteQuestion)) {
    if (b->function == "OnBtnDeleteYes") yes = b;
  }
  ASSERT_NE(yes, nullptr);
  const glm::vec2 yesAt = Pixel(*yes);
  Tap(ScreenButton("OnBtnSettings"));
  EXPECT_FALSE(IsOpen(Kind::Settings));
  EXPECT_TRUE(IsOpen(Kind::DeleteQuestion));

  // The menu itself opens the settings: they push the question aside and hold the screen.
  Browser().OnBtnSettings();
  Step();
  ASSERT_TRUE(IsOpen(Kind::Settings));
  EXPECT_FALSE(IsOpen(Kind::DeleteQuestion)) << "one dialog at a time";
  TapAt(yesAt);
  EXPECT_TRUE(fs::exists(LevelFile(asked)));
  EXPECT_EQ(Browser().entries().size(), 3u);
}

// Over each dialog, a tap on the header's buttons, on a level, on the new-level entry and on a
// sign-in reaches none of them; only the settings close on a tap outside their panel.
TEST_F(BrowserDialogsTest, EveryTapOutsideADialogIsCaught) {
  const struct {
    const char* what;
    std::function<const Component&()> on;
  } taps[] = {
      {"back", [] { return std::cref(ScreenButton("OnBtnBack")); }},
      {"settings", [] { return std::cref(ScreenButton("OnBtnSettings")); }},
      {"a level", [] { return std::cref(Other()); }},
      {"the new-level entry", [] { return std::cref(*Browser().entries().front()); }},
      {"a sign-in", [] { return std::cref(ScreenButton("OnBtnGoogleSignIn")); }},
  };
  for (const Kind kind : kKinds) {
    for (const auto& tap : taps) {
      SCOPED_TRACE(testing::Message() << Name(kind) << ", a tap on " << tap.what);
      if (!IsOpen(kind)) Open(kind);
      const LevelSelectEntry* selected = Browser().selectedEntry();
      const glm::vec2 at = Pixel(tap.on());
      TapAt(at);
      EXPECT_TRUE(BrowserShown());
      EXPECT_EQ(Browser().selectedEntry(), selected);
      EXPECT_EQ(SignIns(), 0);
      EXPECT_FALSE(SceneManager::activeSceneName() == "levelBase");
      for (const Kind other : kKinds) {
        if (other != kind) {
          EXPECT_FALSE(IsOpen(other)) << Name(other) << " opened";
        }
      }
      // The settings close on a tap on their backdrop, not on their panel.
      if (kind != Kind::Settings) {
        EXPECT_TRUE(IsOpen(kind));
      }
    }
    if (IsOpen(kind)) Back();
    ASSERT_FALSE(IsOpen(kind));
  }
}

// Pixels of the header's buttons and band, the account bar's band and buttons, and the grid: each
// is darker under every dialog, and as it was once the dialog is gone.
TEST_F(BrowserDialogsTest, TheWholeScreenDimsUnderADialog) {
  const glm::vec4 safe = ScreenLayout::safePixels();
  const KTRButton3D& google = ScreenButton("OnBtnGoogleSignIn");
  const glm::vec4 bar = OnScreen(*google.inputCollider);
  // Beside the icons, on the round faces.
  const glm::vec2 onFace(0.3f * ScreenLayout::ThumbPixels(), 0.0f);
  const std::vector<glm::vec2> points = {
      Pixel(ScreenButton("OnBtnBack")) + onFace,
      Pixel(ScreenButton("OnBtnSettings")) + onFace,
      Pixel(ScreenButton("OnBtnAppleSignIn")) + glm::vec2(0.0f, 3.0f),
      // The bar's band beside the buttons, and the heading's line between the header's buttons.
      {safe.x + 4.0f, (bar.y + bar.w) * 0.5f},
      {safe.x + 2.0f, Pixel(ScreenButton("OnBtnBack")).y},
      // The grid's sky at its top left, clear of every dialog's panel.
      {safe.x + 8.0f, Pixel(ScreenButton("OnBtnBack")).y - 1.2f * ScreenLayout::ThumbPixels()},
  };
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(Name(kind));
    // The question is asked of a selected level, which shows its buttons.
    if (kind == Kind::DeleteQuestion) Tap(Asked());
    Step();
    const Texture2D before = Frame();
    Open(kind);
    const Texture2D dimmed = Frame();
    for (const glm::vec2 p : points) {
      SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
      const int lit = Light(before, p);
      ASSERT_GT(lit, 150) << "a point too dark to tell";
      // The dim lets 55 % through.
      EXPECT_LT(Light(dimmed, p), lit * 2 / 3) << "not dimmed";
    }
    Back();
    ASSERT_FALSE(IsOpen(kind));
    const Texture2D after = Frame();
    for (const glm::vec2 p : points) {
      const Color32 a = before.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
      const Color32 c = after.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
      EXPECT_TRUE(test::Near(c, a)) << "at " << p.x << ", " << p.y;
    }
  }
}

// Back does what each dialog's way out does, once: the browser stays, and nothing else moves.
TEST_F(BrowserDialogsTest, BackClosesTheTopDialogByItsWayOut) {
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(Name(kind));
    Open(kind);
    Back();
    EXPECT_FALSE(IsOpen(kind));
    EXPECT_TRUE(BrowserShown()) << "one press went on to the title screen";
    EXPECT_TRUE(fs::exists(LevelFile(Asked().sLevelName))) << "the question's No, not its Yes";
    EXPECT_EQ(SceneManager::activeSceneName(), "mainMenu");
  }
  EXPECT_EQ(Global::gameCtrl->OpenDialog(), nullptr);
}

TEST_F(BrowserDialogsTest, BackGoesFromTheBrowserToTheTitleScreenAndNoFurther) {
  Back();
  EXPECT_TRUE(TitleShown());
  for (int i = 0; i < 3; ++i)
    Back();
  EXPECT_TRUE(TitleShown());
  EXPECT_FALSE(engine().quitRequested());
  // The title screen's own dialog closes with Back as well, and the title stays.
  Tap(ScreenButton("OnBtnSettings"));
  ASSERT_TRUE(IsOpen(Kind::Settings));
  Back();
  EXPECT_FALSE(IsOpen(Kind::Settings));
  EXPECT_TRUE(TitleShown());
}

// The phone's keyboard opens with the name dialog: one Back closes both the keyboard and the
// dialog, and the browser stays; the next goes to the title screen, with no dialog over it.
TEST_F(BrowserDialogsTest, OneBackClosesTheNameDialogAndItsKeyboard) {
  Open(Kind::NameLevel);
  const std::shared_ptr<OnScreenKeyboard> keyboard = engine().input().keyboard();
  ASSERT_TRUE(keyboard && keyboard->active());
  Back();
  EXPECT_FALSE(keyboard->active());
  EXPECT_FALSE(IsOpen(Kind::NameLevel));
  EXPECT_TRUE(BrowserShown());
  Back();
  EXPECT_TRUE(TitleShown());
  EXPECT_FALSE(IsOpen(Kind::NameLevel));
}

// A finger held on the question while a second one drags over the grid scrolls nothing; once
// the question is answered the same drag scrolls.
TEST_F(BrowserDialogsTest, NoFingerScrollsTheGridUnderADialog) {
  for (int i = 0; i < 10; ++i)
    test::WriteFile(LevelFile("Level " + std::to_string(i)), "\n[]\n");
  engine().LoadSceneNow("mainMenu");
  Step(2);
  const Transform& content = *Browser().scrollZoneLevels->scrollTrans;
  // From low on the grid, over the account bar, upwards.
  const auto drag = [&](int finger) {
    glm::vec2 at(static_cast<float>(Screen::width()) * 0.5f,
                 static_cast<float>(Screen::height()) * 0.3f);
    engine().input().QueueTouch(finger, at, TouchPhase::Began);
    Step();
    for (int i = 0; i < 8; ++i) {
      at.y += 15.0f;
      engine().input().QueueTouch(finger, at, TouchPhase::Moved);
      Step();
    }
    engine().input().QueueTouch(finger, at, TouchPhase::Ended);
    Step();
  };
  Open(Kind::DeleteQuestion);
  const float before = content.localPosition().y;
  const glm::vec2 panel =
      Pixel(*Browser().dialogDeleteLevel->GetComponentInChildren<DialogBgCreator>());
  engine().input().QueueTouch(0, panel, TouchPhase::Began);
  Step();
  drag(1);
  engine().input().QueueTouch(0, panel, TouchPhase::Ended);
  Step();
  EXPECT_FLOAT_EQ(content.localPosition().y, before);
  drag(0);
  EXPECT_FLOAT_EQ(content.localPosition().y, before);
  EXPECT_TRUE(IsOpen(Kind::DeleteQuestion));

  Back();
  drag(0);
  EXPECT_GT(content.localPosition().y, before + 0.5f);
}

// The tutorial, played from the title screen, pauses on Back as any play does, and its exit
// leads back to the title screen; a level left later leads to the browser as before.
TEST_F(BrowserDialogsTest, TheTutorialIsLeftForTheTitleScreenItWasStartedFrom) {
  Back();
  ASSERT_TRUE(TitleShown());
  Tap(ScreenButton("LoadTutorial"));
  Step();
  ASSERT_EQ(SceneManager::activeSceneName(), "tutorialHub");
  StepSeconds(1.0);
  Back();
  ASSERT_TRUE(FindObjectOfType<UICtrl>()->GetIsPaused());
  Tap(ScreenButton("OnBtnPauseExit"));
  Step();
  ASSERT_EQ(SceneManager::activeSceneName(), "mainMenu");
  StepSeconds(0.5);
  EXPECT_TRUE(TitleShown());

  engine().LoadSceneNow("mainMenu");
  Step(2);
  EXPECT_TRUE(BrowserShown()) << "only the tutorial comes back to the title screen";
}

struct ScreenCase {
  glm::ivec2 size;
};

class DialogSizeTest : public BrowserDialogsTest, public testing::WithParamInterface<ScreenCase> {
 protected:
  DialogSizeTest() : BrowserDialogsTest(GetParam().size, false) {}
};

// Every button of every dialog is a thumb high and wide at least, and the dialog's panel lies
// on the screen.
TEST_P(DialogSizeTest, EveryDialogButtonIsThumbSizedAndTheDialogFits) {
  const float thumb = ScreenLayout::ThumbPixels();
  const glm::vec2 screen(Screen::width(), Screen::height());
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(Name(kind));
    Open(kind);
    Step();
    const std::vector<KTRButton3D*> buttons = DialogButtons(kind);
    EXPECT_GE(buttons.size(), kind == Kind::Alert ? 1u : 2u);
    for (const KTRButton3D* button : buttons) {
      SCOPED_TRACE(button->function);
      const glm::vec4 r = OnScreen(*button->inputCollider);
      EXPECT_GE(r.z - r.x, thumb - 0.5f) << "narrower than a thumb";
      EXPECT_GE(r.w - r.y, thumb - 0.5f) << "lower than a thumb";
    }
    for (const DialogBgCreator* panel : Root(kind).GetComponentsInChildren<DialogBgCreator>()) {
      if (panel->gameObject().GetComponentInParent<KTRButton3D>() != nullptr) continue;
      const Camera& cam = CameraOf(panel->gameObject());
      const glm::vec3 half(panel->size * 0.5f * panel->transform().lossyScale().x, 0.0f);
      const glm::vec2 lo(cam.WorldToScreenPoint(panel->transform().position() - half));
      const glm::vec2 hi(cam.WorldToScreenPoint(panel->transform().position() + half));
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(lo, glm::vec2(0.0f))) &&
                  glm::all(glm::lessThanEqual(hi, screen)))
          << "the panel reaches off the screen: " << lo.x << ", " << lo.y << " to " << hi.x << ", "
          << hi.y;
    }
    Back();
    ASSERT_FALSE(IsOpen(kind));
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, DialogSizeTest,
                         testing::Values(ScreenCase{{390, 844}}, ScreenCase{{720, 1280}},
                                         ScreenCase{{1080, 2400}}, ScreenCase{{2400, 1080}},
                                         ScreenCase{{1280, 720}}));

}  // namespace
}  // namespace lm
