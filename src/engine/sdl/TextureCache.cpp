#include "engine/sdl/TextureCache.h"

#include <SDL.h>

#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace lm {

TextureCache::~TextureCache() {
  Reset(nullptr);
}

void TextureCache::Reset(SDL_Renderer* renderer) {
  for (auto& [key, entry] : entries_)
    Free(entry);
  for (auto& [key, entry] : turned_)
    Free(entry);
  entries_.clear();
  turned_.clear();
  renderer_ = renderer;
}

void TextureCache::Free(Entry& entry) {
  if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  return Get(texture, entries_[texture.get()], 0);
}

SDL_Texture* TextureCache::GetTurned(const std::shared_ptr<Texture2D>& texture, bool clockwise) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  const int turn = clockwise ? -1 : 1;
  return Get(texture, turned_[{texture.get(), turn}], turn);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture, Entry& entry, int turn) {
  // A new picture may live where a freed one did: the owner tells them apart.
  if (entry.owner.lock() != texture) {
    Free(entry);
    entry = Entry{texture};
  }
  if (entry.version != texture->version()) {
    entry.version = texture->version();
    if (!Upload(*texture, entry, turn)) Free(entry);
  }
  return entry.texture;
}

namespace {

// The pixels of `picture` turned by a quarter (rows from the bottom up, as in the picture).
std::vector<Color32> Turned(const Texture2D& picture, int turn) {
  const int w = picture.width();
  const int h = picture.height();
  std::vector<Color32> out(picture.pixels().size());
  // The turned picture is h wide and w high.
  for (int y = 0; y < w; ++y) {
    for (int x = 0; x < h; ++x) {
      const int sx = turn > 0 ? y : w - 1 - y;
      const int sy = turn > 0 ? h - 1 - x : x;
      out[static_cast<size_t>(y) * h + x] = picture.pixels()[static_cast<size_t>(sy) * w + sx];
    }
  }
  return out;
}

}  // namespace

bool TextureCache::Upload(const Texture2D& picture, Entry& entry, int turn) {
  const int w = turn == 0 ? picture.width() : picture.height();
  const int h = turn == 0 ? picture.height() : picture.width();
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
  // Rows go up as they are: memory row 0 is the picture's bottom row, and the drawing code
  // maps texture coordinates the same way.
  std::vector<uint32_t> converted(static_cast<size_t>(w) * static_cast<size_t>(h));
  const std::vector<Color32> turned = turn == 0 ? std::vector<Color32>() : Turned(picture, turn);
  const Color32* pixels = turn == 0 ? picture.pixels().data() : turned.data();
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels, w * 4, SDL_PIXELFORMAT_ARGB8888,
                    converted.data(), w * 4);
  SDL_UpdateTexture(entry.texture, nullptr, converted.data(), w * 4);
  ++uploads_;
  return true;
}

void TextureCache::Sweep() {
  const auto sweep = [this](auto& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.owner.expired()) {
        Free(it->second);
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(entries_);
  sweep(turned_);
}

}  // namespace lm
