#include "engine/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/TextRunCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextMesh.h"

namespace lm {
namespace {

struct Rect {
  float x0, y0, x1, y1;
};

SDL_Color ToSdl(const Color& c) {
  const Color32 p = c.ToColor32();
  return {p.r, p.g, p.b, p.a};
}

// A sprite's region of its picture in SDL's texture coordinates (rows from the top, as the
// pictures are stored): y0 is the coordinate of the region's bottom edge.
Rect RegionOf(const Sprite& sprite) {
  const float tw = static_cast<float>(sprite.texture->width());
  const float th = static_cast<float>(sprite.texture->height());
  return {sprite.rect.x / tw, 1.0f - sprite.rect.y / th, (sprite.rect.x + sprite.rect.z) / tw,
          1.0f - (sprite.rect.y + sprite.rect.w) / th};
}

// A quad from its corners in the object's own units (y up) and its texture coordinates; `uv`
// y0 is the coordinate at the quad's bottom edge.
std::array<SDL_Vertex, 4> Quad(const glm::mat4& m, const Rect& local, const Rect& uv,
                               SDL_Color color) {
  const auto at = [&](float x, float y, float u, float v) {
    const glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
    return SDL_Vertex{{p.x, p.y}, color, {u, v}};
  };
  return {at(local.x0, local.y1, uv.x0, uv.y1), at(local.x1, local.y1, uv.x1, uv.y1),
          at(local.x1, local.y0, uv.x1, uv.y0), at(local.x0, local.y0, uv.x0, uv.y0)};
}

// Whether any of the quad lies inside a viewport of `size` pixels.
bool Overlaps(const std::array<SDL_Vertex, 4>& quad, glm::vec2 size) {
  float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : quad) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  return x1 >= 0.0f && y1 >= 0.0f && x0 <= size.x && y0 <= size.y;
}

// The camera's viewport in SDL's terms (rows from the top).
SDL_Rect ViewportOf(const Camera& camera, glm::ivec2 screen) {
  const glm::vec4 r = camera.pixelRect();
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(screen.y - r.y - r.w)),
          static_cast<int>(std::lround(r.z)), static_cast<int>(std::lround(r.w))};
}

bool Draws(const Camera& camera, const SDL_Rect& viewport) {
  return viewport.w > 0 && viewport.h > 0 && camera.orthographicSize > 0.0f;
}

// Sets the camera's viewport, cleared as the camera says.
bool BeginViewport(const Camera& camera, SDL_Renderer* renderer, glm::ivec2 screen) {
  const SDL_Rect viewport = ViewportOf(camera, screen);
  if (!Draws(camera, viewport)) return false;
  SDL_RenderSetViewport(renderer, &viewport);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const SDL_Color bg = ToSdl(camera.backgroundColor);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderFillRect(renderer, nullptr);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return true;
}

// The part of the world's x-y plane that the viewport shows, two pixels wider on each side than
// drawn; none when the camera looks askew at the plane, which may bring anything into view.
std::optional<RenderRegistry::Area> ViewArea(const Camera& camera, const glm::vec4& pixels) {
  const glm::quat turn = camera.transform().rotation();
  const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
  if (std::abs(forward.x) > 1e-5f || std::abs(forward.y) > 1e-5f) return std::nullopt;
  const float unitsPerPixel = 2.0f * camera.orthographicSize / pixels.w;
  const glm::vec2 half = (0.5f * glm::vec2(pixels.z, pixels.w) + 2.0f) * unitsPerPixel;
  const glm::vec2 centre(camera.transform().position());
  RenderRegistry::Area area{centre, centre};
  for (const glm::vec2 corner :
       {half, -half, glm::vec2(half.x, -half.y), glm::vec2(-half.x, half.y)}) {
    const glm::vec2 p = centre + glm::vec2(turn * glm::vec3(corner, 0.0f));
    area.min = glm::min(area.min, p);
    area.max = glm::max(area.max, p);
  }
  return area;
}

}  // namespace

bool SceneDrawer::ClearsScreen(const Camera& camera, glm::ivec2 screen) {
  const SDL_Rect v = ViewportOf(camera, screen);
  return Draws(camera, v) && camera.clearFlags == CameraClearFlags::SolidColor && v.x <= 0 &&
         v.y <= 0 && v.x + v.w >= screen.x && v.y + v.h >= screen.y;
}

glm::mat4 SceneDrawer::ToViewport(const Camera& camera) {
  const glm::vec4 r = camera.pixelRect();
  const float pixelsPerUnit = r.w / (2.0f * camera.orthographicSize);
  return glm::translate(glm::mat4(1.0f), glm::vec3(r.z * 0.5f, r.w * 0.5f, 0.0f)) *
         glm::scale(glm::mat4(1.0f), glm::vec3(pixelsPerUnit, -pixelsPerUnit, 1.0f)) *
         camera.worldToCameraMatrix();
}

void SceneDrawer::Draw(const Camera& camera, SDL_Renderer* renderer, glm::ivec2 screen,
                       uint64_t frame) {
  frame_ = frame;
  preparing_ = false;
  if (!BeginViewport(camera, renderer, screen)) return;
  const glm::vec4 r = camera.pixelRect();
  const glm::mat4 toViewport = ToViewport(camera);
  viewport_ = {r.z, r.w};
  batch_.Begin(renderer, viewport_, frame);
  FindVisible(camera, camera.worldToCameraMatrix(), ViewArea(camera, r));
  for (const Item& item : items_)
    DrawRenderer(*item.renderer, toViewport);
  batch_.Flush();
}

void SceneDrawer::Prepare(const Camera& camera, const std::vector<Renderer*>& renderers,
                          SDL_Renderer* renderer, glm::ivec2 screen, uint64_t frame) {
  if (!Draws(camera, ViewportOf(camera, screen))) return;
  frame_ = frame;
  preparing_ = true;
  const glm::vec4 r = camera.pixelRect();
  const glm::mat4 toViewport = ToViewport(camera);
  viewport_ = {r.z, r.w};
  batch_.BeginPreparing(renderer, viewport_, frame);
  for (const Renderer* rend : renderers)
    DrawRenderer(*rend, toViewport);
  batch_.Begin(renderer, viewport_, frame);
  preparing_ = false;
}

void SceneDrawer::DrawRenderer(const Renderer& renderer, const glm::mat4& toViewport) {
  const Placement m = toViewport * renderer.transform().localToWorldMatrix();
  if (const auto* s = dynamic_cast<const SpriteRenderer*>(&renderer)) {
    DrawSprite(*s, m);
  } else if (const auto* q = dynamic_cast<const QuadRenderer*>(&renderer)) {
    DrawQuad(*q, m);
  } else if (const auto* t = dynamic_cast<const TextMesh*>(&renderer)) {
    DrawText(t->layout(), t->blockOrigin(), t->characterSize, t->sharedMaterial().color(), m);
  } else if (const auto* l = dynamic_cast<const TextLabel*>(&renderer)) {
    DrawText(l->layout(), l->blockOrigin(), l->shownFontSize(),
             l->color * l->sharedMaterial().color(), m);
  } else if (const auto* p = dynamic_cast<const ParticleSystem*>(&renderer)) {
    DrawParticles(*p, toViewport);
  }
}

void SceneDrawer::FindVisible(const Camera& camera, const glm::mat4& toCamera,
                              const std::optional<RenderRegistry::Area>& area) {
  candidates_.clear();
  items_.clear();
  Engine::Current().renderRegistry().Collect(area, candidates_);
  for (Renderer* rend : candidates_) {
    const GameObject& object = rend->gameObject();
    if (!rend->isActiveAndEnabled() || object.IsDestroyRequested()) continue;
    if (((camera.cullingMask >> object.layer()) & 1u) == 0) continue;
    const float depth = (toCamera * glm::vec4(rend->transform().position(), 1.0f)).z;
    if (depth < camera.nearClipPlane || depth > camera.farClipPlane) continue;
    rend->PrepareDraw();
    items_.push_back({rend, depth, object.creationOrder(), rend->creationOrder()});
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return std::tie(a.objectOrder, a.componentOrder) < std::tie(b.objectOrder, b.componentOrder);
  });
}

void SceneDrawer::DrawSprite(const SpriteRenderer& sr, const Placement& m) {
  const Sprite* sprite = sr.sprite.get();
  if (sprite == nullptr || sprite->pixelsPerUnit <= 0.0f) return;
  const Picture picture = textures_.Get(sprite->texture);
  if (picture.texture == nullptr) return;
  const glm::vec2 size = sprite->worldSize();
  Rect local{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y,
             (1.0f - sprite->pivot.x) * size.x, (1.0f - sprite->pivot.y) * size.y};
  Rect uv = RegionOf(*sprite);
  // Flips mirror the picture about the pivot.
  if (sr.flipX) {
    local = {-local.x1, local.y0, -local.x0, local.y1};
    std::swap(uv.x0, uv.x1);
  }
  if (sr.flipY) {
    local = {local.x0, -local.y1, local.x1, -local.y0};
    std::swap(uv.y0, uv.y1);
  }
  batch_.AddQuad(picture, Quad(m, local, uv, ToSdl(sr.color * sr.sharedMaterial().color())));
}

void SceneDrawer::DrawQuad(const QuadRenderer& quad, const Placement& m) {
  const Material& material = quad.sharedMaterial();
  batch_.AddQuad(
      textures_.Get(material.mainTexture),
      Quad(m, {-0.5f, -0.5f, 0.5f, 0.5f}, {0.0f, 1.0f, 1.0f, 0.0f}, ToSdl(material.color())));
}

void SceneDrawer::DrawParticles(const ParticleSystem& ps, const glm::mat4& toViewport) {
  const Sprite* sprite = ps.sprite.get();
  const Picture picture = sprite != nullptr ? textures_.Get(sprite->texture) : Picture{};
  Rect uv{0.0f, 1.0f, 1.0f, 0.0f};
  float aspect = 1.0f;  // height over width
  if (picture.texture != nullptr && sprite->rect.z > 0.0f) {
    uv = RegionOf(*sprite);
    aspect = sprite->rect.w / sprite->rect.z;
  }
  const Color tint = ps.sharedMaterial().color();
  const float pixelsPerUnit = glm::length(glm::vec2(toViewport[0]));
  for (const Particle& p : ps.particles()) {
    const glm::vec4 c = toViewport * glm::vec4(p.position, 1.0f);
    const float halfW = p.size * 0.5f * pixelsPerUnit;
    const float halfH = halfW * aspect;
    // Already in viewport pixels (y down): the quad is built upright around the centre.
    const Rect local{c.x - halfW, c.y + halfH, c.x + halfW, c.y - halfH};
    batch_.AddQuad(picture, Quad(glm::mat4(1.0f), local, uv, ToSdl(p.color * tint)));
  }
}

void SceneDrawer::DrawText(const TextLayout& layout, glm::vec2 origin, float em, const Color& color,
                           const Placement& m) {
  if (layout.runs().empty() || em <= 0.0f) return;
  // Rasterise at the size the text covers on screen, so it stays crisp at any zoom.
  const float pixelsPerUnit = glm::length(glm::vec2(m[1]));
  const int pixelsPerEm = std::clamp(static_cast<int>(std::lround(em * pixelsPerUnit)), 1,
                                     FontLibrary::kMaxPixelsPerEm);
  const float unitsPerPixel = em / static_cast<float>(pixelsPerEm);
  for (const TextRun& run : layout.runs()) {
    const float left = origin.x + run.x * em;
    const float top = origin.y - static_cast<float>(run.line) * layout.lineStep() * em;
    // A run off the viewport is not rasterised; its line box (with a line's room around it for
    // the glyphs' overhang) tells.
    const float step = layout.lineStep() * em;
    const Rect box{left - step, top - 2.0f * step, left + run.width * em + step, top + step};
    if (!Overlaps(Quad(m, box, {}, {}), viewport_)) continue;
    const TextRunCache::Run drawn = preparing_
                                        ? texts_.Prepare(run.text, run.style, pixelsPerEm, frame_)
                                        : texts_.Get(run.text, run.style, pixelsPerEm, frame_);
    if (drawn.texture == nullptr) continue;
    // As wide as the layout measured it: at a small pixel size the font's rounding would
    // otherwise widen a run past the box it was fitted to.
    const float width = run.width > 0.0f ? run.width * em : drawn.width * unitsPerPixel;
    const Rect local{left, top - static_cast<float>(drawn.height) * unitsPerPixel, left + width,
                     top};
    const Color c = run.color ? *run.color * Color{1, 1, 1, color.a} : color;
    batch_.AddQuad({drawn.texture, drawn.pixels},
                   Quad(m, local, {0.0f, 1.0f, 1.0f, 0.0f}, ToSdl(c)));
  }
}

}  // namespace lm
