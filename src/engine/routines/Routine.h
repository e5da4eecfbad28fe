#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

#include "engine/routines/Coroutine.h"
#include "engine/routines/WaitInstruction.h"

namespace lm {

// Wait kinds for `co_await` inside a frame routine.
struct NextFrame {};  // resume in the next frame
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;  // of scaled game time; stands still while the time scale is 0
};
struct WaitForEndOfFrame {};  // resume after this frame has been rendered

struct RoutineState;

namespace routine_detail {
struct FrameWait {};
struct SecondsWait {
  double until;
};
struct EndOfFrameWait {};
struct InstructionWait {
  std::shared_ptr<const WaitInstruction> instruction;
};
struct NestedWait {
  std::shared_ptr<RoutineState> child;
};
using Wait = std::variant<FrameWait, SecondsWait, EndOfFrameWait, InstructionWait, NestedWait>;

double CurrentGameTime();
}  // namespace routine_detail

// A frame routine: a coroutine started on a component with Component::StartCoroutine. Inside it,
//   co_await NextFrame();  co_await WaitForSeconds(0.5f);  co_await WaitForEndOfFrame();
//   co_await someWaitInstruction;  (a std::shared_ptr to a WaitInstruction)
//   co_await OtherRoutine(...);    (a nested routine: its first step runs at once, and this
//                                   routine resumes in the first frame after it has ended)
class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  template <class OnSuspend>
  struct Awaiter {
    OnSuspend onSuspend;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) { onSuspend(h.promise()); }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    routine_detail::Wait wait{routine_detail::FrameWait{}};
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    auto await_transform(NextFrame) {
      return MakeAwaiter([](promise_type& p) { p.wait = routine_detail::FrameWait{}; });
    }
    auto await_transform(WaitForSeconds w) {
      const double until = routine_detail::CurrentGameTime() + w.seconds;
      return MakeAwaiter([until](promise_type& p) { p.wait = routine_detail::SecondsWait{until}; });
    }
    auto await_transform(WaitForEndOfFrame) {
      return MakeAwaiter([](promise_type& p) { p.wait = routine_detail::EndOfFrameWait{}; });
    }
    template <class T>
    requires std::derived_from<T, WaitInstruction>
    auto await_transform(std::shared_ptr<T> instruction) {
      return MakeAwaiter([i = std::shared_ptr<const WaitInstruction>(std::move(instruction))](
                             promise_type& p) { p.wait = routine_detail::InstructionWait{i}; });
    }
    auto await_transform(Routine&& child);

   private:
    template <class F>
    static Awaiter<F> MakeAwaiter(F f) {
      return Awaiter<F>{std::move(f)};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine to the runner, which destroys it when it ends or is stopped.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Starts `child` as a routine nested in the one that is running now (same owner).
std::shared_ptr<RoutineState> StartNestedRoutine(Routine child);

inline auto Routine::promise_type::await_transform(Routine&& child) {
  return MakeAwaiter([c = std::move(child)](promise_type& p) mutable {
    p.wait = routine_detail::NestedWait{StartNestedRoutine(std::move(c))};
  });
}

// A handle to a started routine, for stopping it. Empty when the start failed.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  // True until the routine has ended or been stopped.
  bool isRunning() const;
  const std::weak_ptr<RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace lm
