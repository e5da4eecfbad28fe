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
// entry shows its play, edit and delete buttons. Most entries of a long grid are never
// selected, so an entry makes its buttons from their template the first time it is selected,
// and only the new-level entry makes that entry's look: the grid then opens with a few objects
// per level.
class LevelSelectEntry : public KTRButton3D {
  LM_COMPONENT(LevelSelectEntry, KTRButton3D)

 public:
  // Shown while the entry is selected; none before it was first selected.
  Ref<GameObject> btnsParent;
  // What btnsParent is made from, on the entry: its buttons call OnBtnPlay, OnBtnEdit and
  // OnBtnDelete on the entry that made them.
  Ref<GameObject> buttonsTemplate;
  // The look of the new-level entry, on that entry alone (none on the others), made from its
  // template under transParent.
  Ref<GameObject> createNewParent;
  Ref<GameObject> createNewTemplate;
  Ref<TextLabel> textName;
  // Shows the thumbnail as its material's main texture.
  Ref<Renderer> thumbRenderer;
  Ref<KTRButton3D> btnPlay;
  Ref<KTRButton3D> btnEdit;
  Ref<KTRButton3D> btnDelete;
  // Empty on the new-level entry, and for a listed file named only ".lvl".
  std::string sLevelName;
  // The stand-in that a level without a name is shown under.
  static constexpr const char* kNoNameTextId = "levelNoName_Text";

  static void DeclareMessages(MessageTable::Builder<LevelSelectEntry>& m) {
    m.Add("OnSelected", &LevelSelectEntry::OnSelected);
    m.Add("OnBtnPlay", &LevelSelectEntry::OnBtnPlay);
    m.Add("OnBtnEdit", &LevelSelectEntry::OnBtnEdit);
    m.Add("OnBtnDelete", &LevelSelectEntry::OnBtnDelete);
  }

  // The template's picture shows until ShowThumbnail. The name is shown as it is typed, never
  // read as markup.
  void Initialize(ScreenPlay* useScreenPlay, bool useIsCreateNew, const std::string& sName,
                  KTRAudioTransmitter* useAudioEffect);
  // The level's thumbnail in place of the template's picture; none brings that picture back.
  void ShowThumbnail(std::shared_ptr<Texture2D> texThumb);
  // The thumbnail shown, none while the template's picture is.
  const Texture2D* thumbnail() const { return thumbnail_.get(); }
  void OnSelected();
  void OnDeselected();
  void OnBtnPlay();
  void OnBtnEdit();
  void OnBtnDelete();
  bool IsCreateNew() const { return isCreateNew; }
  // The level's name as the player sees it: its own, or the stand-in in the player's language.
  std::string ShownName() const;

 private:
  void MakeButtons();

  Ref<ScreenPlay> screenPlay;
  bool isCreateNew = false;
  std::shared_ptr<Texture2D> placeholder_;
  std::shared_ptr<Texture2D> thumbnail_;
};

}  // namespace lm
