#include "engine/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/sdl/SoftwarePicture.h"

namespace lm {
namespace {

// Fill pictures not used in so many frames are let go.
constexpr uint64_t kKeepFillFrames = 120;

bool Near(float a, float b) {
  return std::abs(a - b) < 1e-3f;
}

// Every edge runs along x or y, whatever quarter turn the quad has (turns come with rounding
// errors far below a pixel).
bool Upright(const std::array<SDL_Vertex, 4>& c) {
  const auto& [p0, p1, p2, p3] =
      std::array{c[0].position, c[1].position, c[2].position, c[3].position};
  const bool edgesAlong =
      Near(p0.x, p3.x) && Near(p1.x, p2.x) && Near(p0.y, p1.y) && Near(p2.y, p3.y);
  const bool edgesAcross =
      Near(p0.x, p1.x) && Near(p2.x, p3.x) && Near(p0.y, p3.y) && Near(p1.y, p2.y);
  return edgesAlong || edgesAcross;
}

bool OneColour(const std::array<SDL_Vertex, 4>& c) {
  const auto same = [&](const SDL_Vertex& v) {
    return v.color.r == c[0].color.r && v.color.g == c[0].color.g && v.color.b == c[0].color.b &&
           v.color.a == c[0].color.a;
  };
  return same(c[1]) && same(c[2]) && same(c[3]);
}

bool OpaqueColours(const std::array<SDL_Vertex, 4>& c) {
  return (c[0].color.a & c[1].color.a & c[2].color.a & c[3].color.a) == 255;
}

// A texture coordinate that falls on a whole pixel, as that pixel.
std::optional<int> WholePixel(float coordinate, int size) {
  const float pixels = coordinate * static_cast<float>(size);
  const float whole = std::round(pixels);
  if (std::abs(pixels - whole) > 1e-3f) return std::nullopt;
  return static_cast<int>(whole);
}

// How an upright quad shows its picture: the region its corners' coordinates name and where the
// picture's axes point on the screen. None when the coordinates do not name a region of whole
// pixels along the quad's edges.
std::optional<SoftwarePicture::Look> LookOf(const std::array<SDL_Vertex, 4>& corners,
                                            const SDL_Rect& onScreen, int width, int height) {
  using Axis = SoftwarePicture::Axis;
  const SDL_Vertex* topLeft = nullptr;
  const SDL_Vertex* topRight = nullptr;
  const SDL_Vertex* bottomLeft = nullptr;
  for (const SDL_Vertex& v : corners) {
    const bool left = v.position.x == static_cast<float>(onScreen.x);
    const bool top = v.position.y == static_cast<float>(onScreen.y);
    if (left && top) topLeft = &v;
    if (!left && top) topRight = &v;
    if (left && !top) bottomLeft = &v;
  }
  if (topLeft == nullptr || topRight == nullptr || bottomLeft == nullptr) return std::nullopt;
  const SDL_FPoint o = topLeft->tex_coord;
  const SDL_FPoint alongX{topRight->tex_coord.x - o.x, topRight->tex_coord.y - o.y};
  const SDL_FPoint alongY{bottomLeft->tex_coord.x - o.x, bottomLeft->tex_coord.y - o.y};
  SoftwarePicture::Look look;
  if (alongX.y == 0.0f && alongY.x == 0.0f && alongX.x != 0.0f && alongY.y != 0.0f) {
    look.u = alongX.x > 0.0f ? Axis::Right : Axis::Left;
    look.v = alongY.y > 0.0f ? Axis::Down : Axis::Up;
  } else if (alongX.x == 0.0f && alongY.y == 0.0f && alongX.y != 0.0f && alongY.x != 0.0f) {
    look.u = alongY.x > 0.0f ? Axis::Down : Axis::Up;
    look.v = alongX.y > 0.0f ? Axis::Right : Axis::Left;
  } else {
    return std::nullopt;
  }
  const float u0 = std::min({o.x, o.x + alongX.x, o.x + alongY.x});
  const float u1 = std::max({o.x, o.x + alongX.x, o.x + alongY.x});
  const float v0 = std::min({o.y, o.y + alongX.y, o.y + alongY.y});
  const float v1 = std::max({o.y, o.y + alongX.y, o.y + alongY.y});
  const auto x0 = WholePixel(u0, width);
  const auto x1 = WholePixel(u1, width);
  const auto y0 = WholePixel(v0, height);
  const auto y1 = WholePixel(v1, height);
  if (!x0 || !x1 || !y0 || !y1 || *x0 < 0 || *y0 < 0 || *x1 > width || *y1 > height)
    return std::nullopt;
  look.region = {*x0, *y0, *x1 - *x0, *y1 - *y0};
  look.width = onScreen.w;
  look.height = onScreen.h;
  const SDL_Color& c = topLeft->color;
  look.tint = c;
  return look;
}

}  // namespace

GeometryBatch::~GeometryBatch() {
  Reset();
}

void GeometryBatch::Reset() {
  vertices_.clear();
  indices_.clear();
  for (const Fill& f : fills_)
    SDL_DestroyTexture(f.texture);
  fills_.clear();
  renderer_ = nullptr;
  texture_ = nullptr;
}

void GeometryBatch::Begin(SDL_Renderer* renderer, glm::vec2 viewportSize, uint64_t frame) {
  Flush();
  if (renderer != renderer_) {
    Reset();
    software_ = SoftwarePicture::IsFor(renderer);
  }
  renderer_ = renderer;
  viewport_ = viewportSize;
  frame_ = frame;
  preparing_ = false;
  // A fill picture is as large as the screen: one not used for a while (a fade that ended) goes.
  std::erase_if(fills_, [&](const Fill& f) {
    if (f.lastFrame + kKeepFillFrames >= frame) return false;
    SDL_DestroyTexture(f.texture);
    return true;
  });
}

void GeometryBatch::BeginPreparing(SDL_Renderer* renderer, glm::vec2 viewportSize, uint64_t frame) {
  Begin(renderer, viewportSize, frame);
  preparing_ = true;
}

void GeometryBatch::AddQuad(const Picture& picture, std::array<SDL_Vertex, 4> corners) {
  // An upright quad goes on whole pixels: its edges stay crisp, neighbours meet without a seam
  // whichever way they are turned, and a picture made at the screen's resolution is copied
  // pixel for pixel (SDL's fast path).
  const bool upright = Upright(corners);
  if (upright) {
    for (SDL_Vertex& v : corners)
      v.position = {std::round(v.position.x), std::round(v.position.y)};
  }
  float minX = corners[0].position.x;
  float maxX = minX;
  float minY = corners[0].position.y;
  float maxY = minY;
  for (const SDL_Vertex& v : corners) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  if (maxX <= 0.0f || maxY <= 0.0f || minX >= viewport_.x || minY >= viewport_.y) return;
  if (upright) {
    const SDL_Rect onScreen{static_cast<int>(minX), static_cast<int>(minY),
                            static_cast<int>(maxX - minX), static_cast<int>(maxY - minY)};
    if (onScreen.w == 0 || onScreen.h == 0) return;
    if (preparing_) {
      if (picture.pixels != nullptr) PrepareCopy(picture, corners, onScreen);
      return;
    }
    if (picture.pixels != nullptr && DrawAsCopy(picture, corners, onScreen)) return;
    if (picture.texture == nullptr && OneColour(corners)) {
      FillRect(onScreen, corners[0].color);
      return;
    }
  }
  const bool blend = !(picture.opaque && OpaqueColours(corners));
  if (preparing_) return;
  if (picture.texture != texture_ || blend != blend_) {
    Flush();
    texture_ = picture.texture;
    blend_ = blend;
  }
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), corners.begin(), corners.end());
  for (const int i : {0, 1, 2, 0, 2, 3})
    indices_.push_back(base + i);
}

void GeometryBatch::FillRect(const SDL_Rect& onScreen, SDL_Color colour) {
  const SDL_Rect viewport{0, 0, static_cast<int>(viewport_.x), static_cast<int>(viewport_.y)};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&onScreen, &viewport, &visible)) return;
  Flush();
  if (software_ && colour.a < 255) {
    if (SDL_Texture* picture = FillPicture(colour, {visible.w, visible.h})) {
      SDL_SetTextureAlphaMod(picture, colour.a);
      const SDL_Rect from{0, 0, visible.w, visible.h};
      SDL_RenderCopy(renderer_, picture, &from, &visible);
      return;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer_, &visible);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* GeometryBatch::FillPicture(SDL_Color colour, glm::ivec2 size) {
  constexpr size_t kMaxFills = 4;
  const auto same = [&](const Fill& f) {
    return f.colour.r == colour.r && f.colour.g == colour.g && f.colour.b == colour.b;
  };
  auto it = std::find_if(fills_.begin(), fills_.end(), same);
  if (it != fills_.end() && it->size.x >= size.x && it->size.y >= size.y) {
    it->lastFrame = frame_;
    return it->texture;
  }
  if (it != fills_.end()) {
    size = glm::max(size, it->size);
  } else if (fills_.size() < kMaxFills) {
    it = fills_.emplace(fills_.end());
  } else {
    it = std::min_element(fills_.begin(), fills_.end(),
                          [](const Fill& a, const Fill& b) { return a.lastFrame < b.lastFrame; });
  }
  if (it->texture != nullptr) SDL_DestroyTexture(it->texture);
  *it = {};
  // Without an alpha channel and with one alpha for the whole copy, SDL blends it on its fast
  // path.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STATIC, size.x, size.y);
  if (texture == nullptr) {
    fills_.erase(it);
    return nullptr;
  }
  const uint32_t pixel = (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
  const std::vector<uint32_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y),
                                     pixel);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), size.x * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  *it = {texture, colour, size, frame_};
  return texture;
}

void GeometryBatch::PrepareCopy(const Picture& picture, const std::array<SDL_Vertex, 4>& corners,
                                const SDL_Rect& onScreen) {
  std::optional<SoftwarePicture::Look> look =
      LookOf(corners, onScreen, picture.pixels->width(), picture.pixels->height());
  if (!look || look->IsPlain()) return;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(picture.texture, &mode);
  look->linear = mode != SDL_ScaleModeNearest;
  picture.pixels->Prepare(renderer_, *look, frame_);
}

bool GeometryBatch::DrawAsCopy(const Picture& picture, const std::array<SDL_Vertex, 4>& corners,
                               const SDL_Rect& onScreen) {
  std::optional<SoftwarePicture::Look> look =
      LookOf(corners, onScreen, picture.pixels->width(), picture.pixels->height());
  if (!look || look->IsPlain()) return false;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(picture.texture, &mode);
  look->linear = mode != SDL_ScaleModeNearest;
  SDL_Texture* copy = picture.pixels->CopyFor(renderer_, *look, frame_);
  if (copy == nullptr) {
    // Before there is a copy, a look that is only stretched goes through SDL's own stretching,
    // the same the copy is made with, which is many times faster than the triangle filler.
    if (!look->IsStretchedOnly()) return false;
    Flush();
    // An opaque picture looks the same copied as blended, and SDL stretches it straight onto
    // the screen then, where blending takes a stretched copy first.
    if (picture.pixels->opaque()) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, picture.texture, &look->region, &onScreen);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return true;
  }
  Flush();
  SDL_RenderCopy(renderer_, copy, nullptr, &onScreen);
  return true;
}

void GeometryBatch::Flush() {
  if (!indices_.empty() && renderer_ != nullptr) {
    // SDL takes the texture's blend mode when the call is made.
    if (texture_ != nullptr && !blend_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    if (texture_ != nullptr && !blend_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace lm
