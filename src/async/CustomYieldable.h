#pragma once

#include "engine/routines/WaitInstruction.h"

namespace lm {

// A wait instruction that someone completes by hand; there is no way back.
class CustomYieldable : public WaitInstruction {
 public:
  bool complete = false;

  void Complete() { complete = true; }
  bool keepWaiting() const override { return !complete; }
};

}  // namespace lm
