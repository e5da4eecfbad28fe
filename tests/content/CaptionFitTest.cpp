#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/ArtLibrary.h"
#include "content/templates/DialogTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/text/TextLabel.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/LayoutVariants.h"
#include "framework/ui/PopUp.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

const std::filesystem::path kTables = "assets/text";
const char* const kLanguages[] = {"DE", "EN", "ES", "FR", "IT", "NL", "RU"};

// The widgets that show the tables' texts.
enum class Widget { Button, WideButton, Title, NameTitle, SliderLabel, Line, PopUp, FieldHint };

// Where each text is shown; texts not listed are lines of a dialog. Pieces of other texts
// (separators, unit words) are not shown on their own.
const std::map<std::string, Widget> kWidgets = {
    {"play_Text", Widget::Button},
    {"settings_Text", Widget::Button},
    {"myLevels_Text", Widget::Button},
    {"newLevel_Text", Widget::Button},
    {"edit_Text", Widget::Button},
    {"delete_Text", Widget::Button},
    {"back_Text", Widget::Button},
    {"yes_Text", Widget::Button},
    {"no_Text", Widget::Button},
    {"ok_Text", Widget::Button},
    {"cancel_Text", Widget::Button},
    {"close_Text", Widget::Button},
    {"privacy_Text", Widget::WideButton},
    {"terms_Text", Widget::WideButton},
    {"personalData_Text", Widget::WideButton},
    {"resume_Text", Widget::Button},
    {"exit_Text", Widget::Button},
    {"testPlay_Text", Widget::Button},
    {"zoom_Text", Widget::Button},
    {"thumbnailTake_Text", Widget::Button},
    {"thumbnailUse_Text", Widget::Button},
    {"loading_Text", Widget::Title},
    {"settingsTitle_Text", Widget::Title},
    {"nameLevelTitle_Text", Widget::NameTitle},
    {"pauseTitle_Text", Widget::Title},
    {"winTitle_Text", Widget::Title},
    {"music_Text", Widget::SliderLabel},
    {"soundEffects_Text", Widget::SliderLabel},
    {"pieceGround_Text", Widget::PopUp},
    {"pieceEarth_Text", Widget::PopUp},
    {"pieceStone_Text", Widget::PopUp},
    {"pieceWall_Text", Widget::PopUp},
    {"piecePlatform_Text", Widget::PopUp},
    {"pieceStart_Text", Widget::PopUp},
    {"pieceGoal_Text", Widget::PopUp},
    {"pieceFlower_Text", Widget::PopUp},
    {"pieceBush_Text", Widget::PopUp},
    {"piecePlatformWide_Text", Widget::PopUp},
    {"piecePlatformLong_Text", Widget::PopUp},
    {"pieceBigStone_Text", Widget::PopUp},
    {"pieceCrate_Text", Widget::PopUp},
    {"pieceColumn_Text", Widget::PopUp},
    {"pieceRock_Text", Widget::PopUp},
    {"pieceSign_Text", Widget::PopUp},
    {"pieceTree_Text", Widget::PopUp},
    {"pieceMushroom_Text", Widget::PopUp},
    {"nameLevelHint_Text", Widget::FieldHint},
    {"tutorial_Text", Widget::Button},
    {"rate_Text", Widget::Button},
};
const std::set<std::string> kPieces = {"numSeparator_Text", "dayCode_Text",    "hourCode_Text",
                                       "minuteCode_Text",   "secondCode_Text", "decimalPoint_Text"};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

// The words of the laid-out lines, line by line: a word broken over two lines shows as two.
std::vector<std::string> ShownWords(const TextLabel& label) {
  const TextLayout& layout = label.layout();
  std::vector<std::string> lines(static_cast<size_t>(layout.lineCount()));
  for (const TextRun& run : layout.runs())
    lines[static_cast<size_t>(run.line)] += run.text;
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    for (const std::string& w : Words(line))
      words.push_back(w);
  }
  return words;
}

// The box widths a label takes: its own, and those of the dialog's arrangements that list it.
std::vector<float> BoxWidths(const TextLabel& label) {
  std::vector<float> widths = {label.rectSize.x};
  const auto* variants = label.transform().root().gameObject().GetComponent<LayoutVariants>();
  if (variants == nullptr) return widths;
  for (size_t i = 0; i < variants->labels.size(); ++i) {
    if (variants->labels[i].Get() != &label) continue;
    for (const LayoutVariants::Arrangement& a : variants->arrangements)
      widths.push_back(a.labelWidths.at(i));
  }
  return widths;
}

// The real templates, each with the label its texts go into.
class CaptionFitTest : public test::EngineTest {
 protected:
  CaptionFitTest() {
    const WidgetTemplates::Style style{ArtLibrary::PixelsPerUnitFor(5.0f), 0, 0};
    labels_[Widget::Button] = WidgetTemplates::CaptionButton(style, "")->textBtn.Get();
    labels_[Widget::WideButton] = WidgetTemplates::WideCaptionButton(style, "")->textBtn.Get();
    labels_[Widget::PopUp] = WidgetTemplates::PopUpBox(style)->text.Get();
    Transform& settings = DialogTemplates::Settings(style)->contentParent->transform();
    labels_[Widget::Title] = Part(settings, "Title");
    labels_[Widget::SliderLabel] = Part(settings, "MusicLabel");
    DialogNameLevel* naming = DialogTemplates::NameLevel(style);
    labels_[Widget::NameTitle] = Part(naming->contentParent->transform(), "Title");
    labels_[Widget::Line] = naming->textError.Get();
    labels_[Widget::FieldHint] = naming->inputTextBox->hint.Get();
  }
  static TextLabel* Part(Transform& parent, const char* name) {
    Transform* part = parent.Find(name);
    return part != nullptr ? part->gameObject().GetComponent<TextLabel>() : nullptr;
  }
  KTRGameText& Load(const char* code) {
    auto* text = CreateTemplate(code)->AddComponent<KTRGameText>();
    text->ParseTable(test::ReadFile(kTables / (std::string(code) + ".txt")), code);
    return *text;
  }

  std::map<Widget, TextLabel*> labels_;
};

TEST_F(CaptionFitTest, EveryTextOfEveryTableFitsItsWidgetWithWholeWords) {
  for (const auto& [widget, label] : labels_)
    ASSERT_NE(label, nullptr) << "a template lost its label " << static_cast<int>(widget);
  for (const char* code : kLanguages) {
    const KTRGameText& table = Load(code);
    for (size_t i = 0; i < table.gameStringIDs->size(); ++i) {
      const std::string& id = (*table.gameStringIDs)[i];
      if (kPieces.contains(id)) continue;
      const auto it = kWidgets.find(id);
      TextLabel& label = *labels_.at(it == kWidgets.end() ? Widget::Line : it->second);
      label.text = (*table.gameStrings)[i];
      for (const float width : BoxWidths(label)) {
        label.rectSize.x = width;
        SCOPED_TRACE(testing::Message()
                     << code << " " << id << " in a box " << width << " wide: " << label.text);
        const TextBounds b = label.textBounds();
        const glm::vec2 box = label.rectSize;
        EXPECT_FALSE(label.layout().truncated()) << "cut";
        EXPECT_EQ(ShownWords(label), Words(label.text)) << "a word broken over two lines";
        EXPECT_LE(b.size().x, box.x + 1e-3f) << "wider than its box";
        if (box.y > 0.0f) {
          EXPECT_LE(b.size().y, box.y + 1e-3f) << "higher than its box";
        }
        EXPECT_GE(label.shownFontSize(), label.minFontSize) << "below the smallest size";
      }
    }
  }
}

}  // namespace
}  // namespace lm
