#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace lm {

class GameObject;

// Fits a screen to the window it is in: at start and after every change of the window's size
// it picks how many pixels a world unit gets, sets its camera's size (and that of the cameras
// that follow it) to match, works out the safe area, and then tells the screen's parts to place
// themselves: "OnScreenLayout", by name, no argument, receiver not required, to each object of
// `listeners` (parts that are made later read version() to see that a fit happened).
//
// The scale is the largest that shows `designSize` whole inside the safe area, but never so
// small that `thumbUnits` world units measure less than kThumbMillimetres on the screen: on a
// phone a button stays big enough for a thumb. A screen whose design then does not fit compares
// safeSize() with what it needs and scrolls or reflows; it may also pick its own scale with
// SetPixelsPerUnit (from a listener).
//
// The safe area is the screen less a margin along its edges; on phones it keeps clear of the
// ends of the long sides too, where cut-outs and the home bar are. Anchor what hugs an edge to
// SafePoint, never to the screen's corners.
//
// Usage, in a screen's builder:
//   auto* layout = CreateGameObject("Layout")->AddComponent<ScreenLayout>();
//   layout->camera = mainCamera;
//   layout->designSize = {17.0f, 10.0f};
//   layout->listeners = {&screen.gameObject()};
// and in the screen's behaviour:
//   void OnScreenLayout() { back->transform().SetPosition({layout->SafePoint({-1, 1}) +
//                                                           glm::vec2(1.3f, -0.6f), 0.0f}); }
class ScreenLayout : public Component {
  LM_COMPONENT(ScreenLayout, Component)

 public:
  static constexpr float kThumbMillimetres = 9.0f;
  // The margin inside the screen's edges, and the extra room at the ends of a phone's long
  // sides.
  static constexpr float kEdgeMillimetres = 2.0f;
  static constexpr float kPhoneEndMillimetres = 5.0f;

  Ref<Camera> camera;  // none: the main camera
  // Take the same size as `camera` (for instance the camera that draws the dialogs).
  std::vector<Ref<Camera>> followers;
  glm::vec2 designSize{17.0f, 10.0f};  // world units the screen is made to show
  float thumbUnits = 1.0f;             // the height of the screen's smallest button
  std::vector<Ref<GameObject>> listeners;

  static void DeclareMessages(MessageTable::Builder<ScreenLayout>& m) {
    m.Add("OnScreenChange", &ScreenLayout::Fit);
  }

  // Screen pixels per millimetre. Desktops are taken at 96 dots an inch; phones and tablets
  // (the mobile flag) by the shape and size of their screen: a phone's short side is about
  // 2.7 inches, a tablet's (a screen less than 1.7 times as long as wide) about 6.
  static float PixelsPerMillimetre();
  // The screen layout of the running scene, or none: the first made of those on active objects.
  // The layouts keep a list of themselves, so that finding one costs nothing however many
  // objects the scene holds.
  static ScreenLayout* Find();

  // Fits now (it also does so by itself when the window's size changed).
  void Fit();
  // Sets the scale a listener chose; the safe area in world units follows.
  void SetPixelsPerUnit(float pixelsPerUnit);

  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The scale at which `thumbUnits` are thumb-sized.
  float minPixelsPerUnit() const;
  // The largest scale that shows `size` whole in the safe area.
  float PixelsPerUnitToShow(glm::vec2 size) const;
  // The safe area in screen pixels: x, y (from the lower left), width, height. It depends on the
  // screen alone, so screens with cameras of their own can anchor to it too.
  static glm::vec4 safePixels();
  // How many screen pixels a thumb-sized button measures.
  static float ThumbPixels() { return kThumbMillimetres * PixelsPerMillimetre(); }
  glm::vec2 safeSize() const;  // in world units
  // A point of the safe area in world units: (-1, -1) its lower-left corner, (0, 0) its middle,
  // (1, 1) its upper-right corner.
  glm::vec2 SafePoint(glm::vec2 anchor) const;
  // Grows with every fit.
  int version() const { return version_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Camera* FittedCamera() const;
  void ApplyScale();

  float pixelsPerUnit_ = 1.0f;
  glm::ivec2 fittedScreen_{0};
  int version_ = 0;
};

}  // namespace lm
