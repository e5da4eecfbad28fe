#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "framework/ui/UIToScreen.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// Writes down each call with the x of the watched element at that moment.
class FitWatcher : public Component {
  LM_COMPONENT(FitWatcher, Component)

 public:
  Ref<Transform> watched;
  std::vector<std::string>* calls = nullptr;

  static void DeclareMessages(MessageTable::Builder<FitWatcher>& m) {
    m.Add("OnUIToScreenStart", &FitWatcher::OnUIToScreenStart);
    m.Add("OnUIToScreenDone", &FitWatcher::OnUIToScreenDone);
  }
  void OnUIToScreenStart() { Note("start"); }
  void OnUIToScreenDone() { Note("done"); }

 private:
  void Note(const char* what) {
    calls->push_back(fmt::format("{} {} at x {}", name(), what, watched->localPosition().x));
  }
};

EngineConfig Portrait() {
  EngineConfig config;
  config.screenWidth = 1080;
  config.screenHeight = 1920;
  return config;
}

// A 1080 by 1920 portrait screen under a main camera of size 12: the visible area is
// 6.75 units to each side and 12 up and down.
class UIToScreenTest : public test::EngineTest {
 protected:
  UIToScreenTest() : EngineTest(Portrait()) {
    GameObject* cam = CreateGameObject("camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 12.0f;
  }

  Transform* Element(glm::vec3 at = {3, 4, 7}) {
    GameObject* o = CreateGameObject("element");
    o->transform().SetLocalPosition(at);
    return &o->transform();
  }
  UIToScreen* Fitter(std::vector<Transform*> elements, std::vector<glm::vec2> ratios) {
    auto* fit = CreateGameObject("fitter")->AddComponent<UIToScreen>();
    fit->screenObjsToUpdate.assign(elements.begin(), elements.end());
    fit->ratioToCamSize = std::move(ratios);
    return fit;
  }
};

TEST_F(UIToScreenTest, ElementsGoToTheirShareOfTheVisibleArea) {
  const struct {
    bool useWidth, useHeight;
    glm::vec2 ratio;
    glm::vec3 expected;  // from (3, 4, 7)
  } cases[] = {
      {true, true, {1, -1}, {6.75f, -12, 7}},  // the lower-right corner
      {false, true, {1, -1}, {3, -12, 7}},     // x kept
      {true, false, {1, -1}, {6.75f, 4, 7}},   // y kept
      {true, true, {-0.5f, 0.25f}, {-3.375f, 3, 7}}, {true, true, {0, 0}, {0, 0, 7}},
  };
  for (const auto& c : cases) {
    Transform* element = Element();
    UIToScreen* fit = Fitter({element}, {c.ratio});
    fit->useWidth = c.useWidth;
    fit->useHeight = c.useHeight;
    fit->OnScreenChange();
    const glm::vec3 p = element->localPosition();
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.ratio.x << " " << c.useWidth;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.ratio.y << " " << c.useHeight;
    EXPECT_EQ(p.z, c.expected.z);
  }
}

TEST_F(UIToScreenTest, CallersHearBeforeAndAfterThePlacing) {
  Transform* a = Element();
  Transform* b = Element();
  UIToScreen* fit = Fitter({a, b}, {{1, 1}, {-1, -1}});
  std::vector<std::string> calls;
  const auto watcher = [&](const char* name) {
    auto* w = CreateGameObject(name)->AddComponent<FitWatcher>();
    w->watched = b;
    w->calls = &calls;
    return &w->gameObject();
  };
  fit->onStartCallObjs = {watcher("s1"), watcher("s2")};
  fit->onDoneCallObjs = {watcher("d1")};
  SendMessage(fit->gameObject(), "OnNewSceneLoaded");
  EXPECT_EQ(calls,
            (std::vector<std::string>{"s1 start at x 3", "s2 start at x 3", "d1 done at x -6.75"}));
  EXPECT_FLOAT_EQ(a->localPosition().x, 6.75f);
  EXPECT_FLOAT_EQ(a->localPosition().y, 12.0f);
}

TEST_F(UIToScreenTest, TheSetUpCameraAndTheFitBeforeTheFirstFrame) {
  GameObject* other = CreateGameObject("dialog camera");
  auto* small = other->AddComponent<Camera>();
  small->orthographicSize = 4.0f;
  Transform* onStart = Element();
  Transform* onCall = Element();
  Transform* own = Element();
  UIToScreen* atStart = Fitter({onStart}, {{0, 1}});
  atStart->useStartAsUpdate = true;
  UIToScreen* later = Fitter({onCall}, {{0, 1}});
  UIToScreen* ownCamera = Fitter({own}, {{1, 1}});
  ownCamera->cameraForSetup = small;
  ownCamera->useStartAsUpdate = true;
  Step();
  EXPECT_FLOAT_EQ(onStart->localPosition().y, 12.0f);
  EXPECT_FLOAT_EQ(onCall->localPosition().y, 4.0f) << "not asked to fit at the start";
  EXPECT_FLOAT_EQ(own->localPosition().x, 2.25f);
  EXPECT_FLOAT_EQ(own->localPosition().y, 4.0f);
  later->OnScreenChange();
  EXPECT_FLOAT_EQ(onCall->localPosition().y, 12.0f);
}

}  // namespace
}  // namespace lm
