#include "content/templates/TemplateBuilder.h"

#include <string>

#include "content/ArtLibrary.h"
#include "content/templates/Colours.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/RichTextHelper.h"

namespace lm {

GameObject* TemplateBuilder::Part(const char* name, Transform* parent, const Style& style,
                                  glm::vec3 at) {
  GameObject* o = parent == nullptr ? CreateTemplate(name) : CreateGameObject(name, parent);
  o->SetLayer(style.layer);
  o->transform().SetLocalPosition(at);
  return o;
}

SpriteRenderer* TemplateBuilder::Picture(GameObject& o, std::string_view art, const Style& style,
                                         int above, float drawnScale) {
  auto* sr = o.AddComponent<SpriteRenderer>();
  sr->sprite = ArtLibrary::Get(art, style.pixelsPerUnit * drawnScale);
  sr->sortingOrder = style.sortingOrder + above;
  return sr;
}

TextLabel* TemplateBuilder::Label(GameObject& o, const Style& style, int above, float fontSize,
                                  glm::vec2 box) {
  auto* label = o.AddComponent<TextLabel>();
  label->fontSize = fontSize;
  label->color = Colours::kInk;
  label->alignment = TextAlignment::Center;
  label->verticalAlignment = VerticalAlignment::Middle;
  label->rectSize = box;
  // A label with a box fits it: it shrinks rather than spill out, and breaks between words.
  if (box.x > 0.0f) label->minFontSize = fontSize * kSmallestFontShare;
  label->sortingOrder = style.sortingOrder + above;
  return label;
}

void TemplateBuilder::ShowGameText(TextLabel& label, std::string_view textId) {
  auto* helper = label.gameObject().AddComponent<RichTextHelper>();
  helper->text = &label;
  helper->textString = "getTextFromID->" + std::string(textId);
}

}  // namespace lm
