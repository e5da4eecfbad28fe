#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/Scenes.h"
#include "engine/object/ObjectStore.h"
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

}  // namespace
}  // namespace lm
