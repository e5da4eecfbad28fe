#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/ui/ScreenLayout.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class ScreenLayoutTest : public test::EngineTest {
 protected:
  static ScreenLayout* Layout(const char* name, bool active = true) {
    GameObject* o = CreateGameObject(name);
    o->SetActive(active);
    return o->AddComponent<ScreenLayout>();
  }
};

TEST_F(ScreenLayoutTest, FindTakesTheFirstMadeLayoutOnAnActiveObject) {
  EXPECT_EQ(ScreenLayout::Find(), nullptr);
  ScreenLayout* waiting = Layout("made inactive", false);
  ScreenLayout* first = Layout("first");
  ScreenLayout* second = Layout("second");
  EXPECT_EQ(ScreenLayout::Find(), first);

  first->gameObject().SetActive(false);
  EXPECT_EQ(ScreenLayout::Find(), second);
  waiting->gameObject().SetActive(true);
  EXPECT_EQ(ScreenLayout::Find(), waiting) << "made before the others";

  Destroy(&waiting->gameObject());
  EXPECT_EQ(ScreenLayout::Find(), second) << "from the frame of its destruction";
  Step();
  first->gameObject().SetActive(true);
  EXPECT_EQ(ScreenLayout::Find(), first);
  Destroy(&first->gameObject());
  Destroy(&second->gameObject());
  Step();
  EXPECT_EQ(ScreenLayout::Find(), nullptr);
}

}  // namespace
}  // namespace lm
