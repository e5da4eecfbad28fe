#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace lm {

// A scene object (or a template object): a name, a tag, a layer, an own active flag, a
// transform and its components in the order they were added.
class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Own flag and every parent's; template objects are never active in the hierarchy.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Part of a template tree, outside the running scene.
  bool isTemplate() const { return isTemplate_; }

  Transform& transform() const { return *transform_; }

  // Adds a component; on an object active in the running scene its Awake and OnEnable run at
  // once (or when the spawn batch in progress ends).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_ || isTemplate_) {
      if (T* t = GetComponent<T>()) return t;
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
      const GameObject& child = transform_->GetChild(i)->gameObject();
      if (!includeInactive && !child.activeSelf_) continue;
      if (T* t = child.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  size_t componentCount() const { return components_.size(); }
  // References to the components, for walks during which components may come and go.
  std::vector<Ref<Component>> ComponentRefs() const;

  // Called by Transform when the parent changes.
  void OnParentChanged();

 private:
  friend class ObjectStore;
  friend class Component;
  GameObject(std::string name, bool isTemplate);
  // A copy of the object's own fields and component-less transform, for Instantiate.
  GameObject(const GameObject& other);

  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
      transform_->GetChild(i)->gameObject().CollectInChildren<T>(out, includeInactive);
    }
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool keptAcrossLoads_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lm
