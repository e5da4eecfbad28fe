#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace lm {

class Object;
struct RoutineState;

// The shared identity of an engine object. References hold the handle; the engine clears
// `target` when the object's destruction takes effect (at the end of the frame).
struct ObjectHandle {
  Object* target = nullptr;
  // The routines this object owns, linked through them; the routine runner keeps the chain.
  // The handle outlives them, as each routine holds a reference to its owner.
  RoutineState* firstRoutine = nullptr;
};

// Base of everything a Ref can point to: game objects and components.
class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
  // True from the Destroy call on; the object stays readable until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }
  // False once the destruction has taken effect (the engine's own records may still hold it
  // for the rest of the sweep).
  bool IsAlive() const { return !dead_; }
  // Rises with every object and component the scene gets: what goes by creation (drawing ties,
  // the order of Start) goes by it.
  uint64_t creationOrder() const { return creationOrder_; }

 protected:
  Object();
  // A copy gets its own identity, or the one reserved for it by an Instantiate in progress.
  Object(const Object& other);

 private:
  friend class ObjectStore;
  std::shared_ptr<ObjectHandle> handle_;
  uint64_t creationOrder_ = 0;
  bool destroyRequested_ = false;
  bool dead_ = false;
};

// While an Instantiate copies a tree, references into the original resolve to the copy.
class HandleRemap {
 public:
  using Map = std::unordered_map<const ObjectHandle*, std::shared_ptr<ObjectHandle>>;
  explicit HandleRemap(const Map& map);
  ~HandleRemap();
  HandleRemap(const HandleRemap&) = delete;
  HandleRemap& operator=(const HandleRemap&) = delete;

  // The handle a copy should use in place of `original`.
  static const std::shared_ptr<ObjectHandle>& Resolve(
      const std::shared_ptr<ObjectHandle>& original);

 private:
  const Map* previous_;
};

}  // namespace lm
