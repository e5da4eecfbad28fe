#include "engine/input/KeyboardFollower.h"

#include "engine/input/OnScreenKeyboard.h"
#include "engine/input/PlatformTextField.h"

namespace lm {

void KeyboardFollower::Follow(const InputState& input, int screenHeight, PlatformTextField& field) {
  const std::optional<glm::vec4>& area = input.textArea();
  if (area && area != placed_) {
    field.Place({area->x, static_cast<float>(screenHeight) - area->y - area->w, area->z, area->w});
  }
  placed_ = area;

  const std::shared_ptr<OnScreenKeyboard>& keyboard = input.keyboard();
  const bool active = keyboard && keyboard->active();
  if (!active) {
    if (fieldOpen_) field.Close();
    fieldOpen_ = false;
    open_.reset();
    // What the player did in a closed field has no keyboard to go to.
    field.TakeText();
    field.TakeConfirm();
    return;
  }
  if (!fieldOpen_ || open_.lock() != keyboard) {
    // A new keyboard, after none or straight after another: the field now serves it.
    field.Open(keyboard->text(), keyboard->options());
    fieldOpen_ = true;
    open_ = keyboard;
    agreed_ = keyboard->text();
    return;
  }
  Exchange(*keyboard, field);
}

void KeyboardFollower::Exchange(OnScreenKeyboard& keyboard, PlatformTextField& field) {
  if (std::optional<std::string> typed = field.TakeText(); typed && *typed != agreed_) {
    agreed_ = *typed;
    keyboard.SetText(std::move(*typed));
  } else if (keyboard.text() != agreed_) {
    agreed_ = keyboard.text();
    field.SetText(agreed_);
  }
  if (field.TakeConfirm()) keyboard.Confirm();
}

}  // namespace lm
