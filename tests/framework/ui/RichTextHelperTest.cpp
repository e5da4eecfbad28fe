#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/RichTextHelper.h"
#include "framework/ui/TextServiceFixture.h"

namespace lm {
namespace {

class RichTextHelperTest : public test::TextServiceFixture {
 protected:
  RichTextHelper* Helper(const char* textString, TextLabel* label) {
    auto* helper = CreateGameObject("helper")->AddComponent<RichTextHelper>();
    helper->textString = textString;
    helper->text = label;
    return helper;
  }
  static TextLabel* Label() {
    auto* label = CreateGameObject("label")->AddComponent<TextLabel>();
    label->text = "-";
    return label;
  }
};

TEST_F(RichTextHelperTest, TheLabelGetsItsGameTextBeforeTheFirstFrame) {
  ServeTexts();
  TextLabel* byId = Label();
  TextLabel* plain = Label();
  Helper("getTextFromID->play_Text", byId);
  Helper("Ledgemaker", plain);
  Step();
  EXPECT_EQ(byId->text, "Spielen");
  EXPECT_EQ(plain->text, "Ledgemaker") << "plain text is used as it is";
}

TEST_F(RichTextHelperTest, ItWaitsForTheTextServiceAndForItsLabel) {
  TextLabel* early = Label();
  Helper("getTextFromID->play_Text", early);
  TextLabel* late = Label();
  RichTextHelper* unlabelled = Helper("getTextFromID->play_Text", nullptr);
  Step(5);
  EXPECT_EQ(early->text, "-");
  ServeTexts();
  Step();
  EXPECT_EQ(early->text, "Spielen");
  Step(3);
  unlabelled->text = late;
  Step();
  EXPECT_EQ(late->text, "Spielen");
}

}  // namespace
}  // namespace lm
