#include "engine/web/PageTextField.h"

#include <cstdlib>

// In web/library.js.
extern "C" {
void lm_text_field_place(float x, float y, float width, float height);
void lm_text_field_open(const char* text, int secure, int autocorrect, int multiline);
void lm_text_field_set(const char* text);
void lm_text_field_close();
char* lm_text_field_take();
int lm_text_field_confirmed();
}

namespace lm {

PageTextField::PageTextField() {
  OnScreenKeyboard::SetTypedThroughPage(true);
}

void PageTextField::Place(glm::vec4 area) {
  lm_text_field_place(area.x, area.y, area.z, area.w);
}

void PageTextField::Open(const std::string& text, const OnScreenKeyboard::Options& options) {
  lm_text_field_open(text.c_str(), options.secure ? 1 : 0, options.autocorrection ? 1 : 0,
                     options.multiline ? 1 : 0);
}

void PageTextField::SetText(const std::string& text) {
  lm_text_field_set(text.c_str());
}

void PageTextField::Close() {
  lm_text_field_close();
}

std::optional<std::string> PageTextField::TakeText() {
  char* value = lm_text_field_take();
  if (value == nullptr) return std::nullopt;
  std::string text(value);
  std::free(value);
  return text;
}

bool PageTextField::TakeConfirm() {
  return lm_text_field_confirmed() != 0;
}

}  // namespace lm
