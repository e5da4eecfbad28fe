#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lm {

// The renderer's copies of the game's pictures. A picture is uploaded when first drawn and
// again whenever its version() moved on (Texture2D::Apply); copies of pictures that no longer
// exist are freed by Sweep.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null for an empty picture or one the renderer refuses (logged).
  SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
  // A copy of the picture turned by a quarter, anticlockwise or (with `clockwise`) clockwise,
  // for quads that would otherwise be drawn turned: SDL's software renderer samples a turned
  // texture unevenly (one texel twice, another not at all), which shows as steps of a pixel.
  SDL_Texture* GetTurned(const std::shared_ptr<Texture2D>& texture, bool clockwise);
  void Sweep();
  // Frees every copy and draws with another renderer from now on.
  void Reset(SDL_Renderer* renderer);
  size_t size() const { return entries_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> owner;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
  };
  // 0 upright, 1 a quarter anticlockwise, -1 clockwise.
  SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture, Entry& entry, int turn);
  bool Upload(const Texture2D& picture, Entry& entry, int turn);
  void Free(Entry& entry);

  SDL_Renderer* renderer_;
  std::unordered_map<const Texture2D*, Entry> entries_;
  std::map<std::pair<const Texture2D*, int>, Entry> turned_;
  uint64_t uploads_ = 0;
};

}  // namespace lm
