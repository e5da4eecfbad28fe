#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture2D.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/SoftwarePicture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lm {

// The renderer's copies of the game's pictures. A picture is uploaded when first drawn and
// again whenever its version() moved on (Texture2D::Apply); copies of pictures that no longer
// exist are freed by Sweep. On the software renderer each keeps its pixels too, for the copies
// made of its turned, stretched or tinted looks; a draw-only picture keeps no pixels anywhere
// but in its texture (Texture2D::MakeDrawOnly).
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // No texture for an empty picture or one the renderer refuses (logged).
  Picture Get(const std::shared_ptr<Texture2D>& texture);
  // Frees the copies of pictures gone, and the looks of the others not drawn for a while.
  void Sweep(uint64_t frame, uint64_t keepFrames);
  // Frees every copy and draws with another renderer from now on.
  void Reset(SDL_Renderer* renderer);
  size_t size() const { return entries_.size(); }
  // Copies made for looks, over all pictures.
  size_t lookCount() const;
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> owner;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<SoftwarePicture> pixels;  // software renderer only
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    bool opaque = false;  // learnt from the pixels at each upload
  };
  bool Upload(const Texture2D& picture, Entry& entry);
  void Free(Entry& entry);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::unordered_map<const Texture2D*, Entry> entries_;
  uint64_t uploads_ = 0;
};

}  // namespace lm
