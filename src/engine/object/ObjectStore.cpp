#include "engine/object/ObjectStore.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/routines/RoutineRunner.h"

namespace lm {

// Calls a component's hooks with the engine's guard: an exception is logged as an Exception
// line naming the component and hook, and the frame goes on.
struct ComponentHooks {
  static std::string Describe(const void* subject, const char* hook) {
    const auto* c = static_cast<const Component*>(subject);
    return fmt::format("{}.{} (on \"{}\")", c->GetType().name, hook, c->gameObject().name());
  }

  template <class F>
  static void Guarded(Component& c, const char* hook, F&& call) {
    Debug::Context context(&Describe, &c, hook);
    try {
      call();
    } catch (const std::exception& e) {
      Debug::LogException(e.what());
    } catch (...) {
      Debug::LogException("unknown exception");
    }
  }

  static void Awake(Component& c) {
    if (c.awakened_) return;
    c.awakened_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  // True when OnEnable ran now.
  static bool Enable(Component& c) {
    if (c.enableNotified_ || !c.enabled_ || !c.awakened_) return false;
    c.enableNotified_ = true;
    c.JoinScene();
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    return true;
  }
  static void Disable(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    c.LeaveScene();
  }
  static void Start(Component& c) {
    c.started_ = true;
    Guarded(c, "Start", [&] { c.Start(); });
  }
  static void TriggerEnter(Component& c, Collider& other) {
    Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
  }
  static void Destroyed(Component& c) {
    if (c.awakened_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  static void PostRender(Component& c, Camera& camera) {
    Guarded(c, "OnPostRender", [&] { c.OnPostRender(camera); });
  }
  static constexpr uint8_t IdleBit(ObjectStore::Hook hook) {
    return hook == ObjectStore::Hook::Update        ? Component::kIdleUpdate
           : hook == ObjectStore::Hook::FixedUpdate ? Component::kIdleFixedUpdate
                                                    : Component::kIdleLateUpdate;
  }
  static void Run(Component& c, ObjectStore::Hook hook) {
    switch (hook) {
      case ObjectStore::Hook::FixedUpdate:
        Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        break;
      case ObjectStore::Hook::Update:
        Guarded(c, "Update", [&] { c.Update(); });
        break;
      case ObjectStore::Hook::LateUpdate:
        Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
        break;
    }
  }
};

namespace {

void CollectTree(const GameObject& root, std::vector<const GameObject*>& out) {
  out.push_back(&root);
  for (int i = 0; i < root.transform().childCount(); ++i) {
    CollectTree(root.transform().GetChild(i)->gameObject(), out);
  }
}

}  // namespace

ObjectStore::ObjectStore() = default;

ObjectStore::~ObjectStore() {
  // Whatever is left (templates, objects made during Shutdown) goes without hooks. Children
  // are unlinked first so that no transform points at a freed parent.
  for (auto& o : objects_)
    o->transform_->children_.clear();
  for (auto& o : templates_)
    o->transform_->children_.clear();
  objects_.clear();
  templates_.clear();
}

GameObject* ObjectStore::Create(std::string name, Transform* parent) {
  const bool inTemplate = parent != nullptr && parent->gameObject().isTemplate();
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), inTemplate));
  GameObject* raw = object.get();
  raw->creationOrder_ = ++lastOrder_;
  if (inTemplate) {
    templates_.push_back(std::move(object));
  } else {
    objects_.push_back(std::move(object));
  }
  raw->transform_ = raw->AddComponent<Transform>();
  if (parent != nullptr) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
  }
  if (!inTemplate) RefreshActive(*raw);
  return raw;
}

GameObject* ObjectStore::CreateTemplate(std::string name) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), true));
  GameObject* raw = object.get();
  templates_.push_back(std::move(object));
  raw->transform_ = raw->AddComponent<Transform>();
  return raw;
}

GameObject* ObjectStore::Instantiate(const GameObject& original, Transform* parent,
                                     const std::optional<glm::vec3>& position,
                                     const std::optional<glm::quat>& rotation,
                                     HandleRemap::Map* mapOut) {
  std::vector<const GameObject*> tree;
  CollectTree(original, tree);
  HandleRemap::Map map;
  for (const GameObject* o : tree) {
    map.emplace(o->Handle().get(), std::make_shared<ObjectHandle>());
    for (const auto& c : o->components_)
      map.emplace(c->Handle().get(), std::make_shared<ObjectHandle>());
  }

  BeginBatch();
  const size_t batched = batch_.size();
  std::vector<GameObject*> copies;
  {
    HandleRemap remap(map);
    for (const GameObject* o : tree) {
      std::unique_ptr<GameObject> copy(new GameObject(*o));
      GameObject* raw = copy.get();
      raw->creationOrder_ = ++lastOrder_;
      objects_.push_back(std::move(copy));
      for (const auto& c : o->components_) {
        std::unique_ptr<Component> cc = c->Clone();
        if (auto* t = dynamic_cast<Transform*>(cc.get())) raw->transform_ = t;
        Attach(*raw, std::move(cc));
      }
      copies.push_back(raw);
    }
  }
  // Rebuild the hierarchy of the copy in the original's sibling order.
  for (size_t i = 1; i < tree.size(); ++i) {
    const Transform* originalParent = tree[i]->transform().parent();
    auto* parentCopy = static_cast<Transform*>(
        static_cast<Component*>(map.at(originalParent->Handle().get())->target));
    copies[i]->transform_->parent_ = parentCopy;
    parentCopy->children_.push_back(copies[i]->transform_);
  }
  GameObject* root = copies.front();
  if (parent != nullptr) root->transform_->SetParent(parent, false);
  if (position) root->transform_->SetPosition(*position);
  if (rotation) root->transform_->SetRotation(*rotation);
  RefreshActive(*root);
  // The copy wakes from its root, each object once, in the order its objects were made. Each
  // component attached to the copy left its object in the batch too, and each of those entries
  // would walk that object's subtree again.
  batch_.erase(batch_.begin() + static_cast<ptrdiff_t>(batched), batch_.end());
  batch_.emplace_back(root);
  EndBatch();
  if (mapOut != nullptr) *mapOut = std::move(map);
  return root;
}

void ObjectStore::Attach(GameObject& object, std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = &object;
  raw->creationOrder_ = ++lastOrder_;
  object.components_.push_back(std::move(component));
  // Templates run no hooks, and a transform has none.
  if (object.isTemplate_ || dynamic_cast<Transform*>(raw) != nullptr) return;
  // A frame calls each hook only on the components whose type may have it.
  raw->idleHooks_ |= raw->GetType().idleHooks;
  for (const Hook hook : {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate}) {
    if ((raw->idleHooks_ & ComponentHooks::IdleBit(hook)) == 0) HookList(hook).push_back(raw);
  }
  if (batchDepth_ > 0) {
    batch_.emplace_back(&object);
    return;
  }
  if (object.activeInHierarchy_) {
    ComponentHooks::Awake(*raw);
    Enable(*raw);
  }
}

void ObjectStore::Enable(Component& component) {
  if (!ComponentHooks::Enable(component)) return;
  // Its Start waits for the next frame's start step (or this one's, when that is running).
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    pendingStart_.emplace_back(component.creationOrder_, &component);
  }
}

void ObjectStore::BeginBatch() {
  ++batchDepth_;
}

void ObjectStore::EndBatch() {
  if (--batchDepth_ > 0) return;
  const auto batch = std::move(batch_);
  batch_.clear();
  for (const auto& ref : batch) {
    if (GameObject* o = ref.Get()) WakeTree(*o);
  }
}

void ObjectStore::Wake(GameObject& object) {
  if (!object.activeInHierarchy_) return;
  for (const Ref<Component>& ref : object.ComponentRefs()) {
    Component* c = ref.Get();
    if (c == nullptr || c->dead_) continue;
    ComponentHooks::Awake(*c);
    // Awake may deactivate the object; OnEnable then waits for the next activation.
    if (object.activeInHierarchy_) Enable(*c);
  }
}

void ObjectStore::WakeTree(GameObject& object) {
  Wake(object);
  for (int i = 0; i < object.transform_->childCount(); ++i) {
    WakeTree(object.transform_->GetChild(i)->gameObject());
  }
}

void ObjectStore::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  if (object.isTemplate_) return;
  RefreshActive(object);
}

void ObjectStore::OnParentChanged(GameObject& object) {
  if (object.isTemplate_) return;
  RefreshActive(object);
}

void ObjectStore::RefreshActive(GameObject& object) {
  const Transform* parent = object.transform_->parent();
  const bool now =
      object.activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (now != object.activeInHierarchy_) {
    object.activeInHierarchy_ = now;
    if (now) {
      if (batchDepth_ == 0) {
        Wake(object);
      } else {
        batch_.emplace_back(&object);
      }
    } else {
      for (const Ref<Component>& ref : object.ComponentRefs()) {
        if (Component* c = ref.Get()) Disable(*c);
      }
    }
  }
  for (int i = 0; i < object.transform_->childCount(); ++i) {
    GameObject& child = object.transform_->GetChild(i)->gameObject();
    if (child.activeInHierarchy_ != (child.activeSelf_ && object.activeInHierarchy_)) {
      RefreshActive(child);
    }
  }
}

void ObjectStore::Disable(Component& component) {
  ComponentHooks::Disable(component);
  Engine::Current().routines().StopAll(component);
}

void ObjectStore::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  GameObject& object = component.gameObject();
  if (object.isTemplate_ || !object.activeInHierarchy_) return;
  if (batchDepth_ > 0 && enabled) {
    // Woken with the batch, like the objects made inside it.
    batch_.emplace_back(&object);
    return;
  }
  if (enabled) {
    ComponentHooks::Awake(component);
    Enable(component);
  } else {
    ComponentHooks::Disable(component);
  }
}

void ObjectStore::SendTriggerEnter(GameObject& object, Collider& other) {
  for (const Ref<Component>& ref : object.ComponentRefs()) {
    Component* c = ref.Get();
    if (c != nullptr && c->isActiveAndEnabled()) ComponentHooks::TriggerEnter(*c, other);
  }
}

void ObjectStore::DontDestroyOnLoad(GameObject& object) {
  if (object.transform_->parent() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: \"" + object.name() + "\"");
    return;
  }
  object.keptAcrossLoads_ = true;
}

std::vector<GameObject*> ObjectStore::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (o->transform_->parent() == nullptr && !o->dead_) roots.push_back(o.get());
  }
  return roots;
}

std::vector<GameObject*> ObjectStore::TemplateRoots() const {
  std::vector<GameObject*> roots;
  for (const auto& o : templates_) {
    if (o->transform_->parent() == nullptr) roots.push_back(o.get());
  }
  return roots;
}

void ObjectStore::Destroy(Object& object) {
  if (object.destroyRequested_ || object.dead_) return;
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    if (go->isTemplate_) {
      Debug::LogError("Destroying a template is not permitted: \"" + go->name() + "\"");
      return;
    }
    MarkTree(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (c->gameObject().isTemplate_) {
      Debug::LogError("Destroying a template is not permitted: \"" + c->name() + "\"");
      return;
    }
    if (dynamic_cast<Transform*>(c) != nullptr) {
      Debug::LogError("Can't destroy the Transform of \"" + c->name() +
                      "\"; destroy the object instead");
      return;
    }
    c->destroyRequested_ = true;
  }
  destroyQueue_.push_back(object.Handle());
}

void ObjectStore::MarkTree(GameObject& object) {
  object.destroyRequested_ = true;
  for (const auto& c : object.components_)
    c->destroyRequested_ = true;
  for (int i = 0; i < object.transform_->childCount(); ++i) {
    MarkTree(object.transform_->GetChild(i)->gameObject());
  }
}

void ObjectStore::ProcessDestroys() {
  while (!destroyQueue_.empty()) {
    // In turns, as the hooks may destroy more; both lists keep their room for the next time.
    std::swap(destroyQueue_, destroying_);
    for (const auto& handle : destroying_) {
      Object* target = handle->target;
      if (target == nullptr || target->dead_) continue;
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (Transform* parent = go->transform_->parent())
          std::erase(parent->children_, go->transform_);
        go->transform_->parent_ = nullptr;
        TearDown(*go);
      } else {
        TearDown(*static_cast<Component*>(target));
      }
    }
    destroying_.clear();
  }
  if (sweepNeeded_) Sweep();
}

void ObjectStore::TearDown(GameObject& object) {
  object.dead_ = true;
  sweepNeeded_ = true;
  // The hooks may add components (they die unheard below) but remove none: components leave
  // the list only when their own destruction takes effect, which is not now.
  const size_t count = object.components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *object.components_[i];
    ComponentHooks::Disable(c);
    Engine::Current().routines().StopAll(c);
    ComponentHooks::Destroyed(c);
  }
  for (const auto& c : object.components_) {
    c->dead_ = true;
    c->Handle()->target = nullptr;
  }
  object.Handle()->target = nullptr;
  for (int i = 0; i < object.transform_->childCount(); ++i) {
    TearDown(object.transform_->GetChild(i)->gameObject());
  }
}

void ObjectStore::TearDown(Component& component) {
  ComponentHooks::Disable(component);
  Engine::Current().routines().StopAll(component);
  ComponentHooks::Destroyed(component);
  component.dead_ = true;
  component.Handle()->target = nullptr;
  auto& list = component.gameObject_->components_;
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
  }
  sweepNeeded_ = true;
}

void ObjectStore::Sweep() {
  sweepNeeded_ = false;
  const auto dead = [](const Component* c) { return c->dead_ || c->gameObject_->dead_; };
  for (auto& list : hookLists_)
    std::erase_if(list, dead);
  std::erase_if(pendingStart_, [&](const PendingStart& p) { return dead(p.second); });
  // Children of dead objects are dead too, so the whole subtree goes at once.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
  deadComponents_.clear();
}

void ObjectStore::UnloadScene() {
  DestroyRoots(false);
}

void ObjectStore::Shutdown() {
  DestroyRoots(true);
}

void ObjectStore::DestroyRoots(bool keptOnesToo) {
  // Destroy only marks and queues: the list stays as it is while it is walked.
  for (const auto& o : objects_) {
    if (o->transform_->parent() == nullptr && !o->dead_ && (keptOnesToo || !o->keptAcrossLoads_))
      Destroy(*o);
  }
  ProcessDestroys();
}

void ObjectStore::RunStarts() {
  // As if every component waited in one list in the order it was added: one pass along it
  // starts those ready when it reaches them, including those that Start hooks add or wake
  // further along; one woken behind the pass waits for the next frame.
  std::swap(pendingStart_, starting_);
  if (!std::is_sorted(starting_.begin(), starting_.end()))
    std::sort(starting_.begin(), starting_.end());
  // The pass's lists keep their room from frame to frame. A scene's first frame fills them with
  // all its components; freeing a list that large on a later frame has the allocator tidy up
  // every small block freed since, which after an unload is the whole old scene.
  std::vector<PendingStart>& added = startsAdded_;  // a heap with the earliest on top
  std::vector<PendingStart>& waiting = startsWaiting_;
  const auto later = [](const PendingStart& a, const PendingStart& b) { return a > b; };
  uint64_t reached = 0;
  for (size_t i = 0; i < starting_.size() || !added.empty();) {
    PendingStart next;
    if (!added.empty() && (i == starting_.size() || added.front() < starting_[i])) {
      std::pop_heap(added.begin(), added.end(), later);
      next = added.back();
      added.pop_back();
    } else {
      next = starting_[i++];
    }
    Component* c = next.second;
    if (next.first < reached) {
      waiting.push_back(next);
      continue;
    }
    reached = next.first;
    c->startQueued_ = false;
    if (c->started_ || c->dead_ || c->destroyRequested_) continue;
    if (!c->enabled_ || !c->gameObject_->activeInHierarchy_) {
      // One whose OnDisable ran is queued again by its next OnEnable; one switched off inside a
      // spawn batch heard nothing, and waits here.
      if (c->enableNotified_) {
        c->startQueued_ = true;
        waiting.push_back(next);
      }
      continue;
    }
    ComponentHooks::Start(*c);
    for (const PendingStart& p : pendingStart_) {
      added.push_back(p);
      std::push_heap(added.begin(), added.end(), later);
    }
    pendingStart_.clear();
  }
  starting_.clear();
  std::swap(pendingStart_, waiting);
  waiting.clear();
}

void ObjectStore::RunHook(Hook hook) {
  const uint8_t idle = ComponentHooks::IdleBit(hook);
  std::vector<Component*>& list = HookList(hook);
  // Components found without the hook leave the list; those added by the hooks wait at its end
  // for the next frame.
  const size_t count = list.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if ((c->idleHooks_ & idle) != 0) continue;
    list[kept++] = c;
    if (!c->started_ || !c->enabled_ || c->dead_ || !c->gameObject_->activeInHierarchy_) continue;
    ComponentHooks::Run(*c, hook);
    if ((c->idleHooks_ & idle) != 0) --kept;
  }
  list.erase(list.begin() + static_cast<ptrdiff_t>(kept),
             list.begin() + static_cast<ptrdiff_t>(count));
}

void ObjectStore::RunPostRender(GameObject& cameraObject, Camera& camera) {
  for (const Ref<Component>& ref : cameraObject.ComponentRefs()) {
    Component* c = ref.Get();
    if (c == nullptr || c->dead_ || !c->enabled_ || !cameraObject.activeInHierarchy_) continue;
    ComponentHooks::PostRender(*c, camera);
  }
}

ObjectStore& CurrentObjects() {
  return Engine::Current().objects();
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
  return CurrentObjects().Create(std::move(name), parent);
}

GameObject* CreateTemplate(std::string name) {
  return CurrentObjects().CreateTemplate(std::move(name));
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return CurrentObjects().Instantiate(original, parent, std::nullopt, std::nullopt, nullptr);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
  return CurrentObjects().Instantiate(original, parent, position, rotation, nullptr);
}

void Destroy(Object* object) {
  if (object != nullptr) CurrentObjects().Destroy(*object);
}

void DontDestroyOnLoad(GameObject& object) {
  CurrentObjects().DontDestroyOnLoad(object);
}

SpawnBatch::SpawnBatch() {
  CurrentObjects().BeginBatch();
}
SpawnBatch::~SpawnBatch() {
  CurrentObjects().EndBatch();
}

}  // namespace lm
