#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <glm/glm.hpp>

namespace lm {

class Texture2D;

// One change that the editor made to the level, holding only what changed, so that it can be
// undone and redone. Pieces are named by their place in the level's piece list, their kind and
// where they stand: a replay finds a piece only where and as the change left it.
struct PieceDropped {
  size_t index;
  int32_t assetId;
  glm::vec3 at;
};

struct PieceMoved {
  size_t index;
  int32_t assetId;
  glm::vec3 from;
  glm::vec3 to;
};

struct PieceDeleted {
  size_t index;
  int32_t assetId;
  glm::vec3 at;
};

// The level's picture: its PNG bytes as JSON text and the decoded picture, both none before
// the first one.
struct Thumbnail {
  std::optional<std::string> sTexData;
  std::shared_ptr<Texture2D> texThumb;
};

struct ThumbnailTaken {
  Thumbnail before;
  Thumbnail after;
};

using LevelEdit = std::variant<PieceDropped, PieceMoved, PieceDeleted, ThumbnailTaken>;

// How a replay went: done, or why it was skipped (the level stays as it was).
enum class LevelEditOutcome { Done, NothingToReplay, StartTaken, EndTaken, PlaceTaken, PieceGone };

}  // namespace lm
