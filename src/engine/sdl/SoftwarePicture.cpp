#include "engine/sdl/SoftwarePicture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace lm {
namespace {

bool Across(SoftwarePicture::Axis a) {
  return a == SoftwarePicture::Axis::Down || a == SoftwarePicture::Axis::Up;
}

// The coordinate along `axis` of the screen pixel (x, y) of a copy `width` by `height`.
int Along(SoftwarePicture::Axis axis, int x, int y, int width, int height) {
  switch (axis) {
    case SoftwarePicture::Axis::Right:
      return x;
    case SoftwarePicture::Axis::Left:
      return width - 1 - x;
    case SoftwarePicture::Axis::Down:
      return y;
    case SoftwarePicture::Axis::Up:
      return height - 1 - y;
  }
  return x;
}

bool White(const SDL_Color& c) {
  return (c.r & c.g & c.b & c.a) == 255;
}

// SDL's own colour modulation: each channel times the tint's, over 255, rounded down.
uint32_t Tinted(uint32_t argb, const SDL_Color& t) {
  const auto channel = [&](int shift, uint8_t m) {
    return (((argb >> shift) & 0xffu) * m / 255u) << shift;
  };
  return channel(24, t.a) | channel(16, t.r) | channel(8, t.g) | channel(0, t.b);
}

}  // namespace

bool SoftwarePicture::Look::IsPlain() const {
  return u == Axis::Right && v == Axis::Down && width == region.w && height == region.h &&
         White(tint);
}

bool SoftwarePicture::Look::IsStretchedOnly() const {
  return u == Axis::Right && v == Axis::Down && White(tint);
}

bool operator==(const SoftwarePicture::Look& a, const SoftwarePicture::Look& b) {
  return a.region.x == b.region.x && a.region.y == b.region.y && a.region.w == b.region.w &&
         a.region.h == b.region.h && a.u == b.u && a.v == b.v && a.width == b.width &&
         a.height == b.height && a.tint.r == b.tint.r && a.tint.g == b.tint.g &&
         a.tint.b == b.tint.b && a.tint.a == b.tint.a && a.linear == b.linear;
}

bool SoftwarePicture::IsFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SoftwarePicture::SoftwarePicture(int width, int height, std::unique_ptr<uint32_t[]> argb)
    : width_(width), height_(height), argb_(std::move(argb)) {}

std::unique_ptr<SoftwarePicture> SoftwarePicture::Convert(int width, int height, uint32_t format,
                                                          const void* pixels, int pitch) {
  // Left uninitialised: every pixel is written below.
  std::unique_ptr<uint32_t[]> argb(
      new uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]);
  SDL_ConvertPixels(width, height, format, pixels, pitch, SDL_PIXELFORMAT_ARGB8888, argb.get(),
                    width * 4);
  return std::make_unique<SoftwarePicture>(width, height, std::move(argb));
}

std::unique_ptr<SoftwarePicture> SoftwarePicture::FromRgba(int width, int height,
                                                           const uint8_t* rgba) {
  static_assert(std::endian::native == std::endian::little);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::unique_ptr<uint32_t[]> argb(new uint32_t[count]);
  uint32_t all = 0xFFFFFFFFu;
  for (size_t i = 0; i < count; ++i) {
    uint32_t v;  // read as a number: alpha, blue, green, red from the top byte down
    std::memcpy(&v, rgba + 4 * i, 4);
    argb[i] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
    all &= v;
  }
  auto picture = std::make_unique<SoftwarePicture>(width, height, std::move(argb));
  picture->opaque_ = (all >> 24) == 0xFFu;
  return picture;
}

SoftwarePicture::~SoftwarePicture() {
  for (const Copy& c : copies_) {
    if (c.texture != nullptr) SDL_DestroyTexture(c.texture);
  }
}

size_t SoftwarePicture::copyCount() const {
  return static_cast<size_t>(std::count_if(copies_.begin(), copies_.end(),
                                           [](const Copy& c) { return c.texture != nullptr; }));
}

SoftwarePicture::Copy& SoftwarePicture::Find(const Look& look, uint64_t frame) {
  for (Copy& c : copies_) {
    if (c.look == look) return c;
  }
  return copies_.emplace_back(Copy{look, frame, frame, nullptr, false, false});
}

SDL_Texture* SoftwarePicture::CopyFor(SDL_Renderer* renderer, const Look& look, uint64_t frame) {
  Copy& c = Find(look, frame);
  if (c.texture == nullptr && !c.refused && frame > c.firstFrame) {
    c.texture = Make(renderer, look);
    c.refused = c.texture == nullptr;
  }
  c.lastFrame = frame;
  c.prepared = false;
  return c.texture;
}

void SoftwarePicture::Prepare(SDL_Renderer* renderer, const Look& look, uint64_t frame) {
  Copy& c = Find(look, frame);
  if (c.texture == nullptr && !c.refused) {
    c.texture = Make(renderer, look);
    c.refused = c.texture == nullptr;
  }
  c.lastFrame = frame;
  c.prepared = c.texture != nullptr;
}

void SoftwarePicture::Sweep(uint64_t frame, uint64_t keepFrames) {
  std::erase_if(copies_, [&](const Copy& c) {
    // A look without a copy yet is kept only while it may come back in the next frame.
    const uint64_t keep = c.prepared ? kKeepPreparedFrames : c.texture != nullptr ? keepFrames : 1;
    if (c.lastFrame + keep >= frame) return false;
    if (c.texture != nullptr) SDL_DestroyTexture(c.texture);
    return true;
  });
}

std::unique_ptr<uint32_t[]> SoftwarePicture::Stretched(const Look& look, int width,
                                                       int height) const {
  // Left uninitialised: every pixel is written below.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::unique_ptr<uint32_t[]> out(new uint32_t[count]);
  const SDL_Rect& r = look.region;
  if (width == r.w && height == r.h) {
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = argb_.get() + static_cast<size_t>(r.y + y) * width_ + r.x;
      std::copy(row, row + width, out.get() + static_cast<ptrdiff_t>(y) * width);
    }
    return out;
  }
  // SDL's own stretching, as its renderer would stretch the picture while drawing it.
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb_.get()), width_, height_, 32,
                                         width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.get(), width, height, 32, width * 4,
                                                       SDL_PIXELFORMAT_ARGB8888);
  if (from != nullptr && to != nullptr) {
    SDL_Rect region = r;
    if (look.linear) {
      SDL_SoftStretchLinear(from, &region, to, nullptr);
    } else {
      SDL_SoftStretch(from, &region, to, nullptr);
    }
  } else {
    std::fill(out.get(), out.get() + count, 0u);
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return out;
}

SDL_Texture* SoftwarePicture::Make(SDL_Renderer* renderer, const Look& look) const {
  // Stretched along the picture's own axes first, then turned and mirrored pixel for pixel.
  const int w = look.width;
  const int h = look.height;
  const bool across = Across(look.u);
  const int ownWidth = across ? h : w;
  const int ownHeight = across ? w : h;
  const std::unique_ptr<uint32_t[]> own = Stretched(look, ownWidth, ownHeight);
  // The copy's pixel (x, y) shows the stretched pixel (Along(u), Along(v)), whose index moves by
  // the same steps with every x and every y.
  const auto index = [&](int x, int y) {
    return static_cast<ptrdiff_t>(Along(look.v, x, y, w, h)) * ownWidth + Along(look.u, x, y, w, h);
  };
  const ptrdiff_t first = index(0, 0);
  const ptrdiff_t stepX = index(1, 0) - first;
  const ptrdiff_t stepY = index(0, 1) - first;
  // Upright, each pixel is its own source: the copy is made in place.
  const bool upright = look.u == Axis::Right && look.v == Axis::Down;
  std::unique_ptr<uint32_t[]> turned;
  if (!upright) turned.reset(new uint32_t[static_cast<size_t>(w) * static_cast<size_t>(h)]);
  uint32_t* pixels = upright ? own.get() : turned.get();
  const bool tint = !White(look.tint);
  uint32_t all = 0xFFFFFFFFu;
  for (int y = 0; y < h; ++y) {
    ptrdiff_t from = first + y * stepY;
    uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * w;
    for (int x = 0; x < w; ++x, from += stepX) {
      const uint32_t p = own[from];
      const uint32_t shown = tint ? Tinted(p, look.tint) : p;
      row[x] = shown;
      all &= shown;
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels, w * 4);
  // A copy without a see-through pixel looks the same drawn without blending, at less cost.
  SDL_SetTextureBlendMode(texture, (all >> 24) == 0xFFu ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace lm
