#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/OnScreenKeyboard.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/routines/Routine.h"
#include "engine/text/TextLabel.h"
#include "framework/services/KTRAudioTransmitter.h"

namespace lm {

class GameObject;

// A text field drawn as a label. A tap starts text entry: on a phone (and in a page) it opens
// the on-screen keyboard and mirrors its text every frame, on a desktop it takes the characters
// typed on the keyboard; meanwhile a bar cursor blinks after the text, with what an input method
// composes before it, and the field tells the engine where it is on screen. Control characters
// such as tabs are never taken; text past the length limit is cut, keeping the characters that
// fit. A field without line breaks keeps to one line: when its text is wider than the label's
// box it shows the part that fits, its end (where the cursor is) while typing, else its start;
// and Enter (the keyboard's confirm key on a phone, which also closes it) submits it.
// A `hint` label, if any, shows while the field is empty, also when entry starts at once.
class InputTextBox : public Component {
  LM_COMPONENT(InputTextBox, Component)

 public:
  // Shows the text (or one "*" per character) and the cursor.
  Ref<TextLabel> textInput;
  // Says what to do with the empty field ("Tap here to type"); none: no hint.
  Ref<TextLabel> hint;
  // The box's collider; the box's own logic does not read it.
  Ref<Collider> inputCollider;
  // Follows the input relay's active state; taps are ignored while it is false.
  bool isInputActive = true;
  bool isInputingText = false;
  // The keyboard opened for this box (phones only).
  std::shared_ptr<OnScreenKeyboard> keyboard;
  std::string sInputText;
  // The longest text accepted, in UTF-16 code units.
  int charMaxLength = std::numeric_limits<int>::max();
  bool hideCharacters = false;
  // Line breaks typed on a desktop keyboard.
  bool allowNewLine = true;
  bool allowSpace = true;
  // Played when the box is tapped.
  Ref<KTRAudioTransmitter> audioEffect;
  // When set, a tap is reported to it ("OnInputTextBoxInputUp") instead of starting entry.
  Ref<GameObject> onInputCallObj;
  // Told of Enter on a field without line breaks ("OnInputTextBoxSubmit", with the box).
  Ref<GameObject> onSubmitCallObj;

  static void DeclareMessages(MessageTable::Builder<InputTextBox>& m) {
    m.Add("OnInputUpReceived", &InputTextBox::OnInputUpReceived);
    m.Add("OnInputActiveStateChange", &InputTextBox::OnInputActiveStateChange);
  }

  void OnInputUpReceived(bool didHit);
  void OnInputActiveStateChange(bool state) { isInputActive = state; }

  void InitText(const std::string& text);
  const std::string& GetText() const { return sInputText; }
  bool GetIsInputingText() const { return isInputingText; }
  // Whether the last change of the text was cut at the length limit (a paste, or typing into a
  // full field); the next change that fits, or InitText, clears it.
  bool WasCut() const { return wasCut_; }
  // The box's place on screen (x, y, width, height in pixels from the lower-left corner): its
  // collider as the camera that draws it last shows it; none without either.
  std::optional<glm::vec4> ScreenArea() const;
  void StartTextInput();
  void StopTextInput();

 protected:
  // Entry ends with the box (a hidden dialog, an unloaded scene): the keyboard closes with it.
  void OnDisable() override;

 private:
  // What the label shows for `text`.
  std::string DisplayedForm(const std::string& text) const;
  // The displayed text, and the cursor after it while `cursor`; on one line, the part that
  // fits the box (its end while `typing`).
  void ShowOnLabel(const std::string& shown, bool typing = false, bool cursor = false);
  // A frame's typing: the text it leaves, whether Enter was among it on a field without line
  // breaks, and whether characters were left out at the limit.
  struct Typing {
    std::string text;
    bool enter = false;
    bool cut = false;
  };

  void Submit();
  void ShowHint();
  // Phones and pages type through the on-screen keyboard, desktops on their keys.
  static bool TypesThroughKeyboard();
  bool KeyboardIsOpen() const;
  void OpenKeyboard();
  // This step's text from the keyboard, cleaned and cut to the limit (and so is the keyboard's).
  Typing KeyboardCandidate();
  // The text with this frame's typed characters applied in order, each while it fits.
  Typing TypedCandidate() const;
  bool Fits(const std::string& candidate) const;
  void Apply(const Typing& typing);
  Routine UpdateInputText();

  bool wasCut_ = false;
};

}  // namespace lm
