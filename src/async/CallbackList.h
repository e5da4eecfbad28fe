#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lm {

// A callable with an identity: copies are equal to each other and to nothing else, so that a
// list can remove exactly the entry that was added.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <class F>
  requires std::is_invocable_v<F&, Args...> &&(!std::is_same_v<std::decay_t<F>, Callback>)
      Callback(F f)  // NOLINT(google-explicit-constructor)
      : fn_(std::make_shared<std::function<void(Args...)>>(std::move(f))) {}

  using Function = std::function<void(Args...)>;
  // A callback with the identity of an existing function object.
  static Callback Wrap(std::shared_ptr<Function> fn) {
    Callback c;
    c.fn_ = std::move(fn);
    return c;
  }

  void operator()(Args... args) const { (*fn_)(args...); }
  explicit operator bool() const { return fn_ && *fn_; }
  friend bool operator==(const Callback& a, const Callback& b) { return a.fn_ == b.fn_; }

 private:
  std::shared_ptr<std::function<void(Args...)>> fn_;
};

// An ordered list of callbacks. Invoke calls a snapshot taken when it begins, so callbacks
// that add or remove entries change only later invocations.
template <class... Args>
class CallbackList {
 public:
  void Add(Callback<Args...> callback) { entries_.push_back(std::move(callback)); }
  // Removes the last entry equal to `callback`, if any.
  void Remove(const Callback<Args...>& callback) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (*it == callback) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Callback<Args...>> snapshot = entries_;
    for (const auto& c : snapshot) {
      if (c) c(args...);
    }
  }

 private:
  std::vector<Callback<Args...>> entries_;
};

}  // namespace lm
