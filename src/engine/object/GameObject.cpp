#include "engine/object/GameObject.h"

#include "engine/Engine.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Collider.h"

namespace lm {

GameObject::GameObject(std::string name, bool isTemplate)
    : name_(std::move(name)), isTemplate_(isTemplate) {}

GameObject::GameObject(const GameObject& other)
    : Object(other),
      name_(other.name_),
      tag_(other.tag_),
      layer_(other.layer_),
      activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  // The physics world keeps each collider's layer with its box.
  for (const auto& c : components_) {
    if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->LayerChanged();
  }
}

void GameObject::SetActive(bool active) {
  Engine::Current().objects().SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine::Current().objects().Attach(*this, std::move(component));
}

std::vector<Ref<Component>> GameObject::ComponentRefs() const {
  std::vector<Ref<Component>> refs;
  refs.reserve(components_.size());
  for (const auto& c : components_)
    refs.emplace_back(c.get());
  return refs;
}

void GameObject::OnParentChanged() {
  Engine::Current().objects().OnParentChanged(*this);
}

}  // namespace lm
