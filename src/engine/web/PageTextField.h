#pragma once

#include "engine/input/PlatformTextField.h"

namespace lm {

// The page's input element as the platform's text field (web/library.js): it lies over the
// game's field while a keyboard is open, so that a tap on the field lands on it and focuses it
// (phones show their keyboard only for a focus that comes from a tap), and its value, with all
// the player types, pastes or composes there, is the keyboard's text. Made once a page starts:
// from then on every text field types through it, with a desktop's keyboard too.
class PageTextField : public PlatformTextField {
 public:
  PageTextField();

  void Place(glm::vec4 area) override;
  void Open(const std::string& text, const OnScreenKeyboard::Options& options) override;
  void SetText(const std::string& text) override;
  void Close() override;
  std::optional<std::string> TakeText() override;
  bool TakeConfirm() override;
};

}  // namespace lm
