#pragma once

#include <memory>
#include <vector>

#include "engine/routines/WaitInstruction.h"

namespace lm {

// Waits until every wait instruction of the given array is done; empty elements are skipped.
// The array is shared with whoever made it: later changes to its elements are seen.
class CompositeYieldInstruction : public WaitInstruction {
 public:
  using Array = std::vector<std::shared_ptr<const WaitInstruction>>;

  explicit CompositeYieldInstruction(std::shared_ptr<Array> yields);

  bool keepWaiting() const override;
  const std::shared_ptr<Array>& yield() const { return yield_; }

 private:
  std::shared_ptr<Array> yield_;
};

}  // namespace lm
