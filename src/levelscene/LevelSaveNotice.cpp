#include "levelscene/LevelSaveNotice.h"

#include "engine/object/GameObject.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"

namespace lm {
namespace {

constexpr const char* kNotSavedId = "getTextFromID->levelNotSaved_Text";

}  // namespace

void LevelSaveNotice::OnLevelNotSaved() {
  if (isNotSavedTold || !popUpNotSaved || !Global::gameText || !Global::gameText->textLoaded)
    return;
  isNotSavedTold = true;
  popUpNotSaved->gameObject().SetActive(true);
  popUpNotSaved->Open(Global::gameText->getText(kNotSavedId));
}

}  // namespace lm
