#pragma once

#include <string>

namespace lm {

class Engine;

// The game's part of the state line that scripts and the browser check read: in the level
// scene its mode, the playing character, the level camera and the count of pieces; in the level
// browser the count of the player's levels listed. Positions and sizes are in world units with
// two decimals.
class GameStateReport {
 public:
  // Makes the engine's state line carry the game's part.
  static void Register(Engine& engine);
  // " mode=play ..." for the scene the game is in; empty in the other scenes.
  static std::string Report();
};

}  // namespace lm
