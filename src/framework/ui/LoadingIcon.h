#pragma once

#include "engine/object/Component.h"

namespace lm {

// A spinner that turns its object about its own z axis in 45-degree steps.
class LoadingIcon : public Component {
  LM_COMPONENT(LoadingIcon, Component)

 public:
  bool playOnAwake = false;
  bool isPlaying = false;
  float direction = -1.0f;  // times the 45-degree step; its sign sets the way round
  float incrementTime = 0.3f;
  float currentTime = 0.0f;

  // Spins from a fresh step timer.
  void Play();
  void Stop() { isPlaying = false; }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace lm
