#pragma once

#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/KTRButton3D.h"

namespace lm {

class GameObject;
class KTRAudioTransmitter;
class ScreenPlay;
class Texture2D;

// One entry of the level browser's grid: a level's name and thumbnail, or the entry that makes
// a new level. Pressing it selects it (its click calls OnSelected on itself); a selected level
// entry shows its play, edit and delete buttons.
class LevelSelectEntry : public KTRButton3D {
  LM_COMPONENT(LevelSelectEntry, KTRButton3D)

 public:
  // Shown while the entry is selected.
  Ref<GameObject> btnsParent;
  // The look of the new-level entry; active on that entry alone.
  Ref<GameObject> createNewParent;
  Ref<TextLabel> textName;
  // Shows the thumbnail as its material's main texture.
  Ref<Renderer> thumbRenderer;
  Ref<KTRButton3D> btnPlay;
  Ref<KTRButton3D> btnEdit;
  Ref<KTRButton3D> btnDelete;
  // Empty on the new-level entry.
  std::string sLevelName;

  static void DeclareMessages(MessageTable::Builder<LevelSelectEntry>& m) {
    m.Add("OnSelected", &LevelSelectEntry::OnSelected);
    m.Add("OnBtnPlay", &LevelSelectEntry::OnBtnPlay);
    m.Add("OnBtnEdit", &LevelSelectEntry::OnBtnEdit);
    m.Add("OnBtnDelete", &LevelSelectEntry::OnBtnDelete);
  }

  // Without a thumbnail the template's picture stays. The name is shown as it is typed, never
  // read as markup.
  void Initialize(ScreenPlay* useScreenPlay, bool useIsCreateNew,
                  std::shared_ptr<Texture2D> texThumb, const std::string& sName,
                  KTRAudioTransmitter* useAudioEffect);
  void OnSelected();
  void OnDeselected();
  void OnBtnPlay();
  void OnBtnEdit();
  void OnBtnDelete();
  bool IsCreateNew() const { return isCreateNew; }

 private:
  Ref<ScreenPlay> screenPlay;
  bool isCreateNew = false;
};

}  // namespace lm
