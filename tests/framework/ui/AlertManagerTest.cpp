#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/Scenes.h"
#include "content/templates/AlertTemplates.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Physics.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/AlertManager.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/KTRButton3D.h"
#include "levels/LevelInventoryManager.h"
#include "menus/WidgetGallery.h"
#include "online/OnlineServices.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

EngineConfig Spanish() {
  EngineConfig config;
  config.language = SystemLanguage::Spanish;
  return config;
}

// Alerts over the widget gallery, whose buttons lie under the panel.
class AlertManagerTest : public test::EngineTest {
 protected:
  AlertManagerTest() : EngineTest(Spanish()) {
    engine().AddSystem<OnlineServices>(OnlineSettings{});
    RegisterScenes();
    engine().LoadSceneNow("widgetGallery");
    gallery = FindObjectOfType<WidgetGallery>();
    driver().StepUntil([&] { return static_cast<bool>(gallery->textStatus); }, 10);
    Step();
    alerts = FindObjectOfType<AlertManager>();
  }
  ~AlertManagerTest() override { LevelInventoryManager::levelsData.clear(); }

  void Tap(glm::vec2 pixel) {
    engine().input().QueuePointerMove(pixel);
    engine().input().QueueMouseButton(0, true);
    Step();
    engine().input().QueueMouseButton(0, false);
    Step();
  }
  void TapPlay() {
    for (KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
      if (b->function == "OnBtnGalleryPick" && b->argument == "play")
        return Tap(glm::vec2(gallery->mainCamera->WorldToScreenPoint(b->transform().position())));
    }
    throw std::runtime_error("no play button");
  }
  void TapOk() {
    const AlertPanel& panel = *alerts->shown();
    Tap(glm::vec2(panel.camera->WorldToScreenPoint(panel.btnOk->transform().position())));
  }

  WidgetGallery* gallery = nullptr;
  AlertManager* alerts = nullptr;
};

TEST_F(AlertManagerTest, AlertsWaitTheirTurnAndTheShownOneTakesThePointer) {
  ASSERT_NE(alerts, nullptr);
  alerts->ShowAlert("First", "one");
  alerts->ShowAlert("Second", "two");
  Step(2);
  ASSERT_NE(alerts->shown(), nullptr);
  EXPECT_EQ(alerts->shown()->textTitle->text, "First");
  EXPECT_EQ(alerts->shown()->textMessage->text, "one");
  EXPECT_EQ(alerts->shown()->btnOk->textBtn->text, "Aceptar") << "the player's language";
  EXPECT_EQ(alerts->waiting(), 1u);

  const std::string status = gallery->textStatus->text;
  TapPlay();
  EXPECT_EQ(gallery->textStatus->text, status) << "the backdrop keeps the tap";

  TapOk();
  Step();
  ASSERT_NE(alerts->shown(), nullptr);
  EXPECT_EQ(alerts->shown()->textTitle->text, "Second");
  TapOk();
  Step();
  EXPECT_EQ(alerts->shown(), nullptr);
  EXPECT_EQ(FindObjectsOfType<AlertPanel>().size(), 0u);

  TapPlay();
  EXPECT_EQ(gallery->textStatus->text, "Clicked: play") << "the scene has the pointer back";
  EXPECT_EQ(FindObjectOfType<InputManager>()->inputCameras.size(), 2u);
}

// On a screen held upright the narrow panel is seen whole across, its texts no smaller than
// they must be, and the backdrop still covers the screen; turned back, the wide panel is seen as
// it is in a window.
TEST_F(AlertManagerTest, ThePanelFitsAcrossAScreenHeldUprightAndTheBackdropCoversIt) {
  ASSERT_NE(alerts, nullptr);
  alerts->ShowAlert("Error Linking Account", "Try again later.");
  Step();
  const AlertPanel& panel = *alerts->shown();
  const float landscapeSize = panel.camera->orthographicSize;
  EXPECT_FALSE(panel.narrowInUse());
  for (const glm::ivec2 screen : {glm::ivec2(390, 844), glm::ivec2(300, 1200)}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    engine().app().screenWidth = screen.x;
    engine().app().screenHeight = screen.y;
    Step();
    const glm::vec3 centre = panel.transform().position();
    EXPECT_TRUE(panel.narrowInUse());
    EXPECT_EQ(panel.background->size, panel.narrow.panelSize);
    EXPECT_EQ(panel.textMessage->rectSize, panel.narrow.messageBox);
    const float half = panel.narrow.panelSize.x / 2;
    const glm::vec3 left = panel.camera->WorldToScreenPoint(centre - glm::vec3(half, 0, 0));
    const glm::vec3 right = panel.camera->WorldToScreenPoint(centre + glm::vec3(half, 0, 0));
    EXPECT_GE(left.x, 0.0f);
    EXPECT_LE(right.x, static_cast<float>(screen.x));
    EXPECT_GT(right.x - left.x, 0.8f * static_cast<float>(screen.x)) << "not smaller than needed";

    const std::string status = gallery->textStatus->text;
    TapPlay();
    EXPECT_EQ(gallery->textStatus->text, status) << "the backdrop keeps the tap";
    for (const glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(screen) - glm::vec2(2)}) {
      const Ray ray = panel.camera->ScreenPointToRay(glm::vec3(corner, 0));
      RaycastHit hit;
      EXPECT_TRUE(
          Physics::Raycast(ray.origin, ray.direction, 100.0f, 1u << AlertManager::kLayer, hit))
          << "the backdrop reaches the corner " << corner.x << ", " << corner.y;
    }
  }
  engine().app().screenWidth = 1280;
  engine().app().screenHeight = 720;
  Step();
  EXPECT_EQ(panel.camera->orthographicSize, landscapeSize);
  EXPECT_FALSE(panel.narrowInUse());
  EXPECT_EQ(panel.background->size, AlertTemplates::kPanelSize);
  EXPECT_EQ(panel.btnOk->transform().localPosition().y, panel.wide.okAt.y);
}

}  // namespace
}  // namespace lm
