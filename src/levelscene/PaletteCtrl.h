#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"
#include "levelscene/LevelAssetUI.h"

namespace lm {

class LevelCreateManager;

// The editor's palette on the level screen: it fills the scrolling column with an entry for
// each piece template of the catalogue, remembers the selected entry, and keeps the entries
// from taking presses while the column scrolls.
class PaletteCtrl : public Component {
  LM_COMPONENT(PaletteCtrl, Component)

 public:
  // Holds the catalogue.
  Ref<LevelCreateManager> lvlCreateMngr;
  Ref<ScrollInputCtrl> scrollInputCtrl;
  Ref<ScrollZone> scrollZoneAssets;
  Ref<LevelAssetUI> levelAssetUIPrefab;
  Ref<LevelAssetUI> selectedAssetUI;
  // Played by the palette's entries when pressed.
  Ref<KTRAudioTransmitter> audioInput;

  static void DeclareMessages(MessageTable::Builder<PaletteCtrl>& m) {
    m.Add("OnCreateActive", &PaletteCtrl::OnCreateActive);
    m.Add("OnScrollZoneStartScroll", &PaletteCtrl::OnScrollZoneStartScroll);
    m.Add("OnScrollZoneStopScroll", &PaletteCtrl::OnScrollZoneStopScroll);
  }

  // Fills the palette once per visit of the scene.
  void PopulateAssetsUI();
  void SetSelectedAssetUI(LevelAssetUI* useAsset);
  // Points the scroll input at the palette and fills it.
  void OnCreateActive();
  // While the palette scrolls, its entries take no presses.
  void OnScrollZoneStartScroll(ScrollZone* zone);
  void OnScrollZoneStopScroll(ScrollZone* zone);

 private:
  void SetPaletteInput(bool state);

  bool assetsPopulated = false;
  std::vector<Ref<LevelAssetUI>> assetUIs;
};

}  // namespace lm
