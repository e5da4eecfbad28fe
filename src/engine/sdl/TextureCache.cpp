#include "engine/sdl/TextureCache.h"

#include <SDL.h>

#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace lm {

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), software_(SoftwarePicture::IsFor(renderer)) {}

TextureCache::~TextureCache() {
  Reset(nullptr);
}

void TextureCache::Reset(SDL_Renderer* renderer) {
  for (auto& [key, entry] : entries_)
    Free(entry);
  entries_.clear();
  renderer_ = renderer;
  software_ = SoftwarePicture::IsFor(renderer);
}

void TextureCache::Free(Entry& entry) {
  entry.pixels.reset();
  if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
}

size_t TextureCache::lookCount() const {
  size_t n = 0;
  for (const auto& [key, entry] : entries_)
    n += entry.pixels ? entry.pixels->copyCount() : 0;
  return n;
}

Picture TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
  Entry& entry = entries_[texture.get()];
  // A new picture may live where a freed one did: the owner tells them apart.
  if (entry.owner.lock() != texture) {
    Free(entry);
    entry = Entry{};
    entry.owner = texture;
  }
  if (entry.version != texture->version()) {
    entry.version = texture->version();
    if (!Upload(*texture, entry)) Free(entry);
    if (texture->drawOnly()) texture->ReleasePixels();
  }
  return {entry.texture, entry.pixels.get(), entry.opaque};
}

bool TextureCache::Upload(const Texture2D& picture, Entry& entry) {
  const int w = picture.width();
  const int h = picture.height();
  // A draw-only picture whose pixels went with an earlier renderer's copy.
  if (picture.pixels().empty()) return false;
  if (entry.texture == nullptr || entry.width != w || entry.height != h) {
    Free(entry);
    entry.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (entry.texture == nullptr) {
      Debug::LogError(fmt::format("A {}x{} picture cannot be drawn: {}", w, h, SDL_GetError()));
      return false;
    }
    entry.width = w;
    entry.height = h;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(entry.texture, picture.filterMode == FilterMode::Point
                                             ? SDL_ScaleModeNearest
                                             : SDL_ScaleModeLinear);
  // Rows go up as they are, top first, as SDL draws them: an upright sprite is a plain copy.
  // The software renderer keeps the converted pixels beside the texture; copies of the old
  // pixels' looks go with them.
  std::unique_ptr<SoftwarePicture> converted =
      SoftwarePicture::FromRgba(w, h, reinterpret_cast<const uint8_t*>(picture.pixels().data()));
  SDL_UpdateTexture(entry.texture, nullptr, converted->argb(), w * 4);
  entry.opaque = converted->opaque();
  // A draw-only picture is made at the size it is shown, so it needs no copies for its looks.
  if (software_ && !picture.drawOnly()) entry.pixels = std::move(converted);
  ++uploads_;
  return true;
}

void TextureCache::Sweep(uint64_t frame, uint64_t keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      if (it->second.pixels) it->second.pixels->Sweep(frame, keepFrames);
      ++it;
    }
  }
}

}  // namespace lm
