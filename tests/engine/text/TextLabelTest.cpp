/*
 * Checks how text is measured, wrapped, shrunk, aligned, styled and drawn by TextLabel and
 * TextMesh. Most tests set a component's fields and at once read its bounds, line count or layout
 * runs, which follow the fields without a frame being stepped. Expected sizes are mostly taken
 * from the same font first, by measuring an unboxed or unscaled text, so they don't depend on
 * exact glyph widths. The last test renders a frame and compares its pixels with the bounds that
 * the components report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextMesh.h"
#include "support/RenderTest.h"

namespace lm {
namespace {

// For sizes that come straight from one measurement; sums over several lines and box edges get
// 1e-3.
constexpr float kTolerance = 1e-4f;

class TextTest : public test::RenderTest {
 protected:
  // The default box of 0 x 0 leaves the text unwrapped, which the tests use to measure its natural
  // width.
  TextLabel* MakeLabel(std::string text, glm::vec2 rect = {0, 0}) {
    auto* label = CreateGameObject("label")->AddComponent<TextLabel>();
    label->text = std::move(text);
    label->rectSize = rect;
    return label;
  }
};

TEST_F(TextTest, BoundsGrowWithTheTextAndScaleWithTheFontSize) {
  TextLabel* label = MakeLabel("");
  // Empty text has no lines at all, rather than one empty line with a height.
  EXPECT_EQ(label->textBounds().size(), glm::vec2(0.0f));
  EXPECT_EQ(label->lineCount(), 0);
  label->SetText("Level");
  const glm::vec2 one = label->textBounds().size();
  label->SetText("Level one");
  const glm::vec2 two = label->textBounds().size();
  EXPECT_GT(one.x, 1.0f);
  EXPECT_GT(two.x, one.x + 1.0f);
  EXPECT_NEAR(two.y, one.y, kTolerance);
  EXPECT_EQ(label->lineCount(), 1);
  // The field is written directly, and the next read of the bounds already has to use the new
  // size.
  label->fontSize = 2.0f;
  EXPECT_NEAR(label->textBounds().size().x, two.x * 2.0f, kTolerance);
  // Cyrillic has glyphs of its own, not empty boxes of one width.
  label->fontSize = 1.0f;
  label->SetText("Уровень");
  EXPECT_GT(label->textBounds().size().x, one.x);
}

TEST_F(TextTest, WrappingBreaksBetweenWordsAtTheBoxWidth) {
  const std::string text = "Baue dein eigenes Level aus Steinen und Plattformen";
  TextLabel* label = MakeLabel(text);
  ASSERT_EQ(label->lineCount(), 1);
  const float unwrapped = label->textBounds().size().x;
  const float lineHeight = label->textBounds().size().y;
  // At this width two lines hold at most 2 / 2.5 = 0.8 of the text, so at least three are needed.
  // The height of 10 leaves room for them.
  label->rectSize = {unwrapped / 2.5f, 10.0f};
  const TextBounds b = label->textBounds();
  EXPECT_GE(label->lineCount(), 3);
  EXPECT_LE(b.size().x, label->rectSize.x + kTolerance);
  // The block is as high as its lines together, with no extra space between or around them.
  EXPECT_NEAR(b.size().y, lineHeight * static_cast<float>(label->lineCount()), 1e-3f);
  // No word is cut: every run starts at a word.
  for (const TextRun& run : label->layout().runs())
    EXPECT_NE(run.text.front(), ' ') << run.text;
  // Without wrapping the box does not matter.
  label->enableWordWrapping = false;
  EXPECT_EQ(label->lineCount(), 1);
}

TEST_F(TextTest, LineFeedsStartLinesAndAWordWiderThanTheBoxIsBrokenInside) {
  // Three line feeds make four lines; the empty one between "zwei" and "drei" counts too.
  TextLabel* label = MakeLabel("eins\nzwei\n\ndrei");
  EXPECT_EQ(label->lineCount(), 4);
  label->SetText("Donaudampfschifffahrt");
  const float wide = label->textBounds().size().x;
  // A third of the word's width takes three lines or more. The height of 0 doesn't limit them.
  label->rectSize = {wide / 3.0f, 0.0f};
  EXPECT_GE(label->lineCount(), 3);
  EXPECT_LE(label->textBounds().size().x, wide / 3.0f + kTolerance);
  std::string joined;
  for (const TextRun& run : label->layout().runs())
    joined += run.text;
  // The pieces joined give the word back, so breaking it neither loses letters nor adds a hyphen.
  EXPECT_EQ(joined, "Donaudampfschifffahrt");
}

// A label with a floor fits its box: it wraps between words, then shrinks, and cuts only what
// does not fit at the floor.
TEST_F(TextTest, AFittingLabelWrapsThenShrinksAndCutsOnlyAtItsFloor) {
  // Measures one word and one line at size 1; the boxes below are multiples of these.
  TextLabel* probe = MakeLabel("Einstellungen");
  const float word = probe->textBounds().size().x;  // at size 1
  const float line = probe->textBounds().size().y;
  struct Case {
    const char* text;
    glm::vec2 box;
    float minFontSize;
    float shown;  // 0: smaller than 1, but above the floor
    int lines;
    bool cut;
  };
  // Some cases in numbers: a box 0.8 words wide needs a size near 0.8, above the floor of 0.5. Two
  // words in 1.5 lines of height shrink to about 0.75 and keep two lines, since one line would
  // need a size below 0.6. A box 0.3 words wide would need 0.3, so the text stays at 0.5 and is
  // cut. In the last case a second line at 0.5 would need a height of 1.0, but the box has 0.6.
  const std::vector<Case> cases = {
      {"Einstellungen", {word * 1.2f, line}, 0.5f, 1.0f, 1, false},
      {"Einstellungen", {word * 0.8f, line}, 0.5f, 0.0f, 1, false},
      {"Einstellungen Einstellungen", {word * 1.2f, line * 2.1f}, 0.5f, 1.0f, 2, false},
      {"Einstellungen Einstellungen", {word * 1.2f, line * 1.5f}, 0.5f, 0.0f, 2, false},
      {"Einstellungen", {word * 0.3f, line}, 0.5f, 0.5f, 1, true},
      {"Einstellungen Einstellungen Einstellungen",
       {word * 1.2f, line * 0.6f},
       0.5f,
       0.5f,
       1,
       true},
  };
  for (const Case& c : cases) {
    TextLabel* label = MakeLabel(c.text, c.box);
    label->minFontSize = c.minFontSize;
    SCOPED_TRACE(testing::Message() << c.text << " in " << c.box.x << " x " << c.box.y);
    const float shown = label->shownFontSize();
    if (c.shown > 0.0f) {
      EXPECT_NEAR(shown, c.shown, 1e-4f);
    } else {
      EXPECT_LT(shown, 1.0f);
      EXPECT_GT(shown, c.minFontSize);
      // As large as fits: a little larger would not.
      label->fontSize = shown * 1.02f;
      // The floor rises together with the size, so the label can't shrink back to what fits. The
      // overflow then has to show as a cut, an extra line or too much width.
      label->minFontSize = shown * 1.02f;
      EXPECT_TRUE(label->layout().truncated() || label->lineCount() > c.lines ||
                  label->textBounds().size().x > c.box.x)
          << "a larger size fits as well";
      // Both values go back before the checks below, which are about the label as the case
      // describes it.
      label->fontSize = 1.0f;
      label->minFontSize = c.minFontSize;
    }
    EXPECT_EQ(label->lineCount(), c.lines);
    EXPECT_EQ(label->layout().truncated(), c.cut);
    const TextBounds b = label->textBounds();
    EXPECT_LE(b.size().x, c.box.x + 1e-3f);
    if (c.cut) {
      // A cut text ends in the ellipsis, compared here as the last three bytes of the last run.
      EXPECT_EQ(
          label->layout().runs().back().text.substr(label->layout().runs().back().text.size() - 3),
          TextLayout::kEllipsis);
    } else {
      std::string shownText;
      for (const TextRun& run : label->layout().runs())
        shownText += run.text;
      EXPECT_EQ(shownText.find(TextLayout::kEllipsis), std::string::npos);
    }
  }
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsBox) {
  // The box is centred on the label's position, so it spans -5 to 5 across and -2 to 2 up. Width
  // and height are taken once, as alignment moves the text without resizing it.
  TextLabel* label = MakeLabel("Play", {10.0f, 4.0f});
  const float w = label->textBounds().size().x;
  const float h = label->textBounds().size().y;
  struct Case {
    TextAlignment h;
    VerticalAlignment v;
    // Compared with the bounds' min.x and max.y. Right and Bottom fix the opposite edges, so there
    // the text's size is part of the value: left is 5 - w and top is -2 + h.
    float left, top;
  };
  const std::vector<Case> cases = {
      {TextAlignment::Left, VerticalAlignment::Top, -5.0f, 2.0f},
      {TextAlignment::Center, VerticalAlignment::Middle, -w / 2, h / 2},
      {TextAlignment::Right, VerticalAlignment::Bottom, 5.0f - w, -2.0f + h},
  };
  for (const Case& c : cases) {
    label->alignment = c.h;
    label->verticalAlignment = c.v;
    const TextBounds b = label->textBounds();
    EXPECT_NEAR(b.min.x, c.left, 1e-3f) << static_cast<int>(c.h);
    EXPECT_NEAR(b.max.y, c.top, 1e-3f) << static_cast<int>(c.v);
  }
}

TEST_F(TextTest, MarkupStylesTheTextWithoutBeingShown) {
  TextLabel* label = MakeLabel("Tap <color=#ff0000>here</color> to <b>start</b>");
  std::string shown;
  for (const TextRun& run : label->layout().runs())
    shown += run.text;
  EXPECT_EQ(shown, "Tap here to start");
  const auto& runs = label->layout().runs();
  // The runs are "Tap ", "here", " to " and "start": each change of style starts a new one, and
  // the spaces stay with the plain text.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].text, "here");
  ASSERT_TRUE(runs[1].color.has_value());
  EXPECT_EQ(*runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(runs[3].style.bold);
  // Unknown tags and markup switched off show as written.
  label->SetText("a <wobble> b");
  EXPECT_EQ(label->layout().runs().at(0).text, "a <wobble> b");
  label->SetText("<b>x</b>");
  // The text was set while markup was still on; switching it off has to change the layout without
  // setting the text again.
  label->richText = false;
  EXPECT_EQ(label->layout().runs().at(0).text, "<b>x</b>");
}

// Widths are remembered per text and style: neither style's width stands in for the other's.
TEST_F(TextTest, EachStyleOfATextMeasuresItsOwnWidth) {
  FontLibrary& fonts = FontLibrary::Shared();
  const float regular = fonts.MeasureWidth("Wall Runner", {});
  const float bold = fonts.MeasureWidth("Wall Runner", {true, false});
  EXPECT_GT(bold, regular + 0.05f);
  // Both widths are asked for again after both were measured. If the two styles shared one
  // remembered width, one of these would return the other's.
  EXPECT_EQ(fonts.MeasureWidth("Wall Runner", {}), regular);
  EXPECT_EQ(fonts.MeasureWidth("Wall Runner", {true, false}), bold);
}

TEST_F(TextTest, TextMeshAnchorsItsBlockAndCharacterSizeScalesIt) {
  auto* mesh = CreateGameObject("mesh")->AddComponent<TextMesh>();
  mesh->text = "Zeit\n12:05";
  // Size and block height are taken before characterSize changes, to be compared with half their
  // values at the end.
  const glm::vec2 size = mesh->bounds().size();
  const float blockHeight = mesh->layout().blockHeight();
  EXPECT_NEAR(mesh->bounds().max.y, 0.0f, kTolerance);  // upper left at the origin
  EXPECT_NEAR(mesh->bounds().min.x, 0.0f, kTolerance);
  mesh->anchor = TextAnchor::MiddleCenter;
  EXPECT_NEAR(mesh->bounds().center().y, 0.0f, kTolerance);
  EXPECT_NEAR(mesh->bounds().center().x, 0.0f, kTolerance);
  // With this anchor the block lies up and to the left of the origin, so its lower and right edges
  // are at 0.
  mesh->anchor = TextAnchor::LowerRight;
  EXPECT_NEAR(mesh->bounds().min.y, 0.0f, kTolerance);
  EXPECT_NEAR(mesh->bounds().max.x, 0.0f, kTolerance);
  mesh->characterSize = 0.5f;
  EXPECT_NEAR(mesh->bounds().size().x, size.x * 0.5f, kTolerance);
  EXPECT_NEAR(blockHeight * 0.5f, mesh->bounds().size().y, kTolerance);
}

TEST_F(TextTest, LabelsAndMeshesDrawTheirTextInTheirColourInsideTheirBounds) {
  // A black background, so that pure red and pure green pixels can only come from the two texts.
  Camera* camera = MakeCamera(12.0f, {0, 0, 0, 1});
  TextLabel* label = MakeLabel("Привет");
  label->fontSize = 3.0f;
  label->color = {1, 0, 0, 1};
  label->transform().SetPosition({-10, 5, 0});
  auto* mesh = CreateGameObject("mesh")->AddComponent<TextMesh>();
  mesh->text = "Grüße";
  mesh->characterSize = 3.0f;
  mesh->anchor = TextAnchor::MiddleCenter;
  // The mesh gets its colour from its material, while the label has a colour field of its own.
  mesh->material().SetColor({0, 1, 0, 1});
  mesh->transform().SetPosition({5, -5, 0});
  const Texture2D frame = Frame();

  // Count the lit pixels inside and around each text's bounds (in screen pixels).
  const auto lit = [&](glm::vec2 worldMin, glm::vec2 worldMax, Color32 colour) {
    // Turns the world corners into pixels counted from the lower left, the same way GetPixel
    // counts its rows.
    const glm::vec3 a = camera->WorldToScreenPoint({worldMin, 0});
    const glm::vec3 b = camera->WorldToScreenPoint({worldMax, 0});
    int same = 0;
    // Only pixels of exactly the given colour count, so blended pixels at the edges of the strokes
    // are left out.
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
        same += frame.GetPixel(x, y) == colour;
    }
    return same;
  };
  // The bounds are relative to the component, so its position is added to get world corners.
  for (const auto& [min, max, colour] :
       {std::tuple{glm::vec2(label->transform().position()) + label->textBounds().min,
                   glm::vec2(label->transform().position()) + label->textBounds().max,
                   Color32{255, 0, 0, 255}},
        std::tuple{glm::vec2(mesh->transform().position()) + mesh->bounds().min,
                   glm::vec2(mesh->transform().position()) + mesh->bounds().max,
                   Color32{0, 255, 0, 255}}}) {
    const int inside = lit(min, max, colour);
    EXPECT_GT(inside, 500);  // solid glyph strokes
    // Nothing of the text falls outside its bounds (a margin of half a unit around them).
    EXPECT_EQ(lit(min - glm::vec2(0.5f), max + glm::vec2(0.5f), colour), inside);
  }
}

}  // namespace
}  // namespace lm
