#pragma once

namespace lm {

// The long-lived services of the game, built into the loading scene under the start-up
// controller's object (kept across scene loads): settings, game text, music, and the jingle.
class GameServices {
 public:
  static void Build();
};

}  // namespace lm
