#include "framework/services/KTRText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/text/TextMesh.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"

namespace lm {
namespace {

// Characters, not bytes: a Cyrillic letter counts once.
int32_t CharLength(const std::string& s) {
  return static_cast<int32_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t pos = text.find(' '); pos != std::string::npos; pos = text.find(' ', start)) {
    words.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  words.push_back(text.substr(start));
  return words;
}

std::string RemoveAll(std::string text, const std::string& part) {
  if (part.empty()) return text;
  for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos)) {
    text.erase(pos, part.size());
  }
  return text;
}

}  // namespace

void KTRText::Awake() {
  textIDString = textString;
  textMesh = GetComponent<TextMesh>();
  if (!textMesh) {
    Debug::LogWarning(
        "ERROR: KTRText script applied to object without a TextMesh component, object name: " +
        name());
    return;
  }
  gameText = Global::gameText;
  setTextColor(textColor);
  baseCharSize = textMesh->characterSize;
  if (!textString.empty() && gameText) setText(textString);
}

void KTRText::Start() {
  if (gameText || !textMesh) return;
  gameText = Global::gameText;
  if (!gameText) {
    Debug::LogWarning("ERROR: No KTRGameText object found: text name -> " + name());
    return;
  }
  if (!textString.empty()) setText(textString);
}

std::string KTRText::WrapWords(const std::string& text, int32_t maxWidth, int32_t& lines) {
  std::string result;
  std::string line;
  int32_t length = 0;
  lines = 1;
  for (const std::string& word : SplitAtSpaces(text)) {
    const std::string joiner = line.empty() ? "" : " ";
    std::string head = word;
    std::optional<std::string> tail;
    if (const size_t feed = word.find('\n'); feed != std::string::npos) {
      head = word.substr(0, feed);
      tail = RemoveAll(word, head + "\n");
    }
    const int32_t headLength = CharLength(head);
    if (length + CharLength(joiner) + headLength <= maxWidth) {
      result += joiner + head;
      line += joiner + head;
      length += CharLength(joiner) + headLength;
    } else {
      ++lines;
      result += "\n" + head;
      line = head;
      length = headLength;
    }
    if (tail) {
      ++lines;
      result += "\n" + *tail;
      line = *tail;
      length = CharLength(*tail);
    }
  }
  return result;
}

void KTRText::setText(const std::string& newText) {
  if (!textMesh) return;
  textMesh->characterSize = baseCharSize;
  if (useSimpleText) {
    Show(newText);
    return;
  }
  const std::string looked = gameText ? gameText->getText(newText) : newText;
  Show(WrapWords(looked, maxCharWidth, lineCount));
  FitToBox();
}

void KTRText::setText(int valueText) {
  if (useSimpleText) {
    setText(std::to_string(valueText));
  } else {
    setText(formatValueText(valueText));
  }
}

void KTRText::Show(const std::string& text) {
  textMesh->text = text;
  textString = text;
}

// The character size shrinks (never grows) so that the text's world extent fits the box.
void KTRText::FitToBox() {
  const glm::vec2 size = textMesh->bounds().size();
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  const float w = size.x * scale.x;
  const float h = size.y * scale.y;
  float factor = 1.0f;
  if (bindToMaxBoxSizeX && w > 0.0f) factor = std::min(factor, maxBoxSizeX / w);
  if (bindToMaxBoxSizeY && h > 0.0f) factor = std::min(factor, maxBoxSizeY / h);
  textMesh->characterSize = baseCharSize * factor;
}

void KTRText::setTextColor(const Color& useColor) {
  textColor = useColor;
  if (textMesh) textMesh->material().SetColor(useColor);
}

std::string KTRText::formatValueText(int val) const {
  return KTRGameText::GroupDigits(val, gameText ? gameText->getNumSeparator() : "");
}

std::string KTRText::getGameText(const std::string& textID) const {
  return gameText ? gameText->getText(textID) : textID;
}

}  // namespace lm
