#include "engine/HeadlessDriver.h"

#include <cmath>

#include "engine/Engine.h"

namespace lm {

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_.RunFrame(frameSeconds_);
    simulated_ += frameSeconds_;
  }
}

void HeadlessDriver::StepSeconds(double seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
  Step(frames < 1 ? 1 : frames);
}

}  // namespace lm
