#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/pieces/PieceIds.h"
#include "content/templates/TemplateBuilder.h"
#include "engine/object/Ref.h"

namespace lm {

class LevelAsset;
struct PieceKind;

// Makes the template of one kind of piece.
using PieceBuilder = LevelAsset* (*)(const PieceKind& kind, const TemplateBuilder::Style& style);

// One row of the catalogue.
struct PieceKind {
  PieceId id;
  PieceBuilder build;
  std::string_view picture;  // the art in the palette (and in the level, when it does not move)
  glm::vec2 size;            // the picture's world size; it covers whole grid cells from its own
  std::string_view nameTag;  // the palette label's text id, after "getTextFromID->"
};

// Every kind of level piece, in palette order: the table from identifier to template, picture
// and name.
class PieceCatalogue {
 public:
  static std::span<const PieceKind> Kinds();
  // The templates of every kind, in palette order, drawn in the given style.
  static std::vector<Ref<LevelAsset>> Build(const TemplateBuilder::Style& style);
};

}  // namespace lm
