#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sdl/SoftwarePicture.h"
#include "engine/text/FontStyle.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lm {

// Rasterised runs of text (white, with alpha; tinted when drawn), kept while they are drawn:
// a run that was not drawn for a while is freed, so changing texts do not pile up. On the
// software renderer a run keeps its pixels too, for its tinted copies.
class TextRunCache {
 public:
  struct Run {
    SDL_Texture* texture = nullptr;
    SoftwarePicture* pixels = nullptr;
    int width = 0;
    int height = 0;
  };

  explicit TextRunCache(SDL_Renderer* renderer);
  ~TextRunCache();
  TextRunCache(const TextRunCache&) = delete;
  TextRunCache& operator=(const TextRunCache&) = delete;

  Run Get(std::string_view text, FontStyle style, int pixelsPerEm, uint64_t frame);
  // The same ahead of the run's first showing: it is kept as long as prepared copies are.
  Run Prepare(std::string_view text, FontStyle style, int pixelsPerEm, uint64_t frame);
  // Frees the runs not drawn in the last `keepFrames` frames.
  void Sweep(uint64_t frame, uint64_t keepFrames);
  void Reset(SDL_Renderer* renderer);
  size_t size() const { return runs_.size(); }

 private:
  struct Entry {
    Run run;
    std::unique_ptr<SoftwarePicture> pixels;
    uint64_t lastUsed = 0;
    bool prepared = false;  // made ahead and not drawn since
  };
  Entry& Find(std::string_view text, FontStyle style, int pixelsPerEm, uint64_t frame);
  SDL_Renderer* renderer_;
  bool software_ = false;
  uint64_t facesVersion_ = 0;  // the font library's when the runs were drawn
  std::unordered_map<std::string, Entry> runs_;
};

}  // namespace lm
