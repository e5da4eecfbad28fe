#include "engine/routines/RoutineRunner.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"

namespace lm {
namespace {

thread_local RoutineState* t_current = nullptr;

// Game time is a sum of frame times; the tolerance keeps rounding from adding a frame to a wait
// of exactly so many frames.
constexpr double kTimeTolerance = 1e-7;

std::string DescribeRoutine(const void* subject, const char*) {
  const auto* state = static_cast<const RoutineState*>(subject);
  const Component* owner = state->owner.Get();
  return fmt::format("routine \"{}\" of {} (on \"{}\")", state->name,
                     owner ? owner->GetType().name : "?", owner ? owner->name() : "?");
}

bool OwnerRunning(const RoutineState& state) {
  const Component* owner = state.owner.Get();
  return owner != nullptr && owner->IsAlive() && owner->gameObject().activeInHierarchy();
}

}  // namespace

double routine_detail::CurrentGameTime() {
  return Time::timeAsDouble();
}

bool Coroutine::isRunning() const {
  const auto s = state_.lock();
  return s && !s->done;
}

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

RoutineRunner::~RoutineRunner() {
  // Frames of routines still waiting are destroyed without running further; their owners'
  // handles may outlive the runner, so the chains are taken apart first.
  for (const auto& s : routines_)
    Unlink(*s);
  routines_.clear();
}

Coroutine RoutineRunner::Start(Component& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Debug::LogError(fmt::format(
        "Coroutine couldn't be started because the game object \"{}\" is inactive!", owner.name()));
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = &owner;
  state->name = std::move(name);
  Add(state);
  Resume(*state, false);
  return Coroutine(state);
}

std::shared_ptr<RoutineState> StartNestedRoutine(Routine child) {
  return CurrentRoutineRunner().StartNested(std::move(child));
}

std::shared_ptr<RoutineState> RoutineRunner::StartNested(Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  if (t_current != nullptr) {
    state->owner = t_current->owner;
    state->name = t_current->name;
    state->parent = t_current->weak_from_this();
  }
  Add(state);
  if (state->handle && OwnerRunning(*state)) {
    Resume(*state, false);
  } else {
    state->done = true;
  }
  return state;
}

void RoutineRunner::Resume(RoutineState& state, bool endOfFrame) {
  RoutineState* previous = t_current;
  t_current = &state;
  state.running = true;
  {
    Debug::Context context(&DescribeRoutine, &state, "");
    state.handle.resume();
  }
  state.running = false;
  t_current = previous;

  const int frame = Time::frameCount();
  auto& promise = state.handle.promise();
  if (promise.exception) {
    try {
      std::rethrow_exception(std::exchange(promise.exception, nullptr));
    } catch (const std::exception& e) {
      Debug::Context context(&DescribeRoutine, &state, "");
      Debug::LogException(e.what());
    } catch (...) {
      Debug::Context context(&DescribeRoutine, &state, "");
      Debug::LogException("unknown exception");
    }
    // A failing step ends its routine and every routine that awaits it.
    for (auto s = state.shared_from_this(); s; s = s->parent.lock())
      StopState(*s);
    return;
  }
  if (state.handle.done()) {
    state.done = true;
    state.finishFrame = frame;
    return;
  }
  state.waitFrame = frame;
  state.waitInEndPhase = endOfFrame;
}

bool RoutineRunner::Ready(const RoutineState& state, bool endOfFrame) const {
  const int frame = Time::frameCount();
  const auto& wait = state.handle.promise().wait;
  if (endOfFrame) {
    if (!std::holds_alternative<routine_detail::EndOfFrameWait>(wait)) return false;
    return frame > state.waitFrame || (frame == state.waitFrame && !state.waitInEndPhase);
  }
  if (frame <= state.waitFrame) return false;
  if (std::holds_alternative<routine_detail::FrameWait>(wait)) return true;
  if (const auto* s = std::get_if<routine_detail::SecondsWait>(&wait)) {
    return Time::timeAsDouble() >= s->until - kTimeTolerance;
  }
  if (const auto* i = std::get_if<routine_detail::InstructionWait>(&wait)) {
    return !i->instruction || !i->instruction->keepWaiting();
  }
  if (const auto* n = std::get_if<routine_detail::NestedWait>(&wait)) {
    return !n->child || (n->child->done && frame > n->child->finishFrame);
  }
  return false;
}

void RoutineRunner::Step(bool endOfFrame) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    // Routines started by a step join the list, which may move; none leaves it before the
    // sweep, so the state itself stays where it is.
    RoutineState* state = routines_[i].get();
    if (state->done || state->running) continue;
    if (!OwnerRunning(*state)) {
      StopState(*state);
      continue;
    }
    bool ready = false;
    {
      Debug::Context context(&DescribeRoutine, state, "");
      try {
        ready = Ready(*state, endOfFrame);
      } catch (const std::exception& e) {
        Debug::LogException(e.what());
        StopState(*state);
      }
    }
    if (ready && !state->done) Resume(*state, endOfFrame);
  }
  Sweep();
}

void RoutineRunner::StopState(RoutineState& state) {
  if (state.done) return;
  state.done = true;
  state.finishFrame = Time::frameCount();
  if (state.handle) {
    if (auto* nested = std::get_if<routine_detail::NestedWait>(&state.handle.promise().wait)) {
      if (nested->child) StopState(*nested->child);
    }
  }
}

void RoutineRunner::Add(const std::shared_ptr<RoutineState>& state) {
  routines_.push_back(state);
  if (const Component* owner = state->owner.Get()) {
    ObjectHandle* key = owner->Handle().get();
    state->ownerKey = key;
    state->nextOwned = key->firstRoutine;
    if (key->firstRoutine != nullptr) key->firstRoutine->prevOwned = state.get();
    key->firstRoutine = state.get();
  }
}

void RoutineRunner::Unlink(RoutineState& state) {
  if (state.ownerKey == nullptr) return;
  if (state.prevOwned != nullptr) {
    state.prevOwned->nextOwned = state.nextOwned;
  } else {
    state.ownerKey->firstRoutine = state.nextOwned;
  }
  if (state.nextOwned != nullptr) state.nextOwned->prevOwned = state.prevOwned;
  state.ownerKey = nullptr;
  state.prevOwned = state.nextOwned = nullptr;
}

void RoutineRunner::Sweep() {
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
    if (!s->done || s->running) return false;
    Unlink(*s);
    return true;
  });
}

void RoutineRunner::Stop(const Coroutine& coroutine) {
  if (const auto state = coroutine.state().lock()) StopState(*state);
}

void RoutineRunner::Stop(const Component& owner, std::string_view name) {
  for (RoutineState* s = owner.Handle()->firstRoutine; s != nullptr; s = s->nextOwned) {
    if (s->name == name && s->parent.expired()) StopState(*s);
  }
}

void RoutineRunner::StopAll(const Component& owner) {
  for (RoutineState* s = owner.Handle()->firstRoutine; s != nullptr; s = s->nextOwned)
    StopState(*s);
}

size_t RoutineRunner::runningCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

void RoutineRunner::Invoke(Component& target, std::string name, float seconds) {
  invokes_.push_back(
      {&target, std::move(name), Time::timeAsDouble() + seconds, Time::frameCount()});
}

void RoutineRunner::CancelInvoke(const Component& target, std::string_view name) {
  std::erase_if(invokes_,
                [&](const InvokeEntry& e) { return e.target.Get() == &target && e.name == name; });
}

void RoutineRunner::CancelInvokes(const Component& target) {
  std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.target.Get() == &target; });
}

bool RoutineRunner::IsInvoking(const Component& target, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return e.target.Get() == &target && e.name == name;
  });
}

void RoutineRunner::RunInvokes() {
  const int frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  std::vector<InvokeEntry> due;
  std::erase_if(invokes_, [&](InvokeEntry& e) {
    if (!e.target) return true;
    if (frame > e.frame && now >= e.until - kTimeTolerance) {
      due.push_back(std::move(e));
      return true;
    }
    return false;
  });
  for (const InvokeEntry& e : due) {
    Component* target = e.target.Get();
    if (target == nullptr) continue;
    try {
      SendMessageToComponent(*target, e.name);
    } catch (const std::exception& ex) {
      Debug::LogException(ex.what());
    }
  }
}

}  // namespace lm
