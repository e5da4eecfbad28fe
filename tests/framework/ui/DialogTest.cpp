#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/ObjectStore.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/DialogScene.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"

namespace lm {
namespace {

class DialogTest : public test::DialogScene {
 protected:
  static Ref<Dialog>& Slot() { return Global::gameCtrl->OpenDialog(); }

  // A dialog that stays in the scene, opened the basic way.
  Dialog* Resident(int priority, const std::string& closeMethodName) {
    SpawnBatch batch;
    GameObject* o = CreateGameObject("resident");
    auto* dialog = o->AddComponent<Dialog>();
    dialog->dialogPriority = priority;
    dialog->closeMethodName = closeMethodName;
    dialog->contentParent = CreateGameObject("content", &o->transform());
    return dialog;
  }
};

TEST_F(DialogTest, ANewDialogOpensOnlyOverALowerPriorityAndPushesItAside) {
  const struct {
    const char* what;
    int open;
    int incoming;
    const char* closeMethodName;
    bool opens;
    bool oldStillShown;
    int errors;
  } cases[] = {
      {"a tie keeps the open dialog", 2, 2, "", false, true, 0},
      {"a lower one is refused", 3, 2, "", false, true, 0},
      {"a higher one closes the open one the basic way", 2, 3, "", true, false, 0},
      {"closed by its own operation", 2, 3, "CloseFromSendMessage", true, false, 0},
      {"a close operation that is not there", 2, 3, "Vanish", true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    Slot() = nullptr;
    Dialog* old = Resident(c.open, c.closeMethodName);
    ASSERT_TRUE(old->CheckOpen());
    old->OpenBasic();
    EXPECT_EQ(Slot(), old);
    Dialog* incoming = Resident(c.incoming, "");
    EXPECT_EQ(incoming->CheckOpen(), c.opens);
    EXPECT_EQ(Slot(), c.opens ? incoming : old);
    EXPECT_EQ(old->contentParent->activeSelf(), c.oldStillShown);
    EXPECT_EQ(old->isOpen, c.oldStillShown);
    EXPECT_EQ(log_.Count(LogType::Error, "Vanish"), c.errors);
  }
}

TEST_F(DialogTest, ARefusedDialogDestroysItselfAndAPushedAsideOneIsClosedBeforeTheNewcomerEnters) {
  DialogSettings* first = OpenSettings(2);
  ASSERT_EQ(Slot(), first);
  std::vector<std::string> names;
  DialogNameLevel* tie = OpenNameLevel(&names, 2);
  const Ref<DialogNameLevel> refused = tie;
  Step();
  EXPECT_FALSE(refused) << "destroyed silently";
  EXPECT_EQ(Slot(), first);

  const Ref<DialogSettings> pushed = first;
  DialogNameLevel* higher = OpenNameLevel(&names, 3);
  EXPECT_EQ(Slot(), higher) << "the old one emptied the slot before the new one took it";
  Step();
  EXPECT_FALSE(pushed) << "closed with its own Close, which destroys it";
  EXPECT_EQ(Slot(), higher);
  higher->Close();
  EXPECT_EQ(Slot(), nullptr);
  EXPECT_EQ(log_.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace lm
