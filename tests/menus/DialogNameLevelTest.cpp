#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/DialogScene.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRButton3D.h"
#include "levels/LevelInventoryManager.h"
#include "menus/DialogNameLevel.h"
#include "startup/GameCtrl.h"

namespace lm {
namespace {

class DialogNameLevelTest : public test::DialogScene {
 protected:
  DialogNameLevelTest() {
    for (const char* name : {"Castle", "Замок"}) {
      LevelData level;
      level.sName = name;
      LevelInventoryManager::levelsData.push_back(level);
    }
  }
  static std::string GameText(const std::string& id) {
    return Global::gameText->getText("getTextFromID->" + id);
  }
  static bool ErrorShown(const DialogNameLevel& d) {
    return d.textError->gameObject().activeInHierarchy();
  }
  static float OkAlpha(const DialogNameLevel& d) {
    for (const auto& sr : d.btnOk->srsBtn)
      EXPECT_EQ(sr->color.a, d.btnOk->srsBtn.front()->color.a);
    EXPECT_EQ(d.btnOk->textBtn->color.a, d.btnOk->srsBtn.front()->color.a);
    return d.btnOk->textBtn->color.a;
  }
};

TEST_F(DialogNameLevelTest, OkRefusesTakenAndUnusableNamesAndHandsOnTheTrimmedRest) {
  const struct {
    std::string typed;
    const char* error;  // none: accepted
    std::string trimmed;
  } cases[] = {
      {"  castle ", "nameErrorUsed_Text", "castle"},
      {"CASTLE", "nameErrorUsed_Text", "CASTLE"},
      {"замок", "nameErrorUsed_Text", "замок"},  // the lower case of every script
      {"Castles", nullptr, "Castles"},
      {"New ", nullptr, "New"},  // trimmed, its case kept
      {"a/b", "nameErrorInvalid_Text", "a/b"},
      {"back\\slash", "nameErrorInvalid_Text", "back\\slash"},
      {"tab\there", nullptr, "tabhere"},  // a tab is never typed
      {" .. ", "nameErrorInvalid_Text", ".."},
      {".", "nameErrorInvalid_Text", "."},
      {"...", "nameErrorEnd_Text", "..."},
      {"Level. ", "nameErrorEnd_Text", "Level."},
      {"my.lvl", "nameErrorExtension_Text", "my.lvl"},
      {".lvl", "nameErrorExtension_Text", ".lvl"},
      {"a:b", "nameErrorCharacter_Text", "a:b"},
      {"Why?", "nameErrorCharacter_Text", "Why?"},
      {"con", "nameErrorReserved_Text", "con"},
      {"COM1.x", "nameErrorReserved_Text", "COM1.x"},
      {"a.b", nullptr, "a.b"},
      {"", nullptr, ""},     // blank: no error, the receiver decides
      {"   ", nullptr, ""},  // also when only spaces
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> names;
    DialogNameLevel* dialog = OpenNameLevel(&names);
    Type(c.typed);
    Click(*dialog->btnOk);
    EXPECT_EQ(dialog->sLastNameAttempt, c.trimmed);
    if (c.error != nullptr) {
      EXPECT_TRUE(names.empty());
      EXPECT_TRUE(ErrorShown(*dialog));
      EXPECT_EQ(dialog->textError->text, GameText(c.error));
    } else {
      EXPECT_EQ(names, std::vector<std::string>{c.trimmed});
      EXPECT_FALSE(ErrorShown(*dialog));
    }
    Step();
    EXPECT_TRUE(dialog->isActiveAndEnabled()) << "it does not close itself";
    dialog->Close();
    Step();
  }
  EXPECT_EQ(log_.Count(LogType::Error), 0);
  EXPECT_EQ(log_.Count(LogType::Warning), 0);
}

TEST_F(DialogNameLevelTest, TheErrorLineStaysUntilTheNameChanges) {
  std::vector<std::string> names;
  DialogNameLevel* dialog = OpenNameLevel(&names);
  EXPECT_FALSE(ErrorShown(*dialog));
  Type(" castle");
  Click(*dialog->btnOk);
  EXPECT_EQ(dialog->sLastNameAttempt, "castle");
  Type(" ");  // the same name once trimmed
  Step(3);
  EXPECT_TRUE(ErrorShown(*dialog));
  Type("s");
  Step();
  EXPECT_FALSE(ErrorShown(*dialog)) << "one more letter";
  Type("\b");
  Step();
  EXPECT_FALSE(ErrorShown(*dialog)) << "back to the refused name: shown again only by OK";
  EXPECT_TRUE(names.empty());
}

TEST_F(DialogNameLevelTest, TheOkButtonIsDimmedWhileTheNameIsBlank) {
  std::vector<std::string> names;
  DialogNameLevel* dialog = OpenNameLevel(&names);
  Step();
  EXPECT_EQ(OkAlpha(*dialog), 0.5f);
  Type("  ");
  Step();
  EXPECT_EQ(OkAlpha(*dialog), 0.5f);
  Type("x");
  Step();
  EXPECT_EQ(OkAlpha(*dialog), 1.0f);
  Type("\b\b\b");
  Step();
  EXPECT_EQ(OkAlpha(*dialog), 0.5f);
}

TEST_F(DialogNameLevelTest, OnAPhoneTheKeyboardOpensAtOnceAndCancelClosesItWithTheDialog) {
  Global::isMobilePlatform = true;
  std::vector<std::string> names;
  DialogNameLevel* dialog = OpenNameLevel(&names);
  const std::shared_ptr<OnScreenKeyboard> keyboard = dialog->inputTextBox->keyboard;
  ASSERT_TRUE(keyboard);
  EXPECT_TRUE(keyboard->active());
  EXPECT_EQ(keyboard->text(), "");
  Type("Hill");
  EXPECT_EQ(dialog->inputTextBox->GetText(), "Hill");

  const Ref<DialogNameLevel> open = dialog;
  KTRButton3D* cancel = nullptr;
  for (KTRButton3D* button : dialog->gameObject().GetComponentsInChildren<KTRButton3D>()) {
    if (button->function == "OnBtnCancel") cancel = button;
  }
  ASSERT_NE(cancel, nullptr);
  Click(*cancel);
  EXPECT_FALSE(keyboard->active());
  EXPECT_EQ(Global::gameCtrl->openDialog, nullptr);
  Step();
  EXPECT_FALSE(open);
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace lm
