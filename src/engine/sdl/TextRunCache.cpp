#include "engine/sdl/TextRunCache.h"

#include <SDL.h>

#include <fmt/format.h>

#include "engine/sdl/FontLibrary.h"

namespace lm {

TextRunCache::~TextRunCache() {
  Reset(nullptr);
}

void TextRunCache::Reset(SDL_Renderer* renderer) {
  for (auto& [key, entry] : runs_) {
    if (entry.run.texture != nullptr) SDL_DestroyTexture(entry.run.texture);
  }
  runs_.clear();
  renderer_ = renderer;
}

TextRunCache::Run TextRunCache::Get(std::string_view text, FontStyle style, int pixelsPerEm,
                                    uint64_t frame) {
  std::string key =
      fmt::format("{}:{}{}:", pixelsPerEm, style.bold ? 'b' : '-', style.italic ? 'i' : '-');
  key += text;
  auto it = runs_.find(key);
  if (it == runs_.end()) {
    Entry entry;
    if (SDL_Surface* surface = FontLibrary::Shared().RenderRun(text, style, pixelsPerEm)) {
      entry.run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.run.width = surface->w;
      entry.run.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.run.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.run.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.run.texture, SDL_ScaleModeLinear);
      }
    }
    it = runs_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame;
  return it->second.run;
}

void TextRunCache::Sweep(uint64_t frame, uint64_t keepFrames) {
  std::erase_if(runs_, [&](auto& item) {
    if (item.second.lastUsed + keepFrames >= frame) return false;
    if (item.second.run.texture != nullptr) SDL_DestroyTexture(item.second.run.texture);
    return true;
  });
}

}  // namespace lm
