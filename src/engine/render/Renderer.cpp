#include "engine/render/Renderer.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace lm {

Renderer::Renderer() = default;

// A copy starts outside the render lists; it joins them when its object enters the scene.
Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder(other.sortingOrder), material_(other.material_) {}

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

void Renderer::PrepareBeforeDraw(Component& preparer) {
  if (preparer_ != &preparer) preparer_ = &preparer;
}

void Renderer::ForgetPreparer() {
  if (!preparer_) return;
  if (auto* p = dynamic_cast<DrawPreparer*>(std::exchange(preparer_, nullptr).Get()))
    p->PreparationDropped();
}

void Renderer::PrepareDraw() {
  if (Component* c = std::exchange(preparer_, nullptr).Get()) {
    if (auto* p = dynamic_cast<DrawPreparer*>(c)) p->PrepareDraw(*this);
  }
}

void Renderer::BoundsChanged() {
  if (registrySlot_ != kNotRegistered) Engine::Current().renderRegistry().BoundsChanged(*this);
}

}  // namespace lm
