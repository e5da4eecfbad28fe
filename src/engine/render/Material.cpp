#include "engine/render/Material.h"

namespace lm {

Color Material::GetColor(std::string_view name) const {
  const auto it = colors_.find(name);
  return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view name, const Color& c) {
  colors_.insert_or_assign(std::string(name), c);
}

}  // namespace lm
