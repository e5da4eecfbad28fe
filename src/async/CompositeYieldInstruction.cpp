#include "async/CompositeYieldInstruction.h"

namespace lm {

CompositeYieldInstruction::CompositeYieldInstruction(std::shared_ptr<Array> yields)
    : yield_(yields ? std::move(yields) : std::make_shared<Array>()) {}

bool CompositeYieldInstruction::keepWaiting() const {
  for (const auto& y : *yield_) {
    if (y && y->keepWaiting()) return true;
  }
  return false;
}

}  // namespace lm
