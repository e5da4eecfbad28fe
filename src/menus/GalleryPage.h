#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "framework/ui/ScreenLayout.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"

namespace lm {

// Lays the widget gallery's page out for the screen it is on, whenever the screen layout fits:
// its three columns stand side by side, as many as the screen holds whole with thumb-sized
// buttons (else as many as fit across, and the page scrolls), in rows under the title with the
// status line below. The page's window (the zone) stays in the safe area while the page moves
// in it; the page's buttons are switched off while it scrolls. On the effects page the camera
// shows that page whole instead.
class GalleryPage : public Component {
  LM_COMPONENT(GalleryPage, Component)

 public:
  static constexpr glm::vec2 kColumnPanel{5.6f, 8.0f};
  static constexpr float kColumnStep = 5.7f;    // from one column's middle to the next, across
  static constexpr float kRowStep = 8.3f;       // and down
  static constexpr float kTitleHeight = 1.1f;   // over the first row
  static constexpr float kStatusHeight = 0.9f;  // under the last
  static constexpr int kColumns = 3;
  static constexpr glm::vec2 kEffectsPageSize{17.4f, 10.4f};

  // Columns side by side, and the scale the page is shown at.
  struct Flow {
    int columns = kColumns;
    float pixelsPerUnit = 1.0f;
  };
  static Flow ChooseFlow(const ScreenLayout& layout);
  // The page's size, in world units, with that many columns across.
  static glm::vec2 PageSize(int columns);

  Ref<ScreenLayout> screenLayout;
  Ref<ScrollInputCtrl> scroll;
  Ref<ScrollZone> listZone;
  Ref<ScrollZone> pageZone;  // its collider is the page's window
  Ref<Transform> pageTop;    // the page's top edge, in the window; the page hangs from it
  std::vector<Ref<Transform>> columns;  // at their panels' middles
  Ref<Transform> title;
  Ref<Transform> status;
  bool showsEffects = false;
  int columnsAcross = 0;  // as last laid out

  static void DeclareMessages(MessageTable::Builder<GalleryPage>& m) {
    m.Add("OnScreenLayout", &GalleryPage::OnScreenLayout);
    m.Add("OnScrollZoneStartScroll", &GalleryPage::OnScrollZoneStartScroll);
    m.Add("OnScrollZoneStopScroll", &GalleryPage::OnScrollZoneStopScroll);
  }
  void OnScreenLayout();
  void ShowEffects(bool effects);
  void OnScrollZoneStartScroll(ScrollZone* zone) { SetPageButtons(zone, false); }
  void OnScrollZoneStopScroll(ScrollZone* zone) { SetPageButtons(zone, true); }

 private:
  void Place(const Flow& flow);
  void FitWindow(glm::vec2 page);
  void SetPageButtons(ScrollZone* zone, bool on);
};

}  // namespace lm
