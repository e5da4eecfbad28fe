#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace lm {

class Texture2D;

// Colours by property name ("_Color" is the main one) and a main texture.
class Material {
 public:
  static constexpr std::string_view kMainColor = "_Color";

  std::shared_ptr<Texture2D> mainTexture;

  Color color() const { return GetColor(kMainColor); }
  void SetColor(const Color& c) { SetColor(kMainColor, c); }
  Color GetColor(std::string_view name) const;  // white when the material has no such colour
  void SetColor(std::string_view name, const Color& c);

 private:
  std::map<std::string, Color, std::less<>> colors_{{"_Color", Color::White()}};
};

}  // namespace lm
