#include "engine/render/Renderer.h"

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
