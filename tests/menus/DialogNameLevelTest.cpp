/*
 * Drives the level-naming dialog through typed text and clicks, and checks which names it hands
 * on, what it says about refused ones and how it shows the space left. The fixture puts two taken
 * names in the shared level list, and each test opens a dialog whose accepted names land in a
 * local vector, so an empty vector means nothing was handed on. Accepting a name leaves the dialog
 * open, so tests that open several close each one and step before the next. Input is tried from a
 * desktop keyboard, a phone's on-screen keyboard and a page's own input element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8Text.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/DialogScene.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRButton3D.h"
#include "levels/LevelInventoryManager.h"
#include "menus/DialogNameLevel.h"
#include "support/FakeTextField.h"

namespace lm {
namespace {

class DialogNameLevelTest : public test::DialogScene {
 protected:
  // One Latin and one Cyrillic name are taken, so that the check for used names is tried beyond
  // ASCII: "замок" has to collide with "Замок" just as "castle" does with "Castle".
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
  // The flag is static and outlives the fixture; left on by the page test, it would carry over
  // into later tests in the same process.
  ~DialogNameLevelTest() override { OnScreenKeyboard::SetTypedThroughPage(false); }

  static bool ErrorShown(const DialogNameLevel& d) {
    return d.textError->gameObject().activeInHierarchy();
  }
  // The line under the field, or "" while it is hidden.
  static std::string LimitLine(const DialogNameLevel& d) {
    return d.textLimit->gameObject().activeInHierarchy() ? d.textLimit->text : "";
  }
  // Builds the expected line from the game's own text, so a rewording doesn't break the tests. The
  // text must contain "[COUNT]" (the 7 characters replaced); without it find returns npos and
  // replace throws std::out_of_range.
  static std::string WithCount(const std::string& id, int count) {
    std::string text = GameText(id);
    text.replace(text.find("[COUNT]"), 7, std::to_string(count));
    return text;
  }
  KTRButton3D* CancelButton(DialogNameLevel& d) {
    for (KTRButton3D* button : d.gameObject().GetComponentsInChildren<KTRButton3D>()) {
      if (button->function == "OnBtnCancel") return button;
    }
    return nullptr;
  }
  // Returns one alpha for the whole OK button, after expecting its sprites and its label to agree,
  // so a button dimmed only in part fails here. The button needs at least one sprite, since
  // front() is read.
  static float OkAlpha(const DialogNameLevel& d) {
    for (const auto& sr : d.btnOk->srsBtn)
      EXPECT_EQ(sr->color.a, d.btnOk->srsBtn.front()->color.a);
    EXPECT_EQ(d.btnOk->textBtn->color.a, d.btnOk->srsBtn.front()->color.a);
    return d.btnOk->textBtn->color.a;
  }
};

TEST_F(DialogNameLevelTest, OkRefusesTakenAndUnusableNamesAndHandsOnTheTrimmedRest) {
  // Rows that look alike show which rule applies: "." and ".." are invalid as a whole, while "..."
  // is refused for its ending. "Level. " is trimmed first, so its dot counts as the end, but the
  // inner dot of "a.b" is fine. Reserved names are found in either case and with an extension, as
  // in "COM1.x".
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
      {"", "nameErrorEmpty_Text", ""},
      {"   ", "nameErrorEmpty_Text", ""},  // only spaces: blank as well
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> names;
    DialogNameLevel* dialog = OpenNameLevel(&names);
    Type(c.typed);
    Click(*dialog->btnOk);
    // The attempt is recorded in its trimmed form for refused and accepted names alike; the next
    // test relies on it to tell whether the name has changed.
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
  // A refused name is ordinary input, so none of the cases may log an error or a warning.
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
  // The field now holds " castle ", which still trims to the recorded attempt "castle", so the
  // error has to stay.
  Type(" ");  // the same name once trimmed
  Step(3);
  EXPECT_TRUE(ErrorShown(*dialog));
  Type("s");
  Step();
  EXPECT_FALSE(ErrorShown(*dialog)) << "one more letter";
  // Removes the "s" and leaves " castle " again, equal to the refused attempt once trimmed.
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
  // Three backspaces take away the "x" and both spaces, leaving the field empty.
  Type("\b\b\b");
  Step();
  EXPECT_EQ(OkAlpha(*dialog), 0.5f);
}

TEST_F(DialogNameLevelTest, OnAPhoneTheKeyboardOpensAtOnceAndCancelClosesItWithTheDialog) {
  Global::isMobilePlatform = true;
  std::vector<std::string> names;
  DialogNameLevel* dialog = OpenNameLevel(&names);
  // Sharing ownership keeps the keyboard alive after the dialog is gone, so its state can still be
  // read after the cancel.
  const std::shared_ptr<OnScreenKeyboard> keyboard = dialog->inputTextBox->keyboard;
  ASSERT_TRUE(keyboard);
  EXPECT_TRUE(keyboard->active());
  EXPECT_EQ(keyboard->text(), "");
  Type("Hill");
  EXPECT_EQ(dialog->inputTextBox->GetText(), "Hill");

  // A Ref turns false once its object is destroyed, which a raw pointer couldn't show. The dialog
  // stops being the open one at the click, but the Ref is checked only after a further step.
  const Ref<DialogNameLevel> open = dialog;
  KTRButton3D* cancel = CancelButton(*dialog);
  ASSERT_NE(cancel, nullptr);
  Click(*cancel);
  EXPECT_FALSE(keyboard->active());
  EXPECT_EQ(Global::gameCtrl->OpenDialog(), nullptr);
  Step();
  EXPECT_FALSE(open);
  EXPECT_TRUE(names.empty());
}

// Enter (on a phone, the keyboard's confirm key, which closes it) and OK with a blank name
// say why and hand nothing on; entry goes on, so the name can be typed at once.
TEST_F(DialogNameLevelTest, EnterOrOkOnABlankNameOnlySaysWhy) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Global::isMobilePlatform = phone;
    std::vector<std::string> names;
    DialogNameLevel* dialog = OpenNameLevel(&names);
    Type(" \n");
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(ErrorShown(*dialog));
    EXPECT_EQ(dialog->textError->text, GameText("nameErrorEmpty_Text"));
    EXPECT_TRUE(dialog->inputTextBox->GetIsInputingText());
    if (phone) {
      ASSERT_TRUE(dialog->inputTextBox->keyboard);
      EXPECT_TRUE(dialog->inputTextBox->keyboard->active()) << "open again for the name";
    }
    Click(*dialog->btnOk);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(ErrorShown(*dialog));
    // The space from before is still in the field, so this makes " Hut", which is handed on as
    // "Hut".
    Type("Hut");
    EXPECT_FALSE(ErrorShown(*dialog));
    Type("\n");
    EXPECT_EQ(names, std::vector<std::string>{"Hut"});
    dialog->Close();
    Step();
  }
}

// Under the field: the characters left once fewer than ten are, and a word when a text was
// cut at the limit, which lasts until the name changes again.
TEST_F(DialogNameLevelTest, TheLineUnderTheFieldCountsWhatIsLeftAndSaysWhenATextWasCut) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Global::isMobilePlatform = phone;
    std::vector<std::string> names;
    DialogNameLevel* dialog = OpenNameLevel(&names);
    const int limit = dialog->inputTextBox->charMaxLength;
    ASSERT_EQ(limit, 24);
    // Fourteen of the 24 characters are used, so exactly ten are left and the line is still
    // hidden; the next letter leaves nine and brings it up.
    Type("Fourteen lette");
    EXPECT_EQ(LimitLine(*dialog), "") << "ten left";
    Type("r");
    EXPECT_EQ(LimitLine(*dialog), WithCount("nameLeft_Text", 9));
    Type("😀");
    EXPECT_EQ(LimitLine(*dialog), WithCount("nameLeft_Text", 7)) << "two UTF-16 units";

    std::string pasted;
    for (int i = 0; i < 20; ++i)
      pasted += "Замок-";  // 120 characters
    // The field holds 17 units (15 characters and an emoji counted as two), so 7 of the paste fit:
    // "Замок-" and one more "З". Cyrillic letters count as one each, although they take two bytes
    // in UTF-8.
    Type(pasted);
    EXPECT_EQ(dialog->inputTextBox->GetText(), "Fourteen letter😀Замок-З");
    EXPECT_EQ(LimitLine(*dialog), WithCount("nameCut_Text", limit));
    Step(3);
    EXPECT_EQ(LimitLine(*dialog), WithCount("nameCut_Text", limit)) << "it stays";
    // Leaves 23 of 24 units, so the word about the cut gives way to the count of one left.
    Type("\b");
    EXPECT_EQ(LimitLine(*dialog), WithCount("nameLeft_Text", 1));
    dialog->inputTextBox->InitText("");
    Step();
    EXPECT_EQ(LimitLine(*dialog), "");
    dialog->Close();
    Step();
  }
}

// In a page the dialog's field is the page's input element: it opens with the dialog, takes
// the player's text (a paste cut to the limit goes back to it), reopens for a refused name
// without closing in between, and closes with the dialog.
TEST_F(DialogNameLevelTest, InAPageTheFieldFollowsTheDialog) {
  test::FakeTextField& field = engine().AddSystem<test::FollowingSystem>().field;
  // Set before the dialog opens, because opening it is what places and opens the page's field.
  OnScreenKeyboard::SetTypedThroughPage(true);
  std::vector<std::string> names;
  DialogNameLevel* dialog = OpenNameLevel(&names);
  Step(2);
  ASSERT_GE(field.calls.size(), 2u);
  // rfind with position 0 tests for a prefix, as the numbers after "place " depend on the layout.
  // The field is placed before it is opened, and opened with empty text.
  EXPECT_EQ(field.calls[0].rfind("place ", 0), 0u) << field.calls[0];
  EXPECT_EQ(field.calls[1], "open ");
  // The input element lies over the field (pixels from the top-left corner).
  const glm::vec3 middle =
      camera_->WorldToScreenPoint(dialog->inputTextBox->transform().position());
  // Screen points have y growing upwards from the bottom, while the field's area is measured from
  // the top, so y is flipped. The area holds x, y, width and height.
  const glm::vec2 over(middle.x, static_cast<float>(Screen::height()) - middle.y);
  EXPECT_LT(field.area.x, over.x);
  EXPECT_GT(field.area.x + field.area.z, over.x);
  EXPECT_LT(field.area.y, over.y);
  EXPECT_GT(field.area.y + field.area.w, over.y);

  // The recorded calls are cleared before each stage, so that the exact lists below hold only what
  // that stage caused.
  field.calls.clear();
  field.PlayerTypes(std::string(200, 'x'));
  Step(2);
  EXPECT_EQ(dialog->inputTextBox->GetText(), std::string(24, 'x'));
  // One "set" returns the cut text to the page, which would otherwise go on showing all 200
  // characters.
  EXPECT_EQ(field.calls, std::vector<std::string>{"set " + std::string(24, 'x')});
  EXPECT_EQ(LimitLine(*dialog), WithCount("nameCut_Text", 24));

  field.calls.clear();
  field.PlayerTypes("Castle");
  field.PlayerConfirms();
  Step(2);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(dialog->textError->text, GameText("nameErrorUsed_Text"));
  // The single call shows that the field was neither closed nor rewritten before it opened again
  // with the refused name.
  EXPECT_EQ(field.calls, std::vector<std::string>{"open Castle"}) << "for mending the name";
  field.PlayerTypes("Castles");
  field.PlayerConfirms();
  Step();
  EXPECT_EQ(names, std::vector<std::string>{"Castles"});

  field.calls.clear();
  Click(*CancelButton(*dialog));
  Step();
  EXPECT_EQ(field.calls, std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace lm
