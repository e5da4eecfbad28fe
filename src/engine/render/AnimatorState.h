#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lm {

struct Sprite;

// One state of an Animator: sprite frames shown one after the other over the state's length.
struct AnimatorState {
  std::string name;
  std::vector<std::shared_ptr<Sprite>> frames;
  float frameTime = 1.0f / 12.0f;  // seconds per frame
  float length = 0.0f;             // seconds; 0: frameTime for each frame
  bool loop = false;
  // When the time of a state that does not loop is over, the state that follows; none: the
  // last frame stays.
  std::string next;

  float Length() const {
    return length > 0.0f ? length : frameTime * static_cast<float>(frames.size());
  }
};

}  // namespace lm
