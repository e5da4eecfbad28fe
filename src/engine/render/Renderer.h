#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "engine/render/Material.h"

namespace lm {

// Base of everything the cameras draw. Drawing is the renderer system's job; these components
// hold what is to be drawn. Each renderer draws on its object's layer, in order of
// `sortingOrder` (then of depth along the camera's view, then of creation).
class Renderer : public Component {
  LM_COMPONENT(Renderer, Component)

 public:
  Renderer();
  Renderer(const Renderer& other);

  int sortingOrder = 0;

  // The material of this renderer alone: a shared one is copied on first access, so that a
  // change never reaches other renderers.
  Material& material();
  const Material& sharedMaterial() const { return *material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace lm
