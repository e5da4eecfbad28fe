#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/TransformListener.h"
#include "engine/render/Material.h"

namespace lm {

class Renderer;

// A component that brings a renderer's look up to date just before a camera draws it, when it
// let that work wait while no camera could see the renderer (an animator's frames).
class DrawPreparer {
 public:
  virtual void PrepareDraw(Renderer& renderer) = 0;
  // The renderer took another look meanwhile and will not call PrepareDraw.
  virtual void PreparationDropped() {}

 protected:
  ~DrawPreparer() = default;
};

// Base of everything the cameras draw. Drawing is the renderer system's job; these components
// hold what is to be drawn. Each renderer draws on its object's layer, in order of
// `sortingOrder` (then of depth along the camera's view, then of creation).
class Renderer : public Component, private TransformListener {
  LM_COMPONENT(Renderer, Component)

 public:
  // A rectangle in the object's own x-y plane.
  struct Area {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };

  Renderer();
  Renderer(const Renderer& other);
  ~Renderer() override;

  int sortingOrder = 0;

  // The material of this renderer alone: a copy of a renderer gets its own, so that a change
  // never reaches other renderers.
  Material& material() { return material_; }
  const Material& sharedMaterial() const { return material_; }

  // What the drawing can cover in the object's own plane, for the cameras to pass over what
  // they do not see; none when that is not known ahead (text laid out when drawn, particles
  // that live in the world).
  virtual std::optional<Area> LocalArea() const { return std::nullopt; }
  // Tells the cameras that LocalArea changed (moves of the transform they learn of themselves).
  void BoundsChanged();

  // Has `preparer` (a component that is a DrawPreparer) called once just before the renderer is
  // next drawn; a new look put in meanwhile (ForgetPreparer) makes that unneeded.
  void PrepareBeforeDraw(Component& preparer);
  void ForgetPreparer();
  // Runs the preparation asked for, if any; a camera's drawing calls it for what it draws.
  void PrepareDraw();

 private:
  friend class RenderRegistry;
  static constexpr uint32_t kNotRegistered = 0xffffffffu;

  void JoinScene() override;
  void LeaveScene() override;
  // While it takes part: its transform moved, so its area on screen may have.
  void OnTransformChanged(Transform& transform) override;

  Material material_;
  Ref<Component> preparer_;
  uint32_t registrySlot_ = kNotRegistered;
};

}  // namespace lm
