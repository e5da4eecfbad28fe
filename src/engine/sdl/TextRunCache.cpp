#include "engine/sdl/TextRunCache.h"

#include <SDL.h>

#include <vector>

#include <fmt/format.h>

#include "engine/sdl/FontLibrary.h"

namespace lm {

TextRunCache::TextRunCache(SDL_Renderer* renderer)
    : renderer_(renderer), software_(SoftwarePicture::IsFor(renderer)) {}

TextRunCache::~TextRunCache() {
  Reset(nullptr);
}

void TextRunCache::Reset(SDL_Renderer* renderer) {
  for (auto& [key, entry] : runs_) {
    entry.pixels.reset();
    if (entry.run.texture != nullptr) SDL_DestroyTexture(entry.run.texture);
  }
  runs_.clear();
  renderer_ = renderer;
  software_ = SoftwarePicture::IsFor(renderer);
}

TextRunCache::Run TextRunCache::Get(std::string_view text, FontStyle style, int pixelsPerEm,
                                    uint64_t frame) {
  Entry& entry = Find(text, style, pixelsPerEm, frame);
  entry.prepared = false;
  return entry.run;
}

TextRunCache::Run TextRunCache::Prepare(std::string_view text, FontStyle style, int pixelsPerEm,
                                        uint64_t frame) {
  Entry& entry = Find(text, style, pixelsPerEm, frame);
  entry.prepared = true;
  return entry.run;
}

TextRunCache::Entry& TextRunCache::Find(std::string_view text, FontStyle style, int pixelsPerEm,
                                        uint64_t frame) {
  // Runs drawn before the whole fonts came may show boxes for letters that now have glyphs.
  if (const uint64_t faces = FontLibrary::Shared().facesVersion(); faces != facesVersion_) {
    Reset(renderer_);
    facesVersion_ = faces;
  }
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
      if (entry.run.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.run.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.run.texture, SDL_ScaleModeLinear);
        if (software_) {
          entry.pixels = SoftwarePicture::Convert(surface->w, surface->h, surface->format->format,
                                                  surface->pixels, surface->pitch);
          entry.run.pixels = entry.pixels.get();
        }
      }
      SDL_FreeSurface(surface);
    }
    it = runs_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastUsed = frame;
  return it->second;
}

void TextRunCache::Sweep(uint64_t frame, uint64_t keepFrames) {
  for (auto it = runs_.begin(); it != runs_.end();) {
    Entry& entry = it->second;
    const uint64_t keep = entry.prepared ? SoftwarePicture::kKeepPreparedFrames : keepFrames;
    if (entry.lastUsed + keep >= frame) {
      if (entry.pixels) entry.pixels->Sweep(frame, keepFrames);
      ++it;
      continue;
    }
    entry.pixels.reset();
    if (entry.run.texture != nullptr) SDL_DestroyTexture(entry.run.texture);
    it = runs_.erase(it);
  }
}

}  // namespace lm
