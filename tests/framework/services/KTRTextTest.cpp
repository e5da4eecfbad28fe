#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/text/TextMesh.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRText.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

TEST(KTRTextWrapTest, WrapsByCharactersAtSpacesAndKeepsLineFeeds) {
  const struct {
    const char* text;
    int width;
    const char* wrapped;
    int lines;
  } cases[] = {
      {"abcd efgh ijkl", 10, "abcd efgh\nijkl", 2},
      {"abcd efgh ijkl", 500, "abcd efgh ijkl", 1},
      {"toolongword ab", 5, "\ntoolongword\nab", 3},  // even a first word goes after a line feed
      {"ab cd\nefgh ij", 8, "ab cd\nefgh ij", 2},     // the line goes on from after the feed
      {"ab cd\nefghijk lm", 8, "ab cd\nefghijk\nlm", 3},
      {"яблоко груша", 12, "яблоко груша", 1},  // letters, not bytes
      {"a  b", 10, "a  b", 1},                  // empty words are kept
  };
  for (const auto& c : cases) {
    int lines = 0;
    EXPECT_EQ(KTRText::WrapWords(c.text, c.width, lines), c.wrapped) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

class KTRTextTest : public test::EngineTest {
 protected:
  KTRTextTest() {
    gameText = CreateTemplate("text")->AddComponent<KTRGameText>();
    gameText->ParseTable("h\n2\nnumSeparator_Text\t.\ntitle\tMy levels\n", "EN");
    gameText->sNumSeparator = ".";
    Global::gameText = gameText;
  }
  KTRText* MakeText(const std::string& textString, float charSize = 1.0f) {
    SpawnBatch batch;
    GameObject* o = CreateGameObject("label");
    o->AddComponent<TextMesh>()->characterSize = charSize;
    KTRText* t = o->AddComponent<KTRText>();
    t->textString = textString;
    return t;
  }
  KTRGameText* gameText;
};

TEST_F(KTRTextTest, LooksItsIdUpWhenCreatedAndKeepsTheId) {
  KTRText* t = MakeText("getTextFromID->title");
  EXPECT_EQ(t->textMesh->text, "My levels");
  EXPECT_EQ(t->getText(), "My levels");
  EXPECT_EQ(t->getTextID(), "getTextFromID->title");
  t->setText(1234567);
  EXPECT_EQ(t->getText(), "1.234.567");
  t->useSimpleText = true;
  t->setText(1234567);
  EXPECT_EQ(t->getText(), "1234567");
}

TEST_F(KTRTextTest, ShrinksToFitTheBoxWithTheSmallerRatioWinning) {
  KTRText* t = MakeText("Play", 2.0f);
  const glm::vec2 size = t->textMesh->bounds().size();
  ASSERT_GT(size.x, 0.0f);
  t->bindToMaxBoxSizeX = true;
  t->maxBoxSizeX = size.x / 2.0f;
  t->setText("Play");
  EXPECT_FLOAT_EQ(t->textMesh->characterSize, 1.0f) << "twice as wide as its box: half the size";
  t->maxBoxSizeX = size.x * 4.0f;
  t->setText("Play");
  EXPECT_FLOAT_EQ(t->textMesh->characterSize, 2.0f) << "a text that fits keeps its size";
  t->bindToMaxBoxSizeY = true;
  t->maxBoxSizeY = size.y / 4.0f;
  t->setText("Play");
  EXPECT_FLOAT_EQ(t->textMesh->characterSize, 0.5f);
}

TEST_F(KTRTextTest, WarnsWithoutATextMeshOrService) {
  CreateGameObject("bare")->AddComponent<KTRText>();
  EXPECT_EQ(log_.Count(LogType::Warning,
                       "ERROR: KTRText script applied to object without a TextMesh component, "
                       "object name: bare"),
            1);
  Global::gameText = nullptr;
  KTRText* t = MakeText("getTextFromID->title");
  Step();
  EXPECT_EQ(log_.Count(LogType::Warning, "ERROR: No KTRGameText object found: text name -> label"),
            1);
  EXPECT_EQ(t->textMesh->text, "");
}

}  // namespace
}  // namespace lm
