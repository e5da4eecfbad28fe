#include "content/pieces/PieceTemplates.h"

#include <cmath>
#include <string>

#include "content/ArtLibrary.h"
#include "content/templates/EffectTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/effects/KTRAnimatedSprite.h"
#include "levelscene/LevelAsset.h"
#include "play/RestOnGround.h"

namespace lm {
namespace {

using Style = TemplateBuilder::Style;
using B = TemplateBuilder;

// Drawing order within the level: scenery over the ground, the special pieces over both
// (the character is drawn above them all).
constexpr int kSolidOrder = 0;
constexpr int kSceneryOrder = 1;
constexpr int kMarkerOrder = 2;
// The character and its probes live in the plane z = 0; colliders set back behind it are seen
// by the pointer and the editor's probes (which cross the plane along z) but never by the
// character.
constexpr float kSetBack = 0.75f;
constexpr float kThin = 0.2f;
// The door's opening, from its bottom edge.
constexpr glm::vec2 kDoorway{1.0f, 2.0f};

glm::ivec2 Cells(const PieceKind& kind) {
  return {static_cast<int>(std::ceil(kind.size.x)), static_cast<int>(std::ceil(kind.size.y))};
}

// The middle of the covered cells, from the piece's own cell.
glm::vec2 Middle(const PieceKind& kind) {
  return (glm::vec2(Cells(kind)) - 1.0f) * 0.5f;
}

std::vector<glm::vec2> EveryCell(const PieceKind& kind) {
  std::vector<glm::vec2> cells;
  const glm::ivec2 n = Cells(kind);
  for (int y = 0; y < n.y; ++y) {
    for (int x = 0; x < n.x; ++x)
      cells.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }
  return cells;
}

Style Drawn(const Style& style, int order) {
  Style s = style;
  s.sortingOrder = style.sortingOrder + order;
  return s;
}

// The template's root, with the palette's picture.
LevelAsset* Root(const PieceKind& kind, const Style& style) {
  GameObject* root =
      B::Part(std::string(kind.picture.substr(kind.picture.find('/') + 1)).c_str(), nullptr, style);
  auto* asset = root->AddComponent<LevelAsset>();
  asset->assetId = static_cast<int32_t>(kind.id);
  asset->nameTag = kind.nameTag;
  asset->spriteAsset = ArtLibrary::Get(kind.picture, style.pixelsPerUnit);
  return asset;
}

// The picture over the covered cells, on a part of its own that a solid piece's collider
// shares (the fewer objects a piece has, the sooner a level opens).
GameObject& Picture(LevelAsset& asset, const PieceKind& kind, const Style& style, int order,
                    const char* part) {
  GameObject* picture = B::Part(part, &asset.transform(), style, {Middle(kind), 0.0f});
  B::Picture(*picture, kind.picture, style, order);
  return *picture;
}

// A moving picture from the effect templates over the covered cells.
template <class T>
T* Dress(LevelAsset& asset, const PieceKind& kind, T* visual) {
  return B::Adopt(visual, asset.transform(), Middle(kind));
}

// The picture stands on the ground under the piece's bottom row, at each of its columns.
void Rest(LevelAsset& asset, const PieceKind& kind, Transform& art) {
  auto* rest = asset.gameObject().AddComponent<RestOnGround>();
  rest->art = &art;
  rest->artAt = art.localPosition();
  rest->feet.clear();
  for (int x = 0; x < Cells(kind).x; ++x)
    rest->feet.push_back(static_cast<float>(x));
}

BoxCollider* Box(GameObject& o, glm::vec3 center, glm::vec3 size) {
  auto* box = o.AddComponent<BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
  return box;
}

// Scenery takes the pointer on its picture's box, set back behind the character.
LevelAsset* Scenery(LevelAsset* asset, const PieceKind& kind) {
  asset->colliderObj = Box(asset->gameObject(), {Middle(kind), kSetBack}, {kind.size, kThin});
  return asset;
}

}  // namespace

LevelAsset* PieceTemplates::Solid(const PieceKind& kind, const Style& style) {
  LevelAsset* asset = Root(kind, style);
  GameObject& ground = Picture(*asset, kind, style, kSolidOrder, "Ground");
  ground.SetTag("Ground");
  asset->colliderObj = Box(ground, {}, {kind.size, 1.0f});
  asset->placementRayCastPoints = EveryCell(kind);
  return asset;
}

LevelAsset* PieceTemplates::Decoration(const PieceKind& kind, const Style& style) {
  LevelAsset* asset = Root(kind, style);
  Picture(*asset, kind, style, kSceneryOrder, "Picture");
  return Scenery(asset, kind);
}

LevelAsset* PieceTemplates::SwayingBush(const PieceKind& kind, const Style& style) {
  LevelAsset* asset = Root(kind, style);
  Dress(*asset, kind, EffectTemplates::SwayingBush(Drawn(style, kSceneryOrder)));
  return Scenery(asset, kind);
}

LevelAsset* PieceTemplates::FlutteringFlowers(const PieceKind& kind, const Style& style) {
  LevelAsset* asset = Root(kind, style);
  Dress(*asset, kind, EffectTemplates::FlutteringFlowers(Drawn(style, kSceneryOrder)));
  return Scenery(asset, kind);
}

LevelAsset* PieceTemplates::Start(const PieceKind& kind, const Style& style) {
  LevelAsset* asset = Root(kind, style);
  GameObject* marker =
      Dress(*asset, kind, EffectTemplates::PulsingStartMarker(Drawn(style, kMarkerOrder)));
  Rest(*asset, kind, marker->transform());
  asset->gameObject().SetTag("LevelStart");
  asset->colliderObj = Box(asset->gameObject(), {0.0f, 0.0f, kSetBack}, {kind.size, kThin});
  asset->placementRayCastPoints = {{0.0f, 0.0f}};
  return asset;
}

LevelAsset* PieceTemplates::End(const PieceKind& kind, const Style& style) {
  LevelAsset* asset = Root(kind, style);
  GameObject* door =
      Dress(*asset, kind, EffectTemplates::GlowingEndDoor(Drawn(style, kMarkerOrder)));
  Rest(*asset, kind, door->transform());
  asset->gameObject().SetTag("LevelEnd");
  const float bottom = -0.5f;  // the bottom edge of the piece's own cell
  BoxCollider* doorway = Box(asset->gameObject(),
                             {Middle(kind).x, bottom + kDoorway.y * 0.5f, 0.0f}, {kDoorway, 1.0f});
  doorway->SetIsTrigger(true);
  asset->colliderObj = doorway;
  asset->placementRayCastPoints = EveryCell(kind);
  return asset;
}

}  // namespace lm
