#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Color.h"

namespace lm {

class KTRGameText;
class TextMesh;

// Shows a game text on the text mesh of its object: looks the configured id up, wraps it to a
// line length in characters and shrinks the character size to fit a box.
class KTRText : public Component {
  LM_COMPONENT(KTRText, Component)

 public:
  Ref<KTRGameText> gameText;
  Ref<TextMesh> textMesh;
  std::string textString = "getTextFromID->";
  std::string textIDString;
  Color textColor = Color::White();
  int32_t maxCharWidth = 500;
  bool bindToMaxBoxSizeX = false;
  bool bindToMaxBoxSizeY = false;
  float maxBoxSizeX = 0.0f;
  float maxBoxSizeY = 0.0f;
  float baseCharSize = 1.0f;
  int32_t lineCount = 1;
  bool useSimpleText = false;

  void setText(const std::string& newText);
  void setText(int valueText);
  void setTextColor(const Color& useColor);
  Color getTextColor() const { return textColor; }
  std::string formatValueText(int val) const;
  std::string getGameText(const std::string& textID) const;
  const std::string& getText() const { return textString; }
  const std::string& getTextID() const { return textIDString; }

  // Word wrapping by characters: breaks at spaces so that no line grows past `maxWidth`
  // characters, keeping line feeds of the text; counts the lines into `lines`.
  static std::string WrapWords(const std::string& text, int32_t maxWidth, int32_t& lines);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show(const std::string& text);
  void FitToBox();
};

}  // namespace lm
