#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"

namespace lm {

class Component;

// The runner's record of a started routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle handle;
  Ref<Component> owner;
  const ObjectHandle* ownerKey = nullptr;  // the owner's identity, kept alive by `owner`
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
  void Resume(const std::shared_ptr<RoutineState>& state, bool endOfFrame);
  bool Ready(const RoutineState& state, bool endOfFrame) const;
  void StopState(RoutineState& state);
  // The routines of one owner, nested ones included; none when it has none.
  const std::vector<RoutineState*>* OwnedBy(const Component& owner) const;

  std::vector<std::shared_ptr<RoutineState>> routines_;
  // By owner, so that stopping one component's routines costs only those.
  std::unordered_map<const ObjectHandle*, std::vector<RoutineState*>> byOwner_;
  std::vector<InvokeEntry> invokes_;
};

RoutineRunner& CurrentRoutineRunner();

}  // namespace lm
