#pragma once

#include "engine/object/GameObject.h"
#include "framework/ui/PopUp.h"

namespace lm::test {

// Makes `root` a pop-up: a label 2.4 wide, a nine-piece background 3 wide of 0.5 pieces
// centred on the origin, and an animator whose "Open" (growing from half size) and "Close"
// (shrinking to half size) last 0.1 s each and then move on to "Shown" and "Closed".
PopUp* BuildTestPopUp(GameObject& root);

}  // namespace lm::test
