#include "engine/object/Component.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"

namespace lm {

const ComponentType& Component::StaticType() {
  static const ComponentType type{"Component", nullptr, {}, 0};
  return type;
}

Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), idleHooks_(other.idleHooks_) {}

Component::~Component() = default;

const std::vector<std::unique_ptr<Component>>& Component::ObjectComponents() const {
  return gameObject_->components_;
}

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}
const std::string& Component::tag() const {
  return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
  Engine::Current().objects().SetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine, std::string name) {
  return Engine::Current().routines().Start(*this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(const Coroutine& routine) {
  Engine::Current().routines().Stop(routine);
}

void Component::StopCoroutine(std::string_view name) {
  Engine::Current().routines().Stop(*this, name);
}

void Component::StopAllCoroutines() {
  Engine::Current().routines().StopAll(*this);
}

void Component::Invoke(std::string name, float seconds) {
  Engine::Current().routines().Invoke(*this, std::move(name), seconds);
}

void Component::CancelInvoke(std::string_view name) {
  Engine::Current().routines().CancelInvoke(*this, name);
}

void Component::CancelInvoke() {
  Engine::Current().routines().CancelInvokes(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return Engine::Current().routines().IsInvoking(*this, name);
}

}  // namespace lm
