#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

namespace lm {

// What the loading scene shows until the real screens exist: a few level pieces, the
// character with its animation frames beside it, and a label in Russian and one in German.
// The layout is public so that tests can find the pieces on a screenshot.
class DemoBoard {
 public:
  static constexpr float kCameraSize = 5.0f;
  static constexpr float kGroundTop = -3.0f;  // where feet stand

  struct Piece {
    std::string_view art;
    glm::vec2 position;  // of the sprite's pivot
    glm::vec2 pivot;
  };
  // Cells are one unit, centred on half units; standing pieces have their pivot at their feet.
  static constexpr glm::vec2 kCentre{0.5f, 0.5f};
  static constexpr glm::vec2 kFeet{0.5f, 0.0f};
  static constexpr Piece kGroundFill{"pieces/ground_fill", {-0.5f, -4.5f}, kCentre};

  static constexpr std::array<std::string_view, 9> kCharacterFrames = {
      "character/hero_idle_0", "character/hero_idle_1", "character/hero_run_0",
      "character/hero_run_1",  "character/hero_run_2",  "character/hero_run_3",
      "character/hero_jump",   "character/hero_fall",   "character/hero_wall_slide"};
  static constexpr glm::vec2 kFramesStart{-4.5f, -0.2f};
  static constexpr float kFramesStep = 1.0f;
  static constexpr float kFramesScale = 0.4f;

  static constexpr std::string_view kRussian = "Построй свой уровень — и пройди его!";
  static constexpr std::string_view kGerman = "Bau dein eigenes Level und spiel es!";
  static constexpr float kLabelsTop = 4.6f;
  static constexpr float kLabelGap = 0.25f;
  static constexpr float kLabelSize = 0.55f;
  // A text of the game's tables, in the player's language.
  static constexpr std::string_view kCaptionId = "getTextFromID->nameLevelTitle_Text";
  static constexpr float kCaptionY = 1.7f;

  // Builds the camera, the pieces, the character ("Character", where its animator goes) and
  // the labels into the running scene.
  static void Build();
};

}  // namespace lm
