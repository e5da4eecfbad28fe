#include "levelscene/PaletteCtrl.h"

#include <cmath>

#include "engine/object/ObjectStore.h"
#include "framework/ui/InputReceiver.h"
#include "levelscene/LevelCreateManager.h"

namespace lm {

void PaletteCtrl::OnCreateActive() {
  if (scrollInputCtrl) scrollInputCtrl->SetScrollZones({scrollZoneAssets});
  PopulateAssetsUI();
}

void PaletteCtrl::PopulateAssetsUI() {
  if (assetsPopulated || !lvlCreateMngr || !levelAssetUIPrefab || !scrollZoneAssets) return;
  Transform* content = scrollZoneAssets->scrollTrans.Get();
  const float entryHeight = levelAssetUIPrefab->sizeUI.y;
  float bottom = 0.0f;
  for (const Ref<LevelAsset>& prefab : lvlCreateMngr->levelAssetPrefabs) {
    if (!prefab) continue;
    LevelAssetUI* entry = Instantiate(*levelAssetUIPrefab, content);
    entry->transform().SetLocalPosition({0.0f, bottom - 1.0f - entryHeight * 0.5f, -0.1f});
    if (entry->btnSelect) entry->btnSelect->audioEffect = audioInput;
    entry->Initialize(prefab.Get(), this);
    bottom = entry->transform().localPosition().y - entryHeight * 0.5f;
    assetUIs.emplace_back(entry);
  }
  scrollZoneAssets->UpdateContentSize({scrollZoneAssets->contentSize.x, std::abs(bottom)});
  assetsPopulated = true;
}

void PaletteCtrl::SetSelectedAssetUI(LevelAssetUI* useAsset) {
  if (selectedAssetUI && selectedAssetUI != useAsset) selectedAssetUI->OnDeselected();
  selectedAssetUI = useAsset;
}

void PaletteCtrl::OnScrollZoneStartScroll(ScrollZone* zone) {
  if (zone == scrollZoneAssets.Get()) SetPaletteInput(false);
}

void PaletteCtrl::OnScrollZoneStopScroll(ScrollZone* zone) {
  if (zone == scrollZoneAssets.Get()) SetPaletteInput(true);
}

void PaletteCtrl::SetPaletteInput(bool state) {
  for (const Ref<LevelAssetUI>& entry : assetUIs) {
    if (!entry || !entry->btnSelect) continue;
    if (auto* relay = entry->btnSelect->GetComponent<InputReceiver>())
      relay->setInputActiveState(state);
  }
}

}  // namespace lm
