#include "levelscene/LevelAssetUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/RichTextHelper.h"
#include "levelscene/PaletteCtrl.h"

namespace lm {

void LevelAssetUI::Initialize(LevelAsset* assetPrefab, PaletteCtrl* usePalette) {
  if (textName) {
    if (assetPrefab->nameTag.empty()) {
      textName->gameObject().SetActive(false);
    } else {
      const std::string id = "getTextFromID->" + assetPrefab->nameTag;
      if (Global::gameText && Global::gameText->textLoaded) {
        textName->text = Global::gameText->getText(id);
      } else {
        // The texts are not loaded yet: the label takes its text once they are.
        auto* helper = textName->gameObject().AddComponent<RichTextHelper>();
        helper->text = textName;
        helper->textString = id;
      }
    }
  }
  srSprite->sprite = assetPrefab->spriteAsset;
  levelAssetPrefab = assetPrefab;
  paletteCtrl = usePalette;
  const float height = srSprite->sprite ? srSprite->sprite->worldSize().y : 0.0f;
  const bool limited = pictureMaxHeight > 0.0f;
  if (height > (limited ? pictureMaxHeight : sizeUI.y)) {
    Transform& t = srSprite->transform();
    t.SetLocalScale(t.localScale() * ((limited ? pictureMaxHeight : sizeUI.y - 0.5f) / height));
  }
}

void LevelAssetUI::OnSelected() {
  if (paletteCtrl) paletteCtrl->SetSelectedAssetUI(this);
  if (selectedObj) selectedObj->SetActive(true);
}

void LevelAssetUI::OnDeselected() {
  if (selectedObj) selectedObj->SetActive(false);
}

}  // namespace lm
