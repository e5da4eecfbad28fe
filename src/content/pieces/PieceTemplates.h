#pragma once

#include "content/pieces/PieceCatalogue.h"

namespace lm {

// The shapes of level pieces, one builder each. A piece stands on its grid cell and covers
// the cells to its right and above as far as its picture reaches; its probe points are the
// middles of the cells that must be free for it.
class PieceTemplates {
 public:
  // A block, tile or platform that the character stands on, bumps into and slides down: its
  // collider, tagged "Ground", is its picture's box.
  static LevelAsset* Solid(const PieceKind& kind, const TemplateBuilder::Style& style);
  // Scenery the character passes in front of; it may share cells with anything.
  static LevelAsset* Decoration(const PieceKind& kind, const TemplateBuilder::Style& style);
  // The same, moving: a bush that sways in the wind, flowers that flutter.
  static LevelAsset* SwayingBush(const PieceKind& kind, const TemplateBuilder::Style& style);
  static LevelAsset* FlutteringFlowers(const PieceKind& kind, const TemplateBuilder::Style& style);
  // Where the character starts, its feet on the bottom edge of the piece's box; its arrow bobs
  // over a pulsing beam.
  static LevelAsset* Start(const PieceKind& kind, const TemplateBuilder::Style& style);
  // The door the character walks into to win: a trigger in its opening, tagged "LevelEnd"; its
  // star glows.
  static LevelAsset* End(const PieceKind& kind, const TemplateBuilder::Style& style);
};

}  // namespace lm
