#include "menus/LevelSelectEntry.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameText.h"
#include "menus/ScreenPlay.h"

namespace lm {

void LevelSelectEntry::Initialize(ScreenPlay* useScreenPlay, bool useIsCreateNew,
                                  const std::string& sName, KTRAudioTransmitter* useAudioEffect) {
  screenPlay = useScreenPlay;
  isCreateNew = useIsCreateNew;
  sLevelName = sName;
  if (isCreateNew && !createNewParent && createNewTemplate && transParent)
    createNewParent = Instantiate(*createNewTemplate, transParent.Get());
  if (createNewParent) createNewParent->SetActive(isCreateNew);
  if (btnsParent) btnsParent->SetActive(false);
  if (textName) {
    textName->richText = false;
    textName->text = ShownName();
  }
  // An entry handed to another level shows the template's picture until that level's comes.
  if (thumbRenderer && !placeholder_) placeholder_ = thumbRenderer->material().mainTexture;
  ShowThumbnail(nullptr);
  audioEffect = useAudioEffect;
  for (const Ref<KTRButton3D>& button : {btnPlay, btnEdit, btnDelete}) {
    if (button) button->audioEffect = useAudioEffect;
  }
}

void LevelSelectEntry::ShowThumbnail(std::shared_ptr<Texture2D> texThumb) {
  thumbnail_ = std::move(texThumb);
  if (thumbRenderer) thumbRenderer->material().mainTexture = thumbnail_ ? thumbnail_ : placeholder_;
}

std::string LevelSelectEntry::ShownName() const {
  if (isCreateNew || !sLevelName.empty()) return sLevelName;
  const KTRGameText* text = Global::gameText.Get();
  return text != nullptr ? text->getText(text->getTextFromIDTag() + kNoNameTextId) : kNoNameTextId;
}

void LevelSelectEntry::OnSelected() {
  if (screenPlay) screenPlay->OnLevelEntrySelected(this);
  if (isCreateNew) {
    if (screenPlay) screenPlay->LoadLevelToCreate(this);
  } else {
    MakeButtons();
    if (btnsParent) btnsParent->SetActive(true);
  }
}

void LevelSelectEntry::MakeButtons() {
  if (btnsParent || !buttonsTemplate) return;
  btnsParent = Instantiate(*buttonsTemplate, &transform());
  for (KTRButton3D* button : btnsParent->GetComponentsInChildren<KTRButton3D>(true)) {
    button->callFunctionOn = &gameObject();
    button->audioEffect = audioEffect;
    if (button->function == "OnBtnPlay") btnPlay = button;
    if (button->function == "OnBtnEdit") btnEdit = button;
    if (button->function == "OnBtnDelete") btnDelete = button;
  }
}

void LevelSelectEntry::OnDeselected() {
  // A button half pressed when its entry loses the selection returns to rest.
  for (const Ref<KTRButton3D>& button : {btnPlay, btnEdit, btnDelete}) {
    if (button) button->OnInputUpReceived(false);
  }
  if (btnsParent) btnsParent->SetActive(false);
}

void LevelSelectEntry::OnBtnPlay() {
  if (screenPlay) screenPlay->LoadLevelToPlay(this);
}

void LevelSelectEntry::OnBtnEdit() {
  if (screenPlay) screenPlay->LoadLevelToCreate(this);
}

void LevelSelectEntry::OnBtnDelete() {
  if (screenPlay) screenPlay->OnBtnDeleteLevel();
}

}  // namespace lm
