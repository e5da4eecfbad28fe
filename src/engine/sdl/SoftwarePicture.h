#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lm {

// On SDL's software renderer, a picture's own pixels (ARGB, top row first) kept beside its
// texture, and the copies made of them for the ways the game draws it over and over: turned by
// quarter turns, mirrored, stretched to a size, tinted with a colour. SDL draws such a copy on
// its fast path, a plain 1:1 copy, where drawing the picture itself takes a temporary surface,
// a colour-modulating blitter or the triangle filler on every frame. A copy is made the second
// frame it is asked for, so that a look that changes every frame (a fade, a growing pop-up)
// costs no copies.
class SoftwarePicture {
 public:
  // Which way a screen axis runs through the picture.
  enum class Axis : uint8_t { Right, Left, Down, Up };
  // A drawn look of the picture: its region (texture pixels, rows from the top), where the
  // picture's own x and y axes point on the screen, the size on the screen (pixels), the tint
  // and the filter.
  struct Look {
    SDL_Rect region{};
    Axis u = Axis::Right;
    Axis v = Axis::Down;
    int width = 0;
    int height = 0;
    SDL_Color tint{255, 255, 255, 255};
    bool linear = true;
    // What SDL draws as well by itself: the picture upright, untinted, 1:1.
    bool IsPlain() const;
    // Upright and untinted, at any size: what SDL's own stretching copies as the copy would.
    bool IsStretchedOnly() const;
    friend bool operator==(const Look& a, const Look& b);
  };

  // Whether `renderer` is SDL's software renderer, the one that these copies are for.
  static bool IsFor(SDL_Renderer* renderer);

  // Takes `width` x `height` ARGB pixels, rows top first.
  SoftwarePicture(int width, int height, std::unique_ptr<uint32_t[]> argb);
  // A copy of pixels in SDL's `format`, rows top first and `pitch` bytes apart, made ARGB.
  static std::unique_ptr<SoftwarePicture> Convert(int width, int height, uint32_t format,
                                                  const void* pixels, int pitch);
  // The same from bytes in the order red, green, blue, alpha, which also learns whether every
  // pixel is opaque.
  static std::unique_ptr<SoftwarePicture> FromRgba(int width, int height, const uint8_t* rgba);
  ~SoftwarePicture();
  SoftwarePicture(const SoftwarePicture&) = delete;
  SoftwarePicture& operator=(const SoftwarePicture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const uint32_t* argb() const { return argb_.get(); }
  // Known to have no see-through pixel (and so to look the same copied as blended).
  bool opaque() const { return opaque_; }
  // Copies made ahead of their first showing and not shown yet are kept this many frames (ten
  // minutes at 60 a second), so that a dialog first opened well into a play still finds them.
  static constexpr uint64_t kKeepPreparedFrames = 36000;

  // The copy showing `look`, once it was asked for in an earlier frame too; none before, and
  // none when SDL refuses to make it.
  SDL_Texture* CopyFor(SDL_Renderer* renderer, const Look& look, uint64_t frame);
  // Makes the copy showing `look` now, ahead of the frame that first shows it.
  void Prepare(SDL_Renderer* renderer, const Look& look, uint64_t frame);
  // Frees the copies not asked for in the last `keepFrames` frames (and forgets looks seen once).
  void Sweep(uint64_t frame, uint64_t keepFrames);
  size_t copyCount() const;

 private:
  struct Copy {
    Look look;
    uint64_t firstFrame = 0;
    uint64_t lastFrame = 0;
    SDL_Texture* texture = nullptr;
    bool refused = false;   // SDL could not make it: drawn the slow way
    bool prepared = false;  // made ahead and not asked for since
  };
  Copy& Find(const Look& look, uint64_t frame);
  SDL_Texture* Make(SDL_Renderer* renderer, const Look& look) const;
  std::unique_ptr<uint32_t[]> Stretched(const Look& look, int width, int height) const;

  int width_;
  int height_;
  std::unique_ptr<uint32_t[]> argb_;
  bool opaque_ = false;
  std::vector<Copy> copies_;
};

}  // namespace lm
