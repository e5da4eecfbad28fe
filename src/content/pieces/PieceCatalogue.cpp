#include "content/pieces/PieceCatalogue.h"

#include <array>

#include "content/pieces/PieceTemplates.h"
#include "levelscene/LevelAsset.h"

namespace lm {
namespace {

using T = PieceTemplates;

// clang-format off
constexpr std::array<PieceKind, 18> kKinds = {{
    {PieceId::GroundTop,     T::Solid,      "pieces/ground_top",      {1.0f, 1.0f}, "pieceGround_Text"},
    {PieceId::GroundFill,    T::Solid,      "pieces/ground_fill",     {1.0f, 1.0f}, "pieceEarth_Text"},
    {PieceId::Platform,      T::Solid,      "pieces/platform_thin",   {1.0f, 0.3f}, "piecePlatform_Text"},
    {PieceId::PlatformWide,  T::Solid,      "pieces/platform_wide",   {2.0f, 0.3f}, "piecePlatformWide_Text"},
    {PieceId::PlatformLong,  T::Solid,      "pieces/platform_long",   {3.0f, 0.28f}, "piecePlatformLong_Text"},
    {PieceId::StoneBlock,    T::Solid,      "pieces/stone_block",     {1.0f, 1.0f}, "pieceStone_Text"},
    {PieceId::BigStoneBlock, T::Solid,      "pieces/stone_block_big", {2.0f, 2.0f}, "pieceBigStone_Text"},
    {PieceId::Crate,         T::Solid,      "pieces/crate",           {1.0f, 1.0f}, "pieceCrate_Text"},
    {PieceId::BrickWall,     T::Solid,      "pieces/wall_column",     {1.0f, 1.0f}, "pieceWall_Text"},
    {PieceId::StoneColumn,   T::Solid,      "pieces/column_stone",    {1.0f, 3.0f}, "pieceColumn_Text"},
    {PieceId::Bush,          T::SwayingBush, "pieces/deco_bush",       {1.0f, 1.0f}, "pieceBush_Text"},
    {PieceId::Flowers,       T::FlutteringFlowers, "pieces/deco_flowers",    {1.0f, 1.0f}, "pieceFlower_Text"},
    {PieceId::Rock,          T::Decoration, "pieces/deco_rock",       {1.0f, 1.0f}, "pieceRock_Text"},
    {PieceId::Signpost,      T::Decoration, "pieces/deco_sign",       {1.0f, 1.0f}, "pieceSign_Text"},
    {PieceId::Tree,          T::Decoration, "pieces/deco_tree",       {2.0f, 3.0f}, "pieceTree_Text"},
    {PieceId::Mushrooms,     T::Decoration, "pieces/deco_mushrooms",  {1.0f, 1.0f}, "pieceMushroom_Text"},
    {PieceId::LevelStart,    T::Start,      "pieces/start_marker",    {1.0f, 1.0f}, "pieceStart_Text"},
    {PieceId::LevelEnd,      T::End,        "pieces/end_door",        {2.0f, 3.0f}, "pieceGoal_Text"},
}};
// clang-format on

}  // namespace

std::span<const PieceKind> PieceCatalogue::Kinds() {
  return kKinds;
}

std::vector<Ref<LevelAsset>> PieceCatalogue::Build(const TemplateBuilder::Style& style) {
  std::vector<Ref<LevelAsset>> templates;
  templates.reserve(kKinds.size());
  for (const PieceKind& kind : kKinds)
    templates.emplace_back(kind.build(kind, style));
  return templates;
}

}  // namespace lm
