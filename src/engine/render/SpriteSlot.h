#pragma once

#include <memory>
#include <utility>

#include "engine/render/Renderer.h"

namespace lm {

struct Sprite;

// The sprite a renderer shows. It reads like a std::shared_ptr<Sprite>; putting another sprite
// in tells the renderer, whose area on screen follows its sprite. A sprite is not changed once
// it is shown: a new look is a new sprite, and it replaces the one a preparer was to put in.
class SpriteSlot {
 public:
  explicit SpriteSlot(Renderer& owner) : owner_(owner) {}
  // The other slot's sprite, for a copy of a renderer.
  SpriteSlot(Renderer& owner, const SpriteSlot& other) : owner_(owner), sprite_(other.sprite_) {}
  SpriteSlot(const SpriteSlot&) = delete;

  SpriteSlot& operator=(std::shared_ptr<Sprite> sprite) {
    owner_.ForgetPreparer();
    if (sprite != sprite_) {
      sprite_ = std::move(sprite);
      owner_.BoundsChanged();
    }
    return *this;
  }
  SpriteSlot& operator=(const SpriteSlot& other) { return *this = other.sprite_; }

  operator const std::shared_ptr<Sprite>&() const { return sprite_; }
  Sprite* get() const { return sprite_.get(); }
  Sprite* operator->() const { return sprite_.get(); }
  explicit operator bool() const { return sprite_ != nullptr; }
  friend bool operator==(const SpriteSlot& slot, const std::shared_ptr<Sprite>& sprite) {
    return slot.sprite_ == sprite;
  }

 private:
  Renderer& owner_;
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace lm
