#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"

namespace lm {

class Component;

// The runner's record of a started routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle handle;
  Ref<Component> owner;
  ObjectHandle* ownerKey = nullptr;  // the owner's identity, kept alive by `owner`
  // Neighbours in the chain of the owner's routines that starts at ownerKey->firstRoutine.
  RoutineState* prevOwned = nullptr;
  RoutineState* nextOwned = nullptr;
  std::string name;
  std::weak_ptr<RoutineState> parent;  // the routine that awaits this nested one
  int waitFrame = 0;                   // frame in which the current wait began
  bool waitInEndPhase = false;         // the wait began after rendering
  int finishFrame = 0;
  bool running = false;  // a step is executing now
  bool done = false;     // ended or stopped

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState();
};

// Runs the frame routines and the delayed calls by name of one engine.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the first step now. On an owner whose object is not active in the hierarchy nothing
  // starts: an error is logged and the handle is empty.
  Coroutine Start(Component& owner, Routine routine, std::string name);
  std::shared_ptr<RoutineState> StartNested(Routine routine);
  void Stop(const Coroutine& coroutine);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  size_t runningCount() const;

  void Invoke(Component& target, std::string name, float seconds);
  void CancelInvoke(const Component& target, std::string_view name);
  void CancelInvokes(const Component& target);
  bool IsInvoking(const Component& target, std::string_view name) const;

  // Frame steps, called by the engine.
  void RunInvokes();
  void Step(bool endOfFrame);
  // Frees the frames of routines that have ended or been stopped.
  void Sweep();

 private:
  struct InvokeEntry {
    Ref<Component> target;
    std::string name;
    double until;
    int frame;
  };

  void Add(const std::shared_ptr<RoutineState>& state);
  void Resume(RoutineState& state, bool endOfFrame);
  bool Ready(const RoutineState& state, bool endOfFrame) const;
  void StopState(RoutineState& state);
  // Takes a routine out of its owner's chain.
  static void Unlink(RoutineState& state);

  // In the order started. Each owner's routines, nested ones included, are also chained from
  // its handle, so that stopping one component's routines costs only those.
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<InvokeEntry> invokes_;
};

RoutineRunner& CurrentRoutineRunner();

}  // namespace lm
