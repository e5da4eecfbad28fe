#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/KTRButton3D.h"
#include "levelscene/LevelAsset.h"

namespace lm {

class GameObject;
class PaletteCtrl;

// One entry of the palette: a piece template's picture and name on a button that selects it.
class LevelAssetUI : public Component {
  LM_COMPONENT(LevelAssetUI, Component)

 public:
  Ref<PaletteCtrl> paletteCtrl;
  Ref<LevelAsset> levelAssetPrefab;
  Ref<TextLabel> textName;
  Ref<SpriteRenderer> srSprite;
  // The entry's size; its y is the entry's height in the palette.
  glm::vec2 sizeUI{1.0f};
  // Where the entry has less room for its picture than its height (a card with a name band), a
  // picture taller than this is shrunk to it; 0 for the entry's height.
  float pictureMaxHeight = 0.0f;
  // Shown while the entry is selected.
  Ref<GameObject> selectedObj;
  // Set by the template to call OnSelected when pressed.
  Ref<KTRButton3D> btnSelect;

  static void DeclareMessages(MessageTable::Builder<LevelAssetUI>& m) {
    m.Add("OnSelected", &LevelAssetUI::OnSelected);
  }

  // Shows the template's name and picture, a picture taller than the entry shrunk to fit it with
  // a quarter unit above and below (or, with pictureMaxHeight, one taller than that shrunk to it).
  void Initialize(LevelAsset* assetPrefab, PaletteCtrl* usePalette);
  void OnSelected();
  void OnDeselected();
};

}  // namespace lm
