#pragma once

namespace lm {

// Something a frame routine can wait on: the routine resumes in the first frame in which
// keepWaiting() reads false. The engine reads it once per frame, from the frame after the wait
// began.
class WaitInstruction {
 public:
  virtual ~WaitInstruction() = default;
  virtual bool keepWaiting() const = 0;
};

}  // namespace lm
