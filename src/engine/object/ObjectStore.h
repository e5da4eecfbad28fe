#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/GameObject.h"

namespace lm {

// Owns the objects of the running scene and the template trees, and drives the components'
// life-cycle hooks. One per engine.
class ObjectStore {
 public:
  ObjectStore();
  ~ObjectStore();
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  // A new object in the scene, or in a template tree when `parent` belongs to one.
  GameObject* Create(std::string name, Transform* parent);
  GameObject* CreateTemplate(std::string name);
  // Deep copy of `original` and its children into the scene; references inside the copy that
  // pointed into the original point into the copy.
  GameObject* Instantiate(const GameObject& original, Transform* parent,
                          const std::optional<glm::vec3>& position,
                          const std::optional<glm::quat>& rotation, HandleRemap::Map* mapOut);
  void Destroy(Object& object);
  void DontDestroyOnLoad(GameObject& object);

  // Objects created (or given components) inside a batch wake up together when the outermost
  // batch ends, so that Awake sees the whole set-up: scene builders run inside one.
  void BeginBatch();
  void EndBatch();

  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy() || o->IsDestroyRequested()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy() || o->IsDestroyRequested()) continue;
      for (T* t : o->GetComponents<T>())
        out.push_back(t);
    }
    return out;
  }
  // Root objects of the scene, in creation order.
  std::vector<GameObject*> RootObjects() const;
  // Root objects of the template trees, in creation order.
  std::vector<GameObject*> TemplateRoots() const;
  size_t objectCount() const { return objects_.size(); }

  // Frame steps, called by the engine.
  void RunStarts();
  enum class Hook { FixedUpdate, Update, LateUpdate };
  void RunHook(Hook hook);
  // OnPostRender of the enabled components of a camera's object, after that camera drew.
  void RunPostRender(GameObject& cameraObject, Camera& camera);
  void ProcessDestroys();
  // Destroys every object not kept across loads (their OnDestroy runs now).
  void UnloadScene();
  // Destroys every scene object, kept ones included, when the engine stops.
  void Shutdown();

  // Used by GameObject and Component.
  void Attach(GameObject& object, std::unique_ptr<Component> component);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  void OnParentChanged(GameObject& object);
  // OnTriggerEnter(other) on the enabled components of the object (the physics world's call).
  void SendTriggerEnter(GameObject& object, Collider& other);

 private:
  void RefreshActive(GameObject& object);
  void Wake(GameObject& object);
  void WakeTree(GameObject& object);
  void Enable(Component& component);
  void Disable(Component& component);
  void MarkTree(GameObject& object);
  void TearDown(GameObject& object);
  void TearDown(Component& component);
  void Sweep();
  void DestroyRoots(bool keptOnesToo);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<Component*>& HookList(Hook hook) { return hookLists_[static_cast<size_t>(hook)]; }

  // Per hook (in the order of Hook), the components whose type may have it, in the order added.
  std::array<std::vector<Component*>, 3> hookLists_;
  // Waiting for Start, each with its creation order, in no particular order.
  using PendingStart = std::pair<uint64_t, Component*>;
  std::vector<PendingStart> pendingStart_;
  std::vector<PendingStart> starting_;
  std::vector<PendingStart> startsAdded_;
  std::vector<PendingStart> startsWaiting_;
  std::vector<std::shared_ptr<ObjectHandle>> destroyQueue_;
  std::vector<std::shared_ptr<ObjectHandle>> destroying_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<Ref<GameObject>> batch_;
  int batchDepth_ = 0;
  bool sweepNeeded_ = false;
  uint64_t lastOrder_ = 0;
};

// The running scene, for game code.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
GameObject* CreateTemplate(std::string name);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
// Instantiates the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);
// Destruction takes effect at the end of the frame; destroying twice is harmless.
void Destroy(Object* object);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

// RAII form of ObjectStore::BeginBatch / EndBatch on the running engine.
class SpawnBatch {
 public:
  SpawnBatch();
  ~SpawnBatch();
  SpawnBatch(const SpawnBatch&) = delete;
  SpawnBatch& operator=(const SpawnBatch&) = delete;
};

ObjectStore& CurrentObjects();

template <class T>
T* InstantiateComponent(const T& component, Transform* parent,
                        const std::optional<glm::vec3>& position,
                        const std::optional<glm::quat>& rotation) {
  HandleRemap::Map map;
  CurrentObjects().Instantiate(component.gameObject(), parent, position, rotation, &map);
  const auto it = map.find(component.Handle().get());
  return it == map.end() ? nullptr : static_cast<T*>(static_cast<Component*>(it->second->target));
}

template <class T>
T* Instantiate(const T& component, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent) {
  return InstantiateComponent(component, parent, position, rotation);
}
template <class T>
T* Instantiate(const T& component, Transform* parent) {
  return InstantiateComponent(component, parent, std::nullopt, std::nullopt);
}
template <class T>
T* FindObjectOfType() {
  return CurrentObjects().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return CurrentObjects().FindObjectsOfType<T>();
}

}  // namespace lm
