#include "menus/GalleryPage.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "framework/ui/InputReceiver.h"

namespace lm {
namespace {

// The scroll controller measures pointers as if the screen showed this many units of height.
constexpr float kScrollScreenHeight = 24.0f;

int Rows(int columns) {
  return (GalleryPage::kColumns + columns - 1) / columns;
}

}  // namespace

glm::vec2 GalleryPage::PageSize(int columns) {
  const float width = kColumnStep * static_cast<float>(columns) - (kColumnStep - kColumnPanel.x);
  const float rows = kRowStep * static_cast<float>(Rows(columns)) - (kRowStep - kColumnPanel.y);
  return {width, kTitleHeight + rows + kStatusHeight};
}

GalleryPage::Flow GalleryPage::ChooseFlow(const ScreenLayout& layout) {
  const float least = layout.minPixelsPerUnit();
  for (int n = kColumns; n >= 1; --n) {
    const float shown = layout.PixelsPerUnitToShow(PageSize(n));
    if (shown >= least) return {n, shown};
  }
  const glm::vec4 safe = layout.safePixels();
  for (int n = kColumns; n >= 1; --n) {
    const float across = safe.z / PageSize(n).x;
    // As wide as the screen, but with a whole row of columns in view at a time.
    if (across >= least) return {n, std::max(least, std::min(across, safe.w / kRowStep))};
  }
  // Narrower than one column at thumb size: one column across, as large as fits.
  return {1, safe.z / PageSize(1).x};
}

void GalleryPage::OnScreenLayout() {
  if (!screenLayout) return;
  if (showsEffects) {
    screenLayout->SetPixelsPerUnit(screenLayout->PixelsPerUnitToShow(kEffectsPageSize));
    return;
  }
  const Flow flow = ChooseFlow(*screenLayout);
  screenLayout->SetPixelsPerUnit(flow.pixelsPerUnit);
  if (columns.size() == kColumns && pageTop && pageZone) Place(flow);
}

void GalleryPage::ShowEffects(bool effects) {
  showsEffects = effects;
  OnScreenLayout();
}

void GalleryPage::Place(const Flow& flow) {
  columnsAcross = flow.columns;
  for (int i = 0; i < kColumns; ++i) {
    const int row = i / flow.columns;
    const int inRow = std::min(flow.columns, kColumns - row * flow.columns);
    const float x = (static_cast<float>(i % flow.columns) - (inRow - 1) * 0.5f) * kColumnStep;
    const float y = -(kTitleHeight + row * kRowStep + kColumnPanel.y * 0.5f);
    Transform& column = *columns[static_cast<size_t>(i)];
    column.SetLocalPosition({x, y, column.localPosition().z});
  }
  const glm::vec2 size = PageSize(flow.columns);
  if (title) title->SetLocalPosition({0.0f, -kTitleHeight * 0.5f, title->localPosition().z});
  if (status) {
    status->SetLocalPosition({0.0f, -(size.y - kStatusHeight * 0.5f), status->localPosition().z});
  }
  FitWindow(size);
}

// The window covers the safe area; a page no taller than it stands in its middle, a taller one
// hangs from its top and scrolls.
void GalleryPage::FitWindow(glm::vec2 page) {
  const glm::vec2 safe = screenLayout->safeSize();
  Transform& window = pageZone->transform();
  window.SetPosition({screenLayout->SafePoint({0.0f, 0.0f}), window.position().z});
  if (auto* collider = pageZone->GetComponent<BoxCollider>()) collider->SetSize({safe, 0.2f});
  const bool scrolls = page.y > safe.y + 1e-3f;
  pageTop->SetLocalPosition({0.0f, (scrolls ? safe.y : page.y) * 0.5f, 0.0f});
  pageZone->zoneVisibleSize = safe;
  pageZone->UpdateContentSize({safe.x, page.y});
  const float offset = pageZone->scrollTrans ? pageZone->scrollTrans->localPosition().y : 0.0f;
  pageZone->SetAtPos({0.0f, std::clamp(offset, 0.0f, pageZone->scrollableDistance.y)});
  // Pointer pixels to world units, for the zones of this scale.
  const float follow =
      static_cast<float>(Screen::height()) / (kScrollScreenHeight * screenLayout->pixelsPerUnit());
  for (ScrollZone* zone : {listZone.Get(), pageZone.Get()}) {
    if (zone != nullptr) zone->directionMultipliers.y = follow;
  }
  if (!scroll) return;
  // The list comes first: a drag on it scrolls the list, elsewhere the page.
  std::vector<Ref<ScrollZone>> zones = {listZone};
  if (scrolls) zones.push_back(pageZone);
  scroll->SetScrollZones(zones);
}

void GalleryPage::SetPageButtons(ScrollZone* zone, bool on) {
  if (zone != pageZone.Get() || !pageTop) return;
  for (InputReceiver* relay : pageTop->gameObject().GetComponentsInChildren<InputReceiver>(true))
    relay->setInputActiveState(on);
}

}  // namespace lm
