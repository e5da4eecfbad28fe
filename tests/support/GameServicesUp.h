#pragma once

#include "engine/HeadlessDriver.h"

namespace lm::test {

// The game's services in the running scene, as the start-up builds them, with the player's
// texts loaded (frames run on `driver` until they are).
void StartGameServices(HeadlessDriver& driver);

}  // namespace lm::test
