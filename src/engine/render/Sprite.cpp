#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

namespace lm {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit,
                                       glm::vec2 pivot, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  const glm::vec2 size = texture ? glm::vec2(texture->width(), texture->height()) : glm::vec2(0.0f);
  sprite->texture = std::move(texture);
  sprite->rect = {0.0f, 0.0f, size.x, size.y};
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace lm
