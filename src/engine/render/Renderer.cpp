#include "engine/render/Renderer.h"

#include "engine/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace lm {

Renderer::Renderer() : material_(std::make_shared<Material>()), ownsMaterial_(true) {}

// A copy shares a material that was set as shared, and gets its own copy of one that the
// original owns (the original may still change it).
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      material_(other.ownsMaterial_ ? std::make_shared<Material>(*other.material_)
                                    : other.material_),
      ownsMaterial_(other.ownsMaterial_) {}

Renderer::~Renderer() {
  // Renderers freed without their hooks (at engine shutdown, their transform perhaps gone
  // before them) still leave the lists.
  if (registrySlot_ != kNotRegistered && Engine::HasCurrent())
    Engine::Current().renderRegistry().Remove(*this, false);
}

void Renderer::JoinScene() {
  Engine::Current().renderRegistry().Add(*this);
}

void Renderer::LeaveScene() {
  if (registrySlot_ != kNotRegistered) Engine::Current().renderRegistry().Remove(*this, true);
}

void Renderer::OnTransformChanged(Transform&) {
  BoundsChanged();
}

void Renderer::BoundsChanged() {
  if (registrySlot_ != kNotRegistered) Engine::Current().renderRegistry().BoundsChanged(*this);
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
  }
  return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : std::make_shared<Material>();
  ownsMaterial_ = false;
}

}  // namespace lm
