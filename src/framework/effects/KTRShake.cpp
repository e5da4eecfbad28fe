#include "framework/effects/KTRShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/Transform.h"

namespace lm {

void KTRShake::Start() {
  home = transform().localPosition();
}

void KTRShake::Update() {
  age += Time::deltaTime();
  const float t = duration > 0.0f ? std::min(age / duration, 1.0f) : 1.0f;
  if (t >= 1.0f) {
    offset = 0.0f;
    transform().SetLocalPosition(home);
    SetEnabled(false);
    if (destroyWhenDone) Destroy(&gameObject());
    return;
  }
  const float turn = 2.0f * std::numbers::pi_v<float> * static_cast<float>(swings) * t;
  offset = amplitude * (1.0f - t) * std::sin(turn);
  transform().SetLocalPosition(home + glm::vec3(offset, 0.0f, 0.0f));
}

}  // namespace lm
