#pragma once

#include <memory>
#include <utility>

namespace lm {

// Wraps callbacks so that they do nothing once their owner is gone: a backend answer or a
// plugin callback may arrive after the screen that asked has been destroyed.
class AliveGuard {
 public:
  template <class F>
  auto operator()(F f) const {
    return [alive = std::weak_ptr<const bool>(alive_), f = std::move(f)](auto&&... args) {
      if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace lm
