#include "framework/ui/ScreenLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"
#include "framework/services/Global.h"

namespace lm {
namespace {

constexpr float kMillimetresPerInch = 25.4f;
constexpr float kDesktopDotsPerInch = 96.0f;
constexpr float kPhoneShortSideInches = 2.7f;
constexpr float kTabletShortSideInches = 6.0f;
// Phones are longer than this against their width; tablets are not.
constexpr float kLongestTabletShape = 1.7f;

// Every layout that woke and was not destroyed yet, in the order they woke; those freed
// without their hooks read as none.
std::vector<Ref<ScreenLayout>>& Layouts() {
  static std::vector<Ref<ScreenLayout>> layouts;
  return layouts;
}

glm::vec2 ScreenSize() {
  return {static_cast<float>(std::max(Screen::width(), 1)),
          static_cast<float>(std::max(Screen::height(), 1))};
}

}  // namespace

float ScreenLayout::PixelsPerMillimetre() {
  if (!Global::isMobilePlatform) return kDesktopDotsPerInch / kMillimetresPerInch;
  const glm::vec2 size = ScreenSize();
  const float shortSide = std::min(size.x, size.y);
  const float shape = std::max(size.x, size.y) / shortSide;
  const float inches = shape < kLongestTabletShape ? kTabletShortSideInches : kPhoneShortSideInches;
  return shortSide / inches / kMillimetresPerInch;
}

ScreenLayout* ScreenLayout::Find() {
  std::vector<Ref<ScreenLayout>>& layouts = Layouts();
  std::erase_if(layouts, [](const Ref<ScreenLayout>& l) { return !l; });
  ScreenLayout* first = nullptr;
  for (const Ref<ScreenLayout>& l : layouts) {
    const GameObject& o = l->gameObject();
    if (!o.activeInHierarchy() || o.IsDestroyRequested()) continue;
    if (first == nullptr || o.creationOrder() < first->gameObject().creationOrder())
      first = l.Get();
  }
  return first;
}

void ScreenLayout::Awake() {
  Layouts().push_back(this);
}

void ScreenLayout::OnDestroy() {
  std::erase(Layouts(), Ref<ScreenLayout>(this));
}

void ScreenLayout::Start() {
  Fit();
}

void ScreenLayout::Update() {
  if (glm::ivec2(Screen::width(), Screen::height()) != fittedScreen_) Fit();
}

Camera* ScreenLayout::FittedCamera() const {
  return camera ? camera.Get() : Camera::main();
}

float ScreenLayout::minPixelsPerUnit() const {
  return thumbUnits > 0.0f ? ThumbPixels() / thumbUnits : 0.0f;
}

glm::vec4 ScreenLayout::safePixels() {
  const glm::vec2 size = ScreenSize();
  const float mm = PixelsPerMillimetre();
  const float edge = kEdgeMillimetres * mm;
  glm::vec2 margin(edge);
  if (Global::isMobilePlatform) {
    // The ends of the long sides: the top and bottom of a phone held upright.
    (size.y >= size.x ? margin.y : margin.x) += kPhoneEndMillimetres * mm;
  }
  margin = glm::min(margin, size * 0.25f);
  return {margin.x, margin.y, size.x - 2.0f * margin.x, size.y - 2.0f * margin.y};
}

float ScreenLayout::PixelsPerUnitToShow(glm::vec2 size) const {
  const glm::vec4 safe = safePixels();
  return std::min(safe.z / std::max(size.x, 1e-3f), safe.w / std::max(size.y, 1e-3f));
}

glm::vec2 ScreenLayout::safeSize() const {
  const glm::vec4 safe = safePixels();
  return glm::vec2(safe.z, safe.w) / pixelsPerUnit_;
}

glm::vec2 ScreenLayout::SafePoint(glm::vec2 anchor) const {
  const glm::vec4 safe = safePixels();
  const glm::vec2 pixel =
      glm::vec2(safe.x, safe.y) + (anchor + 1.0f) * 0.5f * glm::vec2(safe.z, safe.w);
  const Camera* c = FittedCamera();
  const glm::vec2 centre = c != nullptr ? glm::vec2(c->transform().position()) : glm::vec2(0.0f);
  return centre + (pixel - ScreenSize() * 0.5f) / pixelsPerUnit_;
}

void ScreenLayout::Fit() {
  fittedScreen_ = {Screen::width(), Screen::height()};
  pixelsPerUnit_ = std::max(PixelsPerUnitToShow(designSize), minPixelsPerUnit());
  ApplyScale();
  ++version_;
  for (const Ref<GameObject>& o : listeners) {
    if (o) SendMessage(*o, "OnScreenLayout", {}, Receiver::NotRequired);
  }
}

void ScreenLayout::SetPixelsPerUnit(float pixelsPerUnit) {
  pixelsPerUnit_ = std::max(pixelsPerUnit, 1e-3f);
  ApplyScale();
}

void ScreenLayout::ApplyScale() {
  const float size = ScreenSize().y / (2.0f * pixelsPerUnit_);
  if (Camera* c = FittedCamera()) c->orthographicSize = size;
  for (const Ref<Camera>& f : followers) {
    if (f) f->orthographicSize = size;
  }
}

}  // namespace lm
